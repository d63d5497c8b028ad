#pragma once

// Brings in, with one system call, the heap that making and first painting
// the main window will fill; called while the font list is read on its own
// thread. See startupheap.cpp.
void prefaultStartupHeap();

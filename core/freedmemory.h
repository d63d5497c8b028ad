#pragma once

namespace korvel {

// Gives the memory freed since the last call back to the system, where the
// C library keeps it for the process otherwise. Called where a large text
// has just been dropped (a pane emptied, or filled anew): the megabytes of a
// closed 20 MiB file would else stay with the process until it ends.
void returnFreedMemory();

} // namespace korvel

#pragma once

#include <QIcon>

// The program's pictures live in a resource file of a static library; they
// are registered by this call (done once, any later call does nothing).
void initKorvelResources();

// The program's icon, in the sizes it is drawn in (":/icons/korvel-32.png",
// ":/icons/korvel-48.png").
QIcon korvelIcon();

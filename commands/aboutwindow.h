// The about window: the system about box filled from the bundle, shown and closed by scripts.
#pragma once

#include "platform/gui/aboutbox.h"
#include "platform/gui/events.h"

// The texts from the bundle: the name and version of the "About" string table, else the bundle's
// name and its short version read "Version <version>" (unless it already begins "Version "); the
// description that table's "HIAboutBoxCopyright", else for a standalone the bundle's copyright,
// else none. A table entry that gives back only its key counts as missing.
AboutBoxTexts aboutboxtexts();
// Opens the about box; the first about window from the front becomes the shell's kind (131). 0.
short showabout();
// Hides and disposes every about window, front to back, updating the window highlights after each.
void hideabout();
// A key pressed while an about window is the front window: Escape, Return, Enter and command-W
// close it, as the desktop's about dialogs close, and the window now in front is selected. True
// when the key closed it.
bool aboutboxkey(const EventRecord& key);

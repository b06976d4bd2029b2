// The system's choosers of files and folders and its save dialog.
//
// A chooser that filters by names only (every file, name patterns, folders, the save dialog) is
// the desktop's own dialog (its platform theme's or portal's, where the desktop sets one); one
// with a test of its own per item is Qt's own dialog, the test applied to every item it lists,
// symbolic links shown as themselves.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/mactypes.h"

enum class NavChooserKind { file, folder, save };

struct NavChooser {
  NavChooserKind kind = NavChooserKind::file;
  std::string message;       // UTF-8
  std::string startfolder;   // POSIX; empty: where the system starts
  std::string proposedname;  // the save dialog's, UTF-8
  // Files only: the names offered ("*.[tT][xX][tT]"; empty: every name), or a test of each item's
  // POSIX path (folders are always offered). A test comes before the patterns.
  std::vector<std::string> namepatterns;
  std::function<bool(const std::string& path)> shows;
  // The dialog's top left on the screen; (-1, -1): the system's place.
  Point topleft{-1, -1};
  // Called about every 50 ms while the dialog is up, for events the engine must see meanwhile.
  std::function<void()> whileup;
};

// The POSIX path chosen (for the save dialog the new file's, which need not exist); empty when
// cancelled or when no dialog can be shown. A chosen file that the test refuses is not taken: the
// dialog beeps and stays.
std::string RunNavChooser(const NavChooser& chooser);

// Tests act as a person: while set, every run of a chooser (in Qt's own dialog) calls the driver
// with the chooser and the number of tries so far, and the path it answers is typed into the
// name field and confirmed; an empty answer cancels.
using NavDriver = std::string (*)(const NavChooser& chooser, int attempt);
void SetNavDriverForTesting(NavDriver driver);

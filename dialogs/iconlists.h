// The three icon lists of the icon chooser: a project's icons, the shared file's and the system's
// standard icons. A project's icons are its 'ICON', 'cicn' and 'icns' resources; of the kinds one
// number has, a list keeps one, 'icns' over 'cicn' over 'ICON'.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/mactypes.h"

struct file;

inline constexpr OSType kBlackIcon = fourcc("ICON"), kColourIcon = fourcc("cicn"), kIconFamily = fourcc("icns");

// One icon of a list. A system icon has no store id, object or project and its number is its
// type code.
struct iconentry {
  UInt32 storeid;
  SInt32 number;
  OSType kind;
  Handle object;  // the resource object, held in use in the object cache while the list exists
  file* project;
};

// A kind or a system icon's type code as its four characters.
inline std::string fourchars(UInt32 code) {
  return std::string{char(code >> 24), char(code >> 16), char(code >> 8), char(code)};
}

enum : int { kProjectIcons = 0, kSharedIcons = 1, kSystemIcons = 2 };

struct iconlistset {
  std::array<std::vector<iconentry>, 3> lists;
  std::array<SInt32, 3> selections{-1, -1, -1};  // index of the selected entry, -1 none
  int layer = kProjectIcons;                     // the list shown
  std::vector<iconentry>& shown() { return lists[size_t(layer)]; }
  SInt32& selected() { return selections[size_t(layer)]; }
};

// Appends the project's icons to the list in the order of its resource book; *selection becomes
// the index of an entry whose number is the preselected value as it is appended or overwritten.
// A resource object that cannot be read is left out.
void buildlow(file* project, std::optional<SInt32> preselected, std::vector<iconentry>* list, SInt32* selection);
// The project has a shared-file list: it is no built application and another project is open as
// the shared file.
bool offerssharedicons(const file* project);
// The three lists, and the list shown first: the system icons for a preselected type code (a
// value outside -32768..32767), the shared file's when only it has icons or only it has the
// preselected number, else the project's.
void buildiconlists(iconlistset* set, file* project, std::optional<SInt32> preselected);
// Every resource object of the lists handed back to its project's cache, the lists emptied.
void releaseiconlists(iconlistset* set);

// Route table `lifecyclehooks`: called from commands/; filled in shell/enginehooks.cpp.
// What the open, close and quit commands call of the project life cycle: reached through these
// entries, filled by that module when it is built. An empty entry answers 124 (not available) where
// a result is expected and does nothing elsewhere.
#pragma once

#include "platform/core/routelist.h"

#include "platform/core/mactypes.h"
#include "store/quit.h"

struct file;

struct lifecycleroutes {
  // Closes the current window with its closing messages (the last one also quits): 0, an error,
  // or -991.
  short (*closewindow)();
  // The closing messages and clean-up of the current window: 0, an error, or -991.
  short (*closefirst)();
  // Writes the current card, background and window back and takes the window down.
  void (*dumpcurrent)();
  // Opens (1) or closes (0) the project's resource fork; a project without one has none to open.
  void (*doresources)(file* f, short open);
  // The hand-over to the editor, taken from the current window (with position its window and
  // card numbers go with it), and written later: a quit writes it only once nothing vetoed.
  OSErr (*takehandover)(short position, handover* values);
  void (*writehandover)(const handover& values);
  // Ends the program; returns only when there is no program to end (a test session).
  void (*quitfile)();
};

inline lifecycleroutes lifecyclehooks{};

// Every entry, once: the build checks the list is whole, the route walk that each is filled.
inline constexpr std::array lifecyclehookslist{
    route<&lifecycleroutes::closewindow>("closewindow"),
    route<&lifecycleroutes::closefirst>("closefirst"),
    route<&lifecycleroutes::dumpcurrent>("dumpcurrent"),
    route<&lifecycleroutes::doresources>("doresources"),
    route<&lifecycleroutes::takehandover>("takehandover"),
    route<&lifecycleroutes::writehandover>("writehandover"),
    route<&lifecycleroutes::quitfile>("quitfile"),
};
static_assert(listseverymember(lifecyclehookslist));

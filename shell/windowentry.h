// The open-window entry `wind`: what the engine keeps of a project window while it is open.
#pragma once

#include "platform/core/mactypes.h"
#include "platform/gui/controls.h"
#include "platform/gui/windows.h"

struct file;

enum : SInt16 { toolbrowse = 100, tooltext = 605 };
// Bits of the entry's flags word (`sheetattached`): a sheet is attached; invisible objects show.
enum : UInt16 { windflagsheet = 0x1, windflagshowinvisible = 0x80 };

struct wind {
  file* project;            // open-project record
  Handle projectrecord;     // store record 0
  Handle windowbook;        // store record 1
  SInt32 windownumber;      // position in the window book
  SInt32 windowstoreid;
  UInt32 windowid;
  Handle windowrecord;
  SInt32 cardnumber;        // position in the window's card index
  SInt32 cardstoreid;
  UInt32 cardid;
  Handle cardrecord;
  Handle cardspots;
  Handle cardclut;
  SInt32 backstoreid;
  UInt32 backid;
  Handle backrecord;
  Handle backspots;
  Handle backclut;
  WindowRef window;         // null while the window is not open; the key of the list's searches
  ControlRef hscroll;       // the live scroll bars, minimum 0
  ControlRef vscroll;
  UInt32 keyserial;         // fresh from the serial clock whenever the entry is built for a window
  UInt32 serial;            // fresh at open and at every card change: a handler went elsewhere
  SInt16 tool;              // toolbrowse, tooltext, ...; browse after every open and card change
  SInt16 editingbackground;
  SInt16 restricted;        // set by tool 101: the window's scripts may not reach outside it
  UInt16 sheetattached;     // bit 0: a sheet dialog is attached
  SInt16 hilitecolor;       // the highlight colour's index in the program's colour table, 0 the system's
};

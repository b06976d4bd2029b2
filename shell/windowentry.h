// The open-window entry `wind`: what the engine keeps of a project window while it is open.
#pragma once

#include "platform/core/mactypes.h"

struct file;

enum : SInt16 { toolbrowse = 100, tooltext = 605 };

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
  void* window;             // window reference, null while the window is not open
  void* vscroll;
  void* hscroll;
  UInt32 serial;            // compared after open and close messages: a handler went elsewhere
  UInt32 keyserial;         // keys the window
  SInt16 tool;              // toolbrowse, tooltext, ...
  SInt16 editingbackground;
  SInt16 restricted;
  SInt16 sheetattached;
};

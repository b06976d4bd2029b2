// Custom controls: controls whose drawing, hit testing, tracking, activation and data an engine
// routine answers, called with a message number and a parameter as the toolkit's definition
// procedures were.
//
// Messages and their parameter:
//   0 draw (the part)            1 hit test (the point, packed)     3 initialise
//   4 dispose                    10 region                          15 track (ControlTrackingRec*)
//   19 features (answer: bits)   20 set data (ControlDataAccessRec*)  21 get data (the same)
//   22 activate (1 active, 0 inactive)   27 test new messages
// Feature bit 0x20 says the control tracks itself (message 15); without it a press is followed
// with hit tests only. The bounds are in the same port coordinates as every control's.
#pragma once

#include <cstdint>

#include "platform/gui/controls/themecontrols.h"

using ControlDefProcPtr = SInt32 (*)(SInt16 variation, ControlRef control, SInt16 message, std::intptr_t parameter);

enum : SInt16 {
  kControlMsgDraw = 0,
  kControlMsgTest = 1,
  kControlMsgInitialize = 3,
  kControlMsgDispose = 4,
  kControlMsgCalcRegion = 10,
  kControlMsgHandleTracking = 15,
  kControlMsgGetFeatures = 19,
  kControlMsgSetData = 20,
  kControlMsgGetData = 21,
  kControlMsgActivate = 22,
  kControlMsgTestNewMsgSupport = 27,
};
enum : UInt32 {
  kControlWantsActivate = 0x10,
  kControlHandlesTracking = 0x20,
  kControlSupportsDataAccess = 0x40,
  kControlSupportsContextualMenus = 0x200000,
};

struct ControlTrackingRec {
  Point startPt;
  UInt32 modifiers;
  ControlActionUPP action;
};

struct ControlDataAccessRec {
  ResType tag;
  ResType part;
  Size size;
  void* dataPtr;
};

// A hidden-until-shown control of the definition in the window: the definition's initialise
// answer decides (any non-zero status disposes of the control again and is returned).
// paramErr without bounds, output or definition; errInvalidWindowPtr for a window no longer live.
OSStatus CreateCustomControl(WindowRef window, const Rect* bounds, ControlDefProcPtr definition, ControlRef* out);
// Whether the control is a custom one, and the message sent to its definition (0 for another control).
Boolean IsCustomControl(ControlRef control);
SInt32 SendControlMessage(ControlRef control, SInt16 message, std::intptr_t parameter);

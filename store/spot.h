// The object record `spot` of buttons, fields and graphics, as it is held in memory.
#pragma once

#include "platform/core/mactypes.h"

// Field order as in the packed record; handle slots hold native handles in memory.
struct spot {
  SInt16 type;              // style: graphics 100-108, buttons 200-230, fields 300-303
  SInt16 spotclass;         // 0 graphic, 1 button, 2 field
  SInt16 hilite;            // selection state in the editing tools
  UInt32 id;
  UInt32 flags;
  Rect rect;
  UInt8 display[12];        // shadow, frame, option byte, tab byte, colour indexes, scroll-bar size
  UInt8 fillpattern[8];     // theme buttons: value, minimum, maximum
  UInt8 penpattern[8];      // theme buttons: control info and the live control
  SInt16 penwidth;
  SInt16 penheight;
  SInt16 penextra;
  SInt16 shadowoffset;
  Handle name;
  Handle data;              // field text, nested spot list, bitmap bits, polygon points, picture
  Handle script;
  UInt8 stylebytes[8];      // text font and size, bitmap depth, line end points, field scroll
  Ptr runtime;              // a field's live text-engine or list record
  Handle contents;
  Handle userprops;
  Handle further;
  Handle alts;
};

// Home, end, page up and page down in the open scrolling field.
#include <algorithm>

#include "fields/fieldgeometry.h"
#include "fields/fieldscroll.h"
#include "platform/core/memory.h"
#include "platform/gui/controls.h"
#include "shell/globals.h"
#include "store/objectrecords.h"
#include "textengine/txrecord.h"

namespace {

enum : short { kHome = 1, kEnd = 4, kPageUp = 11, kPageDown = 12 };

// Height of all lines, a text ending in a return counting its last line once more.
SInt32 textheight(TXHandle rec) {
  const SInt32 lines = (*rec)->nLines;
  SInt32 height = TXGetHeight(0, lines, rec);
  const SInt32 length = TXGetTextLength(rec);
  if (length > 0 && TXGetChar(length - 1, rec) == 13 && lines > 0) height += TXGetHeight(lines - 1, lines, rec);
  return height;
}

}  // namespace

short handlenavkeys(short key) {
  Handle list = mainglobals.openfieldspots;
  const TXHandle rec = mainglobals.openfieldrec;
  if (!mainglobals.textarrows || rec == nullptr || list == nullptr || mainglobals.openfield < 0 ||
      mainglobals.openfield >= countof<spot>(list) || recordsof<spot>(list)[mainglobals.openfield].type != styletextfield2)
    return 0;
  SInt32 value = 0, maximum = 0;
  controlup(list, &value, nullptr, &maximum, 1);
  ControlRef bar = fieldscrollbar(rec);
  if (bar == nullptr) return 0;
  const SInt32 height = textheight(rec);
  const SInt32 page = (*rec)->viewRect.bottom - (*rec)->viewRect.top;
  // A view under 16 pixels would make the step negative: at least one pixel.
  const SInt32 step = std::max<SInt32>(std::min(page - 15, height - page), 1);
  short handled = 1;
  SInt32 target = value;
  switch (key) {
    case kHome: target = 0; break;
    case kEnd: target = maximum; break;
    case kPageUp: target = value - std::min(step, value); break;
    case kPageDown: target = value + std::min(step, maximum - value); break;
    default: handled = 0; break;
  }
  if (handled && height > page) {
    SetControl32BitValue(bar, target);
    scrolltext();
  }
  controldown(list);
  return handled;
}

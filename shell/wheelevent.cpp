// The platform's wheel handler: a turn over a card window becomes the engine's wheel event.
#include "shell/wheelevent.h"

#include "platform/core/draw/region.h"
#include "shell/eventqueue.h"
#include "shell/windowlist.h"
#include "shell/windowmanagement.h"

#include <algorithm>

// Turns a platform wheel event into a record in the internal queue, provided the delta is not zero
// and the pointer lies in the content of a window that has an entry. Any other turn is consumed
// without a record, and both outcomes pass exitCarbonEvent to close the enterCarbonEvent at the
// top.
OSStatus PeditRThandlemousewheelproc(EventHandlerCallRef next, EventRef event, void* userdata) {
  enterCarbonEvent(next, event, userdata);
  Point where{};
  WindowRef window = nullptr;
  UInt16 axis = 0;
  SInt32 delta = 0;
  UInt32 modifiers = 0;
  GetEventParameter(event, kEventParamMouseLocation, typeQDPoint, nullptr, sizeof where, nullptr, &where);
  GetEventParameter(event, kEventParamWindowRef, typeWindowRef, nullptr, sizeof window, nullptr, &window);
  GetEventParameter(event, kEventParamMouseWheelAxis, typeMouseWheelAxis, nullptr, sizeof axis, nullptr, &axis);
  GetEventParameter(event, kEventParamMouseWheelDelta, typeSInt32, nullptr, sizeof delta, nullptr, &delta);
  GetEventParameter(event, kEventParamKeyModifiers, typeUInt32, nullptr, sizeof modifiers, nullptr, &modifiers);
  Rect content{};
  wind entry{};
  if (window != nullptr && delta != 0 && getwind(window, &entry) &&
      GetWindowBounds(window, kWindowContentRgn, &content) == noErr && PtInRect(where, &content)) {
    EventRecord wheel{};
    wheel.what = kWheelEvent;
    // The cast to UInt16 keeps a negative delta's sign bits out of the axis half: axis 1 with
    // delta -3 gives 0x1FFFD, which wheeldelta reads as -3. The clamp makes 40000 into 32767
    // instead of letting it wrap negative.
    wheel.message = std::uintptr_t(axis) << 16 | UInt16(SInt16(std::clamp<SInt32>(delta, -32768, 32767)));
    wheel.when = entry.keyserial;
    wheel.where = where;
    wheel.modifiers = EventModifiers(modifiers & 0xFFFF);
    PostEventToInternalQueue(&wheel);
  }
  exitCarbonEvent();
  return noErr;  // the platform scrolls nothing itself
}


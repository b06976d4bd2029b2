// The engine's wheel event (what 127) and the platform handler that posts it.
//
// The record: message high 16 bits the axis (1 vertical, otherwise horizontal), low 16 bits the
// signed delta in notches (positive towards the top or left); when the key serial of the card
// window's entry (getflip); where the global mouse location; modifiers the low 16 bits of the
// keyboard modifiers.
#pragma once

#include "platform/gui/eventhandlers.h"

constexpr EventKind kWheelEvent = 127;

inline bool wheelvertical(const EventRecord& e) { return UInt16(e.message >> 16) == kEventMouseWheelAxisY; }
inline SInt16 wheeldelta(const EventRecord& e) { return SInt16(UInt16(e.message & 0xFFFF)); }

// A delta over the content of a card window becomes the wheel event in the internal queue; always
// handled, so the platform scrolls nothing itself.
OSStatus PeditRThandlemousewheelproc(EventHandlerCallRef next, EventRef event, void* userdata);

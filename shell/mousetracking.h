// The object under the mouse: "mouseEnter", "mouseWithin" (at most every 30 ticks) and
// "mouseLeave" as the mouse moves over a card window's objects under the browse tool.
#pragma once

#include "platform/core/mactypes.h"

enum : SInt16 { tokenmouseenter = 2104, tokenmouseleave = 2105, tokenmousewithin = 2112, tokenset = 2182 };

// The mouse-moved step of the current card window, the point in card coordinates.
void mousemoved(Point pt);
// Sends the message of the token to the object under the mouse (a tool tip is prepared on
// entering, removed on leaving); tracking ends when there is no such object any more, the tool
// is not browse, a handler changed windows, cards or objects since the object was entered, or
// the engine is in the background. The message's result, or 0.
short sendmous(SInt16 token);

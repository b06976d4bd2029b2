// Help tags: the application-wide switch and delay, and a tag shown beside a hot rectangle of the
// screen until the pointer leaves it (none headless).
#pragma once

#include "platform/core/mactypes.h"

// Whether help tags are shown at all (on at start), and how long the pointer must rest before one
// shows, in milliseconds (800 at start).
void HMSetHelpTagsDisplayed(Boolean on);
Boolean HMAreHelpTagsDisplayed();
void HMSetTagDelay(UInt32 milliseconds);
UInt32 HMGetTagDelay();

// Shows the text (Mac Roman) below the global hot rectangle, its right edge at the rectangle's
// right; it goes when the pointer leaves the rectangle, at a press or a key, or with HMHideTag.
// Nothing when tags are off, without a display or for an empty text.
void HMDisplayTag(const Rect& hot, ConstStr255Param text);
void HMHideTag();
Boolean HMIsTagShown();

// Value tips: a small frameless tool window beside the mouse that names a value while something is
// dragged, on the notification background, kept within the screen (none headless); and the number
// conventions of the system's locale.
#pragma once

#include "platform/core/mactypes.h"
#include "platform/gui/windows.h"

struct OpaqueValueTip;
using ValueTipRef = OpaqueValueTip*;

// A hidden tip of that size in pixels, owned by the window, its text as tall as the tip less 3;
// null without a display.
ValueTipRef NewValueTip(WindowRef window, SInt16 width, SInt16 height);
// Shows the tip with its top-left at the global point, moved as far as needed to stay within the
// point's screen.
void MoveValueTip(ValueTipRef tip, Point global);
// The text (Mac Roman), centred; an empty text leaves the tip blank.
void SetValueTipText(ValueTipRef tip, ConstStr255Param text);
Boolean IsValueTipVisible(ValueTipRef tip);
void HideValueTip(ValueTipRef tip);
void DisposeValueTip(ValueTipRef tip);

// The decimal separator of the system's number format (a full stop where it is no ASCII character).
UInt8 GetDecimalSeparator();
// Whether the system's locale measures in metric units.
Boolean IsMetricMeasurement();

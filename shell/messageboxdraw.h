// What the message box's event steps share with its window: the status line and the drawing.
// Inside the message box only.
#pragma once

#include "platform/core/mactypes.h"

// The box's port made current with its background, clipped to it; the previous port answered.
GrafPtr messageport();
// Erases the box and draws its text, the rule and the status line.
void drawmessagebox();

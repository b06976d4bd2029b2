// The automatic highlight of buttons while a click tracks them.
#pragma once

#include "platform/core/mactypes.h"

// Highlights (on) or unhighlights a button with autoHilite. Classic check boxes and radio buttons
// toggle instead, on the first call of a click (final 0) only, and their layer is recorded as
// changed. Turning on also marks the button as highlighted by this click.
void invertutil(Handle spots, SInt16 index, SInt16 on, SInt16 final);
// Records the card or background that owns the list as changed in the current window's project;
// when it cannot be marked the run goes on and the console says what was not marked.
void recordlayerchange(Handle spots, const char* what);

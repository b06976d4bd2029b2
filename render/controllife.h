// Native control life cycle: a theme button's live control is brought up at its rectangle to be
// drawn, taken down (parked off-screen and hidden, or left in place when it animates), disposed
// of when a property changes, and gives its value back to the spot when the card is left.
//
// States: none (spot.control 0), up (at its rectangle, visible), parked (at the off-screen
// rectangle, hidden), in place (a pulsing default button or an animating control left in the
// window), deferred (the tracked control asked to go: it goes when tracking ends). A control whose
// reference is no longer live is forgotten wherever it is met and made anew next time.
#pragma once

#include "platform/gui/controls/themecontrols.h"

struct spot;
struct objread;

// The live control at the spot's rectangle, visible but not drawn; null when none can be made.
ControlRef docontrolup(spot* s, Boolean isbackground);
void docontroldown(spot* s);
// Disposes the live control and what it owns; spot.control becomes 0.
void dumpspotcontrol(spot* s);
// Value, minimum and maximum of every live control go into its spot; the controls go.
void putdowncontrols(Handle spots);
// Disposes the controls of the object, card, background or window the descriptor names (all of
// them, or only tabs and popup menus), invalidates and redraws.
void lowflush(const objread* descriptor, Boolean all);
// The flush command's work: ends the object's editing (paint, text graphic, open field), then
// lowflush with all; 0 or the error of ending the editing.
short flushobject(const objread* descriptor);
// Switches the animation of the list's animating controls.
void setcontrolidle(Handle spots, SInt16 on);
// A control that stays in place and animates: a default button, a progress or busy bar, chasing
// arrows.
Boolean controlWantsIdle(const spot* s);
// The spot becomes a theme button with the defaults of its style, or a classic one again.
void make4spot(spot* s);
void make3spot(spot* s);

// The control's reference of a spot: its id, negated for a background spot.
SRefCon controlreference(const spot* s, Boolean isbackground);
// Moves the control to the off-screen rectangle and hides it.
void parkcontrol(ControlRef control);

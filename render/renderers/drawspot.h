// Whole spot lists drawn into the current port: on the screen in browse look (group members),
// and into pictures, printer ports and other worlds, where what cannot be recorded as drawing
// (theme controls, theme fills, focus rings, field furniture) is rendered in a private world
// over the object and copied in as pixels through a mask, so the background shows around it.
#pragma once

#include "platform/core/mactypes.h"

// Every object of the list, index 0 upward (routine-table slot 82).
void drawspot(Handle spots);

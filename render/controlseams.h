// What the project life cycle calls of the redraw pipeline and the native controls: declared here
// with the signatures those modules give them, and defined by them (tests bring doubles).
#pragma once

#include "platform/core/mactypes.h"

struct wind;
struct spot;

// Takes down the native controls of a spot list.
void putdowncontrols(Handle spots);
// Disposes the native control of a button spot, so that it is made anew when next drawn.
void dumpspotcontrol(spot* s);

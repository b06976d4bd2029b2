// The edit text of dialogs as the engine's one-style text records.
#pragma once

// Fills `dialogtexthooks` (platform/gui/dialogs/dialogtextroutes.h).
void installdialogtexthooks();

// System probes and reports: features, versions as text, the centre of a rectangle.
#pragma once

#include "platform/core/mactypes.h"

short hasalias();
short haspeech();
short haspeechrecog();
// The media backend of movies is installed; panoramas never are.
short hasquicktime();
short hasqtvr();
// Whether the movie layer can start: 1 when its media backend is present.
short initquicktime();
short HasQuickTimeVideoEffects();
SInt32 has32bitaddr();
void hasoundinput(SInt16* inputmanager, SInt16* inputdevice);

// The response's low word (or high word) as a version: "7.16", "12.34".
void getverstring(OSType selector, short highword, StringPtr out);
void getsystemverstring(StringPtr out);
void rectoloc(const Rect* r, Point* p);

// System probes and reports: features, versions as text, the centre of a rectangle.
#pragma once

#include "platform/core/mactypes.h"

short hasalias();
short haspeech();
short haspeechrecog();
short hasquicktime();
short hasqtvr();
short HasQuickTimeVideoEffects();
SInt32 has32bitaddr();
SInt32 quicktimeversion();
void hasoundinput(SInt16* inputmanager, SInt16* inputdevice);

// The response's low word (or high word) as a version: "7.16", "12.34".
void getverstring(OSType selector, short highword, StringPtr out);
void getsystemverstring(StringPtr out);
void rectoloc(const Rect* r, Point* p);

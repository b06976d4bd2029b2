// Reports of the sound system: its version, whether sound files play, the speech voices and the
// sound input devices.
#pragma once

#include "platform/core/mactypes.h"

// The sound system's version record (high byte first: major, minor and fix nibbles, stage,
// release), 0 when its library cannot be loaded.
UInt32 soundsystemversion();
// Stores the sound system's version in the main globals; 1 when sound can be played, else 0.
short hasfileplay();
// 1 when the media layer's synthesizer is installed, with its voices; 1 when its recognizer and
// the recognizer's model are. Neither loads the layer; system/capabilityprobes.h asks them once.
short hasspeechvoice();
short hasrecognitionmodel();
// The stored version as "%d.%d%d": major, minor, fix.
void soundmgrverstr(StringPtr out);
// Appends the names of the installed voices, a CR between them; stops at the first failure.
void buildvoices(Handle text);
// Appends the names of the sound input devices, a CR between them, or "none" without the sound
// input layer; a name the memory guard refuses stops the list.
void buildevices(Handle text);

// The sound queue: 'snd ' resources of the project store played one after another, the looping
// background sound, open sounds, and the idle task that advances every sound queue.
#pragma once

#include "platform/core/mactypes.h"
#include "platform/core/pollattention.h"

struct hier;
struct atom;
struct file;
struct pcmbuffer;

// play …, with the atoms at the word after play: 0 or a script error number.
short playsound(hier* context, atom* atoms, const char* source, Handle variables);
// The idle task: ticks, or 0 to read the clock; runs at most once every 5 ticks.
void checksound(UInt32 ticks);
// Forces the next idle pass to run.
void soundsoon();
// 1 while a sound, a tune, a movie sound or speech is queued or playing, else 0; an answer of 0
// lowers soundactivity.
short soundisplaying();
// Raised by each start of a sound, a tune, a movie sound or speech and by opening recognition:
// while it is down nothing plays, so the runner need not ask.
extern SInt16 soundactivity;
inline void notesoundactivity() {
  soundactivity = 1;
  raisepollattention();
}
// The name of what plays now, or "done" (the function `sound`).
void soundname(Str255 out);
// 0 releases the sound queue's channel; any other value does nothing.
void closesoundchannel(SInt16 which);
// open sound / close sound, atoms at the word sound: 0 or a script error number.
short opensound(hier* context, atom* atoms, const char* source, Handle variables);
short closesound(hier* context, atom* atoms, const char* source, Handle variables);
// 1 and the resource object's store id when the store's resource book holds a resource of the
// type and name (case aside), else 0.
SInt16 locateresource(OSType type, file* store, ConstStr255Param name, SInt32* storeid);
// The 'snd ' resource of the name in the store: 1 and a new handle with a copy of its data, or 0.
SInt16 lowsnd(file* store, ConstStr255Param name, Handle* sound);
// A sound's data decoded for playing (MACE through the media layer): 0, or result text 22.
// `formattwoonly` refuses format 1, as play does.
short sndtopcm(Handle sound, pcmbuffer* out, bool formattwoonly = true);

// An open sound: its resource in the store, held in the cache while open (kept 1). Films make
// entries of the same form for sounds that were not opened (kept 0).
struct opensoundentry {
  SInt32 storeid;
  file* store;
  Handle object;
  SInt16 kept;
};
// 1 and a copy of the open sound's entry when a sound of that name is open, else 0.
SInt16 openedsound(ConstStr255Param name, opensoundentry* entry);

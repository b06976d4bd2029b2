// play poof: the disappearing-item animation at a point of the current window.
#ifndef KESTRAVOX_MEDIA_PICS_POOF_H
#define KESTRAVOX_MEDIA_PICS_POOF_H

#include "platform/core/mactypes.h"

struct hier;
struct atom;

// play poof [effect] at point [using size]; 0 or a script error.
short playpoof(hier* context, atom* atoms, const char* source, Handle variables);

void installpoof();

#endif

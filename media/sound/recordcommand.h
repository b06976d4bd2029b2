// The record command: sound recorded into a new 'snd ' resource of the current project.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;

// The recorders of picture sequences and movies, filled by their modules; an empty one answers
// 124 (not available).
struct recordroutes {
  short (*recordpics)(hier* context, atom* atoms, const char* source, Handle variables);
  short (*recordmovie)(hier* context, atom* atoms, const char* source, Handle variables);
};
inline recordroutes recordhooks{};

// record …, with the atoms at record: 0 or a script error number.
short comrecord(hier* context, atom* atoms, const char* source, Handle variables);

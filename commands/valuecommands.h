// The commands that move and compute values: get, put, putMessage, the arithmetic commands and
// delete or clear of a chunk, a file or a folder.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;

short comget(hier* context, atom* atoms, const char* source, Handle variables);
short comput(hier* context, atom* atoms, const char* source, Handle variables);
short computmsg(hier* context, atom* atoms, const char* source, Handle variables);
// add x to c, subtract x from c, multiply c by x, divide c by x.
short comarith(hier* context, atom* atoms, const char* source, Handle variables);
short comdelete(hier* context, atom* atoms, const char* source, Handle variables);

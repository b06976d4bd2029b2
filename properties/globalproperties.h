// The global properties: the getter group `propglobal`, the reader `lowglobal` and the setter
// group `setglobal`, over the row tables of properties/globalrows.h.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;
struct fred;

// the property: 2 atoms used whatever follows; 55 without `the`.
short propglobal(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value);
// The value of the global property of a token 4001-4315; 43 for a token without a case, 124 for
// a global property whose row is not part of this build.
short lowglobal(SInt16 token, fred* value);
// set [the] property to value, with the atoms after `set`.
short setglobal(hier* context, atom* atoms, const char* source, Handle variables, SInt16 token);
// 1 when the token is a global property whose row is not part of this build (it answers 124).
bool globalpending(SInt16 token);

// A project's external code as it opens: the import of resources its fork asks for, the
// externals' toolbox table (once per run) and the code directory of its code resources.
#pragma once

#include "externals/coderecords.h"
#include "platform/core/mactypes.h"
#include "store/cardindex.h"

struct file;

// The code kind of a resource type; -1 for a type that holds no code.
SInt8 codekind(OSType type);
// The directory record of a book entry's code of that kind, not yet prepared.
XCodeRecord newcoderecord(file* project, SInt8 kind, const bookentry& entry);

// Runs when the project's store has opened. A project opened only for a reference is left alone
// until it is claimed (claimvir).
OSErr xinit(file* project);

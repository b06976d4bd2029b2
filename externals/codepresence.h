// Whether external code might answer a message at all, told by a few reads.
//
// The statement sender asks it in line before it offers a built-in command word to the externals,
// so that statements meeting no code pay no call for it; xlookup asks it before building a name.
#pragma once

#include "platform/core/mactypes.h"
#include "shell/globals.h"
#include "store/projectrecord.h"

// From this user level on, the open resource files are searched for code by name.
inline constexpr SInt16 kResourceSearchLevel = 9;

// Whether the project has code of its own for calls: a code directory, or code loaded by path.
inline bool holdscode(const file* project) {
  return project != nullptr && ((project->codedircount > 0 && project->referenceonly == 0) || project->loadedcount > 0);
}

// False when no external can be found for any name; true says only that a search may find one.
inline bool mightfindcode() {
  return mainglobals.userlevel >= kResourceSearchLevel || holdscode(mainglobals.current.project) ||
         holdscode(mainglobals.sharedfile);
}

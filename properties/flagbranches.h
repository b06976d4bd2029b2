// The flag properties by the kind of the object after `of`: the branch table the flag getter and
// setter choose from. The spot branch is built with them; the branches of the other kinds are
// filled by the window, card, background, project and menu properties, and an empty entry answers
// as a property not available in this build.
#pragma once

#include <array>
#include <cstddef>

#include "platform/core/mactypes.h"

struct hier;
struct objread;
struct fred;

struct flagbranch {
  // The flag's state of the object as a new boolean; the branch releases the descriptor.
  short (*get)(SInt16 token, objread* descriptor, fred* value);
  // Sets the flag of the object to on; the branch releases the descriptor.
  short (*set)(hier* context, SInt16 token, objread* descriptor, SInt16 on);
};

// By descriptor kind (store/objread.h): 1 item, 2 menu, 3 spot, 4 card, 5 background, 6 window,
// 8 project; the others have no flags.
inline constexpr size_t kFlagKinds = 9;
extern std::array<flagbranch, kFlagKinds> flagbranches;

// The spot branch.
short getspotflag(SInt16 token, objread* descriptor, fred* value);
short setspotflag(hier* context, SInt16 token, objread* descriptor, SInt16 on);

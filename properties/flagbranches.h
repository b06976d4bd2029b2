// The flag properties by the kind of the object after `of`: the branch table the flag getter and
// setter choose from, one branch per kind that has flags.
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

// The window branch (the window's flags word and its live window), filled by the engine's start
// (installwindowflagbranch, properties/windowflagbits.h).
short getwindowflag(SInt16 token, objread* descriptor, fred* value);
short setwindowflag(hier* context, SInt16 token, objread* descriptor, SInt16 on);
// The branches of cards, backgrounds, projects, menus and menu items.
short getcardflag(SInt16 token, objread* descriptor, fred* value);
short setcardflag(hier* context, SInt16 token, objread* descriptor, SInt16 on);
short getbackgroundflag(SInt16 token, objread* descriptor, fred* value);
short setbackgroundflag(hier* context, SInt16 token, objread* descriptor, SInt16 on);
short getprojectflag(SInt16 token, objread* descriptor, fred* value);
short setprojectflag(hier* context, SInt16 token, objread* descriptor, SInt16 on);
short getmenuflag(SInt16 token, objread* descriptor, fred* value);
short setmenuflag(hier* context, SInt16 token, objread* descriptor, SInt16 on);
short getitemflag(SInt16 token, objread* descriptor, fred* value);
short setitemflag(hier* context, SInt16 token, objread* descriptor, SInt16 on);

// The compiled-script record: one tokenized object script, also one entry of a message path.
#pragma once

#include <cstdint>

#include "platform/core/mactypes.h"

struct atom;

// The most entries one message path holds.
inline constexpr int kPathEntries = 27;
inline constexpr SInt64 kStaleHier = -1;
inline constexpr SInt64 kPinnedHier = INT64_MAX;

struct hier {
  SInt32 kind;  // 0 empty slot, 1 menu item, 2 object, 3 card, 4 background, 5 window, 6 project, 7 shared file
  SInt32 uses;
  Handle script;  // private copy of the script: text and trailer
  Handle tokens;  // the copy's token records
  Handle reftext;  // long reference text of the script's owner, or null
  char* textptr;
  atom* tokenptr;
  SInt64 stamp;    // the age clock at creation: unique per cache entry
  SInt64 lastuse;  // the age clock at the last take-up; kStaleHier stale, kPinnedHier never evicted
  SInt32 firston;   // index of the first command-handler name, -1 none (set by the tokenizer)
  SInt32 firstfun;  // index of the first function-handler name, -1 none
  hier* slotptr;
};

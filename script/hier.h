// The compiled-script record: one tokenized object script, also one entry of a message path.
#pragma once

#include "platform/core/mactypes.h"

struct atom;

struct hier {
  SInt32 kind;  // 0 empty slot, 1 menu item, 2 object, 3 card, 4 background, 5 window, 6 project, 7 shared file
  SInt32 uses;
  Handle script;  // private copy of the script: text and trailer
  Handle tokens;  // the copy's token records
  Handle reftext;  // long reference text of the script's owner, or null
  char* textptr;
  atom* tokenptr;
  SInt32 stamp;
  SInt32 lastuse;  // -1 stale; 0x7FFFFFFF never evicted
  SInt32 firston;   // index of the first command-handler name, -1 none (set by the tokenizer)
  SInt32 firstfun;  // index of the first function-handler name, -1 none
  hier* slotptr;
};

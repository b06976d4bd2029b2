// The repeat and switch stacks of the statement runner, shared by every running handler.
#pragma once

#include "platform/core/mactypes.h"
#include "shell/globals.h"
#include "values/fred.h"

struct atom;

// One open loop. Step 0 loops are re-entered at their repeat line; counting loops step the
// counter by 1 or -1 until it is `last`; a for-each loop keeps the byte offset of its next chunk
// in `current`.
struct repeatrecord {
  SInt32 step;
  SInt32 last;  // a counting loop's last counter; 0 in the others
  SInt32 current;
  Handle variable;  // value record of the loop variable, or null
  atom* loopstart;  // the repeat token (step 0), else the first token of the body
  Handle source;    // value record of a for-each loop's source variable
  SInt16 chunktype; // 0 for counting loops, else the chunk type of a for-each loop
};

inline constexpr Size kRepeatBlock = 8192;
inline constexpr Size kSwitchBlock = 1024;

// Allocates both stacks with one block each and empties them; 0 or 37.
short initrepeatstacks();

// Makes room for one more loop record and makes it the top; 0, or 20 when memory is short
// (the stack grows only while twice its new size is free).
short addrepeat();
inline repeatrecord* repeatat(SInt32 index) { return reinterpret_cast<repeatrecord*>(*mainglobals.repeatque) + index; }
inline repeatrecord* toprepeat() { return mainglobals.repeatcount < 0 ? nullptr : repeatat(mainglobals.repeatcount); }
// Puts a counting loop's counter into its variable.
inline void setcounter(const repeatrecord& record) {
  if (record.variable != nullptr) longtofred(record.current, reinterpret_cast<fred*>(*record.variable));
}
// Steps a counting loop's counter into its variable; false, changing nothing, after the last
// round (and for a step 0 loop, whose counter is its last). The counter never passes `last`, so a
// bound at the end of the 32-bit range cannot wrap it.
inline bool stepcounter(repeatrecord* record) {
  if (record->current == record->last) return false;
  record->current += record->step;
  setcounter(*record);
  return true;
}
// Pops the top record, giving a spare block back.
void poprepeat();
// Cut the stacks back to the blocks their open records need, never below one block.
void trimrepeatque();
void trimswitchque();
namespace repeatstackparts {
// Set whenever a stack grows past its first block; cleared by trimstacks once both are back in
// theirs. Read in line by restorestacks, which nothing else uses.
extern bool stacksgrown;
// Trims both stacks.
void trimstacks();
}  // namespace repeatstackparts
// Ends the loops and switches a handler call left open: the stacks go back to the tops they had
// when it began and are trimmed. Inline: every call ends here, mostly with both stacks in their
// first block, where a trim has nothing to do.
inline void restorestacks(SInt32 repeattop, SInt32 switchtop) {
  mainglobals.repeatcount = repeattop;
  mainglobals.switchcount = switchtop;
  if (repeatstackparts::stacksgrown) repeatstackparts::trimstacks();
}

// Pushes an open switch whose end switch line starts at `endtoken`; 0, or 144.
short pushswitch(atom* endtoken);
atom* topswitch();  // null when no switch is open
void popswitch();

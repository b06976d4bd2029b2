// The repeat and switch stacks of the statement runner, shared by every running handler.
//
// Both live in handles of the global record that always hold whole blocks and room for every
// open record; a stack grows by one block when a push does not fit and gives blocks back when
// trimmed, never going below one block.
#include "script/repeatstack.h"

#include "platform/core/memory.h"
#include "script/atom.h"
#include "shell/globals.h"
#include "store/memoryguard.h"

namespace {

constexpr Size kRepeatSize = Size(sizeof(repeatrecord));
constexpr Size kSwitchSize = Size(sizeof(atom*));

// Blocks needed for `count` records of `size` bytes, at least one.
Size blocksfor(SInt32 count, Size size, Size block) {
  const Size bytes = Size(count) * size;
  const Size blocks = bytes <= block ? 1 : (bytes + block - 1) / block;
  return blocks * block;
}

// Grows the stack so that record `index` fits; false (stack unchanged) when memory is short.
bool makeroom(Handle stack, SInt32 index, Size size, Size block) {
  const Size wanted = Size(index + 1) * size;
  const Size have = GetHandleSize(stack);
  if (wanted <= have) return true;
  const Size grown = have + block;
  if (nomemory(2 * grown)) return false;
  repeatstackparts::stacksgrown = true;
  SetHandleSize(stack, grown);
  return MemError() == noErr;
}

bool beyondfirstblock(Handle stack, Size block) { return stack != nullptr && GetHandleSize(stack) > block; }

void trim(Handle stack, SInt32 top, Size size, Size block) {
  if (stack == nullptr) return;
  const Size have = GetHandleSize(stack);
  if (have <= block) return;  // a stack keeps its first block: the usual case, with no loops open
  const Size keep = blocksfor(top + 1, size, block);
  if (have > keep) SetHandleSize(stack, keep);
}

}  // namespace

namespace repeatstackparts {

bool stacksgrown = false;

void trimstacks() {
  trimrepeatque();
  trimswitchque();
  stacksgrown = beyondfirstblock(mainglobals.repeatque, kRepeatBlock) || beyondfirstblock(mainglobals.switchque, kSwitchBlock);
}

}  // namespace repeatstackparts

short initrepeatstacks() {
  if (mainglobals.repeatque == nullptr) mainglobals.repeatque = NewHandleClear(kRepeatBlock);
  if (mainglobals.switchque == nullptr) mainglobals.switchque = NewHandleClear(kSwitchBlock);
  mainglobals.repeatcount = -1;
  mainglobals.switchcount = -1;
  mainglobals.trydepth = 0;
  return mainglobals.repeatque && mainglobals.switchque ? 0 : 37;
}

short addrepeat() {
  if (mainglobals.repeatque == nullptr) return 20;
  if (!makeroom(mainglobals.repeatque, mainglobals.repeatcount + 1, kRepeatSize, kRepeatBlock)) return 20;
  ++mainglobals.repeatcount;
  return 0;
}

void poprepeat() {
  if (mainglobals.repeatcount < 0) return;
  --mainglobals.repeatcount;
  trimrepeatque();
}

void trimrepeatque() { trim(mainglobals.repeatque, mainglobals.repeatcount, kRepeatSize, kRepeatBlock); }

void trimswitchque() { trim(mainglobals.switchque, mainglobals.switchcount, kSwitchSize, kSwitchBlock); }

short pushswitch(atom* endtoken) {
  if (mainglobals.switchque == nullptr) return 144;
  if (!makeroom(mainglobals.switchque, mainglobals.switchcount + 1, kSwitchSize, kSwitchBlock)) return 144;
  ++mainglobals.switchcount;
  reinterpret_cast<atom**>(*mainglobals.switchque)[mainglobals.switchcount] = endtoken;
  return 0;
}

atom* topswitch() {
  if (mainglobals.switchcount < 0) return nullptr;
  return reinterpret_cast<atom**>(*mainglobals.switchque)[mainglobals.switchcount];
}

void popswitch() {
  if (mainglobals.switchcount < 0) return;
  --mainglobals.switchcount;
  trimswitchque();
}

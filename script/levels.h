// Call levels: one record per message being handled, on the level stack of the global record.
#pragma once

#include "platform/core/mactypes.h"
#include "shell/globals.h"

struct atom;
struct hier;

struct level {
  Handle variables;    // the running handler's table, or the caller's for a message's own level
  const char* text;    // the text the level's tokens point into
  hier* script;        // the path entry whose script runs
  atom* current;       // the first body token at the start, then each statement sent
  UInt8 kind;          // 2 for a running handler, else the kind the sender gave
  UInt8 flag;
  UInt8 linedelimiter;  // the handler's own delimiters while local delimiters are on
  UInt8 itemdelimiter;
  UInt8 worddelimiter;
  // Names this push among all pushes so far, so that what outlives a call can tell that its
  // level is gone even when a later call took the same place on the stack.
  UInt32 serial;
};

// Fresh levels start from this: all zero, with return, comma and space as delimiters.
inline constexpr level dummylevl{nullptr, nullptr, nullptr, nullptr, 0, 0, 13, 44, 32, 0};

inline constexpr SInt16 kInitialLevels = 30;

// Allocates the stack with 30 cleared records and no current level; 0 or 37.
short initlevels();
// The level at an index of the stack, which must hold it.
inline level* levelat(SInt16 index) { return reinterpret_cast<level*>(*mainglobals.levelstack) + index; }
// The current level, or null. Inline: every statement sent reads it.
inline level* currentlevel() {
  if (mainglobals.levelstack == nullptr || mainglobals.levelindex < 0) return nullptr;
  return levelat(mainglobals.levelindex);
}
// The serial of the last push.
extern UInt32 levelpushes;
// Pushes a fresh level onto a full stack, which grows by one record; the level, or null when the
// stack could not grow.
level* pushgrown();
// With the flag set, first pushes a fresh level (the stack grows by one record when full);
// the current level, or null when there is none or the stack could not grow. Inline: every call
// of a handler pushes one or two.
inline level* addlevel(short push) {
  if (mainglobals.levelstack == nullptr) return nullptr;
  if (!push) return currentlevel();
  const SInt16 next = SInt16(mainglobals.levelindex + 1);
  if (next >= mainglobals.levelcapacity) return pushgrown();
  level* fresh = reinterpret_cast<level*>(*mainglobals.levelstack) + next;
  *fresh = dummylevl;
  fresh->serial = ++levelpushes;
  mainglobals.levelindex = next;
  return fresh;
}
// Pushes a fresh level for a handler's run, its fields written once (the stack grows by one
// record when full); the level, or null when there is no stack or it could not grow. Inline:
// every call of a handler pushes one.
inline level* addrunlevel(Handle variables, const char* text, hier* script, atom* current, UInt8 kind) {
  if (mainglobals.levelstack == nullptr) return nullptr;
  const SInt16 next = SInt16(mainglobals.levelindex + 1);
  level* fresh = nullptr;
  if (next < mainglobals.levelcapacity) {
    fresh = reinterpret_cast<level*>(*mainglobals.levelstack) + next;
    mainglobals.levelindex = next;
    *fresh = level{variables, text, script, current, kind, 0, dummylevl.linedelimiter, dummylevl.itemdelimiter,
                   dummylevl.worddelimiter, ++levelpushes};
    return fresh;
  }
  if ((fresh = pushgrown()) == nullptr) return nullptr;
  fresh->variables = variables;
  fresh->text = text;
  fresh->script = script;
  fresh->current = current;
  fresh->kind = kind;
  return fresh;
}
// With the flag set, pops the current level.
inline void deletelevel(short pop) {
  if (pop && mainglobals.levelindex >= 0) --mainglobals.levelindex;
}

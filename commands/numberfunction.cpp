// The number function.
//
// Counts that need the object model or open windows (cards, backgrounds, objects, menus of a
// project, menu items) answer for the engine as it stands: no window is open, so counts in the
// current window are 0, and an object named after `of` cannot be resolved (error 11).
#include "commands/numberfunction.h"

#include "commands/funforms.h"
#include "commands/functions.h"
#include "script/atom.h"
#include "script/evaluator.h"
#include "script/tokens.h"
#include "shell/globals.h"
#include "values/chunks.h"
#include "values/fred.h"

namespace {

constexpr short kErrCallNotClosed = 8;
constexpr short kErrNoChunkType = 4;
constexpr short kErrNoSuchObject = 11;

// Every screen of the system: the headless platform has exactly one.
long monitorcount() { return 1; }

// Menu lines of the current menu set: no menu set is built yet.
long currentmenulines() { return 0; }

bool isobjectclass(SInt16 token) {
  return token == tkbuttons || token == tkfields || token == tkgraphics || token == tkparts;
}

// The chunk type a plural chunk word counts, 0 for another word.
SInt16 chunkofplural(SInt16 token) {
  switch (token) {
    case tklines: return kChunkLine;
    case tkitems: return kChunkItem;
    case tkwords: return kChunkWord;
    case tkchars: return kChunkChar;
    default: return 0;
  }
}

// lines, items, words or chars `of X`: the chunks of one operand's text.
short countchunksof(hier* h, atom* t, const char* text, Handle vars, long* at, SInt16 type, long* count) {
  if (t[*at].token != tkof) return kFunErrOfExpected;
  fred operand{};
  long used = 0;
  if (const short err = factor(h, t + *at + 1, text, vars, &used, &operand)) return err;
  short err = copyfred(&operand);
  if (err == 0) err = formatfred(&operand, kFredHand);
  if (err == 0) *count = countchar(&operand, 0, getfredsize(&operand), type);
  if (err == 0 || operand.fclass != kFredBound) disposfred(&operand);
  if (err == 0) *at += 1 + used;
  return err;
}

// THING at t[*at]: its count; *at moves past what was read.
short countthing(hier* h, atom* t, const char* text, Handle vars, long* at, long* count) {
  const SInt16 thing = t[*at].token;
  *count = 0;
  if (thing == tkmovies) {
    ++*at;
    *count = mainglobals.moviecount;
    return 0;
  }
  if (thing == tkmonitors) {
    ++*at;
    *count = monitorcount();
    return 0;
  }
  if (thing == tkcurrent) {
    const SInt16 what = t[*at + 1].token;
    if (what == tkwindows) {
      *count = mainglobals.windcount;
    } else if (what == tkmenus) {
      *count = currentmenulines();
    } else {
      return kFunErrBadWord;
    }
    *at += 2;
    return 0;
  }
  if (thing == tkitems && t[*at + 1].token == tkof && t[*at + 2].token == tkmenu) return kErrNoSuchObject;
  if (const SInt16 type = chunkofplural(thing)) {
    ++*at;
    return countchunksof(h, t, text, vars, at, type, count);
  }
  // [card | bkgnd] buttons, fields, graphics, parts; cards, bkgnds, windows, menus [of OBJ].
  long word = *at;
  if (thing == tkcard || thing == tkbkgnd) {
    if (!isobjectclass(t[word + 1].token)) return kFunErrBadWord;
    ++word;
  }
  const SInt16 counted = t[word].token;
  if (counted == tkobjects) return t[word + 1].token == tkof ? kErrNoSuchObject : short(kFunErrOfExpected);
  if (!isobjectclass(counted) && counted != tkcards && counted != tkbkgnds && counted != tkwindows &&
      counted != tkmenus) {
    return kErrNoChunkType;
  }
  if (t[word + 1].token == tkof) return kErrNoSuchObject;
  // No window is open: nothing to count in the current window or project.
  *at = word + 1;
  return 0;
}

}  // namespace

short funumbr(hier* h, atom* t, const char* text, Handle vars, long* used, fred* value) {
  *value = fred{};
  const bool withthe = t[0].token == tkthe;
  const long word = withthe ? 1 : 0;
  if (t[word].token != tknumberword) return kFunErrBadWord;
  bool paren = false;
  if (t[word + 1].token == tkleftparen) {
    if (withthe) return kErrCallNotClosed;
    paren = true;
  } else if (t[word + 1].token != tkof) {
    return kFunErrOfExpected;
  }
  long at = word + 2;
  long count = 0;
  if (const short err = countthing(h, t, text, vars, &at, &count)) return err;
  if (paren) {
    if (t[at].token != tkrightparen) return kFunErrCloseExpected;
    ++at;
  }
  *used = at;
  return longtonewfred(SInt32(count), value);
}

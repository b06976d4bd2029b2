// What one find leaves for the next: where its match lies, the one field it was limited to, and
// the box around the match, which clicks, keys, scrolls and the click command erase.
#pragma once

#include "platform/core/mactypes.h"
#include "store/objread.h"

struct findstate {
  SInt16 findincard = 0;      // where the last match lies: 0 nowhere, 1 a card field, 2 a background field
  Handle findhand = nullptr;  // the spot list of the last match; null after a fresh start
  SInt16 findoff = 0;         // the matched field's index in that list
  SInt32 findbeg = 0;         // the found range in the field's characters, end exclusive
  SInt32 findend = 0;
  SInt16 findlook = 0;        // the field restriction of the find running: 0 none, 4 card, 5 background
  selector findgive{};        // that field's number, id or name (the name is not owned here)
  UInt16 findbail = 0;        // the change serial when the last find ran
};

extern findstate findglobals;

// Forgets the last match: its box erased from the card (when one is shown), the found rectangle
// emptied, and the next find starting afresh.
void clearfind();
// The text highlight hook of externals: the found rectangle grows to take in the rectangle.
void PfindRTmyhook(const Rect* r);

// Anchored objects: laying out a card's and its background's objects for the window's size by
// their "anchorData" rules, from the size they were last laid out for ("referenceSize").
#pragma once

#include <string>

#include "shell/windowentry.h"

// One edge's rule: the letter (upper case, '~' or '-') and its numbers.
struct anchorrule {
  char letter;
  SInt16 first;   // ~n: the object ID (low 16 bits); -a:b: a
  SInt16 second;  // -a:b: b
  SInt32 id;      // ~n: the object ID
};

// The four rules, left, top, right and bottom, of an "anchorData" text: false when it is not a
// valid one (an edge whose letter does not apply to it makes it invalid too).
bool parseanchordata(const char* text, long length, anchorrule rules[4]);
// A "referenceSize" text as a width and a height; false when it does not parse or a side is not
// positive.
bool parsereferencesize(const char* text, long length, SInt16* width, SInt16* height);
// The "referenceSize" text of a size: "width,height".
std::string referencesizetext(int width, int height);

// Mode 0 background then card objects, 1 background only, 2 card only; keep: a size difference
// alone starts no layout; force bit 0 the background's, bit 1 the card's, whatever the sizes.
enum : SInt16 { anchorall = 0, anchorbackgroundonly = 1, anchorcardonly = 2 };
void resizespots(wind* entry, SInt16 mode, SInt16 keep, SInt16 force);

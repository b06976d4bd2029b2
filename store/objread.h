// The object descriptor `objread` and the `selector` that one part of a reference phrase reads into.
#pragma once

#include "shell/menusets.h"

#include "platform/core/mactypes.h"
#include "shell/windowentry.h"

// How a part of a reference designates its object.
enum : SInt16 {
  selnone = 0,
  sellast = 1,
  selmiddle = 2,
  selany = 3,
  selprevious = 4,
  selnext = 5,
  selnumber = 6,
  selid = 7,
  selname = 8,
};
constexpr SInt32 kThisNumber = -99;  // a card or background number meaning "this"

struct selector {
  SInt16 kind;
  SInt32 value;  // the number (also the context of previous and next) or the id
  Handle name;   // the name text of a by-name selector, owned; null for an empty name
};

// What a reference names.
enum : SInt16 {
  refnone = 0,
  refitem = 1,
  refmenu = 2,
  refspot = 3,
  refcard = 4,
  refbackground = 5,
  refwindow = 6,
  refproject = 8,
  refshared = 9,
  refprogram = 10,
  refiota = 11,
};

struct file;

// A menu of a project as the menu bar keeps it.

struct objread {
  SInt16 kind;
  menuline menu;         // items and menus
  SInt16 index;          // the item, or the iota in its field's embedded objects
  SInt16 flag;           // 1: the menu is in the menu bar; 1 in an iota descriptor
  wind location;         // spots, cards, backgrounds, windows, projects, iotas
  SInt16 spotindex;      // in the holder's spot list
  UInt32 holderstoreid;  // the card or background that holds the spot
  Handle spotlist;
  SInt16 chunkflag;      // 1: the reference was a chunk of a container (read by `destination`)
};

// The descriptor of the spot at the index of the entry's card or background spot list.
inline objread spotobjread(const wind& entry, Handle spots, SInt16 index, SInt16 kind = refspot) {
  objread d{};
  d.kind = kind;
  d.location = entry;
  d.spotlist = spots;
  d.spotindex = index;
  d.holderstoreid = UInt32(spots == entry.cardspots ? entry.cardstoreid : entry.backstoreid);
  return d;
}

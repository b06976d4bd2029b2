// Books and card indexes: the paged directories of a project's windows, menus and resources and of
// a window's cards, read and grown without unpacking the objects they list.
//
// Book head, object kind 1 (store records 1 windows, 2 menus, 3 resources, 4 unused), a flat
// big-endian record:
//   0  i16 kind 1          2  u32 entry count     6  u32 next id (100 in a new book)
//   10 u32 reserved 0      14 i16 page count      16 page count × {i16 entries, u32 page store id}
// Book page, kind 3: i16 kind, then 16-byte entries
//   {u32 store id, u32 id, u32 name key (0 for no name), u32 type (resources: their type, else 0)}.
// Card index: the window object's directory (windowdirentry records after the window record);
// card page, kind 2: i16 kind, then 64-byte entries
//   {u32 card store id, u32 background store id, u32 card id, u32 background id, u32 card name
//    key, u32 background name key, u32 0, u32 in-memory size of card and background, 32 bytes of
//    search signature}.
// A page holds at most 100 card entries or 400 book entries once rebalanced. Entries are numbered
// from 1 in page order; an insertion at position p puts the entry after the p-th (0: first).
//
// The readers and writers give 1 for an entry number out of range; cache errors of the pages are
// fatal.
#pragma once

#include <array>

#include "platform/core/mactypes.h"

struct file;
struct wind;

struct bookentry {
  UInt32 storeid;
  UInt32 id;
  UInt32 namekey;
  OSType type;
};

struct cardentry {
  UInt32 cardstoreid;
  UInt32 backstoreid;
  UInt32 cardid;
  UInt32 backid;
  UInt32 cardnamekey;
  UInt32 backnamekey;
  UInt32 reserved;
  UInt32 size;
  std::array<UInt8, 32> signature;
};

constexpr SInt32 kCardPageLimit = 100;
constexpr SInt32 kBookPageLimit = 400;
constexpr SInt32 kFirstUserId = 100;
enum : SInt32 { storeproject = 0, storewindows = 1, storemenus = 2, storeresources = 3, storespare = 4 };

// Book head fields.
UInt32 bookcount(Handle book);
UInt32 booknextid(Handle book);
// A new empty book head (16 bytes).
Handle newbook();

short getbook(file* f, Handle book, SInt32 n, bookentry* entry);
// The number (from 1) of the book's entry naming that store id; 0 when none does.
SInt32 bookposition(file* f, Handle book, SInt32 storeid);
short putbook(file* f, Handle book, SInt32 n, const bookentry* entry);
short getword(file* f, Handle window, SInt32 n, cardentry* entry);
short putword(file* f, Handle window, SInt32 n, const cardentry* entry);
short getcardwordusernum(file* f, Handle window, SInt32 n, UInt32* id);
short getbackwordusernum(file* f, Handle window, SInt32 n, UInt32* id);

// Insert at position p; 1 for a position outside 0 to the entry count.
short addutil(file* f, Handle book, SInt32 position, const bookentry* entry);
short sumutil(file* f, Handle window, SInt32 windowstoreid, SInt32 position, const cardentry* entry);
// Removes the entry at the 0-based position and counts it out of the book; a page left empty is
// deleted. A position outside the book changes nothing. The caller flags the book as changed.
void deleteobj(file* f, Handle book, SInt32 position);
// Removes card entry n: its page shrinks, a page left empty goes with its directory entry, the
// window's card count drops and the window is flagged changed; 1 for n out of range.
short removeword(file* f, Handle window, SInt32 windowstoreid, SInt32 n);
// Rebalance after an insertion: an over-full page gives its last entry to the next page or a new one.
void bumprack(file* f, Handle book);
void bumpage(file* f, Handle window, SInt32 windowstoreid);

// Makes a new window and lists it in the windows book at the position (its entry names it).
short newind(file* f, Handle windowsbook, SInt32 position);
// Refreshes the current card's entry and stores the background-field texts in the card.
void updateword(wind* w);
// Shows the current window at the card after the current one (after a card was deleted or pasted).
short bumpcard();

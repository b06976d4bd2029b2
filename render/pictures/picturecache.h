// The picture cache: loaded pictures of picture objects, drawn into offscreen bits and filtered,
// least recently drawn first out.
//
// One entry per picture source, shared by every window. Keys: a picture stored by path is keyed
// by the whole path (letter case ignored); an embedded picture by its byte count, a digest of its
// bytes and the spot's id, so a freed handle whose address comes back cannot find a stale entry.
// Entries of embedded pictures hold a copy of the data, never the spot's handle.
#pragma once

#include "platform/gui/draw/picture.h"
#include "render/tempbuffer.h"

#include <string>

struct spot;

enum : SInt32 { pictkindembedded = 1, pictkindbits = 2, pictkindfile = 3 };

struct pictbuffer {
  SInt32 kind;
  Rect bounds;        // the picture's frame
  std::string key;
  PicHandle picture;  // kinds 1 and 3; owned by the cache
  TempBuffer buffer;  // kind 2
  SInt32 stamp;
};

constexpr SInt16 kPictureCacheDefault = 20;
constexpr Size kPictureRowLimit = 16380;

// The limit is the global property pictureCache (mainglobals.pictcachelimit, which its setter
// clamps to 1-20); read clamped the same way.
void setpictcachelimit(SInt32 limit);
SInt16 getpictcachelimit();
long pictcachecount();

// The key of a spot's picture; 0 without one (no alt list, no data).
short get_id_from_spot(spot* s, std::string* key, SInt32 number);
short getcachepicture(spot* s, pictbuffer* entry);
long findpictbuffer(spot* s, pictbuffer* entry);
void killpictbuffer(spot* s);
struct objread;
// Re-keys the entry of the descriptor's spot from the old number to the new one when picture
// data moves to another spot: with no open window the entry is discarded (-1); otherwise, with
// rename, its key is built with the new number, and it is stamped. Its index, or -1 when none.
long swapictbuffer(const objread* descriptor, SInt32 oldnumber, SInt32 newnumber, short rename);
void killonepict(long index);
short cleanpicts();
void purgepictbuffer();
// The depth the offscreen copy of a picture gets (the row and alpha-ink rules).
SInt16 pictbufferdepth(spot* s, PicHandle picture, const Rect& bounds);

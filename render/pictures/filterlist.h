// The filter list of picture objects: one-source image filters run over a picture's cached bits.
//
// The list is the data of alt entry 3, big-endian, no padding:
//   0   i16   count        entries, 0-128
//   2         the entries back to back, in the order they are applied
// An entry (also handed around alone, as a handle of exactly its bytes):
//   0       u32   length   of the whole entry: 15 + name length + data length
//   4       u32   effect   four-character code of the filter; 0: none
//   8       u8    reserved 0
//   9       u8    enabled  nonzero: enabled
//   10      1+n   name     length-prefixed, n 0-255
//   11+n    u32   d        byte count of the parameters
//   15+n    d     data     the filter's parameters (an atom container)
// Entries are numbered from 0. Every walk is bounded by the list's size: an entry shorter than 15
// bytes, or one running past the end, ends the list there.
#pragma once

#include "platform/core/mactypes.h"

constexpr Size kFilterEntryMinimum = 15;
constexpr SInt16 kFilterLimit = 128;
enum : short { filtermemoryerror = 37, filterlisterror = 220 };

// The entries a walk can reach (the stored count, bounded by what the bytes hold).
SInt16 filtercount(Handle list);

// One pass over a list's entries, each step constant time: the cursor stands on entry index()
// while atentry(); remove() takes that entry out, and the one behind it moves into its place.
class filterwalk {
 public:
  explicit filterwalk(Handle list);
  bool atentry() const { return length_ != 0; }
  SInt16 index() const { return index_; }
  Size offset() const { return offset_; }
  Size length() const { return length_; }
  void next();
  short remove();  // 0, or 37 when memory ran out

 private:
  void settle();
  Handle list_;
  SInt16 count_ = 0;
  SInt16 index_ = 0;
  Size offset_ = 2;
  Size length_ = 0;
};

// The stored count (0 for no list), writing it, and the offset of entry `index` (2 for index 0
// or below, the end of the list for index = count; 0 for no list, a count of 0 or index > count).
SInt16 countfilters(Handle list);
void setfiltercount(Handle list, SInt16 n);
Size getfilteroffsetbyidx(Handle list, SInt16 index);

Handle getfilterbyidx(SInt16 index, Handle list);
Handle getfilterbyname(Handle list, ConstStr255Param name);
short filternametoidx(Handle list, SInt16* index, ConstStr255Param name);
short filteridxtoname(Handle list, SInt16 index, Str255 name);
short getfilterenablebyidx(Handle list, SInt16* flag, SInt16 index);
short enablefilterbyidx(SInt32 on, SInt16 index, Handle list);
short killfilterbyidx(Handle list, SInt16 index);
short addfilter(Handle* list, Handle entry);
short setfilterbyidx(Handle* list, Handle entry, SInt16 index);
Handle flattenFilterInfo(OSType effect, SInt32 enabled, ConstStr255Param name, Handle data);
short unFlattenFilterInfo(Handle entry, OSType* effect, UInt8* reserved, SInt16* enabled, Str255 name,
                          SInt32* dataLength, Handle* data);
// Appends "filters=" (when asked), the names joined by "," and a return; nothing for no entries.
void getfilterstring(Handle text, short withkey, ConstStr255Param key, Handle list);
short editfilters();
short editfilterbyidx();

struct objread;
// The filter list of the spot a descriptor names when it is a graphic other than a line; else 0.
Handle getfilters(const objread* descriptor);

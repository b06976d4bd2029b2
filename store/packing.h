// Shared machinery of the object and list packers: the writing buffer, the chunk reader, the
// stored layout of every record and the order of its chunks.
#pragma once

#include <array>
#include <cstring>
#include <span>

#include "platform/core/bigendian.h"
#include "platform/core/mactypes.h"
#include "store/objectrecords.h"

struct writer {
  Handle out;
  Size used;
  Size capacity;
};

struct reader {
  std::span<const UInt8> bytes;
  Size offset;
};

OSErr appendraw(writer& w, const void* bytes, Size n);
OSErr appendchunk(writer& w, const void* bytes, Size n);
OSErr appendchunk(writer& w, Handle h);
// A group is a list written as one chunk: its length word is filled in when the group ends.
Size begingroup(writer& w, OSErr* err);
void endgroup(writer& w, Size start);
// The next chunk's bytes, read in place; false (the reader unmoved) when it does not fit.
bool nextchunk(reader& r, std::span<const UInt8>* out);
// The next chunk as a new handle; none (and no error) when it does not fit.
OSErr readchunk(reader& r, Handle* out);

// Object errors.
constexpr OSErr kBadObject = 105;

// What a slot's chunk holds.
enum class chunkkind { plain, spots, props, alts, items, spotdata };

template <class T>
struct slot {
  long offset;         // of the handle slot in the stored record
  Handle T::*member;
  bool always;         // a chunk is written and read whatever the slot holds
  chunkkind kind;
  SInt32 dropbit;      // user-property lists: the level's bit of the drop mask
};

// Stored layout of each record: visit(record, v) calls v(offset, field) for every field.
template <class V> void visit(project& r, V&& v) {
  v(0, r.kind); v(2, r.rect); v(10, r.word10); v(14, r.script); v(18, r.patterns); v(22, r.brushes);
  v(26, r.contents); v(30, r.userprops); v(34, r.further34); v(38, r.further38);
}
template <class V> void visit(windowobject& r, V&& v) {
  v(0, r.kind); v(2, r.style); v(4, r.flags); v(8, r.cards); v(12, r.backgrounds); v(16, r.nextid);
  v(20, r.theme); v(22, r.word22); v(24, r.rect); v(32, r.rect2); v(40, r.name); v(44, r.script);
  v(48, r.contents); v(52, r.userprops); v(56, r.further56); v(60, r.further60); v(64, r.dircount);
}
template <class V> void visit(windowdirentry& r, V&& v) { v(0, r.cards); v(2, r.pageid); }
template <class V> void visit(menu& r, V&& v) {
  v(0, r.kind); v(2, r.flags); v(6, r.rect); v(14, r.word14); v(18, r.name); v(22, r.script); v(26, r.items);
  v(30, r.contents); v(34, r.userprops); v(38, r.further38); v(42, r.further42);
}
template <class V> void visit(menuitem& r, V&& v) {
  v(0, r.commandkey); v(2, r.word2); v(6, r.word6); v(10, r.flags); v(14, r.word14); v(18, r.text);
  v(22, r.script); v(26, r.contents); v(30, r.userprops); v(34, r.further34); v(38, r.further38);
}
template <class V> void visit(res& r, V&& v) { v(0, r.kind); v(2, r.word2); v(6, r.name); v(10, r.data); }
template <class V> void visit(card& r, V&& v) {
  v(0, r.kind); v(2, r.flags); v(6, r.rect); v(14, r.word14); v(16, r.word16); v(20, r.word20); v(24, r.name);
  v(28, r.script); v(32, r.spots); v(36, r.backtexts); v(40, r.contents); v(44, r.userprops); v(48, r.alts);
  v(52, r.further52);
}
template <class V> void visit(back& r, V&& v) {
  v(0, r.kind); v(2, r.flags); v(6, r.cardheight); v(8, r.cardwidth); v(10, r.bytes10); v(16, r.word16);
  v(20, r.word20); v(24, r.name); v(28, r.script); v(32, r.spots); v(36, r.contents); v(40, r.userprops);
  v(44, r.further44); v(48, r.further48);
}
template <class V> void visit(spot& r, V&& v) {
  v(0, r.type); v(2, r.spotclass); v(4, r.hilite); v(6, r.id); v(10, r.flags); v(14, r.rect); v(22, r.display);
  v(34, r.fillpattern); v(42, r.penpattern); v(50, r.penwidth); v(52, r.penheight); v(54, r.word54);
  v(56, r.shadowoffset); v(58, r.name); v(62, r.data); v(66, r.script); v(70, r.textfont); v(72, r.textsize);
  v(74, r.word74); v(76, r.word76); v(78, r.word78); v(82, r.contents); v(86, r.userprops); v(90, r.further);
  v(94, r.alts);
}
template <class V> void visit(uprop& r, V&& v) { v(0, r.key); v(4, r.name); v(8, r.value); }
template <class V> void visit(alt& r, V&& v) { v(0, r.type); v(4, r.data); }
template <class V> void visit(iota& r, V&& v) {
  v(0, r.tag); v(4, r.id); v(8, r.kind); v(12, r.data); v(16, r.name); v(20, r.further); v(24, r.alts);
  v(28, r.userprops);
}

// Writes a record's stored bytes; a handle slot is stored as 1 when present, else 0.
struct fieldwriter {
  UInt8* at;
  void operator()(long o, objectkind k) const { putbe16(at + o, UInt16(SInt16(k))); }
  void operator()(long o, SInt16 x) const { putbe16(at + o, UInt16(x)); }
  void operator()(long o, UInt32 x) const { putbe32(at + o, x); }
  void operator()(long o, SInt32 x) const { putbe32(at + o, UInt32(x)); }
  void operator()(long o, const Rect& x) const {
    putbe16(at + o, UInt16(x.top)); putbe16(at + o + 2, UInt16(x.left));
    putbe16(at + o + 4, UInt16(x.bottom)); putbe16(at + o + 6, UInt16(x.right));
  }
  void operator()(long o, Handle h) const { putbe32(at + o, h != nullptr ? 1 : 0); }
  template <size_t N>
  void operator()(long o, const std::array<UInt8, N>& x) const { std::memcpy(at + o, x.data(), N); }
};

// Reads a record's stored bytes; handle slots come back empty (their chunks are read apart).
struct fieldreader {
  const UInt8* at;
  void operator()(long o, objectkind& k) const { k = objectkind(getbe16s(at + o)); }
  void operator()(long o, SInt16& x) const { x = getbe16s(at + o); }
  void operator()(long o, UInt32& x) const { x = getbe32(at + o); }
  void operator()(long o, SInt32& x) const { x = getbe32s(at + o); }
  void operator()(long o, Rect& x) const {
    x = Rect{getbe16s(at + o), getbe16s(at + o + 2), getbe16s(at + o + 4), getbe16s(at + o + 6)};
  }
  void operator()(long, Handle& h) const { h = nullptr; }
  template <size_t N>
  void operator()(long o, std::array<UInt8, N>& x) const { std::memcpy(x.data(), at + o, N); }
};

template <class T>
void encoderecord(T record, UInt8* out) {
  visit(record, fieldwriter{out});
}
template <class T>
T decoderecord(const UInt8* in) {
  T record{};
  visit(record, fieldreader{in});
  return record;
}
inline bool storedpresent(const UInt8* record, long offset) { return getbe32(record + offset) != 0; }

// Chunk order of every record.
using ck = chunkkind;
constexpr std::array<slot<project>, 7> projectslots{{
    {14, &project::script, true, ck::plain, 0}, {18, &project::patterns, true, ck::plain, 0},
    {22, &project::brushes, true, ck::plain, 0}, {26, &project::contents, false, ck::plain, 0},
    {34, &project::further34, false, ck::plain, 0}, {38, &project::further38, false, ck::plain, 0},
    {30, &project::userprops, false, ck::props, 1}}};
constexpr std::array<slot<windowobject>, 6> windowslots{{
    {44, &windowobject::script, true, ck::plain, 0}, {48, &windowobject::contents, false, ck::plain, 0},
    {56, &windowobject::further56, false, ck::plain, 0}, {60, &windowobject::further60, false, ck::plain, 0},
    {52, &windowobject::userprops, false, ck::props, 2}, {40, &windowobject::name, true, ck::plain, 0}}};
constexpr std::array<slot<menu>, 7> menuslots{{
    {22, &menu::script, true, ck::plain, 0}, {26, &menu::items, true, ck::items, 0},
    {30, &menu::contents, false, ck::plain, 0}, {38, &menu::further38, false, ck::plain, 0},
    {42, &menu::further42, false, ck::plain, 0}, {34, &menu::userprops, false, ck::props, 32},
    {18, &menu::name, true, ck::plain, 0}}};
constexpr std::array<slot<menuitem>, 6> menuitemslots{{
    {18, &menuitem::text, true, ck::plain, 0}, {22, &menuitem::script, true, ck::plain, 0},
    {26, &menuitem::contents, false, ck::plain, 0}, {34, &menuitem::further34, false, ck::plain, 0},
    {38, &menuitem::further38, false, ck::plain, 0}, {30, &menuitem::userprops, false, ck::props, 64}}};
constexpr std::array<slot<res>, 2> resslots{{{10, &res::data, true, ck::plain, 0}, {6, &res::name, true, ck::plain, 0}}};
constexpr std::array<slot<card>, 8> cardslots{{
    {28, &card::script, true, ck::plain, 0}, {32, &card::spots, true, ck::spots, 0},
    {36, &card::backtexts, true, ck::plain, 0}, {40, &card::contents, false, ck::plain, 0},
    {48, &card::alts, false, ck::alts, 0}, {52, &card::further52, false, ck::plain, 0},
    {44, &card::userprops, false, ck::props, 8}, {24, &card::name, true, ck::plain, 0}}};
constexpr std::array<slot<back>, 7> backslots{{
    {28, &back::script, true, ck::plain, 0}, {32, &back::spots, true, ck::spots, 0},
    {36, &back::contents, false, ck::plain, 0}, {44, &back::further44, false, ck::plain, 0},
    {48, &back::further48, false, ck::plain, 0}, {40, &back::userprops, false, ck::props, 4},
    {24, &back::name, true, ck::plain, 0}}};
constexpr std::array<slot<spot>, 7> spotslots{{
    {62, &spot::data, false, ck::spotdata, 0}, {58, &spot::name, false, ck::plain, 0},
    {66, &spot::script, false, ck::plain, 0}, {82, &spot::contents, false, ck::plain, 0},
    {90, &spot::further, false, ck::plain, 0}, {94, &spot::alts, false, ck::alts, 0},
    {86, &spot::userprops, false, ck::props, 16}}};
constexpr std::array<slot<uprop>, 2> upropslots{{{4, &uprop::name, true, ck::plain, 0},
                                                 {8, &uprop::value, true, ck::plain, 0}}};
constexpr std::array<slot<alt>, 1> altslots{{{4, &alt::data, false, ck::plain, 0}}};
constexpr std::array<slot<iota>, 5> iotaslots{{
    {12, &iota::data, false, ck::plain, 0}, {16, &iota::name, false, ck::plain, 0},
    {20, &iota::further, false, ck::plain, 0}, {24, &iota::alts, false, ck::alts, 0},
    {28, &iota::userprops, false, ck::props, 0}}};
constexpr std::array<slot<iota>, 5> legacyiotaslots{{
    {12, &iota::data, true, ck::plain, 0}, {16, &iota::name, true, ck::plain, 0},
    {20, &iota::further, false, ck::plain, 0}, {24, &iota::alts, false, ck::alts, 0},
    {28, &iota::userprops, false, ck::props, 0}}};

// How a list or object is written: packing consumes it (and strips what the packed form drops),
// a copy leaves it as it is.
struct writemode {
  bool packing = false;
  bool stripfields = false;  // a background's field texts and attachments stay with the cards
};

// List groups (each one chunk of its owner) and their readers, which build native lists.
OSErr writespots(writer& w, Handle list, writemode mode, int depth);
OSErr writeprops(writer& w, Handle list);
OSErr writealts(writer& w, Handle list, writemode mode);
OSErr readspots(std::span<const UInt8> bytes, Handle* out, int depth);
OSErr readprops(std::span<const UInt8> bytes, Handle* out);
OSErr readalts(std::span<const UInt8> bytes, Handle* out);

// Menu item arrays (the menu's slot 26).
OSErr writeitems(writer& w, Handle items, writemode mode);
OSErr readitems(std::span<const UInt8> bytes, Handle* out);
void disposeitems(Handle items);
UInt32 sizeitems(Handle items);

// Groups nest at most this deep; a deeper stored group is damaged data.
constexpr int kMaxGroupDepth = 16;

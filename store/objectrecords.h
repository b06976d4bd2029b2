// In-memory records of the packed objects: projects, windows, menus, resources, cards, backgrounds,
// and the spots, user properties, attachments and embedded objects listed inside them.
//
// Every object is one handle whose block starts with its record; the record's handle slots own
// further blocks. The fields keep the order of the stored record (the offset of each field in the
// stored form is given beside it); sizes differ here because handles are native. The stored
// forms are written and read by packedobjects.cpp and packedlists.cpp.
//
// The first two bytes of every object block hold its kind in big-endian order, in memory as on
// disk, so that any block tells its kind without knowing whether it is packed: book heads, card
// index pages and book pages (kinds 1 to 3) have no handles and are the same bytes in both states.
#pragma once

#include <array>
#include <type_traits>

#include "platform/core/bigendian.h"
#include "platform/core/mactypes.h"
#include "platform/core/memory.h"

enum : SInt16 {
  kindproject = 0,
  kindbook = 1,
  kindcardindex = 2,
  kindbookpage = 3,
  kindwindow = 4,
  kindmenu = 5,
  kindresource = 6,
  kindcard = 7,
  kindbackground = 8,
};

// The object kind as the first two bytes of a block, high byte first.
struct objectkind {
  std::array<UInt8, 2> bytes{};
  constexpr objectkind() = default;
  constexpr objectkind(SInt16 kind) : bytes{UInt8(UInt16(kind) >> 8), UInt8(kind)} {}
  constexpr operator SInt16() const { return SInt16((bytes[0] << 8) | bytes[1]); }
};

// The kind of any object block, packed or not; -1 for a block too short to hold one.
SInt16 kindof(Handle object);

struct project {        // kind 0, stored size 42
  objectkind kind;      // 0
  Rect rect;            // 2
  UInt32 word10;        // 10
  Handle script;        // 14
  Handle patterns;      // 18: the pattern list
  Handle brushes;       // 22: the brush list
  Handle contents;      // 26
  Handle userprops;     // 30
  Handle further34;     // 34
  Handle further38;     // 38
};

struct windowobject {   // kind 4, stored size 66 + 6 per directory entry
  objectkind kind;      // 0
  SInt16 style;         // 2
  UInt32 flags;         // 4
  UInt32 cards;         // 8
  UInt32 backgrounds;   // 12
  UInt32 nextid;        // 16
  SInt16 theme;         // 20
  SInt16 word22;        // 22
  Rect rect;            // 24
  Rect rect2;           // 32
  Handle name;          // 40
  Handle script;        // 44
  Handle contents;      // 48
  Handle userprops;     // 52
  Handle further56;     // 56
  Handle further60;     // 60
  SInt16 dircount;      // 64: directory entries that follow the record in its block
};

struct windowdirentry { // 6 bytes each, stored after the window record
  SInt16 cards;         // cards in the page
  UInt32 pageid;        // store id of the card index page
};

struct menuitem {       // 42 bytes each in the item array
  SInt16 commandkey;    // 0
  UInt32 word2;         // 2
  UInt32 word6;         // 6
  UInt32 flags;         // 10
  UInt32 word14;        // 14
  Handle text;          // 18
  Handle script;        // 22
  Handle contents;      // 26
  Handle userprops;     // 30
  Handle further34;     // 34
  Handle further38;     // 38
};

struct menu {           // kind 5, stored size 46
  objectkind kind;      // 0
  UInt32 flags;         // 2
  Rect rect;            // 6
  UInt32 word14;        // 14
  Handle name;          // 18
  Handle script;        // 22
  Handle items;         // 26: menuitem records
  Handle contents;      // 30
  Handle userprops;     // 34
  Handle further38;     // 38
  Handle further42;     // 42
};

struct res {            // kind 6, stored size 14
  objectkind kind;      // 0
  UInt32 word2;         // 2: stored as 0
  Handle name;          // 6
  Handle data;          // 10
};

struct card {           // kind 7, stored size 56
  objectkind kind;      // 0
  UInt32 flags;         // 2
  Rect rect;            // 6
  SInt16 word14;        // 14
  UInt32 word16;        // 16
  UInt32 word20;        // 20
  Handle name;          // 24
  Handle script;        // 28
  Handle spots;         // 32: spot records
  Handle backtexts;     // 36: background-field texts of this card
  Handle contents;      // 40
  Handle userprops;     // 44
  Handle alts;          // 48
  Handle further52;     // 52
};

struct back {           // kind 8, stored size 52
  objectkind kind;      // 0
  UInt32 flags;         // 2
  SInt16 cardheight;    // 6
  SInt16 cardwidth;     // 8
  std::array<UInt8, 6> bytes10;  // 10
  UInt32 word16;        // 16
  UInt32 word20;        // 20
  Handle name;          // 24
  Handle script;        // 28
  Handle spots;         // 32: spot records
  Handle contents;      // 36
  Handle userprops;     // 40
  Handle further44;     // 44
  Handle further48;     // 48
};
// The card's size follows the window's (autoBackgroundSize).
enum : UInt32 { backflagcardfollowswindow = 0x4 };

// Spot styles and classes the packers look at.
enum : SInt16 {
  stylebitmap = 105,
  stylegroup = 108,
  styletextfield = 300,
  styletextfield2 = 301,
  stylelistfield = 302,
  stylelistfield2 = 303,
};
enum : SInt16 { classgraphic = 0, classbutton = 1, classfield = 2 };
enum : UInt32 {
  spotflagautohilite = 0x4,        // a button that highlights itself while tracked
  spotflaglocktext = 0x8,           // a field whose text is locked
  spotflaghilited = 0x40,
  spotflagdefault = 0x200,          // the default button of its card
  spotflagtracking = 0x2000,        // highlighted by the click being tracked, cleared when it ends
  spotflagmixedvalue = 0x40000,     // a check box or radio button showing the mixed value
  spotflagthemecontrol = 0x200000,
  spotflagautobackground = 0x1000000,  // a control drawn over its container's background
};

struct spot {           // 98 bytes stored
  SInt16 type;          // 0: style code
  SInt16 spotclass;     // 2
  SInt16 hilite;        // 4: selection state in the editing tools
  UInt32 id;            // 6
  UInt32 flags;         // 10
  Rect rect;            // 14
  std::array<UInt8, 12> display;      // 22: shadow, frame, options, colour indexes, scroll bar
  std::array<UInt8, 8> fillpattern;   // 34: theme buttons: value, minimum, maximum
  std::array<UInt8, 8> penpattern;    // 42: theme buttons: control info at 44, the control at 46
  void* control;        // 46: live control of a theme button (run time only, never stored)
  SInt16 penwidth;      // 50
  SInt16 penheight;     // 52
  SInt16 word54;        // 54
  SInt16 shadowoffset;  // 56
  Handle name;          // 58
  Handle data;          // 62: packed field text, nested group, bitmap bits, polygon points, picture
  Handle script;        // 66
  SInt16 textfont;      // 70: bitmaps: 0 one-bit image, else eight-bit colour image
  SInt16 textsize;      // 72: fields: scroll state (72, 74)
  SInt16 word74;        // 74: lines: first end point (74)
  SInt16 word76;        // 76
  UInt32 word78;        // 78: lines: second end point
  void* liverecord;     // 78: fields: live text-engine or list record (run time only, never stored)
  Handle contents;      // 82
  Handle userprops;     // 86
  Handle further;       // 90
  Handle alts;          // 94
};

// The display bytes at 22 by name (indexes into spot::display).
enum : UInt8 {
  displaythemefill = 0,   // theme fill brush, 0 for pattern and colour
  displayshowfill = 1,
  displaythemepen = 2,
  displayshowpen = 3,
  displayfieldflags = 4,  // fields: 2 ruler shown, 4 read-only, 8 single style
  displayfillfore = 5,    // the colour indexes, fore and back of fill and pen
  displaytabsize = 6,     // text fields: tab width, 0 the default
  displaypenfore = 7,
  displayrulerunits = 8,  // fields: 0 default, else the units code
  displayfillback = 9,
  displaybarsize = 10,    // scrolling fields: scroll-bar size in the low two bits
  displaypenback = 11,
};

// Theme buttons keep their control in the pattern bytes, big-endian: value, minimum, maximum and
// view size in the fill pattern; a spare byte, the tick count and the control-info word in the pen
// pattern.
inline SInt16 spotcontrolvalue(const spot& s) { return getbe16s(s.fillpattern.data()); }
inline SInt16 spotcontrolminimum(const spot& s) { return getbe16s(s.fillpattern.data() + 2); }
inline SInt16 spotcontrolmaximum(const spot& s) { return getbe16s(s.fillpattern.data() + 4); }
inline SInt16 spotviewsize(const spot& s) { return getbe16s(s.fillpattern.data() + 6); }
inline UInt8 spottickcount(const spot& s) { return s.penpattern[1]; }
inline UInt16 spotcontrolinfo(const spot& s) { return getbe16(s.penpattern.data() + 2); }
inline void setspotcontrolvalue(spot& s, SInt16 v) { putbe16(s.fillpattern.data(), UInt16(v)); }
inline void setspotcontrolminimum(spot& s, SInt16 v) { putbe16(s.fillpattern.data() + 2, UInt16(v)); }
inline void setspotcontrolmaximum(spot& s, SInt16 v) { putbe16(s.fillpattern.data() + 4, UInt16(v)); }
inline void setspotviewsize(spot& s, SInt16 v) { putbe16(s.fillpattern.data() + 6, UInt16(v)); }
inline void setspottickcount(spot& s, UInt8 n) { s.penpattern[1] = n; }
inline void setspotcontrolinfo(spot& s, UInt16 info) { putbe16(s.penpattern.data() + 2, info); }

struct uprop {          // 12 bytes stored
  UInt32 key;           // name key of the name
  Handle name;
  Handle value;
};

struct alt {            // 8 bytes stored
  SInt32 type;
  Handle data;
};

enum : OSType { iotatag = fourcc("Iota"), legacyiotatag = fourcc("iota") };

struct iota {           // 32 bytes stored
  OSType tag;           // 0: 'Iota' ('iota' in the older form)
  UInt32 id;            // 4
  OSType kind;          // 8: 'PICT' or 'HLnk'
  Handle data;          // 12
  Handle name;          // 16
  Handle further;       // 20
  Handle alts;          // 24
  Handle userprops;     // 28
};

// The data of a new 'TLnk' (text link), 'ILnk' (image link) or 'ALnk' (anchor) object before it
// becomes an iota: 20 bytes in the packed form; in memory its handles are native.
struct linkdescriptor {
  OSType kind;       // the object's own type
  Handle content;    // the link's text, image bytes or content
  Handle target;     // the target text (not used by anchors)
  Handle imagetype;  // 4 bytes: the image type of an image link, or null
  Handle name;       // the name text, or null
};

static_assert(std::is_trivially_copyable_v<project> && std::is_trivially_copyable_v<windowobject> &&
              std::is_trivially_copyable_v<menu> && std::is_trivially_copyable_v<menuitem> &&
              std::is_trivially_copyable_v<res> && std::is_trivially_copyable_v<card> &&
              std::is_trivially_copyable_v<back> && std::is_trivially_copyable_v<spot> &&
              std::is_trivially_copyable_v<uprop> && std::is_trivially_copyable_v<alt> &&
              std::is_trivially_copyable_v<iota>);

// Stored sizes of the fixed records.
constexpr long storedsize(const project*) { return 42; }
constexpr long storedsize(const windowobject*) { return 66; }
constexpr long storedsize(const menu*) { return 46; }
constexpr long storedsize(const menuitem*) { return 42; }
constexpr long storedsize(const res*) { return 14; }
constexpr long storedsize(const card*) { return 56; }
constexpr long storedsize(const back*) { return 52; }
constexpr long storedsize(const spot*) { return 98; }
constexpr long storedsize(const uprop*) { return 12; }
constexpr long storedsize(const alt*) { return 8; }
constexpr long storedsize(const iota*) { return 32; }

// Typed access to the records in a block (the block must hold them).
template <class T>
T* recordsof(Handle h) {
  return reinterpret_cast<T*>(*h);
}
// Number of whole records in a list block (0 for none).
template <class T>
long countof(Handle h) {
  return h != nullptr ? GetHandleSize(h) / long(sizeof(T)) : 0;
}

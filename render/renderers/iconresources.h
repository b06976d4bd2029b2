// The icons buttons show, found in a project's resources: black-and-white 'ICON's, colour
// 'cicn's, icon families 'icns' and the members of icon suites, in the current project first, then
// the shared file.
//
// A 'cicn' resource (big-endian): a pixel map record of 50 bytes (row bytes at 4, bounds at 6,
// pixel size at 32), the mask bitmap record (row bytes at 54, bounds at 56), the icon bitmap
// record (row bytes at 68, bounds at 70), 4 bytes of data handle, then from byte 82 the mask bits
// and the icon bits (each row bytes x the mask's height), a colour table ({seed, flags, count - 1},
// then count entries of {value, red, green, blue}) and the pixel data (height x row bytes).
#pragma once

#include "platform/core/draw/qdtypes.h"
#include "platform/gui/iconsuites.h"

struct file;
struct IconFamily;

// A colour icon ready to draw, in a handle: its pixel map (pmTable the colour table; baseAddr is
// not kept, since the data handle may move), mask and one-bit bitmap records, and the handles of
// the pixel data and of the mask and bitmap bits.
struct CIcon {
  PixMap iconPMap;
  BitMap iconMask;
  BitMap iconBMap;
  Handle iconData;
  Handle maskbits;
  Handle bitmapbits;
};
using CIconHandle = CIcon**;
void DisposeCIcon(CIconHandle icon);

// 1 with the icon when the project's resource book holds one of that id; 0 otherwise.
SInt16 lowicon(file* project, SInt32 id, UInt8* icon128);
SInt16 lowicns(file* project, SInt32 id, Handle* data);
SInt16 lowcicon(file* project, SInt32 id, CIconHandle* icon);
// The current project, then the shared file; geticon clears the 128 bytes when neither has it.
SInt16 geticon(SInt32 id, UInt8* icon128);
// A black-and-white icon grayed as a disabled button shows it: every other pixel cleared.
void grayicon(UInt8* icon128);
SInt16 getcicon(SInt32 id, CIconHandle* icon);
// An icon family by 'icns' id, else the system icon whose type code is the id when its four bytes
// are letters or digits; 1 with a valid reference (released by the caller).
SInt16 geticns(SInt32 id, IconFamily** icon);
// A colour icon from raw 'cicn' data (1 to 14000 bytes, every offset checked); 0 and null when
// the data is damaged.
SInt16 handtocicon(Handle data, CIconHandle* icon);
// A new suite of the id's members, each from the current project, the shared file or else the
// open resource files, as a copy of its own (disposed of with the suite's data); a member whose
// data its type cannot have is left out. 1 with the suite when some member was found, else 0 and
// null.
SInt16 geticonsuite(SInt16 id, IconSuiteRef* suite);

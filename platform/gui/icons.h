// Icon families: the members of an 'icns' block (classic 1-, 4- and 8-bit icons with their masks,
// packed RGB icons with 8-bit masks, PNG members), the system's icons by type code, plotting into
// the current port with alignment and transforms, and the opaque-pixel hit test.
//
// An 'icns' block: the type 'icns', then its u32 length (header included), then members, each a
// four-character type, a u32 length (its 8-byte header included) and its data. Every length is
// checked against the block; a member that does not fit ends the walk, a member whose data is
// the wrong size is never drawn.
//   ICN# 32x32, ics# 16x16, icm# 16x12: 1-bit image then 1-bit mask, rows of whole bytes
//   icl8/ics8/icm8, icl4/ics4/icm4: indexes into the standard 256- and 16-colour tables
//   il32 32x32, is32 16x16, it32 128x128 (after 4 zero bytes): each of red, green and blue in
//     turn, as runs: a byte n < 0x80 copies the next n + 1 bytes, n >= 0x80 repeats the next byte
//     n - 125 times (or the three planes unpacked, when the data is exactly 3 bytes a pixel)
//   l8mk, s8mk, t8mk: 8-bit alpha of the RGB icon of that size
//   ic07 128, ic08 256, ic09 512, ic10 1024, ic11 32, ic12 64, ic13 256, ic14 512, icp4 16,
//     icp5 32, icp6 64: PNG data (other encodings are skipped)
#pragma once

#include <span>

#include "platform/core/mactypes.h"

struct IconFamily;
using IconRef = IconFamily*;

enum : SInt16 { kAlignNone = 0, kAlignAbsoluteCenter = 5 };
enum : SInt16 { kTransformNone = 0, kTransformDisabled = 1, kTransformSelected = 0x4000 };

// A family from an 'icns' block (the bytes are copied); null when damaged or without members.
IconRef GetIconRefFromIconFamilyPtr(const void* data, Size size);
// The desktop theme's icon for one of the system's standard type codes (the generic file's where
// the theme lacks that one); null for other codes or without a display.
IconRef GetSystemIconRef(OSType type);
// The 134 standard type codes (creator 'macs'), in the order the icon chooser offers them.
std::span<const OSType> SystemIconTypes();
void ReleaseIconRef(IconRef icon);
Boolean IsValidIconRef(IconRef icon);
// The family holds a member of that type.
Boolean IsDataAvailableInIconRef(OSType member, IconRef icon);

// Plots the best member for the rectangle, scaled to fit; alignment 5 centres it, others put it
// at the top-left; the selected transform darkens it, disabled halves its opacity.
OSErr PlotIconRef(const Rect* r, SInt16 align, SInt16 transform, IconRef icon);
// The point (local coordinates) falls on an opaque pixel of the icon plotted into r.
Boolean IconRefContainsPoint(const Point* pt, const Rect* r, SInt16 align, IconRef icon);

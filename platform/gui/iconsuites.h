// Icon suites: the classic icon members of one id, each a handle of the member's raw data, kept by
// type in a handle of their own, and plotted through the icon-family decoder.
//
// The members (kIconSuiteMembers below) are rows of whole bytes: 1-bit images followed by their
// masks (ICN# 32x32, ics# 16x16, icm# 16x12), indexes into the standard 16- and 256-colour
// tables, packed RGB (il32, is32; or 4 bytes a pixel unpacked) and its 8-bit alpha (l8mk, s8mk);
// see icons.h for the decoding.
// A suite never owns its members by itself: DisposeIconSuite disposes of them only when told to.
#pragma once

#include <array>
#include <cstddef>

#include "platform/core/mactypes.h"

using IconSuiteRef = Handle;
using IconSelectorValue = UInt32;
enum : IconSelectorValue { kSelectorAllAvailableData = 0xFFFFFFFF };

// Every member a suite holds, in the order ForEachIconDo visits them: its type, its selector bit
// and the size of its data (exactly that, or for packed RGB from 1 byte up to it).
struct IconSuiteMember {
  OSType type;
  IconSelectorValue selector;
  Size size;
  bool packed;
};
inline constexpr std::array<IconSuiteMember, 13> kIconSuiteMembers{{
    {fourcc("ICN#"), 0x1, 256, false},
    {fourcc("icl4"), 0x2, 512, false},
    {fourcc("icl8"), 0x4, 1024, false},
    {fourcc("il32"), 0x8, 4096, true},
    {fourcc("l8mk"), 0x10, 1024, false},
    {fourcc("ics#"), 0x100, 64, false},
    {fourcc("ics4"), 0x200, 128, false},
    {fourcc("ics8"), 0x400, 256, false},
    {fourcc("is32"), 0x800, 1024, true},
    {fourcc("s8mk"), 0x1000, 256, false},
    {fourcc("icm#"), 0x10000, 48, false},
    {fourcc("icm4"), 0x20000, 96, false},
    {fourcc("icm8"), 0x40000, 192, false},
}};
// Their types alone, in the same order.
inline constexpr std::array<OSType, kIconSuiteMembers.size()> kIconSuiteMemberTypes = [] {
  std::array<OSType, kIconSuiteMembers.size()> types{};
  for (std::size_t i = 0; i < types.size(); ++i) types[i] = kIconSuiteMembers[i].type;
  return types;
}();

// Called for each selected member type with the member's handle (null when the suite has none),
// which it may replace; a non-zero answer ends the walk and is ForEachIconDo's answer.
using IconActionUPP = OSErr (*)(ResType type, Handle* member, void* data);

// A new suite without members; memFullErr when none can be had.
OSErr NewIconSuite(IconSuiteRef* suite);
// A new suite naming the same member handles.
OSErr DuplicateIconSuite(IconSuiteRef suite, IconSuiteRef* copy);
// The member of that type becomes the handle (which stays the caller's unless the suite is
// disposed of with its data). paramErr for a type no suite holds, or data of a size its type
// cannot have; the member it replaces is not disposed of.
OSErr AddIconToSuite(Handle member, IconSuiteRef suite, ResType type);
// paramErr for a type no suite holds; noErr with null when the suite has no such member.
OSErr GetIconFromSuite(Handle* member, IconSuiteRef suite, ResType type);
OSErr ForEachIconDo(IconSuiteRef suite, IconSelectorValue selector, IconActionUPP action, void* data);
// The suite goes; its members too when disposeData is set.
OSErr DisposeIconSuite(IconSuiteRef suite, Boolean disposeData);
// The handle is a live suite.
Boolean IsValidIconSuite(IconSuiteRef suite);
// Plots the suite's best member for the rectangle, as PlotIconRef does (alignment and transforms
// of icons.h); paramErr for a suite without a member that can be drawn.
OSErr PlotIconSuite(const Rect* r, SInt16 align, SInt16 transform, IconSuiteRef suite);

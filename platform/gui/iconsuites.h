// Icon suites: the classic icon members of one id, each a handle of the member's raw data, kept by
// type in a handle of their own, and plotted through the icon-family decoder.
//
// Members and the data sizes a suite takes (rows of whole bytes, indexes into the standard
// 16- and 256-colour tables; see icons.h for the decoding):
//   ICN# 256 (32x32 1-bit image, then its mask)  icl4 512  icl8 1024  il32 up to 4096  l8mk 1024
//   ics# 64  (16x16)                              ics4 128  ics8 256   is32 up to 1024  s8mk 256
//   icm# 48  (16x12)                              icm4 96   icm8 192
// il32 and is32 are packed RGB (or 4 bytes a pixel unpacked); l8mk and s8mk their 8-bit alpha.
// A suite never owns its members by itself: DisposeIconSuite disposes of them only when told to.
#pragma once

#include <array>

#include "platform/core/mactypes.h"

using IconSuiteRef = Handle;
using IconSelectorValue = UInt32;
enum : IconSelectorValue { kSelectorAllAvailableData = 0xFFFFFFFF };

// Every member type a suite holds, in the order ForEachIconDo visits them.
inline constexpr std::array<OSType, 13> kIconSuiteMemberTypes{
    fourcc("ICN#"), fourcc("icl4"), fourcc("icl8"), fourcc("il32"), fourcc("l8mk"), fourcc("ics#"), fourcc("ics4"),
    fourcc("ics8"), fourcc("is32"), fourcc("s8mk"), fourcc("icm#"), fourcc("icm4"), fourcc("icm8")};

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

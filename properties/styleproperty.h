// The style of buttons, fields, graphics and windows: read as the word of the style code, and set
// as a conversion into another kind of the same class.
//
// Graphics convert among rectangle, roundRect, oval and polygon (a polygon gets the closed outline
// of its rectangle); buttons among the classic and native kinds (a native control is rebuilt,
// kind-specific user properties are added or dropped when empty); fields among text, scrolling,
// list and scrolling list (a text field's stored text takes its first character's style when it
// becomes a list). An open window set to another style gets a new system window at its place,
// with its tool and serial numbers and without open or close messages.
#pragma once

#include <array>
#include <string_view>

#include "platform/core/mactypes.h"

struct hier;
struct atom;
struct fred;
struct objread;

short propstyle(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value);
short setstyle(hier* context, atom* atoms, const char* source, Handle variables, SInt16 token);

// Window styles by code, 0 to 11.
inline constexpr auto kWindowStyleWords =
    std::to_array<std::string_view>({"standard", "scrolling", "roundRect", "dialog", "plain", "shadow", "palette",
                                     "movable", "customWindow", "customPalette", "customDialog", "metal"});

// The window side of setstyle, which reaches window management: filled by the engine's start
// (installwindowstylebranch), so that users of the property groups need not bring windows along.
// The word is the value's first word; 0 or the error, the descriptor left to the caller.
using windowstylesetter = short (*)(objread& d, ConstStr255Param word);
extern windowstylesetter windowstylebranch;
void installwindowstylebranch();

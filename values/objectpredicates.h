// Questions asked of spots (style, class, flag and option bits) and the open-field bookkeeping.
#pragma once

#include <cstddef>

#include "platform/core/mactypes.h"

struct spot;

// Display bytes of a spot (offsets into spot::display, i.e. from record offset 22).
constexpr std::size_t displayoptions = 4;
constexpr std::size_t displaytabs = 6;
constexpr std::size_t displayscrollbar = 10;
constexpr std::size_t kColourIndexBytes[4] = {5, 7, 9, 11};
enum : UInt8 { optionruler = 2, optionreadonly = 4, optionsinglestyle = 8 };
enum : UInt32 { spotflagallowsobjects = 0x4000000 };

short usestexttwo(const spot* s);
short allowsobjects(const spot* s);
short fieldhasruler(const spot* s);
short fieldisreadonly(const spot* s);
short fieldismonostyle(const spot* s);
// These two depend on the current tool: a list field is a list only while the text tool is not chosen.
short islist(const spot* s);
short fieldcanscroll(const spot* s);
short hasbarsize(const spot* s);
short hascontentype(const spot* s);
short hasize(const spot* s);
short hasorientation(const spot* s);
short isversion4spot(const spot* s);
// The spot's live text record is the open field's.
short havefield(const spot* s);

// Forgets a stale open-field record when no field is being edited.
void dumpfield();
// Scrolling fields of the list back to the top, then dumpfield.
void resetbgfields(Handle spots);

// The current tool of the current window entry.
SInt16 currenttool();

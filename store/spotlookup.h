// Finding a button, field or graphic in a spot list by number, id or name, and counting them.
//
// A spot list is a handle of consecutive `spot` records in drawing order. Class 4 ("part") stands
// for every class; numbers count from 1 among the spots of the class, indexes are 0-based
// positions in the list. Every lookup that finds nothing gives 11 and changes nothing.
#pragma once

#include "platform/core/mactypes.h"

struct selector;

constexpr SInt16 kPartClass = 4;
constexpr short kNoSuchSpot = 11;

SInt32 countspots(Handle spots, SInt16 spotclass);
// The number of the spot at the index among the spots of its own class; 0 when none stands there.
SInt32 spotnumber(Handle spots, SInt16 index);
short getspotoff(Handle spots, SInt16 spotclass, const selector* which, SInt16* index);
short getspotbynum(Handle spots, SInt16 spotclass, SInt32 number, SInt16* index);
short getspotbyid(Handle spots, SInt16 spotclass, UInt32 id, SInt16* index);
short getspotbyname(Handle spots, SInt16 spotclass, ConstStr255Param name, SInt16* index);
// The last spot of the class among the first n (1 ≤ n ≤ list size).
short getlastspotoff(Handle spots, SInt16 spotclass, SInt32 n, SInt16* index);

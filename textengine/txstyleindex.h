// An index of a record's style table, so that finding or making a style slot does not walk every
// slot: the used slots by their whole style, by font, and by font, face and size, and the free
// slots, each in table order.
//
// The index is built from the table the first time a slot is looked for and is then kept in step
// by the operations that change the table: a slot's count going from 0 to 1 or back, a slot
// appended. Only free slots ever have their contents rewritten, and a free slot is indexed by
// nothing but its place, so a slot's contents are read when it becomes used. Operations that reset
// the whole table forget the index; it is built again when next needed.
#pragma once

#include "textengine/txtypes.h"

// The fields that make two styles one slot (tsFlags, tsMoreFaceMask and tsEncoding do not).
bool _TXSameSlotStyle(const TXStyleAttributes& a, const TXStyleAttributes& b);

// What finding a slot for a style needs to know, as a walk of the whole table would find it.
struct TXStyleSlotSearch {
  SInt32 equal = -1;          // the first used slot with the style
  SInt32 sameFont = -1;       // the last used slot with its font
  SInt32 sameMetrics = -1;    // the last used slot with its font, face and size
  SInt32 free = -1;           // the last free slot
};
TXStyleSlotSearch _TXSearchStyleSlots(const TXStyleAttributes& style, TXHandle rec);

// The slot's count went from 0 to 1 (used) or from 1 to 0 (free); a slot was appended, free.
void _TXStyleSlotUsed(SInt32 slot, TXHandle rec);
void _TXStyleSlotFreed(SInt32 slot, TXHandle rec);
void _TXStyleSlotAppended(SInt32 slot, TXHandle rec);
// The whole table changed or goes: the index is dropped.
void _TXForgetStyleIndex(TXHandle rec);

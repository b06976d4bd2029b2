// Embedded objects (iotas) of a field's text: counting them and finding one by number, id or name.
//
// The objects are those of the field's text record, taken in this order: the open field's record
// when the descriptor names the field open for editing, the live record of a field of a shown
// card, else a temporary record made from a copy of the spot and disposed when the lookup ends.
// Numbers count iotas only (objects of type 'Iota' or 'iota'); indexes are positions in the whole
// object list, pictures and links included, from 0.
#pragma once

#include <functional>
#include <string>

#include "platform/core/mactypes.h"
#include "textengine/txtypes.h"

struct objread;
struct selector;

constexpr short kNoSuchIota = 225;

// What lookups, clicks and listings read of an iota. A link keeps its link kind ('TLnk', 'ILnk',
// 'ALnk'; 0 for other iotas), its target and, for a text link, its text.
struct iotafields {
  UInt32 id = 0;
  OSType kind = 0;
  std::string name;
  OSType linkkind = 0;
  std::string linktarget;
  std::string linktext;
};

// The fields of the iota the object is; false when it is no iota or its data cannot be read.
bool readfields(TXObjectHandle object, iotafields* out);

// The iotas in the text of the descriptor's field (a spot descriptor); 0 when no record can be had.
SInt32 countiotas(const objread* descriptor);
// 0 or 225; 37 when no text record can be made for the field. Kinds without a selector leave the
// index untouched and give 0.
short getiotaoff(const objread* descriptor, const selector* which, SInt16* index);
short getiotabynum(const objread* descriptor, SInt32 number, SInt16* index);
short getiotabyid(const objread* descriptor, UInt32 id, SInt16* index);
short getiotabyname(const objread* descriptor, ConstStr255Param name, SInt16* index);
// The number among its field's iotas of the iota an iota descriptor names (by its index): 0, 225
// when no iota stands there, 37 when no text record can be made for the field.
short iotanumber(const objread* descriptor, SInt32* number);
// The id and the whole name of the iota at the index; false when there is none there or no record.
bool iotaat(const objread* descriptor, SInt16 index, UInt32* id, std::string* name);
// Visits the iotas of the field's text in order with their fields (an iota whose data cannot be
// read has empty ones): 0, or 37 when no text record can be made for the field.
short eachiota(const objread* descriptor, const std::function<void(const iotafields&)>& visit);

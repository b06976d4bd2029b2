// Spot lists, user-property lists, attachment lists and embedded objects, packed and unpacked.
//
// Packed spot list: the n spot records of 98 bytes (layout in objectrecords.h, big-endian, handle
// slots as presence flags), then for each spot in order the chunks of its data (62), name (58),
// script (66), contents (82), further handle (90), attachment list (94, itself a packed list) and
// user-property list (86, a packed list), each only when its slot is present, then an i16 n.
// A group's data chunk is a packed spot list; a bitmap's data chunk is its packed image
// (bitmapcodec.h), one-bit when its field at 70 is 0, else colour.
//
// Packed user-property list: n entries of 12 bytes {u32 key, name slot, value slot}, then the
// name and value chunks of each entry, then an i16 n. Entries lacking a name or value are not
// stored.
//
// Packed attachment list: n entries of 8 bytes {i32 type, data slot}, then the data chunk of each
// entry whose slot is present, then an i16 n. Readers keep only the types 1-4, 100-109, 200, 201
// and 300-303, and only entries with data.
//
// Packed embedded object (iota): its 32 bytes {tag, id, kind, data, name, further, attachments,
// user properties}, then the chunks of data, name and further handle (each when present; always
// in the older form tagged 'iota'), the packed attachment list and the packed user-property list.
#pragma once

#include "platform/core/mactypes.h"

// Spot lists. The packers consume the handles they write; fastspot leaves the list as it is.
OSErr packspot(Handle list);
OSErr unpackspot(Handle list);
OSErr fastspot(Handle out, Size* used, Size* capacity, Handle list);
// mode 0 unselected spots, 1 selected spots, 2 all; the list handle itself always counts.
UInt32 sizespot(Handle list, short mode);
UInt32 size1spot(Handle list, long index);
OSErr dumpspot(Handle list);

OSErr packprop(Handle list);
OSErr unpackprop(Handle list);
OSErr fastprop(Handle out, Size* used, Size* capacity, Handle list);
UInt32 sizeprop(Handle list);
void dumprop(Handle list);

OSErr packalt(Handle list);
OSErr unpackalt(Handle list);
OSErr fastalt(Handle out, Size* used, Size* capacity, Handle list);
UInt32 sizealt(Handle list);
void dumpalt(Handle list);

OSErr packiota(Handle record);
OSErr packlegacyiota(Handle record);
OSErr unpackiota(Handle record);
OSErr unpacklegacyiota(Handle record);

// Attachment types a reader keeps.
bool isacceptedalt(SInt32 type);

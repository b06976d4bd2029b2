// Packed objects: the stored form of projects, windows, menus, resources, cards and backgrounds.
//
// A packed object is its stored record (layouts in objectrecords.h; numbers big-endian, handle
// slots u32 presence flags) followed by the chunks (chunks.h) of its handles in a fixed order:
//
//   project (42)    script, patterns, brushes, [contents], [34], [38], [user properties]
//   window (66+6n)  script, [contents], [56], [60], [user properties], name
//                   (the record is followed by n directory entries {i16 cards, u32 page id},
//                   n the i16 at 64)
//   menu (46)       script, item array, [contents], [38], [42], [user properties], name
//   resource (14)   data, name
//   card (56)       script, spot list, background-field texts, [contents], [attachments], [52],
//                   [user properties], name
//   background (52) script, spot list, [contents], [44], [48], [user properties], name
//
// Bracketed chunks are present exactly when their slot is non-zero; the others always are. Lists
// are packed lists (packedlists.h). The item array is the n stored 42-byte items, then for each
// item its text, script, [contents], [34], [38] and [user properties], then an i16 n. Kinds 1 to
// 3 (book heads, card index pages, book pages) are stored as their block, unchanged.
#pragma once

#include "platform/core/mactypes.h"

// Flattens the object in place, consuming its handles. The packed form is built apart first, so
// a failure leaves the object as it was. 0, 105 for an unknown kind, or a memory error.
OSErr pack(Handle object);
// Rebuilds the object in place from its packed form. On failure the block keeps its packed
// form and nothing read is kept. 0, 105 for an unknown kind or damaged record, or a memory error.
OSErr unpack(Handle object);
// Writes the packed form into `out` from offset 0 and sets its size; the object is unchanged.
OSErr fast(Handle object, Handle out);
// Disposes the object, everything it owns and its block; null and dead handles are ignored.
OSErr dump(Handle object);
// Bytes of the block and of every handle it owns (not the packed size).
UInt32 getsize(Handle object);
OSErr dumpxres(Handle resource);

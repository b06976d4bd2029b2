// The project store: one file of records addressed by 32-bit ids, with an offset table and free space.
//
// File layout (all numbers 32-bit big-endian, compared signed). Positions are counted from the
// base (header offset 32): position P is at file offset base + P. The header itself is always at
// file offset 0.
//
//   header, file offsets 0-1023
//     0    version 0x00020006
//     4    store length: bytes used, header included; the file's length minus the base
//     8    free bytes: sum of the free extents' lengths
//     12   free-extent count, 0 to 64
//     16   id capacity: slots of the offset table (128, growing by 128)
//     20   next id: ids 0 to next id - 1 have been handed out
//     24   freed-id count
//     28   freed-id head: the most recently freed id
//     32   base
//     36   reserved (44: project flags), kept as read
//     48   writer stamp 0x00035000, written on every flush
//     52   reserved, kept as read
//     512  free-extent table: 64 pairs {position, length}, sorted, never touching
//   offset table, position 1024: id capacity slots of 4 bytes, read in pages of 128 slots; a live
//     id's slot holds its record's position, a freed id's slot the id freed before it
//   records: a 12-byte header {id, data size, block length}, the data, padding up to the block
//     length = (data size + 75) with the low 6 bits cleared
//
// From the end of the offset table to the store length the file is tiled by record blocks and
// free extents without gaps.
//
// Results: 0; 100 for an id out of range or a record header that does not belong to its id (or
// is damaged); 101 for a store that does not match its file (length, a damaged header, blocks and
// extents that do not tile it, ids not held once by a block or by the freed-id chain); else a
// file or memory error code.
#pragma once

#include "platform/core/mactypes.h"
#include "store/projectrecord.h"

constexpr OSErr kBadStoreId = 100;
constexpr OSErr kBadStoreFile = 101;
constexpr SInt32 kStoreVersion = 0x00020006;
constexpr SInt32 kWriterStamp = 0x00035000;

OSErr createstar(SInt16 volume, SInt32 folderid, ConstStr255Param name);
OSErr deletestar(SInt16 volume, SInt32 folderid, ConstStr255Param name);
// `f` must be zeroed or freshly closed. On failure the file is closed again.
OSErr openstar(SInt16 volume, SInt32 folderid, ConstStr255Param name, file* f);
OSErr closestar(file* f);

// Verify codes: 1000 fine, 1001 not found, 1002 open for writing elsewhere, 1003 not a store of
// this version, 1004 an older store, 1005 written by a newer engine, 1009 cannot open, 1010
// cannot read; an error making the file reference is returned as it is.
SInt32 verifystar(SInt16 volume, SInt32 folderid, ConstStr255Param name);
SInt32 verifystr(SInt32 code);

OSErr flushstar(file* f);
OSErr addstar(file* f, SInt32* id, Handle data);
OSErr savestar(file* f, SInt32 id, Handle data);
OSErr delstar(file* f, SInt32 id);
// With no handle only tells whether the id is live.
OSErr getstar(file* f, SInt32 id, Handle data);
OSErr sizestar(file* f, SInt32 id, SInt32* size);
// The last bytes of the record's data, right-aligned in the 260 bytes.
OSErr namestar(file* f, SInt32 id, UInt8* buffer);
OSErr compactstar(file* f);
// Bytes the file will grow by because the offset table must grow to take `count` more records.
OSErr totalstar(file* f, SInt32 count, SInt32* bytes);
OSErr filemove(file* f, SInt32 from, SInt32 to, SInt32 count);
OSErr idtoffset(file* f, SInt32 id, SInt32* position);
OSErr newoffset(file* f, SInt32 id, SInt32 position);

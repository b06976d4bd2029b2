// Byte-order flippers of the text engine's private clipboard flavours ('WEcf', 'WEpf', 'FISH',
// 'SOUP', 'WEst', 'WEru'): each swaps the 16- and 32-bit fields of its records in place, so data
// written in one byte order reads in the other.
//
// The engine writes these flavours big-endian on every host, so nothing registers the flippers;
// they serve data that arrives in a host's own order. `currentlynative` says the data is in this
// host's order now: every count that steers a walk is read in host order, before the swap when
// the data is native and after it otherwise, so flipping twice restores the bytes. Counts and
// lengths taken from the data are checked against the bytes left; a part that does not fit ends
// the walk there, leaving what follows as it was.
//
// Layouts (offsets in bytes, words 16 or 32 bits):
//   'WEcf', 'WEpf'  pairs of 32-bit words; a tail shorter than a pair is left.
//   'FISH'          four 32-bit words, the third the entry count; 16-byte entries {16, 16, 32, 32, 32}.
//   'SOUP'          entries to the end: a 24-byte header {four 32-bit, four 16-bit}, the fourth
//                   32-bit word the length of the data that follows (left as it is).
//   'WEst', 'WEru'  a keyed stream: six 32-bit words (0, 0, -, 'list', record count, -); records
//                   of a 16-byte header ('reco', -, key-item count, -); key items of a 12-byte
//                   header {key, type, size}, the data, a pad byte after an odd size.
//   packed object   eight 32-bit words, words 3 to 7 flagging the parts that follow: two packed
//                   chunks, a script chunk (its last 24 bytes twelve 16-bit words), an
//                   alternate-data list and a user-property list. A packed chunk is a 32-bit
//                   length, the bytes and a pad byte after an odd length.
#pragma once

#include <cstddef>

#include "platform/core/mactypes.h"

// Flips one flavour of the data domain 'rsrc'; other types are left. Always 0.
OSStatus flipourscrapformats(OSType domain, OSType type, SInt16 id, void* data, std::size_t size,
                             Boolean currentlynative, void* refcon);

// Flips a keyed stream ('WEst', 'WEru'): 0, or 1 when a header lacks its tags (the walk stops
// after swapping that header).
OSStatus endianswapwestreamscrap(void* data, std::size_t size, Boolean currentlynative);

// Flip a packed embedded object ('Iota'), an older one ('iota', whose first two parts are always
// present), or a packed alternate-data list, within `size` bytes; `covered` is set to the bytes the
// part took, so that the caller can step over it. 0, or 1 when the part does not fit.
OSStatus endianswapackediota(void* data, std::size_t size, std::size_t* covered, Boolean currentlynative);
OSStatus endianswapackedlegacyiota(void* data, std::size_t size, std::size_t* covered, Boolean currentlynative);
OSStatus endianswapackedalts(void* data, std::size_t size, std::size_t* covered, Boolean currentlynative);

// Flips a 120-byte print record; a shorter one is left.
void endianswapTHPrint(void* data, std::size_t size);

// Offsets of the run scraps `WEcf` and `WEpf` while their text changes form: the spliced list of
// both arrays' offsets, remapping them to new offsets, shifting them, and exchanging the bytes of
// UTF-16 units.
//
// The spliced list is a memory-only handle of i32 offsets, ascending and without repeats, the
// union of the run offsets of both arrays (each read big-endian from its 8-byte entries).
#pragma once

#include "textengine/txtypes.h"

// Either array may be null.
OSErr _TXSpliceRunArrays(Handle a, Handle b, Handle* spliced);
// Gives the k-th distinct offset of both arrays, walked together in offset order, the k-th of
// newOffsets (count entries).
void _TXRemapRunArrays(Handle a, Handle b, const SInt32* newOffsets, SInt32 count);
void _TXBumpRunArray(Handle runs, SInt32 delta);
void _TXEndianSwap(const void* source, void* dest, SInt32 unitCount);

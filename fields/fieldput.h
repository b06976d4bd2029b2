// Putting text into fields: the field being edited, a field with a text record of its own, packed
// text without style elements spliced as bytes, styled packed text rewritten through a temporary
// text record; and the selection of the field being edited.
#pragma once

#include "platform/core/mactypes.h"

struct objdest;

// A put into a plain packed text may not make it longer than this.
constexpr long kPlainFieldTextLimit = 600000000;

// Replaces the range (offsets into the destination's container text) of the field the
// destination's descriptor names by the text, and releases the descriptor. Text outside the range
// keeps its styles; the field is left without a live text record (the field being edited is put
// down, its result the result). A put into the whole text scrolls the field back to its top. 0, or
// 37 with the text unchanged.
short putfieldtext(objdest* dest, const char* text, long length, long start, long end, SInt16 preposition);
// Replaces the range of the field being edited by the text and flags the field changed; 0 or 37.
short putselection(const char* text, long length, long start, long end);

// The tab width of a field's text record: the pixels between tab stops, kept on the record as the
// 32-bit user value 'tbsz' (absent: 36).
#pragma once

#include "textengine/txtypes.h"

constexpr SInt16 kDefaultTabWidth = 36;

// The record's tab width, 36 when none is stored.
SInt32 TXGetTabSize(TXHandle rec);
// Stores the width (0: the global default tab width); while a paste is in progress the stored
// width stays and the answer is 0.
OSErr TXSetTabSize(SInt32 width, TXHandle rec);

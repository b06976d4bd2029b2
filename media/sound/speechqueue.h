// The speech queue: texts said one after another through the media layer's synthesizer.
#pragma once

#include "platform/core/mactypes.h"

struct fred;

inline constexpr OSType kSpeakText = 0x54455854;      // 'TEXT'
inline constexpr OSType kSpeakPhonemes = 0x50484F4E;  // 'PHON'

// Queues the value's text with the voice of that name (empty: the first of the gender, 0 none,
// 1 male, 2 female), the rate and pitch (16.16 fixed point, 0 the voice's own) and input mode:
// 0, the conversion's error, or 0 with result text 44 when no voice matches.
short sayfred(fred* text, SInt16 gender, ConstStr255Param voice, SInt32 rate, SInt32 pitch, OSType mode);
// The speech idle step: the finished text removed, or the next one started.
void checkspeech();
// 0 stops the text being spoken; 1 empties the whole queue.
void stopspeech(SInt16 all);
bool speechqueued();
// The number of texts queued or being spoken.
SInt16 speaking();
// Whether the synthesizer exists.
bool speechavailable();

// Tunes as music event words: note texts made into a sequence, the tune header, and a sequence
// read back into notes.
//
// A sequence is 32-bit big-endian event words in order:
//   note      0x20000000 | part << 24 | (pitch - 32) << 18 | velocity << 11 | duration (1/600 s):
//             pitch 32-95, duration up to 2047; part 1, velocity 100;
//   long note two words, for a pitch or duration outside those: 0x90000000 | part << 16 | pitch,
//             then 0x80000000 | velocity << 22 | duration (22 bits);
//   rest      the duration alone (24 bits): time moves on by it (notes of a chord share one rest);
//   end       0x60000000.
// Every tune ends with a rest of 100 and the end word.
// The header is 96 bytes: word 0 0xF0010017 (general event head, part 1, 23 words), the note
// request {u8 flags, u8 reserved, u16 polyphony, u32 typical polyphony 1.0 (16.16)}, the tone
// description {OSType synthesizer, Str31 synthesizer name, Str31 instrument name, u32 instrument,
// u32 General MIDI number}, word 22 0xC0010017 (the general event's tail), word 23 0x60000000.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/mactypes.h"
#include "platform/media/mediaplatform.h"

inline constexpr UInt32 kTuneEnd = 0x60000000;
inline constexpr std::size_t kTuneHeaderBytes = 96;

struct tunesequence {
  std::vector<UInt32> words;
  SInt16 polyphony = 1;
};

// The sequence of note texts at the quarter-note unit (300 at the default tempo 120); an empty
// text gives one middle C of one unit.
tunesequence notestosequence(std::string_view text, SInt32 unit);
// The packed header of the instrument at the polyphony; the name is the bank's for it.
std::string tuneheader(SInt32 instrument, SInt16 polyphony, std::string_view instrumentname);
// The notes of a sequence and the time (1/600 s) at which it ends.
std::vector<tunenote> sequencenotes(const std::vector<UInt32>& words, UInt32* length);

// Note texts made into music event words, the tune header, and the words read back into notes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "media/sound/tunewords.h"
#include "platform/core/bigendian.h"

namespace {

struct note {
  int pitch;
  UInt32 duration;
  bool operator==(const note&) const = default;
};

// The notes of a text at the default unit, and the time the tune ends.
std::vector<note> notesof(const std::string& text, UInt32* length = nullptr, SInt32 unit = 300) {
  UInt32 end = 0;
  std::vector<note> out;
  for (const tunenote& n : sequencenotes(notestosequence(text, unit).words, &end)) out.push_back({n.pitch, n.duration});
  if (length) *length = end;
  return out;
}

TEST(TuneWords, NoteTexts) {
  const std::vector<std::pair<const char*, std::vector<note>>> cases = {
      {"c4q e g c5h", {{60, 300}, {64, 300}, {67, 300}, {72, 600}}},
      {"e# cb b#4", {{64, 300}, {60, 300}, {72, 300}}},
      {"60 c4 200", {{60, 300}, {60, 300}, {60, 300}}},
      {"cq. ce3 cs ct cx cw", {{60, 450}, {60, 100}, {60, 75}, {60, 37}, {60, 18}, {60, 1200}}},
      {"a4 c0 C3", {{69, 300}, {60, 300}, {48, 300}}},  // 0 keeps the carried octave
      {"b9", {{60, 300}}},                               // past the top of the letters
      {"C+E+G", {{60, 300}, {64, 300}, {67, 300}}},
      {"zh c", {{60, 600}}},
      {"z h c", {{60, 300}}},
      {"c4q!! ?\re", {{60, 300}, {64, 300}}},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(notesof(text), expected);
  }
}

TEST(TuneWords, RestsMoveTimeOnAndTheTuneEnds) {
  UInt32 length = 0;
  notesof("c4q zh e", &length);
  EXPECT_EQ(length, 300u + 600u + 600u + 100u);  // the e keeps the half of the rest
  const tunesequence sequence = notestosequence("c4q", 300);
  EXPECT_EQ(sequence.words, (std::vector<UInt32>{0x2173212C, 300, 100, kTuneEnd}));
}

TEST(TuneWords, EmptyTextIsOneMiddleC) {
  EXPECT_EQ(notestosequence("", 300).words, (std::vector<UInt32>{0x2173212C, 300, 100, kTuneEnd}));
  EXPECT_EQ(notestosequence(" !?", 150).words.front(), 0x21732000u | 150);
}

TEST(TuneWords, TempoScalesEveryDuration) {
  EXPECT_EQ(notesof("c e", nullptr, 600), (std::vector<note>{{60, 600}, {64, 600}}));
}

TEST(TuneWords, ChordsGivePolyphony) {
  EXPECT_EQ(notestosequence("c+e+g c", 300).polyphony, 3);
  EXPECT_EQ(notestosequence("c d", 300).polyphony, 1);
  EXPECT_EQ(notestosequence("c+c+c+c+c+c+c+c+c+c+c+c+c+c", 300).polyphony, 11);
}

// Pitches outside 32-95 and durations past 2047 take the long form and stay exact.
TEST(TuneWords, NotesOutsideTheShortFieldsStayExact) {
  EXPECT_EQ(notesof("20 127 c4w c4w. c4w3"),
            (std::vector<note>{{20, 300}, {127, 300}, {60, 1200}, {60, 1800}, {60, 800}}));
  EXPECT_EQ(notesof("cw", nullptr, 9000), (std::vector<note>{{60, 32767}}));
  const std::vector<UInt32> words = notestosequence("20", 300).words;
  ASSERT_EQ(words.size(), 5u);
  EXPECT_EQ(words[0] >> 28, 9u);
  EXPECT_EQ(words[1] >> 30, 2u);
}

TEST(TuneWords, Header) {
  const std::string header = tuneheader(41, 3, "Violin");
  ASSERT_EQ(header.size(), kTuneHeaderBytes);
  EXPECT_EQ(getbe32(header.data()), 0xF0010017u);
  EXPECT_EQ(getbe16(header.data() + 6), 3);
  EXPECT_EQ(getbe32(header.data() + 8), 0x00010000u);
  EXPECT_EQ(header.substr(48, 7), std::string("\x06Violin"));
  EXPECT_EQ(getbe32(header.data() + 80), 41u);
  EXPECT_EQ(getbe32(header.data() + 22 * 4), 0xC0010017u);
  EXPECT_EQ(getbe32(header.data() + 23 * 4), kTuneEnd);
}

}  // namespace

// Seeded runs of the put-and-undo fuzz entry: random text, options and encodings with flavors
// written by our own writers from a styled source, or damaged copies of them.
#include "editsupport.h"

#include "platform/core/memory.h"
#include "textengine/formats/formatruns.h"
#include "textengine/formats/stylescrap.h"
#include "textengine/txrecord.h"
#include "textengine/txruns.h"

#include "tests/fuzz/fuzzentries.h"
#include "textsupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>


namespace {

// Feeds the text edit fuzz entry 300 reproducible inputs and expects it to return 0 for each. A
// styled source record is written out once in five formats, and bytesOf turns each handle into a
// string and disposes of it. Each run then combines random text with some of those strings, a few
// of them damaged, and packs everything with texteditfuzzinput.
std::string bytesOf(Handle h) {
  std::string s(*h, size_t(GetHandleSize(h)));
  DisposeHandle(h);
  return s;
}

TEST(EditRandom, PutsUndoAndRedoKeepTheRecordSound) {
  EnsureGuiApplication();
  EditRecord source("ab cd\ref gh");
  TXStyleAttributes style = FaceStyle(1);
  // Styling only the middle, across the return, makes the written formats hold more than one run.
  ASSERT_EQ(_TXSetStyleRange(2, 7, 0x42, &style, source), noErr);
  const SInt32 n = 11;
  Handle west = NewHandle(0), weru = NewHandle(0), wecf = NewHandle(0), wepf = NewHandle(0);
  ASSERT_EQ(_TXBuildStyleScrap(0, n, 0x102, west, source), noErr);
  ASSERT_EQ(_TXBuildRulerScrap(0, n, weru, source), noErr);
  ASSERT_EQ(_TXBuildCharFormatScrap(0, n, wecf, source), noErr);
  ASSERT_EQ(_TXBuildParaFormatScrap(0, n, wepf, source), noErr);
  // The fill call writes through a bare pointer, so the handle needs its full size beforehand.
  Handle styl = NewHandle(_TXCalcTextEditStyleScrapSize(0, n, source));
  _TXFillTextEditStyleScrap(0, n, *styl, source);
  const std::array<std::string, 5> written = {bytesOf(west), bytesOf(weru), bytesOf(wecf), bytesOf(wepf),
                                              bytesOf(styl)};
  // A fixed seed makes a failing run repeatable.
  std::mt19937 random(7);
  const std::uint32_t optionChoices[] = {0, 1, 2, 0x200, 0x203};
  for (int run = 0; run < 300; ++run) {
    std::array<std::string, 8> pieces;
    const std::uint8_t encoding = std::uint8_t(random() % 3);
    pieces[0] = std::string(random() % 24, 'x');
    // The literal has nine characters, counting the zero byte in its middle, so the index reaches
    // all of them.
    for (char& c : pieces[0]) c = "ab \r.\x01\x00\xFE\xFF"[random() % 9];
    // Half of the texts with encoding 1 get a byte order mark, in either order.
    if (encoding == 1 && random() % 2) pieces[0].insert(0, random() % 2 ? "\xFE\xFF" : "\xFF\xFE");
    for (size_t i = 0; i < written.size(); ++i) {
      // About a third of the formats are left out and stay empty.
      if (random() % 3 == 0) continue;
      pieces[i + 1] = written[i];
      if (random() % 4 == 0 && !pieces[i + 1].empty())
        pieces[i + 1][random() % pieces[i + 1].size()] = char(random());
    }
    const std::string input = texteditfuzzinput(std::uint32_t(random()), optionChoices[random() % 5], encoding, pieces);
    ASSERT_EQ(fuzztextedit(reinterpret_cast<const std::uint8_t*>(input.data()), input.size()), 0);
  }
}

}  // namespace

// Seeded runs of the paste-and-undo fuzz entry: flavors copied from a styled source with an
// object by our own writers, some left out or damaged, or another program's plain text.
#include "editsupport.h"
#include "textsupport.h"

#include "platform/core/memory.h"
#include "textengine/editing/txstreaming.h"
#include "textengine/txattributes.h"

#include "tests/fuzz/fuzzentries.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>

namespace {

// One set of flavors is written from a styled record, then 200 runs damage copies of it, choose
// which to offer and pass them to fuzzclipboard, which must return 0. The fixed seed keeps the
// random sequence the same from one execution to the next.
TEST(ClipboardRandom, PastesAndUndoKeepTheRecordSound) {
  EnsureGuiApplication();
  EditRecord source("ab cd\ref gh");
  const UInt8 yes = 1;
  const OSType wave = fourcc("wave"), centre = fourcc("cent");
  ASSERT_EQ(TXSetOneAttribute(2, 7, fourcc("bold"), &yes, 1, source), noErr);
  ASSERT_EQ(TXSetOneAttribute(3, 9, fourcc("unds"), &wave, 4, source), noErr);
  ASSERT_EQ(TXSetOneAttribute(7, 8, fourcc("pjst"), &centre, 4, source), noErr);
  AttachObject(source, 4, 10, 12);
  // Eleven characters of text plus the one the attached object takes.
  const SInt32 n = 12;
  const std::array<FlavorType, 10> flavors = {fourcc("TEXT"), fourcc("styl"), fourcc("FISH"), fourcc("WEpf"),
                                              fourcc("WEru"), fourcc("WEcf"), fourcc("WEst"), fourcc("SOUP"),
                                              fourcc("utxt"), fourcc("PICT")};
  std::array<std::string, kClipboardPieceCount> written;
  // Stops before the last flavor, PICT, whose piece is filled by hand below.
  for (std::size_t i = 0; i + 1 < flavors.size(); ++i) {
    Handle h = NewHandle(0);
    ASSERT_EQ(TXStreamRange(0, n, flavors[i], flavors[i] == fourcc("SOUP") ? 2 : 0, h, source), noErr);
    written[i] = std::string(*h, std::size_t(GetHandleSize(h)));
    DisposeHandle(h);
  }
  written[9] = std::string("\0\0\0\0", 4);
  // Accented letters and a euro sign in UTF-8, then a lone 0xFF byte, which UTF-8 never contains.
  written[10] = "d\xC3\xA9j\xC3\xA0 vu\n\xE2\x82\xAC \xFF";
  std::mt19937 random(11);
  for (int run = 0; run < 200; ++run) {
    std::array<std::string, kClipboardPieceCount> pieces = written;
    // The empty check must come first, since a remainder by size zero is undefined.
    for (std::string& piece : pieces)
      if (!piece.empty() && random() % 4 == 0) piece[random() % piece.size()] = char(random());
    // Ten low bits, as many as there are flavors; bit 15 joins them in about one run of five.
    std::uint16_t mask = std::uint16_t(random() & 0x3FF);
    if (random() % 5 == 0) mask |= 0x8000;
    const std::string input = clipboardfuzzinput(std::uint32_t(random()), mask, std::uint8_t(random() & 0xF), pieces);
    ASSERT_EQ(fuzzclipboard(reinterpret_cast<const std::uint8_t*>(input.data()), input.size()), 0);
  }
}

}  // namespace

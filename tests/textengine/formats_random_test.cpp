// Seeded inputs through the text-format fuzz entry: flavors from our own writers, then the same
// with random bytes changed; nothing may crash, break an invariant or leave a handle behind.
#include "platform/core/memory.h"
#include "shell/textrecordflags.h"
#include "textengine/objects/embeddedobjects.h"
#include "textengine/txruns.h"

#include "formatsupport.h"
#include "tests/fuzz/fuzzentries.h"
#include "textsupport.h"

#include <gtest/gtest.h>

#include <array>
#include <random>


namespace {

// The eight pieces of a small styled record with an object, as our writers make them.
std::array<std::string, 8> writtenPieces() {
  CurrentWorld world;
  TestRecord rec;
  rec.setText("ab cd\ref\x01gh\r");
  (*rec.rec())->refCon |= kTXRefConAllowObjects;
  const TXStyleAttributes bold = PlainStyle(20, 14, 1);
  _TXSetStyleRange(2, 5, 0x1F40004F, &bold, rec);
  _TXDeleteRange(8, 9, rec);
  _TXInsertObjectAtOffset(8, fourcc("TEST"), BytesHandle("obj"), Point{5, 6}, rec);
  TXRuler ruler{};
  ruler.alignment = 1;
  _TXSetRulerRange(7, 8, 0x6FF, &ruler, rec);
  return WrittenFlavors(rec);
}

TEST(FormatsRandom, ReadersSurviveChangedFlavors) {
  EnsureGuiApplication();
  const std::array<std::string, 8> pieces = writtenPieces();
  for (const std::string& piece : pieces) EXPECT_FALSE(piece.empty());
  std::mt19937 random(20261217);
  for (int round = 0; round < 1500; ++round) {
    std::array<std::string, 8> changed = pieces;
    for (int edits = round == 0 ? 0 : int(random() % 6) + 1; edits > 0; --edits) {
      std::string& piece = changed[random() % 8];
      if (piece.empty()) continue;
      const size_t at = random() % piece.size();
      switch (random() % 4) {
        case 0: piece[at] = char(random()); break;
        case 1: piece[at] = char(0xFF); break;
        case 2: piece.resize(at); break;
        default: piece.insert(at, 1, char(random())); break;
      }
    }
    const std::string input = textformatsfuzzinput(std::uint32_t(random()), changed);
    ASSERT_EQ(fuzztextformats(reinterpret_cast<const std::uint8_t*>(input.data()), input.size()), 0);
  }
}

}  // namespace

// The gaps that chunk edits leave in variables' texts, across the disposal of a text.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/core/memory.h"
#include "values/textgap.h"

namespace {

Handle textof(std::string_view text) {
  Handle h = NewHandle(Size(text.size()));
  std::memcpy(*h, text.data(), text.size());
  return h;
}

void putinto(Handle text, long start, long end, std::string_view piece) {
  ASSERT_EQ(gapreplace(std::span(&piece, 1), long(piece.size()), text, start, end), 0);
}

std::string_view flatview(Handle text) {
  flattentext(text);
  return std::string_view(*text, size_t(GetHandleSize(text)));
}

// A text disposed with its gap open leaves its place in the table; a text made later in the
// same handle record is flat, whatever the stale place says.
TEST(TextGapTest, ADisposedTextsGapIsNotANewTextsInTheSameRecord) {
  Handle gapped = textof("a,b\rc,d");
  putinto(gapped, 0, 1, "x");
  ASSERT_TRUE(hasgap(gapped));
  DisposeHandle(gapped);

  std::vector<Handle> made;
  Handle same = nullptr;
  for (int i = 0; i < 1 << 20 && same == nullptr; ++i) {
    Handle h = textof("1,2\r3,4");
    if (h == gapped) same = h;
    else made.push_back(h);
  }
  ASSERT_NE(same, nullptr) << "the disposed record was never handed out again";
  EXPECT_FALSE(hasgap(same));
  EXPECT_EQ(gappedsize(same), 7);
  EXPECT_EQ(flatview(same), "1,2\r3,4");
  DisposeHandle(same);
  for (Handle h : made) DisposeHandle(h);
}

// More texts edited in turn than gaps are kept: each reads as its edits left it, the ones whose
// gap was taken for another's included, and disposing one among them disturbs no other.
TEST(TextGapTest, TextsTakingTurnsKeepTheirEdits) {
  std::array<Handle, 6> texts{};
  for (Handle& h : texts) h = textof("p,q\rr,s");
  for (int round = 0; round < 3; ++round) {
    for (size_t k = 0; k < texts.size(); ++k) putinto(texts[k], long(k % 4) * 2, long(k % 4) * 2 + 1, "ab");
    DisposeHandle(texts[size_t(round)]);
    texts[size_t(round)] = textof("p,q\rr,s");
  }
  const std::array<std::string_view, 6> expected = {"abb,q\rr,s", "p,ab\rr,s",   "p,q\rr,s",
                                                    "p,q\rr,abbb", "abbb,q\rr,s", "p,abbb\rr,s"};
  for (size_t k = 0; k < texts.size(); ++k) EXPECT_EQ(flatview(texts[k]), expected[k]) << k;
  for (Handle h : texts) DisposeHandle(h);
}

}  // namespace

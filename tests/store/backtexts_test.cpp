// Packed field text layout and colour, and the per-card texts, attachments and button states of
// background fields.
#include "store/backtexts.h"

#include <gtest/gtest.h>

#include "objectbuilders.h"
#include "platform/core/bigendian.h"
#include "shell/shellroutes.h"
#include "store/altlists.h"
#include "store/packedlists.h"
#include "store/packedtext.h"
#include "tests/support/fixtureproject.h"

namespace {

using Bytes = std::vector<UInt8>;

Bytes entry(UInt32 id, const Bytes& body) {
  Bytes e(8 + body.size());
  putbe32(e.data(), id);
  putbe32(e.data() + 4, UInt32(body.size()));
  std::copy(body.begin(), body.end(), e.begin() + 8);
  return e;
}

std::string textoffield(const spot& s) {
  packedlayout layout{};
  EXPECT_TRUE(packedtextlayout(s.data, &layout));
  return std::string(*s.data + layout.textoffset, size_t(layout.textlength));
}

class BackTexts : public testing::Test {
 protected:
  void SetUp() override {
    shellhooks.setdefaultail = [](UInt8* tail) {
      putbe16(tail + 4, 3);
      putbe16(tail + 6, 10);
      putbe16(tail + 8, 1);
    };
    spot field1 = samplespot(styletextfield, classfield, 11);
    field1.data = fixturepackedtext("first", {{0, 4, 2, 18, {0, 0, 0}}, {2, 5, 0, 9, {0, 0, 0}}});
    field1.alts = samplealts();
    spot button = samplespot(200, classbutton, 12);
    button.flags |= UInt32(spotflagcardhilite) | UInt32(spotflaghilited);
    spot field2 = samplespot(stylelistfield, classfield, 13);
    field2.data = fixturepackedtext("second", {});
    spots_ = listhandle<spot>({field1, button, field2});
  }
  void TearDown() override {
    shellhooks.setdefaultail = nullptr;
    dumpspot(spots_);
  }
  spot& at(int i) { return recordsof<spot>(spots_)[i]; }
  Handle spots_ = nullptr;
};

TEST(PackedText, LayoutRefusesWhatDoesNotFit) {
  struct Case {
    Bytes bytes;
    bool fits;
  };
  Bytes tail(14, 0);
  auto with = [&](Bytes head, size_t textbytes) {
    head.insert(head.end(), textbytes, 'x');
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  };
  const std::vector<Case> cases{
      {with({0, 0}, 0), true},        {with({0, 0}, 5), true},  {Bytes(15, 0), false},
      {with({0, 1}, 0), false},       {with({0, 1}, 20), true}, {with({0x7F, 0xFF}, 40), false},
      {with({0xFF, 0xFF}, 3), true},  // a negative count is a single style
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    Handle h = byteshandle(cases[i].bytes);
    packedlayout layout{};
    EXPECT_EQ(packedtextlayout(h, &layout), cases[i].fits) << i;
    DisposeHandle(h);
  }
}

TEST(PackedText, ColourWordKeepsTheTopTenBits) {
  const RGBColor white{0xFFFF, 0x8000, 0x0041};
  const UInt32 word = packreserve(white);
  RGBColor back{};
  unpackreserve(&word, &back);
  EXPECT_EQ(back.red, 65472);
  EXPECT_EQ(back.green, 0x8000);
  EXPECT_EQ(back.blue, 0x0040);
}

TEST_F(BackTexts, EmptyEntriesGiveEveryFieldTheEmptyText) {
  Handle none = NewHandle(0);
  ASSERT_EQ(putbacktext(spots_, none), 0);
  const Bytes empty{0, 0, 0xFF, 0xFE, 0xFF, 0xFF, 0, 3, 0, 10, 0, 1, 0, 0, 0, 0};
  EXPECT_EQ(bytesof(at(0).data), empty);
  EXPECT_EQ(bytesof(at(2).data), empty);
  DisposeHandle(none);
}

TEST_F(BackTexts, TextsGoToTheCardAndBackByIdAndBrokenEntriesLoadEmpty) {
  Handle entries = NewHandle(0);
  ASSERT_EQ(getbacktext(spots_, entries), 0);
  EXPECT_EQ(getbe32(*entries), 11u);
  Bytes stored = bytesof(entries);
  PtrToXHand(*fixturepackedtext("changed", {}), at(0).data, 16 + 7);
  ASSERT_EQ(putbacktext(spots_, entries), 0);
  EXPECT_EQ(textoffield(at(0)), "first");
  EXPECT_EQ(textoffield(at(2)), "second");
  // A length running past the handle ends the walk: what it covers loads as empty text.
  putbe32(stored.data() + 4, 100000);
  PtrToXHand(stored.data(), entries, Size(stored.size()));
  ASSERT_EQ(putbacktext(spots_, entries), 0);
  EXPECT_EQ(textoffield(at(0)), "");
  EXPECT_EQ(textoffield(at(2)), "");
  DisposeHandle(entries);
}

TEST_F(BackTexts, CleanKeepsTheFirstElementsStyle) {
  Handle entries = NewHandle(0);
  Handle cleaned = NewHandle(0);
  ASSERT_EQ(getbacktext(spots_, entries), 0);
  ASSERT_EQ(cleanbacktext(entries, cleaned), noErr);
  const Bytes first = entry(11, {0, 0, 0, 0, 0, 0, 0, 4, 0, 18, 0, 2, 0, 0, 0, 0});
  Bytes all = bytesof(cleaned);
  ASSERT_GE(all.size(), first.size());
  EXPECT_EQ(Bytes(all.begin(), all.begin() + SInt32(first.size())), first);
  EXPECT_EQ(all.size(), 2 * first.size());
  DisposeHandle(entries);
  DisposeHandle(cleaned);
}

TEST_F(BackTexts, ExtrasKeepFieldAttachmentsAndButtonStatesPerCard) {
  Handle cardalts = nullptr;
  const Bytes fieldalts = [&] {
    Handle copy = nullptr;
    copyalt(at(0).alts, &copy);
    packalt(copy);
    Bytes b = bytesof(copy);
    DisposeHandle(copy);
    return b;
  }();
  ASSERT_EQ(getbacktextextras(spots_, &cardalts), 0);
  ASSERT_NE(cardalts, nullptr);
  EXPECT_EQ(bytesof(getaltdata(cardalts, altbacktextextras)), entry(11, fieldalts));
  EXPECT_EQ(bytesof(getaltdata(cardalts, altbackbuttonstates)), entry(12, {0, 0x40, 0, 0, 0, 0, 0, 0}));
  at(1).flags &= ~UInt32(spotflaghilited);
  dumpalt(at(0).alts);
  at(0).alts = nullptr;
  ASSERT_EQ(putbacktextextras(spots_, cardalts), 0);
  EXPECT_NE(at(1).flags & spotflaghilited, 0u);
  ASSERT_NE(at(0).alts, nullptr);
  EXPECT_EQ(numberalthandles(at(0).alts), 2);
  EXPECT_EQ(textof(getaltdata(at(0).alts, 300)), "link");
  // A card without button states leaves the hilites; one whose states lack the button clears it.
  deletealt(cardalts, altbackbuttonstates);
  ASSERT_EQ(putbacktextextras(spots_, cardalts), 0);
  EXPECT_NE(at(1).flags & spotflaghilited, 0u);
  ASSERT_EQ(setaltdata(cardalts, byteshandle(entry(99, {0, 0x40, 0, 0, 0, 0, 0, 0})), altbackbuttonstates), noErr);
  ASSERT_EQ(putbacktextextras(spots_, cardalts), 0);
  EXPECT_EQ(at(1).flags & spotflaghilited, 0u);
  dumpalt(cardalts);
}

TEST_F(BackTexts, NoExtrasLeaveTheCardWithoutAList) {
  Handle plain = listhandle<spot>({samplespot(201, classbutton, 1)});
  Handle cardalts = NewHandle(0);
  ASSERT_EQ(getbacktextextras(plain, &cardalts), 0);
  EXPECT_EQ(cardalts, nullptr);
  dumpspot(plain);
}

}  // namespace

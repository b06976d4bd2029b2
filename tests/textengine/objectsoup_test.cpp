// The object soup and the private scraps of undo.
#include "platform/core/bigendian.h"
#include "platform/core/memory.h"
#include "textengine/formats/objectsoup.h"
#include "textengine/formats/privatescraps.h"
#include "textengine/objects/embeddedobjects.h"
#include "textengine/objects/objectaccess.h"
#include "textengine/txrecord.h"
#include "textengine/txruns.h"

#include "formatsupport.h"
#include "textsupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr OSType kTest = fourcc("TEST");

class ObjectSoup : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureGuiApplication(); }
  void insert(SInt32 offset, const char* data) {
    ASSERT_EQ(_TXInsertObjectAtOffset(offset, kTest, BytesHandle(data), Point{0, 0}, rec_), noErr);
  }
  std::string soupOf(SInt32 start, SInt32 end) {
    Handle soup = NewHandle(0);
    EXPECT_EQ(_TXBuildSoup(start, end, soup, kTXDestObjectStream, rec_), noErr);
    std::string bytes = HandleBytes(soup);
    DisposeHandle(soup);
    return bytes;
  }
  CurrentWorld world_;
  TestRecord rec_;
};

std::string soupEntry(SInt32 position, std::string_view data, SInt32 dataSize) {
  std::string entry;
  appendbe32(&entry, UInt32(position));
  appendbe32(&entry, kTest);
  appendbe32(&entry, 0);
  appendbe32(&entry, UInt32(dataSize));
  appendbe32(&entry, 0x00200020);
  appendbe32(&entry, 0);
  return entry + std::string(data);
}

TEST_F(ObjectSoup, EntriesFollowTheirDataWithoutPadding) {
  rec_.setText("abc");
  insert(1, "xyz");
  insert(3, "pq");
  const std::string soup = soupOf(1, 5);
  EXPECT_EQ(soup.substr(0, 27), Fixture("soup_three_byte_object.bin"));
  ASSERT_EQ(soup.size(), 27u + 26);
  EXPECT_EQ(getbe32(soup, 27), 2u);  // the second entry starts at an odd offset
  EXPECT_EQ(soupOf(0, 1), "");
}

TEST_F(ObjectSoup, AppliedSoupsPutObjectsAtTheirPositions) {
  rec_.setText("abc");
  insert(0, "xyz");
  Handle soup = BytesHandle(soupOf(0, 1));
  std::string text(101, 'a');
  text[100] = '\x01';
  TestRecord target;
  target.setText(text);
  ASSERT_EQ(_TXApplySoup(100, soup, target), noErr);
  TXObjectHandle object = nullptr;
  ASSERT_EQ(TXGetObjectAtOffset(100, &object, target), noErr);
  EXPECT_EQ(TXGetObjectOffset(object), 100);
  EXPECT_EQ(HandleBytes(TXGetObjectDataHandle(object)), "xyz");
  EXPECT_EQ(TXGetObjectSize(object).h, 32);
  EXPECT_EQ(RecordProblems(target), "");
  DisposeHandle(soup);
}

TEST_F(ObjectSoup, HostileSoupsEndOrSkip) {
  rec_.setText("\x01" "b\x01");
  const long before = LiveHandleCount();
  struct Case {
    const char* what;
    std::string soup;
    OSErr result;
    SInt32 objects;
  };
  const Case cases[] = {
      {"negative size", soupEntry(0, "", -1), kTXErrMalformedData, 0},
      {"size past the end", soupEntry(0, "ab", 3), kTXErrMalformedData, 0},
      {"short header", soupEntry(0, "a", 1) + std::string(3, '\0'), kTXErrMalformedData, 1},
      {"outside the text", soupEntry(-1, "a", 1) + soupEntry(3, "b", 1), noErr, 0},
      {"not on an object character", soupEntry(1, "a", 1) + soupEntry(2, "c", 1), noErr, 1},
  };
  for (const Case& c : cases) {
    TestRecord target;
    target.setText("\x01" "b\x01");
    Handle soup = BytesHandle(c.soup);
    EXPECT_EQ(_TXApplySoup(0, soup, target), c.result) << c.what;
    SInt32 objects = 0;
    for (SInt32 at = TXFindNextObject(-1, nullptr, target); at >= 0; at = TXFindNextObject(at, nullptr, target))
      ++objects;
    EXPECT_EQ(objects, c.objects) << c.what;
    EXPECT_EQ(RecordProblems(target), "") << c.what;
    DisposeHandle(soup);
  }
  EXPECT_EQ(LiveHandleCount(), before);
}

TEST_F(ObjectSoup, PrependingShiftsTheEntriesAlreadyThere) {
  rec_.setText("a");
  insert(1, "xyz");
  TXObjectHandle object = nullptr;
  ASSERT_EQ(TXGetObjectAtOffset(1, &object, rec_), noErr);
  Handle soup = BytesHandle(soupEntry(4, "ab", 2));
  ASSERT_EQ(_TXPrependObjectToSoup(soup, object, 3), noErr);
  EXPECT_EQ(getbe32(*soup), 0u);
  EXPECT_EQ(getbe32(*soup + 27), 7u);
  ASSERT_EQ(_TXPrependObjectToSoup(soup, nullptr, 1), noErr);
  EXPECT_EQ(getbe32(*soup), 1u);
  EXPECT_EQ(_TXAppendObjectToSoup(soup, nullptr, 0, 9), noErr);
  EXPECT_EQ(GetHandleSize(soup), 27 + 26);
  DisposeHandle(soup);
}

TEST_F(ObjectSoup, PrivateStyleScrapsSnapshotAndRestore) {
  rec_.setText("abcdef");
  const TXStyleAttributes bold = PlainStyle(3, 12, 1), italic = PlainStyle(3, 12, 2), plain = PlainStyle(3, 12);
  ASSERT_EQ(_TXSetStyleRange(0, 6, 0x1F40004F, &plain, rec_), noErr);
  ASSERT_EQ(_TXSetStyleRange(2, 4, kTXCopyFace, &bold, rec_), noErr);
  const std::string before = FormatDump(rec_);
  Handle scrap = NewHandle(0);
  ASSERT_EQ(_TXBuildPrivateStyleScrap(1, 5, scrap, rec_), noErr);
  const auto* header = reinterpret_cast<const TXPrivateScrapHeader*>(*scrap);
  EXPECT_EQ(header->count, 3);
  ASSERT_EQ(_TXSetStyleRange(0, 6, kTXCopyFace | kTXCopyReplaceFace, &italic, rec_), noErr);
  ASSERT_EQ(_TXApplyPrivateStyleScrap(1, 5, scrap, rec_), noErr);
  ASSERT_EQ(_TXSetStyleRange(0, 1, 0x1F40004F, &plain, rec_), noErr);
  ASSERT_EQ(_TXSetStyleRange(5, 6, 0x1F40004F, &plain, rec_), noErr);
  EXPECT_EQ(FormatDump(rec_), before);

  // Growing at either end: an equal neighbour only shifts, a different one adds an entry.
  auto entries = [&] { return reinterpret_cast<const TXPrivateStyleEntry*>(*scrap + sizeof(TXPrivateScrapHeader)); };
  TXStyleAttributes first = entries()[0].style, last = entries()[2].style;
  ASSERT_EQ(_TXPrependStyleToPrivateStyleScrap(scrap, &first, 1), noErr);
  EXPECT_EQ(reinterpret_cast<const TXPrivateScrapHeader*>(*scrap)->count, 3);
  EXPECT_EQ(entries()[1].offset, 2);
  ASSERT_EQ(_TXAppendStyleToPrivateStyleScrap(scrap, &last, 9), noErr);
  EXPECT_EQ(reinterpret_cast<const TXPrivateScrapHeader*>(*scrap)->count, 3);
  last.tsSize = 30;
  ASSERT_EQ(_TXAppendStyleToPrivateStyleScrap(scrap, &last, 9), noErr);
  EXPECT_EQ(reinterpret_cast<const TXPrivateScrapHeader*>(*scrap)->count, 4);
  EXPECT_EQ(entries()[3].offset, 9);
  DisposeHandle(scrap);
}

TEST_F(ObjectSoup, PrivateRulerScrapsRestoreParagraphs) {
  rec_.setText("ab\rcd\ref");
  TXRuler centred{};
  centred.alignment = 1;
  ASSERT_EQ(_TXSetRulerRange(3, 4, 0x6FF, &centred, rec_), noErr);
  const std::string before = FormatDump(rec_);
  Handle scrap = NewHandle(0);
  ASSERT_EQ(_TXBuildPrivateRulerScrap(0, 8, scrap, rec_), noErr);
  TXRuler right{};
  right.alignment = -1;
  ASSERT_EQ(_TXSetRulerRange(0, 8, 0x6FF, &right, rec_), noErr);
  ASSERT_EQ(_TXApplyPrivateRulerScrap(0, 8, scrap, rec_), noErr);
  EXPECT_EQ(FormatDump(rec_), before);
  EXPECT_EQ(RecordProblems(rec_), "");
  DisposeHandle(scrap);
}

}  // namespace

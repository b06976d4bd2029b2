// Font metrics of styles, FISH font tables written and read, and style scraps renumbered.
#include "platform/core/bigendian.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "platform/gui/draw/fontregistry.h"
#include "platform/gui/draw/text.h"
#include "textengine/fonttable.h"
#include "textengine/txarrays.h"
#include "textengine/txfonts.h"
#include "textengine/txruns.h"

#include "textsupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

class Fonts : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureGuiApplication(); }
  CurrentWorld world_;
};

std::string bytesOf(Handle h) { return std::string(*h, size_t(GetHandleSize(h))); }

// The caller owns the handle. For an empty string the result may need checking, as the test of
// damaged tables does.
Handle handleOf(const std::string& bytes) {
  Handle h = nullptr;
  PtrToHand(bytes.data(), &h, Size(bytes.size()));
  return h;
}

std::string nameOf(SInt16 family) {
  Str255 name;
  GetFontName(family, name);
  return std::string(PascalView(name));
}

// A FISH table with the given entries {family, name}.
std::string fishTable(std::initializer_list<std::pair<SInt16, std::string>> fonts, UInt8 version = 1) {
  std::string entries, names;
  // Names begin after the 16-byte header and the 16-byte entries, and offsets count from the start
  // of the table. With one entry the first name is at 32, with two at 48.
  const UInt32 namesAt = UInt32(16 + 16 * fonts.size());
  for (const auto& [family, name] : fonts) {
    // The first number is the family as written, the second the one for the reading system. They
    // start out equal, and reading replaces the second.
    appendbe16(&entries, UInt16(family));
    appendbe16(&entries, UInt16(family));
    appendbe32(&entries, 0);
    appendbe32(&entries, 0);
    appendbe32(&entries, namesAt + UInt32(names.size()));
    names.push_back(char(name.size()));
    names += name;
    // Pads to the next multiple of four, so the next offset is aligned: "Times" takes 1 + 5 = 6
    // bytes and fills 8.
    names.resize((names.size() + 3) & ~size_t(3), '\0');
  }
  std::string t = "FISH";
  t += char(version);
  // The length is given because the literal ends in a zero byte, which would otherwise be taken as
  // the terminator and lost.
  t += std::string("\x01\x80\x00", 3);
  appendbe32(&t, UInt32(fonts.size()));
  appendbe32(&t, 0);
  return t + entries + names;
}

TEST_F(Fonts, MetricsFollowFontSizeAndFace) {
  TestRecord rec;
  for (SInt16 size : {9, 12, 24}) {
    TXStyleAttributes style{};
    style.tsFont = kFontIDTimes;
    style.tsSize = size;
    style.tsFace = bold;
    ASSERT_EQ(_TXCalcFontMetrics(&style, rec), noErr);
    FontInfo info;
    // The expected values come from the drawing side's own font information, so the test holds for
    // whichever fonts are installed.
    ASSERT_EQ(FetchFontInfo(kFontIDTimes, size, bold, &info), noErr);
    EXPECT_EQ(style.runAscent, info.ascent);
    EXPECT_EQ(style.runHeight, info.ascent + info.descent + info.leading);
  }
  TXStyleAttributes unsized{};
  unsized.tsFont = kFontIDGeneva;
  ASSERT_EQ(_TXCalcFontMetrics(&unsized, rec), noErr);
  // A size of 0 is replaced by 12 in the style itself, so the caller sees the size that was
  // measured.
  EXPECT_EQ(unsized.tsSize, 12);
  EXPECT_GT(unsized.runHeight, 0);
  // Designators 1 and 0 stand for the application and system fonts. Another number, such as 22, is
  // already a family and passes through.
  EXPECT_EQ(_TXResolveFontDesignator(1), GetAppFont());
  EXPECT_EQ(_TXResolveFontDesignator(0), GetSysFont());
  EXPECT_EQ(_TXResolveFontDesignator(22), 22);
}

TEST_F(Fonts, SingleFontTableIsHeaderEntryAndPaddedName) {
  TestRecord rec;
  rec.setText("all in one font");
  Handle table = NewHandle(0);
  ASSERT_EQ(TXBuildFontTable(table, nullptr, rec), noErr);
  const std::string name = nameOf(kFontIDGeneva);
  const std::string bytes = bytesOf(table);
  // Adding 4 and clearing the low two bits counts the length byte and rounds up: a name of 6
  // letters needs 7 bytes and takes 8.
  ASSERT_EQ(bytes.size(), 16 + 16 + ((name.size() + 4) & ~size_t(3)));
  EXPECT_EQ(bytes.substr(0, 8), std::string("FISH\x01\x01\x80\x00", 8));
  EXPECT_EQ(getbe32(bytes, 8), 1u);
  EXPECT_EQ(getbe32(bytes, 12), 0u);
  EXPECT_EQ(getbe16(bytes, 16), kFontIDGeneva);
  EXPECT_EQ(getbe16(bytes, 18), kFontIDGeneva);
  EXPECT_EQ(getbe32(bytes, 28), 32u);
  EXPECT_EQ(UInt8(bytes[32]), name.size());
  EXPECT_EQ(bytes.substr(33, name.size()), name);
  EXPECT_EQ(TXBuildFontTable(nullptr, nullptr, rec), nilHandleErr);
  DisposeHandle(table);
}

// Font-name routines that rename every family to a name of 3 and of 4 characters.
OSErr threeLetters(SInt16, Str255 name) {
  SetPascal(name, "abc");
  return noErr;
}
OSErr fourLetters(SInt16, Str255 name) {
  SetPascal(name, "abcd");
  return noErr;
}
// An error number chosen to be recognisable, so the test can tell that the routine's own result is
// handed back.
OSErr refuse(SInt16, Str255) { return -4321; }

TEST_F(Fonts, NamesArePaddedToFourBytesAndRoutinesMayRenameOrRefuse) {
  TestRecord rec;
  rec.setText("text in two fonts");
  TXStyleAttributes times{};
  times.tsFont = kFontIDTimes;
  ASSERT_EQ(_TXSetStyleRange(5, 8, kTXCopyFont, &times, rec), noErr);
  // Times now appears in two separate runs, "in" and "fonts", but the table must list it once.
  ASSERT_EQ(_TXSetStyleRange(12, 17, kTXCopyFont, &times, rec), noErr);
  Handle table = NewHandle(0);
  ASSERT_EQ(TXBuildFontTable(table, threeLetters, rec), noErr);
  // "abc" with its length byte fills four bytes exactly and gets no padding. "abcd" needs five and
  // takes eight.
  EXPECT_EQ(GetHandleSize(table), 16 + 2 * 16 + 4 + 4);
  EXPECT_EQ(getbe32(*table + 8), 2u);
  // The second entry starts at 32 and has its name offset at 32 + 12 = 44. The names begin at 48
  // and the first takes 4, which gives 52.
  EXPECT_EQ(getbe32(*table + 44), 52u);  // the second name follows the first
  // The same handle is used again: its old content is replaced, not added to.
  ASSERT_EQ(TXBuildFontTable(table, fourLetters, rec), noErr);
  EXPECT_EQ(GetHandleSize(table), 16 + 2 * 16 + 8 + 8);
  EXPECT_EQ(TXBuildFontTable(table, refuse, rec), -4321);
  DisposeHandle(table);
}

TEST_F(Fonts, ReadingMapsNamesToThisSystemsNumbers) {
  Handle table = handleOf(fishTable({{kFontIDGeneva, nameOf(kFontIDGeneva)}, {kFontIDTimes, "Times"}}));
  // Starts as true, so the check shows that the call writes false when the numbers already fit.
  Boolean changed = true;
  ASSERT_EQ(TXUpdateFontTable(table, nullptr, &changed), noErr);
  EXPECT_FALSE(changed);
  DisposeHandle(table);

  // A family written as 700 on another system, installed here under another number; and a name
  // nobody has, which becomes the application font.
  table = handleOf(fishTable({{700, "Courier"}, {701, "No Such Family"}}));
  ASSERT_EQ(TXUpdateFontTable(table, nullptr, &changed), noErr);
  EXPECT_TRUE(changed);
  // The reading family is the second number of an entry, at 16 + 2 for the first and 32 + 2 for
  // the second.
  EXPECT_EQ(getbe16s(*table + 18), kFontIDCourier);
  EXPECT_EQ(getbe16s(*table + 34), GetAppFont());

  // The style scrap follows the table: two elements using 700 and one using 5.
  std::string scrap;
  appendbe16(&scrap, 3);
  for (SInt16 font : {700, 5, 700}) {
    std::string element(20, '\0');
    // The font is at offset 8 of a 20-byte element. After the two-byte count the elements start at
    // 2, 22 and 42, which the checks below use.
    putbe16(element.data() + 8, UInt16(font));
    scrap += element;
  }
  Handle styl = handleOf(scrap);
  ASSERT_EQ(TXUpdateStyleScrap(table, styl), noErr);
  EXPECT_EQ(getbe16s(*styl + 2 + 8), kFontIDCourier);
  // Family 5 has no entry in the table, so the element keeps its number.
  EXPECT_EQ(getbe16s(*styl + 22 + 8), 5);
  EXPECT_EQ(getbe16s(*styl + 42 + 8), kFontIDCourier);
  DisposeHandle(styl);
  DisposeHandle(table);
}

TEST_F(Fonts, WrittenTableReadsBackUnchanged) {
  TestRecord rec;
  rec.setText("round trip");
  TXStyleAttributes courier{};
  courier.tsFont = kFontIDCourier;
  ASSERT_EQ(_TXSetStyleRange(0, 5, kTXCopyFont, &courier, rec), noErr);
  Handle table = NewHandle(0);
  ASSERT_EQ(TXBuildFontTable(table, nullptr, rec), noErr);
  Boolean changed = true;
  ASSERT_EQ(TXUpdateFontTable(table, nullptr, &changed), noErr);
  // The table was written on this same system, so the names lead back to the numbers already in
  // it.
  EXPECT_FALSE(changed);
  DisposeHandle(table);
}

TEST_F(Fonts, DamagedTablesAreRefusedWithoutReadingPastThem) {
  // The sound table is 40 bytes: 16 of header, 16 of entry and 8 of name. The cases damage it at
  // offsets 4 (version), 8 (count), 28 (name offset) and 32 (name length). Cut to 31 bytes, it
  // ends one short of its entry.
  const std::string good = fishTable({{kFontIDTimes, "Times"}});
  auto withByte = [&](size_t at, char value) {
    std::string t = good;
    t[at] = value;
    return t;
  };
  auto withWord = [&](size_t at, UInt32 value) {
    std::string t = good;
    putbe32(t.data() + at, value);
    return t;
  };
  struct Case {
    const char* what;
    std::string bytes;
    OSErr expected;
  };
  const Case cases[] = {
      {"empty", "", kTXErrMalformedData},
      {"short header", good.substr(0, 15), kTXErrMalformedData},
      {"wrong magic", withByte(0, 'G'), kTXErrMalformedData},
      {"entries past the end", good.substr(0, 31), kTXErrMalformedData},
      {"huge count", withWord(8, 0x7FFFFFFF), kTXErrMalformedData},
      {"negative count", withWord(8, 0xFFFFFFFF), kTXErrMalformedData},
      {"name offset past the end", withWord(28, UInt32(good.size())), kTXErrMalformedData},
      {"name offset wraps", withWord(28, 0xFFFFFFF0u), kTXErrMalformedData},
      {"name longer than the table", withByte(32, char(200)), kTXErrMalformedData},
      {"version 2", withByte(4, 2), kTXErrUnsupportedVersion},
  };
  for (const Case& c : cases) {
    Handle table = handleOf(c.bytes.empty() ? std::string() : c.bytes);
    // The empty case has to be a real handle of length 0, since a null one is answered with
    // nilHandleErr instead.
    if (table == nullptr) table = NewHandle(0);
    const std::string before = bytesOf(table);
    Boolean changed = true;
    EXPECT_EQ(TXUpdateFontTable(table, nullptr, &changed), c.expected) << c.what;
    EXPECT_FALSE(changed) << c.what;
    // A refused table must come back byte for byte, so nothing may be written before the checks
    // are through.
    EXPECT_EQ(bytesOf(table), before) << c.what;
    // A count of 0 makes a well-formed scrap without elements, so the expected error can only come
    // from the table.
    Handle styl = handleOf(std::string(2, '\0'));
    EXPECT_EQ(TXUpdateStyleScrap(table, styl), c.expected) << c.what;
    DisposeHandle(styl);
    DisposeHandle(table);
  }
  Boolean changed = true;
  EXPECT_EQ(TXUpdateFontTable(nullptr, nullptr, &changed), nilHandleErr);
  EXPECT_FALSE(changed);

  // A scrap whose count claims more elements than it holds.
  Handle table = handleOf(good);
  std::string scrap;
  // Two elements need 2 + 40 = 42 bytes and the scrap has 22. The table is the sound one, so here
  // the scrap is what gets refused.
  appendbe16(&scrap, 2);
  scrap += std::string(20, '\0');
  Handle styl = handleOf(scrap);
  EXPECT_EQ(TXUpdateStyleScrap(table, styl), kTXErrMalformedData);
  // The count is signed in effect: -1 must be refused too, not taken as nothing to do.
  putbe16(*styl, UInt16(-1));
  EXPECT_EQ(TXUpdateStyleScrap(table, styl), kTXErrMalformedData);
  DisposeHandle(styl);
  DisposeHandle(table);
}

// Every name the routine was handed while a table was read, and the family it answers.
std::vector<std::string> namesAsked;
// Answers 0x7F00 for any name. Written big-endian, its first byte is 0x7F, which read as a name's
// length byte means 127.
OSErr answerLongName(ConstStr255Param name, SInt16, SInt16* family) {
  namesAsked.emplace_back(PascalView(name));
  *family = 0x7F00;
  return noErr;
}

TEST_F(Fonts, NamesAreReadAsTheTableCameBeforeFamiliesAreWritten) {
  // The second entry's name lies on the first entry's reading family: empty as the table came,
  // 127 bytes long (past the table's end) once that family is written.
  std::string bytes = fishTable({{0, "A"}, {0, "B"}});
  // The second entry starts at 32 and its name offset is at 44. It is pointed at 18, the first
  // entry's reading family, whose leading zero byte reads as an empty name.
  putbe32(bytes.data() + 16 + 16 + 12, 16 + 2);
  Handle table = handleOf(bytes);
  namesAsked.clear();
  Boolean changed = false;
  ASSERT_EQ(TXUpdateFontTable(table, answerLongName, &changed), noErr);
  // The empty second name shows that it was read before the first family was stored. Read
  // afterwards, it would claim 127 bytes in a table of 56.
  EXPECT_EQ(namesAsked, (std::vector<std::string>{"A", ""}));
  EXPECT_TRUE(changed);
  EXPECT_EQ(getbe16s(*table + 16 + 2), 0x7F00);
  EXPECT_EQ(getbe16s(*table + 32 + 2), 0x7F00);
  DisposeHandle(table);
}

// Ignores the name it is given, so an answer of Courier can only have come from this routine.
OSErr preferCourier(ConstStr255Param, SInt16, SInt16* family) {
  *family = kFontIDCourier;
  return noErr;
}

TEST_F(Fonts, FontNumberRoutineHasTheLastWord) {
  Str255 name;
  SetPascal(name, "Times");
  SInt16 family = 0;
  // Times is a family this system knows, and still the routine's answer wins. With no routine, as
  // next, the name itself decides.
  ASSERT_EQ(_TXMapFontName(name, 20, 0, preferCourier, &family), noErr);
  EXPECT_EQ(family, kFontIDCourier);
  ASSERT_EQ(_TXQDFontNameToFontFamily(name, 20, 0, nullptr, &family), noErr);
  EXPECT_EQ(family, kFontIDTimes);
  SetPascal(name, "Nowhere Sans");
  ASSERT_EQ(_TXQDFontNameToFontFamily(name, 20, 0, nullptr, &family), noErr);
  // An unknown name is no error: the application font takes its place.
  EXPECT_EQ(family, GetAppFont());
  // Starts at a value neither family gives, so an output left unwritten would fail the check.
  UInt32 encoding = 99;
  ASSERT_EQ(_TXFontFamilyToTextEncoding(kFontIDSymbol, &encoding), noErr);
  EXPECT_EQ(encoding, 33u);
  ASSERT_EQ(_TXFontFamilyToTextEncoding(kFontIDTimes, &encoding), noErr);
  EXPECT_EQ(encoding, 0u);
}

}  // namespace

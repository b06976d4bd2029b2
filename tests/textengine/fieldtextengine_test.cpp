// Field text packed, stored and loaded through the text engine itself (the hooks installed as at
// start-up), with a project on disk in between.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/bigendian.h"
#include "platform/core/memory.h"
#include "platform/core/textencoding.h"
#include "platform/gui/draw/fontregistry.h"
#include "shell/fieldflags.h"
#include "shell/shellroutes.h"
#include "shell/textkeys.h"
#include "store/altlists.h"
#include "store/fieldtext.h"
#include "store/objectcache.h"
#include "store/objectrecords.h"
#include "store/packedlists.h"
#include "tests/support/fixturefile.h"
#include "tests/support/fixtureproject.h"
#include "textengine/editing/txedit.h"
#include "textengine/editing/txselection.h"
#include "textengine/objects/embeddedobjects.h"
#include "textengine/objects/objectaccess.h"
#include "textengine/txrecord.h"
#include "textengine/txroutes.h"
#include "textsupport.h"

namespace {

constexpr UInt32 kSetAll = 0xF | 0x40;  // font, face, size, colour; the face replaced
constexpr UInt32 kAllowObjects = 0x4000000;

// One style run reduced to what a user chooses. The measured ascent and height are left out, so
// comparing runs before and after storing does not involve font metrics.
struct runstyle {
  SInt32 start, end;
  SInt16 font, size;
  UInt8 face;
  RGBColor colour;
  bool operator==(const runstyle& o) const {
    return start == o.start && end == o.end && font == o.font && size == o.size && face == o.face &&
           colour.red == o.colour.red && colour.green == o.colour.green && colour.blue == o.colour.blue;
  }
};

std::ostream& operator<<(std::ostream& out, const runstyle& r) {
  // The test framework prints unequal runs through this operator. The face is cast to int because
  // a UInt8 would come out as a character.
  return out << "[" << r.start << "," << r.end << ") font " << r.font << " size " << r.size << " face " << int(r.face)
             << " colour " << r.colour.red << "/" << r.colour.green << "/" << r.colour.blue;
}

// Lists the runs in text order with end offsets exclusive. Adjacent runs are not merged, so a
// comparison also covers where the engine splits the text.
std::vector<runstyle> runsof(TXHandle rec) {
  std::vector<runstyle> runs;
  for (SInt32 i = 0; i < TXCountRuns(rec); ++i) {
    TXRunInfo info{};
    TXGetIndRunInfo(i, &info, rec);
    const TXStyleAttributes& s = info.runStyle;
    runs.push_back({info.runStart, info.runEnd, s.tsFont, s.tsSize, s.tsFace, s.tsColor});
  }
  return runs;
}

// Takes the length from the record, not from a terminator, so control bytes such as an object's
// placeholder are kept.
std::string textof(TXHandle rec) { return std::string(*TXGetText(rec), size_t(TXGetTextLength(rec))); }

// Styles the range by way of the selection and leaves it selected. A failed assertion here returns
// from the helper only, and the calling test carries on.
void setstyle(TXHandle rec, SInt32 start, SInt32 end, SInt16 font, SInt16 size, UInt8 face, RGBColor colour) {
  TXSetSelection(start, end, rec);
  TXStyleAttributes style{};
  style.tsFont = font;
  style.tsSize = size;
  style.tsFace = face;
  style.tsColor = colour;
  ASSERT_EQ(TXSetStyle(kSetAll, &style, rec), noErr);
}

// Runs packing and loading against the real engine, including a round trip through a project file.
// The hooks are filled before each test and emptied after it, so they do not mix with the doubles
// other tests install.
class FieldTextEngine : public testing::Test {
 protected:
  void SetUp() override {
    EnsureGuiApplication();
    installtexthooks();
  }
  void TearDown() override { texthooks = txroutes{}; }

  // A project whose first card holds one text field, which the test fills.
  static fixtureproject onefield(UInt32 flags = 0x08000007) {
    fixtureproject p;
    fixturewindow& w = addwindow(p, "W");
    fixturespot field = textfield("F", "");
    // Replaces the flags textfield gave, which lets a test decide whether the field allows
    // objects.
    field.flags = flags;
    addcard(w, addbackground(w, "B"), "C", {field});
    return p;
  }
  // Packs the record into the stored card's field, writes the card back, reopens the project and
  // loads the field into a new record (the caller disposes it).
  static TXHandle storeandreload(FixtureFile& fx, TXHandle rec) {
    const SInt32 cardid = fx.ids().cards[0][0];
    Handle cardrecord = nullptr;
    EXPECT_EQ(getvir(fx.project(), cardid, &cardrecord), noErr);
    // Points into the card's own block, so packing through it alters the stored card. It is good
    // only until the card is given back and the project reopened.
    spot& s = recordsof<spot>(recordsof<card>(cardrecord)->spots)[0];
    EXPECT_EQ(wenewpacktext(&s, rec), noErr);
    // The card is marked as changed before it is released. Together with the reopening below, this
    // makes the second getvir read what was written and not the copy in memory.
    EXPECT_EQ(changevir(fx.project(), cardid), noErr);
    EXPECT_EQ(putvir(fx.project(), cardid), noErr);
    fx.reopen();
    // Reopening leaves the earlier handle stale, so the card is fetched again by its number.
    EXPECT_EQ(getvir(fx.project(), cardid, &cardrecord), noErr);
    spot& stored = recordsof<spot>(recordsof<card>(cardrecord)->spots)[0];
    const LongRect bounds{0, 0, 200, 300};
    TXHandle loaded = createwerec(&stored, &bounds, &bounds);
    // The record is built while the card is held and used after it is given back. This putvir
    // balances the second getvir, which the check that follows relies on.
    EXPECT_EQ(putvir(fx.project(), cardid), noErr);
    EXPECT_TRUE(allreleased(fx.project()));
    return loaded;
  }
};

// Expects the same 18 bytes as the test of this name that uses doubles, here with the style scrap
// coming from the engine.
TEST_F(FieldTextEngine, OneStyleInTheApplicationFontPacksToTheTailAlone) {
  CurrentWorld world(GetAppFont(), 12);
  TestRecord rec;
  rec.setText("ab");
  Handle out = NewHandle(0);
  Handle props = nullptr;
  ASSERT_EQ(wepacktext(out, &props, rec, 1), noErr);
  const auto* p = reinterpret_cast<const UInt8*>(*out);
  const std::vector<UInt8> packed(p, p + GetHandleSize(out));
  ASSERT_EQ(packed.size(), 18u);
  EXPECT_EQ(std::vector<UInt8>(packed.begin(), packed.begin() + 6), (std::vector<UInt8>{0, 0, 0x61, 0x62, 0, 0}));
  EXPECT_EQ(std::vector<UInt8>(packed.begin() + 8, packed.end()), (std::vector<UInt8>{0, 1, 0, 12, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(props, nullptr);
  DisposeHandle(out);
}

// Text in one style keeps only its family's number and name: the name maps back among the
// families of the script that number names, so Japanese bytes stay Japanese.
TEST_F(FieldTextEngine, OneStyleOfAScriptLoadsBackInAFamilyOfThatScript) {
  const SInt16 japanese = SInt16(GetScriptVariable(smJapanese, smScriptAppFond));
  // Guards the premise: if the family belonged to another script, the rest would say nothing about
  // Japanese text.
  ASSERT_EQ(ScriptOfFontFamily(japanese), smJapanese);
  CurrentWorld world(japanese, 12);
  TestRecord rec;
  // Three two-byte Shift-JIS characters. Read in a Roman family, the same bytes would be six
  // unrelated characters.
  rec.setText("\x82\xA0\x82\xA2\x82\xA4");
  Handle out = NewHandle(0);
  Handle props = nullptr;
  ASSERT_EQ(wepacktext(out, &props, rec, 1), noErr);
  ASSERT_NE(props, nullptr) << "a font other than the system and application fonts is kept by name";
  const shellroutes saved = shellhooks;
  shellhooks.weinsert = weinsert;  // unstyled packed text is inserted whole, as at start-up
  TestRecord loaded;
  const OSErr err = weunpacktext(out, &props, loaded);
  // Restored before the result is asserted, since a failing ASSERT leaves the test at once and
  // would keep the changed hook for later tests.
  shellhooks = saved;
  ASSERT_EQ(err, noErr);
  EXPECT_EQ(textof(loaded), "\x82\xA0\x82\xA2\x82\xA4");
  const std::vector<runstyle> runs = runsof(loaded);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].font, japanese);
  DisposeHandle(out);
  dumprop(props);
}

TEST_F(FieldTextEngine, StyledTextStoredAndReopenedKeepsTextAndStyles) {
  CurrentWorld world(GetAppFont(), 12);
  FixtureFile fx(onefield());
  TestRecord rec(300);
  rec.setText("plain bold\ritalic end");
  // "bold" covers offsets 6 to 10, the return is at 10 and "italic" covers 11 to 17, so unstyled
  // text remains before, between and after the two ranges.
  setstyle(rec, 6, 10, GetAppFont(), 18, bold, RGBColor{0xFFFF, 0, 0});
  setstyle(rec, 11, 17, GetSysFont(), 9, italic | underline, RGBColor{0, 0, 0x8000});
  // Read from the record before storing, so the test demands an identical result without spelling
  // out how the engine divides the text.
  const std::vector<runstyle> written = runsof(rec);
  ASSERT_GE(written.size(), 3u);
  TXHandle loaded = storeandreload(fx, rec);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(textof(loaded), "plain bold\ritalic end");
  EXPECT_EQ(runsof(loaded), written);
  // Putting the text into the new record must not count as an edit, or the field would be packed
  // again for nothing.
  EXPECT_EQ(GetTXRecDirtyFlag(loaded), 0);
  TXDispose(loaded);
}

// Without the character formats the streams are incomplete: the text loads in the style of the
// stored elements, which describe the first character only.
TEST_F(FieldTextEngine, WithoutCharacterFormatsTheElementsStyleTheText) {
  CurrentWorld world(GetAppFont(), 12);
  TestRecord rec(300);
  rec.setText("bold then plain");
  setstyle(rec, 0, 4, GetAppFont(), 18, bold, RGBColor{0, 0, 0});
  spot s{};
  s.type = styletextfield;
  s.spotclass = classfield;
  ASSERT_EQ(wenewpacktext(&s, rec), noErr);
  // Packing has just written the full set of streams. Removing this one leaves a set that can no
  // longer restore the character runs.
  deletealt(s.alts, altcharformats);
  const LongRect bounds{0, 0, 200, 300};
  TXHandle loaded = createwerec(&s, &bounds, &bounds);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(textof(loaded), "bold then plain");
  const std::vector<runstyle> runs = runsof(loaded);
  // Only the first four characters were bold at 18 points, yet one run now covers the whole text:
  // the first character's style has spread over "then plain".
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].face, bold);
  EXPECT_EQ(runs[0].size, 18);
  TXDispose(loaded);
  // This spot was never part of a project, so the test frees its three handles itself.
  DisposeHandle(s.data);
  dumpalt(s.alts);
  dumprop(s.userprops);
}

TEST_F(FieldTextEngine, EmbeddedObjectsOfAFieldThatAllowsThemComeBack) {
  CurrentWorld world(GetAppFont(), 12);
  FixtureFile fx(onefield(0x08000007 | kAllowObjects));
  TestRecord rec(300);
  rec.setText("a b");
  // The permission is given twice: on the stored field through its flags, and here on the record
  // being edited.
  SetAllowObjectsFlag(rec, 1);
  const std::string iota = fixtureiota(104, "Link");
  Handle data = nullptr;
  ASSERT_EQ(PtrToHand(iota.data(), &data, Size(iota.size())), noErr);
  ASSERT_EQ(_TXInsertObjectAtOffset(1, iotatag, data, Point{16, 16}, rec), noErr);
  TXHandle loaded = storeandreload(fx, rec);
  ASSERT_NE(loaded, nullptr);
  // The object inserted at offset 1 takes up one character of text, the byte 1. The space after it
  // also ends the hex escape in the literal, which a following b would otherwise extend.
  EXPECT_EQ(textof(loaded), std::string("a\x01 b"));
  TXObjectHandle object = nullptr;
  EXPECT_EQ(TXFindNextObject(0, &object, loaded), 1);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ((**object).objectType, iotatag);
  // This handle belongs to the loaded record's object, so it is read before the record is disposed
  // of and not freed here.
  const Handle stored = (**object).hData;
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(std::string(*stored, size_t(GetHandleSize(stored))), iota) << "without a handler the data is the stream";
  TXDispose(loaded);
}

}  // namespace

// The ruler control over a real text record: its geometry and hit test, snapping, the value
// texts, data access, the pixels of its scales, and the paragraph-format text of rulerInfo.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "fields/fielddrawing.h"
#include "fields/rulercontrol.h"
#include "fields/rulerdraw.h"
#include "fields/rulerinfo.h"
#include "fields/tabhooks.h"
#include "fields/tabwidth.h"
#include "platform/core/memory.h"
#include "platform/gui/draw/gworld.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/helptags.h"
#include "platform/gui/windowports.h"
#include "store/fieldtext.h"
#include "store/objectrecords.h"
#include "store/objread.h"
#include "store/packedtext.h"
#include "tests/fields/fieldtesting.h"
#include "values/objectpredicates.h"
#include "textengine/editing/txselection.h"
#include "textengine/txattributes.h"
#include "textengine/txrecord.h"

namespace {

constexpr Fixed points(double p) { return Fixed(p * 65536); }

std::string text(ConstStr255Param s) { return std::string(reinterpret_cast<const char*>(s + 1), s[0]); }

TEST(RulerSnapping, RoundsToTheStepWithHalvesDownAndNegativesTowardZero) {
  struct row {
    SInt16 units;
    double in, out;
  };
  for (const row& r : {row{rulerinches, 40, 36}, row{rulerinches, 41, 45}, row{rulerinches, 36, 36},
                       row{rulerinches, 4.5, 0}, row{rulerinches, 4.75, 9}, row{rulerinches, -13, -9},
                       row{rulercentimetres, 11, 14}, row{rulercentimetres, 10, 7}, row{rulerpoints, 16, 20},
                       row{rulerpicas, 17, 12}, row{rulerpicas, 19, 24}}) {
    Fixed v = points(r.in);
    MakeIndicatorDragDiscrete(r.units, &v);
    EXPECT_EQ(v, points(r.out)) << r.units << " " << r.in;
  }
}

TEST(RulerValues, ShowTheValueInTheUnitsWithItsSections) {
  struct row {
    double value;
    SInt16 units;
    UInt8 separator;
    const char* want;
  };
  for (const row& r : {row{-36, rulerinches, '.', "-0.500 in"}, row{0, rulerinches, '.', "0.000 in"},
                       row{108, rulerinches, ',', "1,500 in"}, row{108, rulerinches, '.', "1.500 in"},
                       row{108, rulercentimetres, '.', "3.857 cm"}, row{108, rulerpoints, '.', "108 pt"},
                       row{108, rulerpicas, '.', "9.00 pi"}, row{-0.01, rulerinches, '.', "0.000 in"},
                       row{72, 9, '.', "1.000 in"}}) {
    Str255 out{};
    EXPECT_EQ(rulervaluetext(points(r.value), r.units, r.separator, out), noErr);
    EXPECT_EQ(text(out), r.want) << r.value << " " << r.units;
  }
}

class Ruler : public FieldTest {
 protected:
  // A field at (10, 10, 200, 310) holding two paragraphs, its ruler strip over its top.
  void SetUp() override {
    FieldTest::SetUp();
    spot s = fieldspot(styletextfield, Rect{10, 10, 200, 310});
    s.flags |= spotflagallowsobjects;
    s.display[displayfieldflags] = optionruler;
    spots = spotlist({s});
    window = openwindow(spots);
    rec = textrecord(spots, 0, "first paragraph\rsecond paragraph");
    SetTXRecSpotMargin(rec, 4);
  }
  void TearDown() override {
    if (ruler) DisposeControl(ruler);
    releaselist(spots);
    FieldTest::TearDown();
  }
  ControlRef make(SInt16 units = rulerinches) {
    Rect strip{10, 10, 41, 310};
    rulerfieldoptions o = rulercreationfor(&recordsof<spot>(spots)[0], rec);
    o.units = units;
    EXPECT_EQ(CreateRulerControl(window, &strip, &o, &ruler), noErr);
    UpdateRulerIndents(GetRulerDataRec(ruler));
    UpdateRulerTabs(GetRulerDataRec(ruler));
    SetControlVisibility(ruler, true, false);
    return ruler;
  }
  void indent(OSType tag, double value) {
    const Fixed f = points(value);
    ASSERT_EQ(TXSetOneAttribute(0, 1, tag, &f, sizeof f, rec), noErr);
  }
  Handle spots = nullptr;
  WindowRef window = nullptr;
  TXHandle rec = nullptr;
  ControlRef ruler = nullptr;
};

TEST_F(Ruler, IndicatorsStandAtTheIndentsAndTheHitTestTriesTheLeftTriangleFirst) {
  indent(fourcc("lein"), 36);
  indent(fourcc("fidt"), -20);
  TXSetSelection(0, 0, rec);
  make();
  Rect track{}, first{}, left{};
  GetIndicatorTrackRect(false, &track, GetRulerDataRec(ruler), ruler);
  GetRulerElementRect(false, rulerfirst, &first, ruler);
  GetRulerElementRect(false, rulerhanging, &left, ruler);
  EXPECT_EQ(track.left, 4);
  EXPECT_EQ(first.left + 5 - track.left, 16);
  expectrect(left, Rect{14, 35, 24, 46});
  // Port points: the strip's top-left is (10, 10); the left indent stands at x 10 + 4 + 36.
  EXPECT_EQ(GetPartPointedTo(Point{10 + 23, 50}, ruler), rulerhanging);
  EXPECT_EQ(GetPartPointedTo(Point{10 + 24, 50}, ruler), rulercombined);
  EXPECT_EQ(GetPartPointedTo(Point{10 + 8, 10 + 4 + 16}, ruler), rulerfirst);
  EXPECT_EQ(GetPartPointedTo(Point{10 + 18, 150}, ruler), rulernone);
  EXPECT_EQ(GetPartPointedTo(Point{5, 50}, ruler), rulernone);
  Rect bound{};
  GetIndicatorDragCostraintRect(rulercombined, ruler, &bound);
  EXPECT_EQ(bound.left, 14);  // the combined drag keeps the first line 20 pixels right of it
}

TEST_F(Ruler, AValueTextReadsBackInTheRulersUnits) {
  // Centimetres count 28 points and show three places, so they come back within a hundredth of a point.
  for (const SInt16 units : {rulerinches, rulercentimetres, rulerpoints, rulerpicas}) {
    if (ruler) DisposeControl(ruler);
    make(units);
    for (const double value : {-36.0, 0.0, 108.0}) {
      Str255 shown{};
      ASSERT_EQ(GetPascalStringFromFixedValue(points(value), GetRulerDataRec(ruler), shown), noErr);
      Fixed back = 1;
      GetFixedValueFromPascalString(&back, GetRulerDataRec(ruler), shown);
      EXPECT_NEAR(back / 65536.0, value, 0.02) << units << " " << text(shown);
    }
  }
  Fixed none = 1;
  GetFixedValueFromPascalString(&none, GetRulerDataRec(ruler), reinterpret_cast<ConstStr255Param>("\x02pi"));
  EXPECT_EQ(none, 0);
}

TEST_F(Ruler, DataAccessChecksTagsAndSizes) {
  make();
  const SInt32 units4 = 2;
  EXPECT_EQ(SetControlData(ruler, 0, fourcc("RUrt"), 4, &units4), errRulerDataSizeMismatch);
  SInt16 units = -1;
  Size size = sizeof units;
  EXPECT_EQ(GetRulerData(fourcc("RUrt"), &units, &size, ruler), noErr);
  EXPECT_EQ(units, rulerinches);
  EXPECT_EQ(size, 2);
  rulerfieldoptions o{};
  EXPECT_EQ(GetControlData(ruler, 0, fourcc("RUod"), sizeof o, &o, nullptr), errRulerDataNotSupported);
  EXPECT_EQ(GetControlData(ruler, 0, fourcc("zzzz"), 1, &units, nullptr), errRulerDataNotSupported);
  const UInt8 off = 0;
  EXPECT_EQ(SetControlData(ruler, 0, fourcc("RUdi"), 1, &off), noErr);
  EXPECT_EQ(GetRulerDataRec(ruler)->discrete, 0);
  EXPECT_EQ(SendControlMessage(ruler, kControlMsgGetFeatures, 0), 0x200070);
  EXPECT_EQ(SendControlMessage(ruler, kControlMsgTestNewMsgSupport, 0), SInt32(fourcc(" ok ")));
}

TEST_F(Ruler, HelpContentCoversTheIndicatorUnderTheMouseOnly) {
  make();
  Rect left{};
  GetRulerElementRect(true, rulerhanging, &left, ruler);
  Point over{SInt16(left.top + 2), SInt16(left.left + 5)};
  Point off{SInt16(left.top + 2), SInt16(left.left + 100)};
  SetPort(GetWindowPort(window));
  LocalToGlobal(&over);
  LocalToGlobal(&off);
  Boolean provided = false;
  rulerhelpcontent content{};
  EXPECT_EQ(RulerIndicatorHelpContentProc(ruler, over, &provided, &content), noErr);
  EXPECT_TRUE(provided);
  EXPECT_EQ(content.hot.right - content.hot.left, 11);
  EXPECT_EQ(content.hot.left, over.h - 5);
  EXPECT_EQ(RulerIndicatorHelpContentProc(ruler, off, &provided, &content), noErr);
  EXPECT_FALSE(provided);
}

TEST_F(Ruler, HelpTagsOfTheApplicationFollowTheRulersSwitch) {
  HMSetTagDelay(0);
  make();
  EXPECT_TRUE(HMAreHelpTagsDisplayed());
  EXPECT_EQ(HMGetTagDelay(), 800u);
  const UInt8 off = 0, on = 1;
  ASSERT_EQ(SetRulerData(fourcc("RUsh"), &off, 1, ruler), noErr);
  EXPECT_FALSE(HMAreHelpTagsDisplayed());
  rulerfieldoptions options{};
  options.mask = rulersethelp;
  options.helptags = on;
  HMSetTagDelay(0);
  ASSERT_EQ(SetRulerData(fourcc("RUod"), &options, sizeof options, ruler), noErr);
  EXPECT_TRUE(HMAreHelpTagsDisplayed());
  EXPECT_EQ(HMGetTagDelay(), 800u);
}

class RulerPixels : public Ruler {
 protected:
  // Draws the ruler into a world the size of its strip; its pixels as 0xRRGGBB.
  void draw() {
    Rect bounds{0, 0, 31, 300};
    ASSERT_EQ(NewGWorld(&world, 32, &bounds, nullptr, nullptr, 0), noErr);
    SetControlBounds(ruler, &bounds);
    UpdateOffscreenRuler(GetRulerDataRec(ruler), ruler);
    CGrafPtr port = nullptr;
    GDHandle device = nullptr;
    GetGWorld(&port, &device);
    SetGWorld(world, nullptr);
    Draw1Control(ruler);
    SetGWorld(port, device);
  }
  void TearDown() override {
    if (world) DisposeGWorld(world);
    Ruler::TearDown();
  }
  UInt32 at(int x, int y) const {
    const PixMapHandle pm = GetGWorldPixMap(world);
    const auto* row = reinterpret_cast<const UInt8*>(GetPixBaseAddr(pm)) + y * GetPixRowBytes(pm);
    UInt32 word = 0;
    std::memcpy(&word, row + x * 4, 4);
    return word & 0xFFFFFF;  // the port's 0x00RRGGBB words
  }
  bool ink(int x, int y) const { return at(x, y) == 0x000000; }
  bool labelinked(int left, int right) const {
    for (int x = left; x < right; ++x)
      for (int y = 9; y < 25; ++y)
        if (ink(x, y)) return true;
    return false;
  }
  GWorldPtr world = nullptr;
};

TEST_F(RulerPixels, InchesTickEveryEighthAndLabelEachInch) {
  make(rulerinches);
  draw();
  // Ticks from row 7 down by their length: 2 every 9 pixels, 13 at each inch (x 4, 76, 148...).
  for (int x : {4 + 9, 4 + 27, 4 + 45}) EXPECT_TRUE(ink(x, 7) && ink(x, 8) && !ink(x, 9)) << x;
  EXPECT_TRUE(ink(4 + 18, 10) && !ink(4 + 18, 11));
  EXPECT_TRUE(ink(4 + 36, 12) && !ink(4 + 36, 13));
  EXPECT_TRUE(ink(76, 19) && !ink(76, 20));
  EXPECT_FALSE(ink(4 + 5, 7));
  EXPECT_TRUE(labelinked(6, 12));
  EXPECT_TRUE(labelinked(78, 84));
  EXPECT_FALSE(labelinked(60, 70));
  EXPECT_EQ(at(150, 2), 0xE8E8E8u);  // the dialog background
  EXPECT_TRUE(ink(150, 30));         // the bottom line
}

TEST_F(RulerPixels, PicasLabelEveryFourPicasAndAnUnknownUnitDrawsInches) {
  make(rulerpicas);
  draw();
  EXPECT_TRUE(ink(4 + 12, 8) && !ink(4 + 12, 9));
  EXPECT_TRUE(ink(4 + 48, 18));
  EXPECT_FALSE(ink(4 + 24, 12));
  EXPECT_TRUE(labelinked(4 + 48 + 2, 4 + 48 + 8));
  DisposeControl(ruler);
  DisposeGWorld(world);
  world = nullptr;
  make(SInt16(7));
  draw();
  EXPECT_TRUE(ink(76, 18));
  EXPECT_TRUE(ink(4 + 9, 8));
}

TEST_F(RulerPixels, InactiveRulersDrawInTheInactivePenAndDefaultTabsNeedTheTabHooks) {
  make();
  HiliteControl(ruler, kControlInactivePart);
  draw();
  EXPECT_EQ(at(76, 18), 0x808080u);
  EXPECT_NE(at(4 + 36, 3), 0x9A9A9Au);
  ASSERT_EQ(TXInstallTabHooks(rec, 36), noErr);
  ASSERT_EQ(TXSetTabSize(-5, rec), noErr);
  HiliteControl(ruler, kControlNoPart);
  draw();
  // A width below 1 counts as 36: a mark on rows 2 to 4 at every 36 pixels from the track's left.
  EXPECT_EQ(at(4 + 36, 3), 0x9A9A9Au);
  EXPECT_EQ(at(4 + 72, 3), 0x9A9A9Au);
  EXPECT_NE(at(4 + 40, 3), 0x9A9A9Au);
}

TEST_F(Ruler, RulerInfoReadsTheParagraphsOfTheSelection) {
  indent(fourcc("lein"), 12.75);
  indent(fourcc("fidt"), -18.5);
  TXSetSelection(0, 0, rec);
  Handle h = NewHandle(0);
  GetRulerInfoFromTXRec(rec, rulertokeninfo, h);
  EXPECT_EQ(std::string(*h, GetHandleSize(h)),
            "textAlign=left\rtextDirection=default\rborderStyle=none\rleftIndent=12\rrightIndent=0\r"
            "firstLineIndent=-19\rlineSpacing=1.0000\rspaceBefore=0\rspaceAfter=0");
  SetHandleSize(h, 0);
  TXSetSelection(0, TXGetTextLength(rec), rec);
  GetRulerInfoFromTXRec(rec, rulertokenleft, h);
  EXPECT_EQ(std::string(*h, GetHandleSize(h)), "mixed");
  SetHandleSize(h, 0);
  GetRulerInfoFromTXRec(rec, 4000, h);
  EXPECT_EQ(GetHandleSize(h), 0);
  DisposeHandle(h);
}

TEST_F(Ruler, AChunkOfAClosedFieldNeedsAPackedTextThatHoldsItsStyles) {
  recordsof<spot>(spots)[0].liverecord = nullptr;
  TXDispose(rec);
  rec = nullptr;
  objread d{};
  d.kind = refspot;
  d.spotlist = spots;
  d.spotindex = 0;
  spot& s = recordsof<spot>(spots)[0];
  rulerinfochange change{};
  change.ruler.leftIndent = points(20);
  change.changemask = rulerchangeleft;
  // Paragraph 2 starts at offset 16 of the text, 18 of the packed text with no style elements.
  EXPECT_EQ(ApplyRulerInfoToRead(&d, rulerrange{true, 18, 20}, &change), 0);
  Handle h = NewHandle(0);
  // The text was packed again: chunk offsets count from its new start.
  packedlayout layout{};
  ASSERT_TRUE(packedtextlayout(s.data, &layout));
  const auto header = SInt32(layout.textoffset);
  EXPECT_EQ(GetRulerInfoOfRead(&d, rulerrange{true, header + 16, header + 18}, rulertokenleft, h), 0);
  EXPECT_EQ(std::string(*h, GetHandleSize(h)), "20");
  SetHandleSize(h, 0);
  EXPECT_EQ(GetRulerInfoOfRead(&d, rulerrange{true, header, header + 2}, rulertokenleft, h), 0);
  EXPECT_EQ(std::string(*h, GetHandleSize(h)), "0");
  // A style count the packed text cannot hold.
  Handle packed = s.data;
  const Size before = GetHandleSize(packed);
  (*packed)[0] = 0x70;  // 0x7000 style elements
  (*packed)[1] = 0;
  change.ruler.leftIndent = points(40);
  EXPECT_EQ(ApplyRulerInfoToRead(&d, rulerrange{true, 18, 20}, &change), 11);
  EXPECT_EQ(GetHandleSize(s.data), before);
  s.flags &= ~spotflagallowsobjects;
  EXPECT_EQ(ApplyRulerInfoToRead(&d, rulerrange{false, 0, 0}, &change), 210);
  DisposeHandle(h);
}

}  // namespace

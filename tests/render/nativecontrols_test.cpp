// Native controls of theme buttons: settings in the spot, the life cycle on a headless card window,
// builders by style, parking, popup menus and fonts, container backgrounds and drawing into ports.
#include <QComboBox>
#include <QRadioButton>
#include <QSlider>
#include <QWidget>

#include <cstdlib>
#include <cstring>
#include <string>

#include "pipelinefixture.h"
#include "store/liverecordroutes.h"
#include "tests/support/scratchresources.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "platform/gui/controls/controlrecord.h"
#include "platform/gui/draw/fontregistry.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/draw/picture.h"
#include "platform/gui/icons.h"
#include "platform/core/draw/region.h"
#include "platform/gui/windowports.h"
#include "render/spotgeometry.h"
#include "render/controlbuilders.h"
#include "render/controlfonts.h"
#include "render/controlroutes.h"
#include "render/controlpropertyroutes.h"
#include "render/controllife.h"
#include "render/controlparking.h"
#include "render/controlsettings.h"
#include "render/iconcontent.h"
#include "render/imagewellprobe.h"
#include "render/nativecontrolinstall.h"
#include "render/redraw.h"
#include "render/popupmenus.h"
#include "render/themebuttonroutes.h"
#include "render/themebuttons.h"
#include "shell/cardchangeroutes.h"
#include "shell/globals.h"
#include "render/erasing.h"
#include "platform/gui/eventhandlers.h"
#include "platform/gui/draw/drawprocs.h"
#include "shell/userproptext.h"
#include "store/objread.h"
#include "store/packedlists.h"
#include "tests/platformgui/drawsupport.h"
#include "tests/support/fixturefile.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

namespace {

constexpr UInt32 kVisible = 1, kShowName = 2, kAutoWidth = 0x400;

// make4spot comes last because the defaults it fills in depend on the style: a 209 starts at 50 of
// 0 to 100, a 210 at 1.
spot themebutton(SInt16 style, const Rect& r, UInt32 id = 1) {
  spot s{};
  s.type = style;
  s.spotclass = classbutton;
  s.id = id;
  s.flags = kVisible;
  s.rect = r;
  s.textsize = 12;
  make4spot(&s);
  return s;
}

// The name is stored as bare characters, with neither length byte nor terminator. The size of the
// handle is its length.
void setname(spot* s, const char* name) { PtrToHand(name, &s->name, Size(std::strlen(name))); }

// A failed ASSERT returns from this helper only. The test is marked as failed but runs on.
void setprop(spot* s, const char* name, const std::string& value) { ASSERT_TRUE(setuserproptext(&s->userprops, name, value)); }

// The fields are nulled after disposal because a spot can come here twice: once from a test that
// is finished with it and again from the fixture's destructor, which releases every spot still in
// the list.
void release(spot* s) {
  dumpspotcontrol(s);
  dumprop(s->userprops);
  s->userprops = nullptr;
  if (s->name) DisposeHandle(s->name);
  s->name = nullptr;
}

ControlRef live(const spot& s) { return static_cast<ControlRef>(s.control); }

TEST(ControlSettings, ThemeDefaultsByStyle) {
  struct row {
    SInt16 style, value, minimum, maximum;
  };
  // Each row is the style with its default value, minimum and maximum. A 206 has all three at 1,
  // so its range holds one value only.
  for (const row& r : {row{209, 50, 0, 100}, row{210, 1, 0, 1}, row{206, 1, 1, 1}, row{201, 0, 0, 10}, row{204, 0, 0, 0}}) {
    spot s = themebutton(r.style, Rect{0, 0, 20, 20});
    EXPECT_EQ(getcontrolvalue(&s), r.value) << r.style;
    EXPECT_EQ(getcontrolmin(&s), r.minimum) << r.style;
    EXPECT_EQ(getcontrolmax(&s), r.maximum) << r.style;
    EXPECT_TRUE(s.flags & spotflagthemecontrol);
  }
  spot s = themebutton(209, Rect{0, 0, 20, 20});
  // The maximum of 100 is 0x0064 and its high byte comes first, so the 100 is found in the second
  // byte of the pair.
  EXPECT_EQ(s.fillpattern[5], 100);  // stored big-endian
  // Going back clears the theme flag and also overwrites the two patterns, which had held the
  // control settings, with solid pen and empty fill.
  make3spot(&s);
  EXPECT_FALSE(s.flags & spotflagthemecontrol);
  for (UInt8 b : s.penpattern) EXPECT_EQ(b, 0xFF);
  for (UInt8 b : s.fillpattern) EXPECT_EQ(b, 0);
}

TEST(ControlSettings, ThemeStylesAndSharedBits) {
  for (SInt16 style : {202, 208, 221, 224, 227, 228, 229}) EXPECT_FALSE(typeisversion4(style)) << style;
  for (SInt16 style : {201, 203, 206, 220, 230}) EXPECT_TRUE(typeisversion4(style)) << style;
  spot tabs = themebutton(210, Rect{0, 0, 20, 20});
  // Orientation and content type share the same bits of the spot, so a 3 written as one is read as
  // the other. Which of them is meant depends on the style, and a check box refuses an
  // orientation.
  ASSERT_TRUE(setOrientation(&tabs, 3));
  EXPECT_EQ(getContentType(&tabs), 3);
  spot check = themebutton(204, Rect{0, 0, 20, 20});
  EXPECT_FALSE(setOrientation(&check, 1));
  ASSERT_TRUE(setTabOrArrowOrBtnSize(&check, 1));
  EXPECT_EQ(getTabOrArrowOrBtnSize(&check), 1);
  spot progress = themebutton(214, Rect{0, 0, 20, 20});
  // A progress bar has no such size setting: the call leaves the bits alone and the getter still
  // answers 0.
  setTabOrArrowOrBtnSize(&progress, 1);
  EXPECT_EQ(getTabOrArrowOrBtnSize(&progress), 0);
}

TEST(ControlSettings, MenuBehaviourBringsAnEmptyPopupData) {
  spot s = themebutton(205, Rect{0, 0, 20, 20});
  // Turning the menu behaviour on adds a popupData property if there is none, and turning it off
  // removes that property only while it is empty. Items the user typed survive the change.
  ASSERT_TRUE(setBevelBtnBehavior(&s, 0x400));
  EXPECT_EQ(getBevelBtnBehavior(&s), 0x400);
  std::string text = "x";
  ASSERT_TRUE(userproptext(s.userprops, "popupData", &text));
  EXPECT_EQ(text, "");
  setBevelBtnBehavior(&s, 0);
  EXPECT_FALSE(userproptext(s.userprops, "popupData", &text));
  setBevelBtnBehavior(&s, 0x400);
  setprop(&s, "popupData", "A;B");
  setBevelBtnBehavior(&s, 0);
  EXPECT_TRUE(userproptext(s.userprops, "popupData", &text));  // kept: not empty
  release(&s);
}

TEST(ControlSettings, MagicNamesByStyle) {
  spot radio = themebutton(203, Rect{0, 0, 20, 20});
  spot box = themebutton(204, Rect{0, 0, 20, 20});
  Handle list = NewHandle(0);
  // PtrAndHand appends to the empty handle, so the radio button becomes index 0 and the check box
  // index 1. The descriptor starts at index 0, as it is zeroed.
  PtrAndHand(&radio, list, sizeof radio);
  PtrAndHand(&box, list, sizeof box);
  objread d{};
  d.kind = refspot;
  d.spotlist = list;
  Str255 name;
  SetPascal(name, "RADIODATA");
  EXPECT_TRUE(ismagicuprop(&d, name));
  EXPECT_TRUE(readhasmagicuprops(&d));
  // The same name on the same list is no longer special once the descriptor points at the check
  // box. The style of the spot decides.
  d.spotindex = 1;
  EXPECT_FALSE(ismagicuprop(&d, name));
  EXPECT_FALSE(readhasmagicuprops(&d));
  DisposeHandle(list);
}

class NativeControls : public ::testing::Test {
 protected:
  NativeControls() : card(400, 300, 400, 300) {}
  // The spot at index of the card list, as the life cycle sees it.
  spot* at(SInt16 index) { return &recordsof<spot>(card.entry.cardspots)[index]; }
  // The list gets copies of the spots. The control and any corrected rectangle are written to
  // those copies, so look at them through at and not through the local spot that was passed in.
  void put(const std::vector<spot>& spots) {
    card.setspots(true, spots);
    card.update();
  }
  // The body runs before the card member is destroyed, so the window still exists while the
  // controls on it are disposed of.
  ~NativeControls() override {
    for (SInt16 i = 0; i < SInt16(countof<spot>(card.entry.cardspots)); ++i) release(at(i));
  }
  CardWindow card;
};

TEST_F(NativeControls, SliderComesUpAtItsRectangleAndParksOffScreen) {
  put({themebutton(209, Rect{20, 30, 40, 230})});
  ControlRef c = docontrolup(at(0), false);
  ASSERT_NE(c, nullptr);
  auto* slider = qobject_cast<QSlider*>(c->widget);
  ASSERT_NE(slider, nullptr);
  // Rect gives top, left, bottom, right and QRect gives x, y, width, height. {20, 30, 40, 230}
  // therefore becomes 30, 20, 200, 20.
  EXPECT_EQ(slider->geometry(), QRect(30, 20, 200, 20));
  EXPECT_EQ(slider->value(), 50);
  EXPECT_EQ(slider->maximum(), 100);
  EXPECT_TRUE(IsControlVisible(c));
  // Taking a control down hides it and moves it far off the card but does not dispose of it. That
  // is why the second docontrolup can return the same control.
  docontroldown(at(0));
  EXPECT_FALSE(IsControlVisible(c));
  Rect parked;
  GetControlBounds(c, &parked);
  EXPECT_EQ(parked.top, -30000);
  EXPECT_EQ(parked.left, -30000);
  EXPECT_EQ(docontrolup(at(0), false), c);  // the same control comes back
}

TEST_F(NativeControls, BevelGraphicAndTextArePlacedByTheTextAlignment) {
  struct row {
    SInt32 icon;
    SInt16 alignment;
    bool menu;
    SInt16 graphic, graphicoffset, placement, text, textoffset;  // -9: not set
  };
  // Icon 0 means no graphic, so only the text settings can apply. Alignments -2 and 0 both put the
  // graphic on the left with the text to its right. A menu needs room on the right, so
  // right-aligned text keeps 20 pixels from the edge in place of 4. Alignment 5 is unknown and
  // sets nothing.
  const row rows[] = {
      {128, 1, false, kControlBevelButtonAlignCenter, 0, kControlBevelButtonPlaceBelowGraphic, -9, -9},
      {128, -2, false, kControlBevelButtonAlignLeft, 2, kControlBevelButtonPlaceToRightOfGraphic, -9, -9},
      {128, 0, false, kControlBevelButtonAlignLeft, 2, kControlBevelButtonPlaceToRightOfGraphic, -9, -9},
      {128, -1, true, kControlBevelButtonAlignRight, 20, kControlBevelButtonPlaceToLeftOfGraphic, -9, -9},
      {128, 5, false, -9, -9, -9, -9, -9},
      {0, -1, false, -9, -9, -9, -1, 4},
      {0, -1, true, -9, -9, -9, -1, 20},
      {0, 1, false, -9, -9, -9, -9, -9},
  };
  for (const row& r : rows) {
    spot bevel = themebutton(205, Rect{20, 30, 60, 130});
    bevel.word76 = r.alignment;
    bevel.word78 = UInt32(r.icon);
    if (r.menu) setBevelBtnBehavior(&bevel, 0x400);
    put({bevel});
    ControlRef c = docontrolup(at(0), false);
    ASSERT_NE(c, nullptr);
    // The result code is ignored on purpose: a tag that was never set leaves the variable at -9,
    // which is what the table expects for it.
    const auto datum = [&](ResType tag) {
      SInt16 value = -9;
      GetControlData(c, 0, tag, sizeof value, &value, nullptr);
      return value;
    };
    Point offset{-9, -9};
    GetControlData(c, 0, kControlBevelButtonGraphicOffsetTag, sizeof offset, &offset, nullptr);
    SInt16 textoffset = -9;
    GetControlData(c, 0, kControlBevelButtonTextOffsetTag, sizeof textoffset, &textoffset, nullptr);
    EXPECT_EQ(datum(kControlBevelButtonGraphicAlignTag), r.graphic) << r.icon << " " << r.alignment;
    EXPECT_EQ(offset.h, r.graphicoffset) << r.icon << " " << r.alignment;
    EXPECT_EQ(datum(kControlBevelButtonTextPlaceTag), r.placement) << r.icon << " " << r.alignment;
    EXPECT_EQ(datum(kControlBevelButtonTextAlignTag), r.text) << r.icon << " " << r.alignment;
    EXPECT_EQ(textoffset, r.textoffset) << r.icon << " " << r.alignment;
    // Each round must release its spot before the next put replaces the list, or the control and
    // the properties would be lost with the old record.
    release(at(0));
  }
}

// The braces build the string from a list of characters, so zero bytes are kept. A C string would
// end at the first one.
std::string be16(UInt16 v) { return std::string{char(v >> 8), char(v & 0xFF)}; }
std::string be32(UInt32 v) { return be16(UInt16(v >> 16)) + be16(UInt16(v & 0xFFFF)); }

// An icon family of one black 32 by 32 member.
std::string blackfamily() {
  // The 256 bytes are a one-bit image of 32 * 32 / 8 = 128 bytes and a mask of the same size. Both
  // lengths count their own 8-byte header: 264 for the member and 272 for the family.
  return "icns" + be32(8 + 8 + 256) + "ICN#" + be32(8 + 256) + std::string(256, '\xFF');
}

// The first and last columns of dark (text or icon) pixels between the columns given, rows 24-55.
std::pair<int, int> darkcolumns(const TestWorld& world, int from, int to) {
  // The break stops at the first dark pixel of a column, so first and last are column numbers and
  // not pixel counts. If nothing is dark both stay -1, which then fails the lower bounds of the
  // test.
  int first = -1, last = -1;
  for (int h = from; h < to; ++h)
    for (int v = 24; v < 56; ++v) {
      const UInt32 p = world.pixel(h, v);
      if (((p >> 16) & 0xFF) < 0x40 && ((p >> 8) & 0xFF) < 0x40 && (p & 0xFF) < 0x40) {
        if (first < 0) first = h;
        last = h;
        break;
      }
    }
  return {first, last};
}

TEST_F(NativeControls, BevelTitleIsDrawnWhereItsPlacementPutsIt) {
  fixtureproject described;
  addresource(described, fourcc("icns"), 310, "", blackfamily());
  FixtureFile project(described);
  // The project is needed to find the icon by its number. It is a local of the test while the card
  // lives on in the fixture, so the pointer is cleared again at the end.
  card.entry.project = project.project();
  struct row {
    SInt32 icon;
    SInt16 alignment;
    int firstmin, firstmax, lastmin, lastmax;  // where the title's dark columns start and end
  };
  // A bevel from column 30 to 230, its middle at 130; with the icon flush left its 32 columns
  // from 32, the title 4 beyond.
  for (const row& r : {row{0, -2, 34, 40, 40, 129}, row{0, -1, 131, 220, 220, 226}, row{0, 1, 60, 127, 133, 200},
                       row{310, -2, 68, 74, 74, 200}}) {
    spot s = themebutton(205, Rect{20, 30, 60, 230});
    s.flags |= kShowName;
    setname(&s, "MMMM");
    s.word76 = r.alignment;
    s.word78 = UInt32(r.icon);
    put({s});
    ControlRef c = docontrolup(at(0), false);
    ASSERT_NE(c, nullptr);
    TestWorld world(32, 260, 80);
    Draw1Control(c);
    // The icon's own columns are left out of the search.
    const auto [first, last] = darkcolumns(world, r.icon ? 66 : 33, 227);
    EXPECT_GE(first, r.firstmin) << r.icon << " " << r.alignment;
    EXPECT_LE(first, r.firstmax) << r.icon << " " << r.alignment;
    EXPECT_GE(last, r.lastmin) << r.icon << " " << r.alignment;
    EXPECT_LE(last, r.lastmax) << r.icon << " " << r.alignment;
    if (r.alignment == 1) {
      // The centre of the dark columns is compared, not their ends, because the width of the title
      // depends on the font.
      EXPECT_LE(std::abs((first + last) / 2 - 130), 3);
    }
    release(at(0));
  }
  card.entry.project = nullptr;
  card.update();
}

// The callbacks below capture nothing, so they report through this shared list. A test must clear
// it before the calls it wants to count.
std::vector<std::string> drawnwith;  // what the draw handlers' next saw

TEST_F(NativeControls, ChasingArrowsDrawOverTheirWindowsThemeBackground) {
  put({themebutton(218, Rect{20, 30, 40, 50})});
  ControlRef c = docontrolup(at(0), false);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->drawhandler, PdrawRTsetidlerBGproc);
  drawnwith.clear();
  const ControlDrawNext next = [](ControlRef) { drawnwith.push_back("drawn"); };
  HideControl(c);
  // For a hidden control the handler declines and never calls next. Only the call after
  // ShowControl adds an entry, so the list ends with exactly one.
  EXPECT_EQ(PdrawRTsetidlerBGproc(c, 0, next), eventNotHandledErr);
  ShowControl(c);
  EXPECT_EQ(PdrawRTsetidlerBGproc(c, 0, next), noErr);
  EXPECT_EQ(drawnwith, std::vector<std::string>{"drawn"});
}

TEST_F(NativeControls, ControlsOfMetalWindowsDrawWithTheMetalErase) {
  put({themebutton(204, Rect{20, 30, 40, 130})});
  ControlRef c = docontrolup(at(0), false);
  ASSERT_NE(c, nullptr);
  // The callback looks at the port while the drawing is under way, since the metal erase procedure
  // is taken out again before the handler returns.
  const ControlDrawNext next = [](ControlRef) {
    const CQDProcs* procs = CurrentPort()->grafProcs;
    drawnwith.push_back(procs && procs->rectProc == PobjRTmetaleraserectproc ? "metal" : "standard");
  };
  EXPECT_EQ(PdrawRTDrawMetalWindowControl(c, 0, next), eventNotHandledErr);  // not a metal window
  ASSERT_EQ(ChangeWindowAttributes(card.window, kWindowMetalAttribute, 0), noErr);
  // The control is disposed of and made again so that it is set up in a window that is already
  // metal.
  dumpspotcontrol(at(0));
  c = docontrolup(at(0), false);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->drawhandler, PdrawRTDrawMetalWindowControl);
  SetPort(GetWindowPort(card.window));
  drawnwith.clear();
  // A call for a single part is declined without drawing. The list below therefore has two entries
  // for the three calls: one with the metal erase and one, after the property was set to 0, with
  // the standard one.
  EXPECT_EQ(PdrawRTDrawMetalWindowControl(c, kControlButtonPart, next), eventNotHandledErr);
  EXPECT_EQ(PdrawRTDrawMetalWindowControl(c, 0, next), noErr);
  const SInt16 plain = 0;
  SetControlProperty(c, fourcc("JOVR"), fourcc("Metl"), sizeof plain, &plain);
  EXPECT_EQ(PdrawRTDrawMetalWindowControl(c, 0, next), noErr);
  EXPECT_EQ(drawnwith, (std::vector<std::string>{"metal", "standard"}));
  const CQDProcs* after = CurrentPort()->grafProcs;
  EXPECT_FALSE(after && after->rectProc == PobjRTmetaleraserectproc);
  // While a theme button's click is tracked the port gets back the procedures it had.
  static CQDProcs own{};
  SetStdCProcs(&own);
  SetPortGrafProcs(CurrentPort(), &own);
  objread tracked{};
  tracked.kind = refspot;
  tracked.spotlist = card.entry.cardspots;
  mainglobals.trackeddescriptor = &tracked;
  EXPECT_EQ(PdrawRTDrawMetalWindowControl(c, 0, next), noErr);
  // Cleared as soon as it has been used, because it points to a local. The next call then shows
  // the other outcome: with no click tracked, the port is left with no procedures of its own at
  // all.
  mainglobals.trackeddescriptor = nullptr;
  EXPECT_EQ(CurrentPort()->grafProcs, &own);
  EXPECT_EQ(PdrawRTDrawMetalWindowControl(c, 0, next), noErr);
  EXPECT_EQ(CurrentPort()->grafProcs, nullptr);
  ChangeWindowAttributes(card.window, 0, kWindowMetalAttribute);
}

// A 32 by 32 icon whose left half is black, opaque everywhere.
std::string halfblackicon() {
  std::string image;
  // The length is given because the bytes include zeros. Each row is 16 black and 16 white pixels,
  // and 32 rows of 4 bytes make the 128 of the image; the mask follows.
  for (int row = 0; row < 32; ++row) image += std::string("\xFF\xFF\0\0", 4);
  return image + std::string(128, '\xFF');
}

TEST_F(NativeControls, IconSuiteContentShowsItsMembersAndGoesWithTheControl) {
  fixtureproject described;
  addresource(described, fourcc("ICN#"), 300, "", halfblackicon());
  addresource(described, fourcc("ics#"), 300, "", std::string(64, '\xFF'));
  // An eight-bit icon of 32 by 32 needs 1024 bytes, so 1000 are too few. Number 302, used below,
  // does not exist at all. In both cases the control must fall back to text only.
  addresource(described, fourcc("icl8"), 301, "", std::string(1000, '\0'));  // damaged, and 301's only member
  FixtureFile project(described);
  card.entry.project = project.project();
  struct row {
    SInt16 style;
    SInt32 icon;
    bool shown;
  };
  for (const row& r : {row{211, 300, true}, row{205, 300, true}, row{211, 301, false}, row{205, 302, false}}) {
    spot s = themebutton(r.style, Rect{20, 30, 60, 70});
    s.word76 = 1;  // the graphic centred
    s.word78 = UInt32(r.icon);
    ASSERT_TRUE(setContentType(&s, 1));
    put({s});
    // A first round leaves the spot's font property and the project's cached blocks behind.
    docontrolup(at(0), false);
    dumpspotcontrol(at(0));
    // Counted after one full round, so that only what a further round leaves behind can change the
    // number. The count at the end must be equal, or the suite was not freed with its control.
    const long handles = LiveHandleCount();
    ControlRef c = docontrolup(at(0), false);
    ASSERT_NE(c, nullptr);
    ControlButtonContentInfo content{};
    if (r.style == 211) {
      GetImageWellContentInfo(c, &content);
    } else {
      GetBevelButtonContentInfo(c, &content);
    }
    EXPECT_EQ(content.contentType, r.shown ? kControlContentIconSuiteHandle : kControlContentTextOnly) << r.icon;
    {
      // The world lives in a block of its own, so that whatever it holds is gone before the
      // handles are counted again.
      TestWorld world(32, 100, 80);
      Draw1Control(c);
      // The icon's 32 pixels centred in the 40: its black half from column 34, its white one from 50.
      EXPECT_EQ((world.pixel(36, 40) & 0xFFFFFF) == 0, r.shown) << r.style << " " << r.icon;
      if (r.shown) {
        EXPECT_EQ(world.pixel(60, 40) & 0xFFFFFF, 0xFFFFFFu) << r.style;
      }
    }
    dumpspotcontrol(at(0));
    EXPECT_EQ(LiveHandleCount(), handles) << r.style << " " << r.icon;
    release(at(0));
  }
  card.entry.project = nullptr;
  card.update();
}

TEST_F(NativeControls, ColourIconContentIsDrawnAndPushButtonsFallBackToTheColourIconResource) {
  fixtureproject described;
  addresource(described, fourcc("cicn"), 340, "", fixturecolouriconbytes(0xFFFF, 0, 0));
  FixtureFile project(described);
  card.entry.project = project.project();
  // The plotter is set for all controls, not just for this one, so the test takes it out again at
  // its end.
  SetControlContentPlotter(plotownedcontent);
  struct row {
    SInt16 style;
    Rect bounds;
    SInt16 kind;       // the content the control holds
    int h, v;          // in the middle of its 32-pixel icon
  };
  // Image well and bevel button are told to use a colour icon and hold a handle to it. The push
  // button is given only the number 340 and holds that as a resource. Its icon sits near the right
  // end of the button, so the pixel is read at column 110 and not at the centre, 80.
  for (const row& r : {row{211, Rect{20, 30, 60, 70}, kControlContentCIconHandle, 50, 40},
                       row{205, Rect{20, 30, 60, 70}, kControlContentCIconHandle, 50, 40},
                       row{201, Rect{20, 30, 60, 130}, kControlContentCIconRes, 110, 40}}) {
    spot s = themebutton(r.style, r.bounds);
    s.word76 = 1;  // the graphic centred
    s.word78 = 340;
    if (r.style != 201) {
      ASSERT_TRUE(setContentType(&s, 2));
    }
    put({s});
    ControlRef c = docontrolup(at(0), false);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->content.contentType, r.kind) << r.style;
    TestWorld world(32, 200, 100);
    Draw1Control(c);
    EXPECT_EQ(world.pixel(r.h, r.v) & 0xFFFFFF, 0xFF0000u) << r.style;
    release(at(0));
  }
  SetControlContentPlotter(nullptr);
  card.entry.project = nullptr;
  card.update();
}

TEST_F(NativeControls, IconsOfPushAndRoundButtonsGoWithTheirControls) {
  fixtureproject described;
  addresource(described, fourcc("icns"), 310, "", blackfamily());
  FixtureFile project(described);
  card.entry.project = project.project();
  for (SInt16 style : {201, 207}) {
    spot s = themebutton(style, Rect{20, 30, 60, 70});
    s.word78 = 310;
    put({s});
    ControlRef c = docontrolup(at(0), false);
    ASSERT_NE(c, nullptr);
    ControlButtonContentInfo content{};
    ASSERT_EQ(style == 201 ? GetPushButtonContentInfo(c, &content) : GetRoundButtonContentInfo(c, &content), noErr);
    ASSERT_EQ(content.contentType, kControlContentIconRef) << style;
    // The reference is kept in a local because the control that held it is gone when it is
    // checked. Disposing of the control must also release the icon.
    const auto icon = static_cast<IconRef>(content.u.iconRef);
    EXPECT_TRUE(IsValidIconRef(icon));
    docontroldown(at(0));
    dumpspotcontrol(at(0));
    EXPECT_FALSE(IsValidIconRef(icon)) << style;
    release(at(0));
  }
  card.entry.project = nullptr;
  card.update();
}

// A version 1 picture of that frame that draws nothing.
std::string emptypicture(const Rect& frame) {
  // The first word is the size of the whole picture: 2 bytes for itself, 8 for the frame and 3 for
  // the version and end codes make 13.
  return be16(13) + be16(UInt16(frame.top)) + be16(UInt16(frame.left)) + be16(UInt16(frame.bottom)) +
         be16(UInt16(frame.right)) + "\x11\x01\xFF";
}

TEST_F(NativeControls, PictureContentsComeFromTheIconAndTheirFramesByTheStyle) {
  fixtureproject described;
  std::string bits(128, '\0');
  for (int row = 0; row < 32; ++row) bits[size_t(row * 4)] = bits[size_t(row * 4 + 1)] = '\xFF';  // left half black
  addresource(described, fourcc("ICON"), 320, "", bits);
  FixtureFile project(described);
  card.entry.project = project.project();
  ScratchResourceFile pictures;
  pictures.add(fourcc("PICT"), 330, emptypicture(Rect{30, 40, 5, 10}));
  // The PICT's frame is upside down, with top 30 over bottom 5 and left 40 over right 10. The
  // image well brings top and left back to 5 and 10, which leaves an empty frame, while the bevel
  // button keeps the frame as it is. Type 4 builds a picture from an ICON and gets that icon's 32
  // by 32; number 321 is missing and gives none.
  struct row {
    SInt16 style, type;
    SInt32 icon;
    Rect frame;  // of the content's picture; empty: none
  };
  for (const row& r : {row{211, 4, 320, Rect{0, 0, 32, 32}}, row{205, 4, 320, Rect{0, 0, 32, 32}},
                       row{211, 4, 321, Rect{}}, row{211, 3, 330, Rect{5, 10, 5, 10}},
                       row{205, 3, 330, Rect{30, 40, 5, 10}}}) {
    spot s = themebutton(r.style, Rect{20, 30, 60, 70});
    s.word76 = 1;  // the graphic centred
    s.word78 = UInt32(r.icon);
    ASSERT_TRUE(setContentType(&s, r.type));
    put({s});
    docontrolup(at(0), false);  // a first round leaves the spot's font property and the project's cached blocks behind
    dumpspotcontrol(at(0));
    const long handles = LiveHandleCount();
    ControlRef c = docontrolup(at(0), false);
    ASSERT_NE(c, nullptr);
    ControlButtonContentInfo content{};
    r.style == 211 ? GetImageWellContentInfo(c, &content) : GetBevelButtonContentInfo(c, &content);
    // A bottom of 0 marks the rows that expect no picture. The frame {5, 10, 5, 10} is empty too
    // but still counts as made.
    const bool made = r.frame.bottom != 0;
    ASSERT_EQ(content.contentType, made ? kControlContentPictHandle : kControlContentTextOnly) << r.icon;
    if (made) {
      Rect frame{};
      QDGetPictureBounds(reinterpret_cast<PicHandle>(content.u.handle), &frame);
      EXPECT_TRUE(EqualRect(&frame, &r.frame)) << r.style << " " << r.icon;
    }
    // Only the pictures built from icons are drawn and looked at, as the PICT has nothing in it to
    // draw.
    if (r.type == 4) {
      TestWorld world(32, 100, 80);
      Draw1Control(c);
      // The icon's 32 pixels centred in the 40: its black half from column 34, its white one from 50.
      EXPECT_EQ((world.pixel(36, 40) & 0xFFFFFF) == 0, made) << r.style << " " << r.icon;
    }
    dumpspotcontrol(at(0));
    EXPECT_EQ(LiveHandleCount(), handles) << r.style << " " << r.icon;
    release(at(0));
  }
  card.entry.project = nullptr;
  card.update();
}

TEST_F(NativeControls, LeavingTheCardKeepsTheValue) {
  put({themebutton(209, Rect{20, 30, 40, 230})});
  ControlRef c = docontrolup(at(0), false);
  ASSERT_NE(c, nullptr);
  // The widget is changed behind the spot's back, as a user's drag would do. The spot still says
  // 50 until putdowncontrols reads the value back, which it must do before it disposes of the
  // control.
  qobject_cast<QSlider*>(c->widget)->setValue(70);
  putdowncontrols(card.entry.cardspots);
  EXPECT_EQ(getcontrolvalue(at(0)), 70);
  EXPECT_EQ(at(0)->control, nullptr);
  EXPECT_FALSE(IsValidControlHandle(c));
}

TEST_F(NativeControls, ForgottenControlIsMadeAnew) {
  put({themebutton(204, Rect{20, 30, 40, 130})});
  ControlRef c = docontrolup(at(0), false);
  // The spot still holds the old reference, and docontrolup has to notice that it is no longer
  // valid. The test checks validity and not a different address, since a new control may get the
  // address of the old one.
  DisposeControl(c);
  ControlRef again = docontrolup(at(0), false);
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(IsValidControlHandle(again));
}

TEST_F(NativeControls, DefaultButtonStaysInPlaceAwayFromScrollBars) {
  spot button = themebutton(201, Rect{20, 30, 40, 138});
  button.flags |= spotflagdefault;
  put({button});
  ControlRef c = docontrolup(at(0), false);
  ASSERT_NE(c, nullptr);
  docontroldown(at(0));
  // A default button is the exception to parking: it stays visible where it is when taken down.
  EXPECT_TRUE(IsControlVisible(c));
  Rect bounds;
  GetControlBounds(c, &bounds);
  EXPECT_EQ(bounds.left, 30);

  // A visible scroll bar 4 pixels to the right: parked, no longer the default, and left parked.
  const Rect bar{0, 142, 300, 157};
  ASSERT_EQ(CreateScrollBarControl(card.window, &bar, 0, 0, 10, 5, false, nullptr, &card.entry.vscroll), noErr);
  card.update();
  // The scroll bar came after the control was made, so the control goes up and down once more to
  // be judged by its new surroundings. The button ends at 138 and the bar starts at 142.
  docontrolup(at(0), false);
  docontroldown(at(0));
  EXPECT_FALSE(IsControlVisible(c));
  Boolean isdefault = true;
  GetControlData(c, 0, kControlPushButtonDefaultTag, 1, &isdefault, nullptr);
  EXPECT_FALSE(isdefault);
  UnsquashDefaults(&card.entry, 0);
  EXPECT_FALSE(IsControlVisible(c));
  DisposeControl(card.entry.vscroll);
}

TEST_F(NativeControls, RelevanceBarReturnsEvenByAScrollBar) {
  spot bar = themebutton(216, Rect{20, 30, 40, 138});
  bar.flags |= spotflagdefault;
  put({bar});
  const Rect scroll{0, 142, 300, 157};
  ASSERT_EQ(CreateScrollBarControl(card.window, &scroll, 0, 0, 10, 5, false, nullptr, &card.entry.vscroll), noErr);
  card.update();
  ControlRef c = docontrolup(at(0), false);
  docontroldown(at(0));
  EXPECT_FALSE(IsControlVisible(c));
  SquashControls(&card.entry);
  UnsquashDefaults(&card.entry, 0);
  // A push button in the same place stays parked after UnsquashDefaults. Style 216 comes back
  // although the scroll bar is just as near.
  EXPECT_TRUE(IsControlVisible(c));
  DisposeControl(card.entry.vscroll);
}

TEST_F(NativeControls, RadioDataMakesAGroupLaidOutByItsHeight) {
  spot radio = themebutton(203, Rect{10, 10, 110, 200});
  radio.flags |= kShowName;
  setname(&radio, "B");
  setprop(&radio, "radioData", "A\rB\rC");
  put({radio});
  ControlRef group = docontrolup(at(0), false);
  ASSERT_NE(group, nullptr);
  UInt16 count = 0;
  CountSubControls(group, &count);
  ASSERT_EQ(count, 3);
  std::vector<Rect> places;
  for (UInt16 i = 1; i <= 3; ++i) {
    ControlRef m = nullptr;
    GetIndexedSubControl(group, i, &m);
    // The spot's name picks the member that is on: "B" is the second of the three lines. Members
    // are counted from 1.
    EXPECT_EQ(qobject_cast<QRadioButton*>(m->widget)->isChecked(), i == 2);
    Rect r;
    GetControlBounds(m, &r);
    places.push_back(r);
  }
  EXPECT_EQ(places[1].top - places[0].top, 41);
  EXPECT_EQ(places[2].top - places[1].top, 41);

  // This rectangle is 30 high and 290 wide, too low for three members one above the other. They
  // are laid side by side, each with the full height from 10 to 40.
  const Rect flat{10, 10, 40, 300};
  mapRadioGroupMembers(at(0), 3, &flat);
  for (UInt16 i = 1; i <= 3; ++i) {
    ControlRef m = nullptr;
    GetIndexedSubControl(group, i, &m);
    Rect r;
    GetControlBounds(m, &r);
    EXPECT_EQ(r.top, 10);
    EXPECT_EQ(r.bottom, 40);
    // The first member is skipped because the last entry in places is still from the column
    // layout. From the second on, it is the neighbour to the left, and an overlap of one pixel is
    // allowed.
    if (i > 1) {
      EXPECT_GE(r.left, places.back().right - 1);
    }
    places.push_back(r);
  }
}

TEST_F(NativeControls, PopupTakesItsBestHeightCentred) {
  spot popup = themebutton(206, Rect{100, 20, 130, 40});
  popup.flags |= kAutoWidth;
  // Both the semicolon and the return separate items, so this makes three.
  setprop(&popup, "popupData", "One;Two\rThree");
  put({popup});
  ControlRef c = docontrolup(at(0), false);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(qobject_cast<QComboBox*>(c->widget)->count(), 3);
  const Rect r = at(0)->rect;
  const int height = c->widget->sizeHint().height();
  EXPECT_EQ(r.bottom - r.top, height);
  // The old rectangle ran from 100 to 130, so its middle is 115. The height becomes the one the
  // widget asks for, spread around that middle, and the left edge stays.
  EXPECT_EQ(r.top, 115 - height / 2);
  EXPECT_GE(r.right - r.left, 24);
  EXPECT_EQ(r.left, 20);
  // The spot's rectangle is corrected together with the widget, so the two must still agree.
  EXPECT_EQ(c->widget->geometry(), QRect(r.left, r.top, r.right - r.left, height));
  docontroldown(at(0));  // a popup never survives a take-down
  EXPECT_EQ(at(0)->control, nullptr);
  EXPECT_FALSE(IsValidControlHandle(c));
}

TEST_F(NativeControls, ATrackedPopupIsDumpedOnlyAfterTheMouseLetsGo) {
  spot popup = themebutton(206, Rect{100, 20, 130, 40});
  setprop(&popup, "popupData", "One;Two");
  put({popup});
  ControlRef c = docontrolup(at(0), false);
  ASSERT_NE(c, nullptr);
  // While the mouse holds this very control, a dump only notes that it is due and leaves control
  // and spot alone, because the tracking still uses them. Nothing repeats the dump here: the test
  // calls it again itself once the control is let go.
  mainglobals.trackedcontrol = c;
  mainglobals.controldumpdeferred = 0;
  dumpspotcontrol(at(0));
  EXPECT_EQ(mainglobals.controldumpdeferred, 1);
  EXPECT_TRUE(IsValidControlHandle(c)) << "kept while tracked";
  mainglobals.trackedcontrol = nullptr;
  mainglobals.controldumpdeferred = 0;
  dumpspotcontrol(at(0));
  EXPECT_FALSE(IsValidControlHandle(c));
  EXPECT_EQ(at(0)->control, nullptr);
}

TEST_F(NativeControls, FlushMakesANewControl) {
  put({themebutton(204, Rect{20, 30, 40, 130})});
  ControlRef first = docontrolup(at(0), false);
  objread d{};
  d.kind = refspot;
  // The descriptor needs the card's location as well as the list and index. The flush must take
  // the control away from the spot, so that the next docontrolup builds a new one.
  d.location = card.entry;
  d.spotlist = card.entry.cardspots;
  d.spotindex = 0;
  lowflush(&d, true);
  EXPECT_EQ(at(0)->control, nullptr);
  EXPECT_FALSE(IsValidControlHandle(first));
  EXPECT_NE(docontrolup(at(0), false), nullptr);
}

TEST_F(NativeControls, ContainerGraphicGivesItsBackColour) {
  spot graphic = rectgraphic(Rect{0, 0, 200, 300}, true, false);
  graphic.fillpattern.fill(0);  // white pattern: the back colour shows
  graphic.display[9] = blue;
  // The button comes after the graphic in the list and so lies in front of it. The search goes
  // back from the button to what is behind it.
  spot button = themebutton(204, Rect{20, 30, 40, 130}, 2);
  put({graphic, button});
  ControlRef c = docontrolup(at(1), false);
  ASSERT_NE(c, nullptr);
  // The colour is set in the current port, so the card's port has to be current before the call
  // and is the one read back.
  SetPort(GetWindowPort(card.window));
  ASSERT_EQ(Pfindbehindcolor(c, kControlMsgSetUpBackground, 32, true), noErr);
  RGBColor back{};
  GetBackColor(&back);
  EXPECT_EQ(back.blue, 0xFFFF);
  EXPECT_EQ(back.red, 0);

  spot group = themebutton(220, Rect{0, 0, 200, 300}, 3);
  put({group, button});
  c = docontrolup(at(1), false);
  // A theme group box behind the button has no plain colour to offer, so the answer is 1 and not
  // noErr.
  EXPECT_EQ(Pfindbehindcolor(c, kControlMsgSetUpBackground, 32, true), 1);
  EXPECT_EQ(Pfindbehindcolor(c, 22, 32, true), 1);
}

TEST_F(NativeControls, CheckBoxDrawsOnlyInsideItsAreaAndParks) {
  put({themebutton(204, Rect{20, 30, 40, 130}), themebutton(204, Rect{60, 30, 80, 44}, 2)});
  TestWorld world(32, 200, 100);
  const std::vector<UInt8> white = world.snapshot();
  DrawNewCheckboxOrRadioBtn(at(1), card.entry.cardspots, 1);  // 14 wide: not drawn
  // A spot too narrow to be drawn must leave no trace: no pixel changes and no control is made for
  // it.
  EXPECT_EQ(world.snapshot(), white);
  EXPECT_EQ(at(1)->control, nullptr);

  DrawNewCheckboxOrRadioBtn(at(0), card.entry.cardspots, 0);
  Rect area;
  lowcalc(at(0), &area);
  // Widened by one pixel on each side before the comparison, so drawing right at the border of the
  // area is still accepted.
  InsetRect(&area, -1, -1);
  int changed = 0;
  for (int v = 0; v < 100; ++v)
    for (int h = 0; h < 200; ++h)
      if ((world.pixel(h, v) & 0xFFFFFF) != 0xFFFFFF) {
        ++changed;
        EXPECT_TRUE(h >= area.left && h < area.right && v >= area.top && v < area.bottom) << h << "," << v;
      }
  // Without this a box that draws nothing would pass the check above.
  EXPECT_GT(changed, 10);
  ASSERT_NE(live(*at(0)), nullptr);
  EXPECT_FALSE(IsControlVisible(live(*at(0))));
  EXPECT_EQ(mainglobals.drawspotindex, -1);
}

// Our toolkit's empty well stays white inside, so an empty well gets the brush-29 background
// inset from its drawn area; a well with content does not.
TEST_F(NativeControls, AnEmptyWellIsGivenItsOwnBackgroundWhenTheToolkitLeavesItWhite) {
  // The rest of the test holds only if the probe says that the toolkit leaves wells white, so it
  // stops here otherwise.
  ASSERT_EQ(imagewellisbroken(), 1);
  spot full = themebutton(211, Rect{10, 110, 70, 190}, 2);
  full.word78 = 128;
  put({themebutton(211, Rect{10, 10, 70, 90}), full});
  TestWorld world(32, 200, 100);
  Rect area;
  calcspot(card.entry.cardspots, 0, &area);
  InsetRect(&area, -1, -1);
  const Rect painted{SInt16(area.top + 11), SInt16(area.left + 8), SInt16(area.bottom - 9), SInt16(area.right - 7)};
  DrawImageWellBtn(at(0), card.entry.cardspots, 0);
  DrawImageWellBtn(at(1), card.entry.cardspots, 1);
  constexpr UInt32 kWell = 0xD0D0D0;
  const int middle = (painted.top + painted.bottom) / 2;
  EXPECT_EQ(world.pixel((painted.left + painted.right) / 2, middle) & 0xFFFFFF, kWell);
  EXPECT_EQ(world.pixel(painted.left, middle) & 0xFFFFFF, kWell);
  EXPECT_EQ(world.pixel(painted.right - 1, middle) & 0xFFFFFF, kWell);
  // One pixel further out the grey must be gone, which fixes the left edge exactly. The pixel at
  // 150, 40 is the centre of the second well, which has content and so gets no grey.
  EXPECT_NE(world.pixel(painted.left - 1, middle) & 0xFFFFFF, kWell);
  EXPECT_NE(world.pixel(painted.left, painted.top) & 0xFFFFFF, kWell);  // the rounded corner
  EXPECT_NE(world.pixel(150, 40) & 0xFFFFFF, kWell);
  EXPECT_EQ(mainglobals.drawspotindex, -1);
}

// The whole road: the card redrawn into the window's port shows the push button, and afterwards its
// control is parked with its spot.
TEST(ThemeButtonRedraw, PushButtonShowsInTheCardsPort) {
  EnsureWindowApplication();
  // The native controls go in for this test alone: the tests after it find the hooks as they were.
  struct hooksback {
    // The hooks are copied when restore is created, which must come before installnativecontrols
    // replaces them. The destructor puts them back even if an ASSERT leaves the test early.
    controlroutes control = controlhooks;
    cardchangeroutes cardchange = cardchangehooks;
    liverecordroutes liverecord = liverecordhooks;
    controlpropertyroutes controlproperty = controlpropertyhooks;
    themebuttonroutes themebutton = themebuttonhooks;
    ~hooksback() {
      controlhooks = control;
      cardchangehooks = cardchange;
      liverecordhooks = liverecord;
      controlpropertyhooks = controlproperty;
      themebuttonhooks = themebutton;
    }
  } restore;
  mainglobals = globalrecord{};
  // These hold indexes, and -1 stands for none. Left at 0 by the reset above, they would name the
  // first spot or field.
  mainglobals.openfield = mainglobals.paintindex = mainglobals.selectedgraphic = mainglobals.drawspotindex = -1;
  mainglobals.colourdrawing = 1;
  mainglobals.scrollbarwidth = 15;
  installnativecontrols();
  CardWindow w(300, 200, 300, 200);
  spot button = themebutton(201, Rect{40, 50, 70, 150});
  button.flags |= kShowName;
  setname(&button, "Go");
  w.setspots(true, {button});
  w.update();
  drawedit(&w.entry, nullptr);
  // A pixel well away from the button serves as the page colour. The button covers 30 rows of 100
  // pixels, and more than 200 of them must differ from it.
  const UInt32 page = w.pixel(10, 10);
  int differ = 0;
  for (int v = 40; v < 70; ++v)
    for (int h = 50; h < 150; ++h) differ += w.pixel(h, v) != page;
  EXPECT_GT(differ, 200);
  for (int h = 0; h < 300; ++h) EXPECT_EQ(w.pixel(h, 150), page) << h;
  spot& drawn = recordsof<spot>(w.entry.cardspots)[0];
  ASSERT_NE(drawn.control, nullptr);
  EXPECT_FALSE(IsControlVisible(static_cast<ControlRef>(drawn.control)));
  release(&drawn);
}

TEST(PopupMenus, ItemsShowTheirMetacharactersAsTyped) {
  MenuRef menu = NewMenu(20000, reinterpret_cast<ConstStr255Param>("\x01M"));
  // The string is split after \xA0 because the compiler would otherwise read the 3 as part of the
  // hex number. The empty item between the two semicolons is dropped, which makes nine items and
  // not ten. "<B" sets bold and is taken off the text, while "<y" names no style and stays.
  AppendSanitizedItems(menu, "One;;Two\rThree;a/b;Bold<B;(Off;x\xA0" "3;x<y;end\xA0");
  ASSERT_EQ(CountMenuItems(menu), 9);
  auto text = [&](MenuItemIndex i) {
    Str255 t;
    GetMenuItemText(menu, i, t);
    return std::string(reinterpret_cast<char*>(t + 1), t[0]);
  };
  EXPECT_EQ(text(3), "Three");
  EXPECT_EQ(text(4), "a/b");
  EXPECT_EQ(text(5), "Bold");
  Style style = 0;
  GetItemStyle(menu, 5, &style);
  EXPECT_EQ(style, bold);
  EXPECT_FALSE(IsMenuItemEnabled(menu, 6));
  EXPECT_EQ(text(7), "x");
  SInt16 icon = 0;
  GetItemIcon(menu, 7, &icon);
  EXPECT_EQ(icon, 3);
  EXPECT_EQ(text(8), "x<y");
  EXPECT_EQ(text(9), "end\xA0");  // a sign with nothing after it is no icon
  DisposeMenu(menu);
}

TEST(PopupMenus, ALoneMetacharacterShowsAsTyped) {
  MenuRef menu = NewMenu(20000, reinterpret_cast<ConstStr255Param>("\x01M"));
  const std::string lone = "(!^</";
  AppendSanitizedItems(menu, "(;!;^;<;/");
  ASSERT_EQ(CountMenuItems(menu), lone.size());
  for (MenuItemIndex i = 1; i <= lone.size(); ++i) {
    // A character with nothing to act on is shown as text. The bracket still disables its item all
    // the same.
    Str255 t;
    GetMenuItemText(menu, i, t);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(t + 1), t[0]), lone.substr(i - 1, 1));
  }
  EXPECT_FALSE(IsMenuItemEnabled(menu, 1));
  DisposeMenu(menu);
}

TEST(PopupMenus, SplitterKeepsEmptyFields) {
  char text[] = "a,,b";
  EXPECT_STREQ(myStrTok(text, ","), "a");
  // strtok would skip the empty field and give "b" here. As with strtok, null goes on in the same
  // text.
  EXPECT_STREQ(myStrTok(nullptr, ","), "");
  EXPECT_STREQ(myStrTok(nullptr, ","), "b");
  EXPECT_EQ(myStrTok(nullptr, ","), nullptr);
}

TEST(PopupMenus, SuiteMembersBecomeCopiesOfTheirOwn) {
  Handle member = NewHandleClear(64), none = nullptr;
  Handle copy = member;
  EXPECT_EQ(DetachSuiteMembers(fourcc("ics#"), &copy, nullptr), noErr);
  // The handle passed in is replaced by a copy and the original is left alone, so the caller has
  // two handles to dispose of. A missing member stays null and is no error.
  ASSERT_NE(copy, member);
  EXPECT_EQ(GetHandleSize(copy), 64);
  EXPECT_EQ(DetachSuiteMembers(fourcc("ICN#"), &none, nullptr), noErr);
  EXPECT_EQ(none, nullptr);
  DisposeHandle(member);
  DisposeHandle(copy);
}

TEST(PopupMenus, MenuIdsStopAtTheLastOne) {
  std::vector<MenuRef> taken;
  // The counter is a long because a 16-bit one could not go past 32767 to end the loop. The menus
  // are inserted as well as made, so that their numbers count as taken.
  for (long id = 20000; id <= 32767; ++id) {
    taken.push_back(NewMenu(MenuID(id), reinterpret_cast<ConstStr255Param>("\x01M")));
    InsertMenu(taken.back(), hierMenu);
  }
  EXPECT_EQ(freecontrolmenuid(), 0);
  spot s = themebutton(206, Rect{0, 0, 20, 20});
  SInt16 chosen = 0;
  MenuID id = 5;
  // With no number free there is no menu. Once the others are disposed of, the search starts again
  // at 20000.
  EXPECT_EQ(populateMenu(&s, reinterpret_cast<ConstStr255Param>("\x01P"), &chosen, &id), nullptr);
  for (MenuRef m : taken) DisposeMenu(m);
  EXPECT_EQ(freecontrolmenuid(), 20000);
}

TEST(ControlFonts, SystemFontSizesBecomeMetaFonts) {
  ControlFontStyleRec f{};
  f.font = systemFont;
  f.size = -1;
  f.style = bold;
  ASSERT_TRUE(GetFontSize(&f));
  // The size -1 and the bold style are both expressed by one meta font, so the style is cleared or
  // bold would be asked for twice. Flags 3 say that font and style are to be used. Size 0 chooses
  // the big system font.
  EXPECT_EQ(f.font, kControlFontSmallBoldSystemFont);
  EXPECT_EQ(f.style, 0);
  EXPECT_EQ(f.flags, 3);
  f = ControlFontStyleRec{};
  f.size = 0;
  GetFontSize(&f);
  EXPECT_EQ(f.font, kControlFontBigSystemFont);
}

TEST(ControlFonts, AquaFontNamesFontAndSize) {
  spot s = themebutton(201, Rect{0, 0, 20, 20});
  s.textfont = kFontIDTimes;
  s.textsize = 9;
  setprop(&s, "aquaFont", "DejaVu Sans,11");
  ControlFontStyleRec f = spotfontstyle(&s, 7);
  // The property beats the spot's own Times 9, and the result is written to both the font record
  // and the spot. The font is also stored by name in __textFont, compared here with the name that
  // belongs to the number.
  OverrideControlFont(&s, &f);
  Str255 name;
  SetPascal(name, "DejaVu Sans");
  SInt16 number = 0;
  GetFNum(name, &number);
  EXPECT_EQ(f.font, number);
  EXPECT_EQ(s.textfont, number);
  EXPECT_EQ(f.size, 11);
  EXPECT_EQ(s.textsize, 11);
  std::string textfont;
  ASSERT_TRUE(userproptext(s.userprops, "__textFont", &textfont));
  Str255 back;
  GetFontName(number, back);
  EXPECT_EQ(textfont, std::string(reinterpret_cast<char*>(back + 1), back[0]));
  release(&s);
}

}  // namespace

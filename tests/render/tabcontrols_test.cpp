// Tabs, segmented views and data browsers: their item texts, and the controls docontrolup builds
// from them on a headless card window.
#include <QFrame>
#include <QHeaderView>
#include <QTabBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QWidget>

#include <cstring>
#include <string>

#include "pipelinefixture.h"
#include "platform/core/memory.h"
#include "platform/gui/controls/controlrecord.h"
#include "platform/gui/controls/tabbedcontrols.h"
#include "platform/gui/controls/themetracking.h"
#include "platform/gui/icons.h"
#include "render/controllife.h"
#include "render/controlsettings.h"
#include "render/iconcontent.h"
#include "render/itemtexts.h"
#include "shell/userproptext.h"
#include "store/packedlists.h"
#include "tests/platformgui/drawsupport.h"
#include "tests/support/fixtureproject.h"
#include "tests/support/fixturefile.h"
#include "tests/support/scratchresources.h"
#include "values/runtime.h"

#include <gtest/gtest.h>

namespace {

using namespace std::string_view_literals;

// A line holds a label, an enabled word and an icon number, divided by tabs. A missing word means
// enabled, but an empty one means disabled, as the Off line shows. Case does not matter, and a
// number is read up to its first other character, so 12x gives 12.
TEST(ItemTexts, LinesAndFieldsOfLabelledItems) {
  struct row {
    std::string_view text;
    bool filetypes;
    std::vector<labelleditem> items;
  };
  // With filetypes set the third field is a four-character code, and TEXTS, one character too
  // long, gives 0. The last row needs its sv suffix, since a plain literal would end at the zero
  // byte before the parser saw it; that byte ends the whole text, so the line after it is lost
  // too.
  const row rows[] = {
      {"", false, {}},
      {"First\rSecond\tfalse", false, {{"First", true, 0}, {"Second", false, 0}}},
      {"First\rSecond\tfalse\r", false, {{"First", true, 0}, {"Second", false, 0}}},  // no empty last line
      {"a\r\rb", false, {{"a", true, 0}, {"", true, 0}, {"b", true, 0}}},
      {"On\tTRUE\t12x\rOff\t\t-7", false, {{"On", true, 12}, {"Off", false, -7}}},
      {"Doc\ttrue\tTEXT", false, {{"Doc", true, 0}}},
      {"Doc\ttrue\tTEXT\rLong\ttrue\tTEXTS", true, {{"Doc", true, SInt32(fourcc("TEXT"))}, {"Long", true, 0}}},
      {"cut\0here\rgone"sv, false, {{"cut", true, 0}}},  // the copy ends at its terminator
  };
  for (const row& r : rows) {
    const std::string_view text = r.text;
    const std::vector<labelleditem> items = parselabelleditems(text, r.filetypes);
    ASSERT_EQ(items.size(), r.items.size()) << r.text;
    // The line count has to agree with the parser, also about the trailing return that starts no
    // item.
    EXPECT_EQ(countitemlines(text), SInt32(items.size())) << r.text;
    for (size_t i = 0; i < items.size(); ++i) {
      EXPECT_EQ(items[i].label, r.items[i].label) << r.text;
      EXPECT_EQ(items[i].enabled, r.items[i].enabled) << r.text << " " << i;
      EXPECT_EQ(items[i].icon, r.items[i].icon) << r.text << " " << i;
    }
  }
  // Labels are cut to 255 characters, the most a length byte can express.
  EXPECT_EQ(parselabelleditems(std::string(300, 'x'), false)[0].label.size(), 255u);
}

// A line holds title, type, minimum width, maximum width and justification. Type words match in
// any case. Both integer and the unknown word colour become text, and relativedate is a date with
// the relative mark set.
TEST(ItemTexts, ColumnsTakeTypeWidthsAndJustification) {
  const std::vector<columnitem> columns = parsecolumnitems(
      "Name\trelativedate\t50\rSize\tINTEGER\t30\t200\tright\rMark\tcheckbox\t\t\tcenter\rOdd\tcolour\t1\t2\tleft\r"
      "Any\tcustom\t5\t6\tdefault\rPlain");
  struct expected {
    OSType type;
    bool relative;
    SInt16 minimum, maximum, justification;
  };
  // A line with nothing after its title gets the widths 20 and 100. A minimum of 50 without a
  // maximum also gets 100, whereas fields that are present but empty count as 0. Right is -1,
  // center 1, left -2 and default 0.
  const expected rows[] = {{fourcc("date"), true, 50, 100, 0},  {fourcc("text"), false, 30, 200, -1},
                           {fourcc("chbx"), false, 0, 0, 1},    {fourcc("text"), false, 1, 2, -2},
                           {fourcc("????"), false, 5, 6, 0},    {fourcc("text"), false, 20, 100, 0}};
  ASSERT_EQ(columns.size(), std::size(rows));
  for (size_t i = 0; i < columns.size(); ++i) {
    EXPECT_EQ(columns[i].type, rows[i].type) << i;
    EXPECT_EQ(columns[i].relative, rows[i].relative) << i;
    EXPECT_EQ(columns[i].minimumwidth, rows[i].minimum) << i;
    EXPECT_EQ(columns[i].maximumwidth, rows[i].maximum) << i;
    EXPECT_EQ(columns[i].justification, rows[i].justification) << i;
  }
  EXPECT_EQ(columns[0].title, "Name");
}

// Builds the template of a visible button. The style decides which control docontrolup makes: 210
// gives tabs, 229 a data browser and 230 a segmented view.
spot themebutton(SInt16 style, const Rect& r) {
  spot s{};
  s.type = style;
  s.spotclass = classbutton;
  s.id = 1;
  s.flags = 1;  // visible
  s.rect = r;
  s.textsize = 12;
  make4spot(&s);
  return s;
}

// The text goes into the handle kept in the spot's userprops. A failed assertion leaves only this
// helper, so the calling test runs on.
void setprop(spot* s, const char* name, const std::string& value) {
  ASSERT_TRUE(setuserproptext(&s->userprops, name, value));
}

// Writes the high byte first, as resource data has it. The sizes in the icon family below include
// their own 8-byte headers: 8 + 256 = 264 for the member and 8 + 264 = 272 for the family.
std::string be32(UInt32 v) { return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; }
// An icon family of one black 32 by 32 member.
std::string blackfamily() { return "icns" + be32(8 + 8 + 256) + "ICN#" + be32(8 + 256) + std::string(256, '\xFF'); }

// Each test describes a spot, and up() copies it into the card, lets the card update and returns
// the control built for it. From then on the card's record is the live one: results such as the
// maximum, the value or a changed rectangle are read through at(0), not from the test's own spot.
class TabbedControls : public ::testing::Test {
 protected:
  TabbedControls() : card(400, 300, 400, 300) {}
  // Runs before the card member is destroyed, so the spots are still there when their controls and
  // properties are released.
  ~TabbedControls() override {
    for (SInt16 i = 0; i < SInt16(countof<spot>(card.entry.cardspots)); ++i) {
      spot* s = at(i);
      dumpspotcontrol(s);
      dumprop(s->userprops);
      s->userprops = nullptr;
    }
  }
  // Points into the list's handle, so it should be fetched again after setspots rather than kept.
  spot* at(SInt16 index) { return &recordsof<spot>(card.entry.cardspots)[index]; }
  ControlRef up(const spot& s) {
    card.setspots(true, {s});
    card.update();
    return docontrolup(at(0), false);
  }
  static QTabBar* bar(ControlRef c) { return c->widget->findChild<QTabBar*>(); }
  // The middle of tab i (0-based) of the control's bar, in port coordinates, and the part there.
  static Point middleoftab(ControlRef c, int i) {
    // Qt gives the point inside the widget; the control's bounds move it into the port. Point
    // takes the vertical first, hence y before x.
    const QPoint p = bar(c)->mapTo(c->widget, bar(c)->tabRect(i).center()) + QPoint(c->bounds.left, c->bounds.top);
    return Point{SInt16(p.y()), SInt16(p.x())};
  }
  static SInt16 partoftab(ControlRef c, int i) { return ThemeControlPart(c, middleoftab(c, i)); }
  // How many pixels of tab i (0-based) the world shows in the colour.
  static int pixelsoftab(const TestWorld& world, ControlRef c, int i, UInt32 colour) {
    const QRect tab = bar(c)->tabRect(i).translated(bar(c)->pos() + QPoint(c->bounds.left, c->bounds.top));
    int count = 0;
    // QRect's bottom and right are the last pixels inside it, so these loops include them, unlike
    // loops over a Rect.
    for (int v = tab.top(); v <= tab.bottom(); ++v)
      for (int h = tab.left(); h <= tab.right(); ++h) count += (world.pixel(h, v) & 0xFFFFFF) == colour ? 1 : 0;
    return count;
  }
  CardWindow card;
};

TEST_F(TabbedControls, TabDataNamesTheTabsAndDisablesTheSecond) {
  // Both values are out of range for two tabs: 0 is raised to the minimum 1, and 5 is lowered to
  // the maximum 2, although that tab is disabled.
  for (const SInt16 value : {0, 5}) {
    spot s = themebutton(210, Rect{20, 20, 220, 320});
    setcontrolvalue(&s, value);
    setprop(&s, "tabData", "First\rSecond\tfalse");
    ControlRef c = up(s);
    ASSERT_NE(c, nullptr);
    QTabBar* tabs = bar(c);
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), "First");
    EXPECT_EQ(tabs->tabText(1), "Second");
    EXPECT_TRUE(tabs->isTabEnabled(0));
    EXPECT_FALSE(tabs->isTabEnabled(1));
    EXPECT_EQ(getcontrolmax(at(0)), 2);
    EXPECT_EQ(GetControl32BitMinimum(c), 1);
    EXPECT_EQ(GetControl32BitValue(c), value == 0 ? 1 : 2) << value;
    // The bar counts tabs from 0 and the control from 1.
    EXPECT_EQ(tabs->currentIndex(), value == 0 ? 0 : 1);
    EXPECT_EQ(partoftab(c, 0), 1);
    EXPECT_EQ(partoftab(c, 1), 0) << "a disabled tab is in no part";
    // The control is released before the next round puts a new spot in its place.
    dumpspotcontrol(at(0));
  }
}

// A tab control needs at least one tab, so the missing property gives a nameless one that cannot
// be clicked, with maximum and value both 1.
TEST_F(TabbedControls, WithoutTabDataOneEmptyDisabledTab) {
  ControlRef c = up(themebutton(210, Rect{20, 20, 120, 220}));
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(bar(c)->count(), 1);
  EXPECT_EQ(bar(c)->tabText(0), "");
  EXPECT_FALSE(bar(c)->isTabEnabled(0));
  EXPECT_EQ(getcontrolmax(at(0)), 1);
  EXPECT_EQ(getcontrolvalue(at(0)), 1);
}

TEST_F(TabbedControls, OrientationPutsTheTabsOnTheirEdge) {
  // Indexed by the spot's orientation value: 0 is the top edge, 1 the bottom, 2 the right and 3
  // the left.
  const QTabBar::Shape shapes[] = {QTabBar::RoundedNorth, QTabBar::RoundedSouth, QTabBar::RoundedEast,
                                   QTabBar::RoundedWest};
  for (SInt16 orientation = 0; orientation < 4; ++orientation) {
    spot s = themebutton(210, Rect{20, 20, 220, 320});
    setOrientation(&s, orientation);
    setTabOrArrowOrBtnSize(&s, 2);  // small: the direction stays
    setprop(&s, "tabData", "One\rTwo");
    ControlRef c = up(s);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(bar(c)->shape(), shapes[orientation]) << orientation;
    EXPECT_EQ(partoftab(c, 1), 2) << orientation;
    // Tab 2's part is the menu part's number: pressed, it is tracked as a tab.
    EXPECT_EQ(TrackThemeControl(c, middleoftab(c, 1), nullptr), 2) << orientation;
    dumpspotcontrol(at(0));
  }
}

// A segment with an icon shows no label, and one without an icon shows its text. Building the view
// also changes the spot: its rectangle shrinks to the widget's best size and is centred in the old
// one.
TEST_F(TabbedControls, SegmentsShowIconsOrLabelsAndTheViewShrinksToItsBestSize) {
  fixtureproject described;
  addresource(described, fourcc("icns"), 128, "", blackfamily());
  FixtureFile project(described);
  card.entry.project = project.project();
  spot s = themebutton(230, Rect{20, 20, 120, 320});
  setprop(&s, "segmentData", "A\ttrue\t128\rB");
  // Cleared first, so that the flag found set further down must come from building the control.
  setdirtyflag(0);
  ControlRef c = up(s);
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(GetSegmentCount(c), 2u);
  SegmentState first{}, second{};
  ASSERT_EQ(GetSegmentState(c, 1, &first), noErr);
  ASSERT_EQ(GetSegmentState(c, 2, &second), noErr);
  // The label's length byte is 0 here because the icon has taken its place.
  EXPECT_EQ(first.image.contentType, kControlContentIconRef);
  EXPECT_TRUE(IsValidIconRef(static_cast<IconRef>(first.image.u.iconRef)));
  EXPECT_EQ(first.label[0], 0);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(second.label + 1), second.label[0]), "B");
  EXPECT_TRUE(first.enabled && second.enabled);
  EXPECT_EQ(second.behavior, kSegmentBehaviorRadio);
  EXPECT_EQ(getcontrolmax(at(0)), 2);

  // Read from the card's record, since the template s keeps the old rectangle of 300 by 100 at 20,
  // 20. A best width of 100, for example, would put the left edge at 20 + (300 - 100) / 2 = 120.
  const Rect r = at(0)->rect;
  const QSize best = c->widget->sizeHint();
  ASSERT_GT(best.width(), 0);
  ASSERT_GT(best.height(), 0);
  EXPECT_EQ(r.right - r.left, best.width());
  EXPECT_EQ(r.bottom - r.top, best.height());
  EXPECT_EQ(r.left, 20 + (300 - best.width()) / 2);
  EXPECT_EQ(r.top, 20 + (100 - best.height()) / 2);
  EXPECT_NE(getdirtyflag(), 0) << "the project counts as changed";
  // The widget must follow the changed rectangle, otherwise clicks and drawing would miss it.
  EXPECT_EQ(c->widget->geometry(), QRect(r.left, r.top, best.width(), best.height()));
  const QList<QToolButton*> buttons = c->widget->findChildren<QToolButton*>();
  ASSERT_EQ(buttons.size(), 2);
  // Button positions are relative to the widget; adding the rectangle's corner makes them port
  // coordinates.
  const QPoint middle = buttons[1]->geometry().center() + QPoint(r.left, r.top);
  EXPECT_EQ(TrackThemeControl(c, Point{SInt16(middle.y()), SInt16(middle.x())}, nullptr), 2);
  {
    // The icon's black square plotted in the middle of its segment, over what the widget drew.
    TestWorld world(32, 400, 300);
    Draw1Control(c);
    const QPoint centre = buttons[0]->geometry().center() + QPoint(r.left, r.top);
    EXPECT_EQ(world.pixel(centre.x(), centre.y()) & 0xFFFFFF, 0u);
    EXPECT_NE(world.pixel(middle.x(), middle.y() - 6) & 0xFFFFFF, 0u) << "the labelled segment has no icon";
  }

  // Copied out before the control goes, because the check afterwards asks about the icon itself.
  const auto icon = static_cast<IconRef>(first.image.u.iconRef);
  dumpspotcontrol(at(0));
  EXPECT_FALSE(IsValidIconRef(icon)) << "the segment's icon goes with its control";
  // The project is a local of this test while the card belongs to the fixture, so the card must
  // let go of it before the file closes.
  card.entry.project = nullptr;
  card.update();
}

// The content type decides what the icon number refers to: 0 and 1 find the small icon 128, 2 the
// colour icon 129 and 3 the picture 130. The icons come from the card's project, the picture from
// a separate resource file.
TEST_F(TabbedControls, TabsDrawTheirIconSuiteColourIconOrPicture) {
  fixtureproject described;
  addresource(described, fourcc("ics#"), 128, "", std::string(64, '\xFF'));  // black, opaque
  addresource(described, fourcc("cicn"), 129, "", fixturecolouriconbytes(0xFFFF, 0, 0));
  FixtureFile project(described);
  card.entry.project = project.project();
  ScratchResourceFile pictures;
  pictures.add(fourcc("PICT"), 130, fixturepicturebytes(16, 16, 0x0000FF));
  // The plotter is a shared setting, so it is taken away again at the end of the test.
  SetControlContentPlotter(plotownedcontent);
  struct row {
    SInt16 type;
    const char* icon;
    UInt32 colour;
  };
  // The content type shares its bits with the orientation: each row's tabs face another edge.
  for (const row& r : {row{1, "128", 0x000000}, row{0, "128", 0x000000}, row{2, "129", 0xFF0000},
                       row{3, "130", 0x0000FF}}) {
    spot s = themebutton(210, Rect{20, 20, 220, 320});
    ASSERT_TRUE(setContentType(&s, r.type));
    setprop(&s, "tabData", std::string("One\ttrue\t") + r.icon + "\rTwo");
    ControlRef c = up(s);
    ASSERT_NE(c, nullptr);
    TestWorld world(32, 400, 300);
    // Drawn once before handles are counted, so that anything made only at the first drawing is
    // not mistaken for a leak in the second.
    Draw1Control(c);
    const long handles = LiveHandleCount();
    Draw1Control(c);
    EXPECT_EQ(LiveHandleCount(), handles) << "drawing keeps no handle, content type " << r.type;
    EXPECT_EQ(bar(c)->tabIcon(0).pixmap(16).toImage().pixel(8, 8) & 0xFFFFFF, r.colour) << "content type " << r.type;
    // 256 is 16 times 16, the whole icon. The second tab has no icon and must stay below that,
    // although its letters may contain a few pixels of the same colour.
    EXPECT_TRUE(bar(c)->tabIcon(1).isNull());
    // All of the 16-pixel square shows in the first tab, beside the title's few dark pixels.
    EXPECT_GE(pixelsoftab(world, c, 0, r.colour), 256) << "content type " << r.type;
    EXPECT_LT(pixelsoftab(world, c, 1, r.colour), 256) << "content type " << r.type;
    dumpspotcontrol(at(0));
  }
  SetControlContentPlotter(nullptr);
  card.entry.project = nullptr;
  card.update();
}

// Unlike the single empty tab, the substitute segment is enabled and labelled with ten spaces.
TEST_F(TabbedControls, WithoutSegmentDataOneBlankSegment) {
  ControlRef c = up(themebutton(230, Rect{20, 20, 60, 220}));
  ASSERT_NE(c, nullptr);
  SegmentState only{};
  ASSERT_EQ(GetSegmentCount(c), 1u);
  ASSERT_EQ(GetSegmentState(c, 1, &only), noErr);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(only.label + 1), only.label[0]), std::string(10, ' '));
  EXPECT_TRUE(only.enabled);
  EXPECT_EQ(getcontrolmax(at(0)), 1);
  EXPECT_EQ(getcontrolvalue(at(0)), 1);
}

// The value 9 exceeds the two columns and is lowered to 2, the maximum taken from the column
// count.
TEST_F(TabbedControls, ColumnDataGivesHeaderColumns) {
  spot s = themebutton(229, Rect{20, 20, 220, 320});
  s.flags |= 0x2000000;  // showFrame
  setcontrolvalue(&s, 9);
  setprop(&s, "columnData", "Name\trelativedate\t50\rSize\tinteger\t30\t40\tright");
  ControlRef c = up(s);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(GetDataBrowserViewStyle(c), kDataBrowserListView);
  ASSERT_EQ(CountDataBrowserListViewColumns(c), 2u);
  DataBrowserListViewColumnDesc name{};
  ASSERT_EQ(GetDataBrowserListViewColumn(c, 0, &name), noErr);
  // The first column is known by the four characters 0001, not by the number 1; the data callback
  // below is asked with the same code.
  EXPECT_EQ(name.propertyDesc.propertyID, fourcc("0001"));
  EXPECT_EQ(name.propertyDesc.propertyType, fourcc("date"));
  EXPECT_EQ(name.propertyDesc.propertyFlags, 0x70101u);
  EXPECT_EQ(name.headerBtnDesc.minimumWidth, 50);
  // No maximum was given for this column, so it has the parser's 100.
  EXPECT_EQ(name.headerBtnDesc.maximumWidth, 100);
  EXPECT_EQ(name.headerBtnDesc.btnFontStyle.flags, 0x41);
  EXPECT_EQ(name.headerBtnDesc.btnFontStyle.font, kControlFontViewSystemFont);
  EXPECT_EQ(name.headerBtnDesc.btnFontStyle.just, 0);
  auto* list = c->widget->findChild<QTreeWidget*>();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->headerItem()->text(0), "Name");
  EXPECT_EQ(list->headerItem()->text(1), "Size");
  EXPECT_EQ(list->topLevelItemCount(), 0);
  // The Size column's section has to lie within its own widths of 30 and 40.
  EXPECT_GE(list->header()->sectionSize(1), 30);
  EXPECT_LE(list->header()->sectionSize(1), 40);
  // The alignment also carries a vertical part, so only the horizontal bits are compared.
  EXPECT_EQ(list->headerItem()->textAlignment(1) & Qt::AlignHorizontal_Mask, Qt::AlignRight);
  // The frame comes from the 0x2000000 flag; the browser in the next test leaves it out and has
  // none.
  EXPECT_NE(static_cast<QFrame*>(c->widget)->frameShape(), QFrame::NoFrame);
  EXPECT_EQ(getcontrolmax(at(0)), 2);
  EXPECT_EQ(getcontrolvalue(at(0)), 2);

  DataBrowserCallbacks callbacks{};
  ASSERT_EQ(GetDataBrowserCallbacks(c, &callbacks), noErr);
  // The last argument tells reading from writing: reading the property succeeds, writing it is
  // refused as unsupported. The callbacks are called directly with null data and drags, so they
  // must answer without looking into them.
  EXPECT_EQ(callbacks.itemDataCallback(c, 1, fourcc("0001"), nullptr, false), noErr);
  EXPECT_EQ(callbacks.itemDataCallback(c, 1, fourcc("0001"), nullptr, true), errDataBrowserPropertyNotSupported);
  EXPECT_FALSE(callbacks.itemCompareCallback(c, 1, 2, 0));
  EXPECT_FALSE(callbacks.acceptDragCallback(c, nullptr, 0));
  EXPECT_TRUE(callbacks.receiveDragCallback(c, nullptr, 0));
  EXPECT_TRUE(callbacks.addDragItemCallback(c, nullptr, 0, nullptr));
}

// The maximum never falls to 0: without columns it is 1, and so is the value.
TEST_F(TabbedControls, BrowsersWithoutColumnsHaveMaximumOne) {
  spot list = themebutton(229, Rect{20, 20, 220, 320});
  ControlRef c = up(list);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(CountDataBrowserListViewColumns(c), 0u);
  EXPECT_EQ(getcontrolmax(at(0)), 1);
  EXPECT_EQ(getcontrolvalue(at(0)), 1);
  EXPECT_EQ(static_cast<QFrame*>(c->widget)->frameShape(), QFrame::NoFrame);
  dumpspotcontrol(at(0));

  spot columns = themebutton(229, Rect{20, 20, 220, 320});
  // In column view the lines of columnData still set the maximum, 3 here, although no list columns
  // are made from them.
  setDataBrowserBehavior(&columns, kDataBrowserColumnView);
  setprop(&columns, "columnData", "A\rB\rC");
  c = up(columns);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(GetDataBrowserViewStyle(c), kDataBrowserColumnView);
  EXPECT_EQ(CountDataBrowserListViewColumns(c), 0u) << "a column view takes no columns";
  EXPECT_EQ(getcontrolmax(at(0)), 3);
}

}  // namespace

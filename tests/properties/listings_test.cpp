// Property listings: the line writers, the order of every object's listing, pattern numbers,
// window theme words, and the forms and orientation rule of commonProps.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "commands/functions.h"
#include "properties/commonprops.h"
#include "properties/listinglines.h"
#include "render/controlsettings.h"
#include "tests/properties/objectpropertyfixture.h"
#include "tests/scripts/goldenfixtures.h"

namespace {

using Listings = ObjectPropertyTest;

// Checks listings as text: lines of a word, a comma and a value, each ended by a return. Single
// writers are run against a temporary worktext, while whole listings come from evaluating "the
// properties of" an object in the fixture's project. For the order tests this function reduces a
// listing to its leading words, and expectorder compares these with the sequence set down for the
// object's class. Other tests change records in place and ask again to see how one line follows.
std::vector<std::string> wordsof(const std::string& listing) {
  std::vector<std::string> words;
  size_t at = 0;
  while (at < listing.size()) {
    // When no return follows, find gives npos and the minimum makes the line end with the text; at
    // then passes the size and the loop stops.
    const size_t end = std::min(listing.find('\r', at), listing.size());
    const std::string line = listing.substr(at, end - at);
    // The cut is at the first comma because values hold commas too: "points,1,2,3,4" gives
    // "points".
    words.push_back(line.substr(0, line.find(',')));
    at = end + 1;
  }
  return words;
}

// What the writers append to an empty worktext.
template <class Write>
std::string written(Write write) {
  // The writers append to this global handle, so it must exist before the call. It is set back to
  // null after its bytes are copied out.
  worktext = NewHandle(0);
  write();
  std::string text(*worktext, size_t(GetHandleSize(worktext)));
  DisposeHandle(worktext);
  worktext = nullptr;
  return text;
}

TEST(ListingLines, OneLinePerWriterWithTheValueOrNothing) {
  const Str255 empty{0};
  // The leading 11 is the length byte: "bold" is 4, the comma 1 and "italic" 6.
  const Str255 styles{11, 'b', 'o', 'l', 'd', ',', 'i', 't', 'a', 'l', 'i', 'c'};
  struct linecase {
    std::string text;
    const char* expected;
  };
  // A second argument of 0 keeps the line but leaves its value blank, which differs from a value
  // of 0: "top," against "top,0". addbool takes any nonzero value as true, here 4.
  const linecase cases[] = {
      {written([] { addnum("top", 1, -1); }), "top,-1\r"},
      {written([] { addnum("top", 1, 0); }), "top,0\r"},
      {written([] { addnum("top", 0, 12); }), "top,\r"},
      {written([] { addbool("visible", 1, 4); }), "visible,true\r"},
      {written([] { addbool("visible", 1, 0); }), "visible,false\r"},
      {written([] { addbool("visible", 0, 1); }), "visible,\r"},
      {written([&] { addstring("style", 1, empty); }), "style,\r"},
      {written([&] { addstring("textStyle", 1, styles); }), "textStyle,bold,italic\r"},
      {written([] { addtext("points", 1, "1,2,3,4"); }), "points,1,2,3,4\r"},
  };
  for (const linecase& c : cases) EXPECT_EQ(c.text, c.expected);
}

TEST(ListingLines, SizeWordsFollowTheStyle) {
  EXPECT_EQ(controlsizeword(204, 0), "large");
  EXPECT_EQ(controlsizeword(204, 2), "large");
  // The same code can mean different sizes: 0 is large for type 204 but small for 214, while 2 is
  // large for both.
  EXPECT_EQ(controlsizeword(214, 0), "small");
  EXPECT_EQ(controlsizeword(214, 2), "large");
  EXPECT_EQ(controlsizeword(204, 3), "unknown");
  EXPECT_EQ(smallsizeword(1), "small");
  EXPECT_EQ(smallsizeword(2), "unknown");
}

// Pattern n of the table is eight bytes of n.
TEST_F(Listings, PatternsAreNumberedAmongTheFirstSixtyThree) {
  // The table is a two-byte count followed by 64 patterns of eight bytes, 514 bytes in all. The
  // count is stored high byte first, so 64 goes into byte 1.
  Handle table = NewHandleClear(2 + 8 * 64);
  (*table)[1] = 64;
  // Pattern 1 starts at offset 2 and pattern 64 at 2 + 8 * 63 = 506, which fills the table
  // exactly.
  for (int n = 1; n <= 64; ++n) std::fill_n(*table + 2 + 8 * (n - 1), 8, char(n));
  project* p = recordsof<project>(mainglobals.current.projectrecord);
  Handle before = p->patterns;
  p->patterns = table;
  // Pattern 64 is in the table but past the first 63, so the fill is listed as 0; the pen matches
  // the first pattern and is listed as 1.
  cardspot(6).fillpattern.fill(64);
  cardspot(6).penpattern.fill(1);
  const std::string listing = get("the properties of graphic 5");
  // The returns on both sides make the whole line match, so "fillPat,0" cannot be found inside a
  // longer line.
  EXPECT_NE(listing.find("\rfillPat,0\r"), std::string::npos) << listing;
  EXPECT_NE(listing.find("\rpenPat,1\r"), std::string::npos) << listing;
  // The project gets its own table back before the temporary one is disposed, so it does not point
  // at freed memory.
  p->patterns = before;
  DisposeHandle(table);
}

TEST_F(Listings, ThemeBackgroundsOutsideTheWordsAreUnknown) {
  windowobject* w = recordsof<windowobject>(mainglobals.current.windowrecord);
  w->theme = 9;
  EXPECT_NE(get("the properties of window 1").find("\rthemeBackground,unknown\r"), std::string::npos);
  // 0x0300 is listed as 3, its high byte, whereas the plain 9 above has no word.
  w->theme = 0x0300;
  EXPECT_NE(get("the properties of window 1").find("\rthemeBackground,3\r"), std::string::npos);
}

TEST_F(Listings, TheFormsOfCommonPropsWithoutAnEvaluator) {
  struct formcase {
    const char* call;
    short err;
  };
  // The object must follow "of" or stand in parentheses. A bare object gives 49, an extra word
  // before the closing parenthesis 88, "the" with a bare object 5, and a card in place of a window
  // 2.
  const formcase cases[] = {
      {"commonProps window 1", 49}, {"commonProps(window 1 x)", 88}, {"the commonProps window 1", 5},
      {"commonProps(card 1)", 2},    {"commonProps of window 1", 0},  {"commonProps(window 1)", 0},
  };
  for (const formcase& c : cases) {
    tokenizedscript s(c.call);
    fred value{};
    long used = 0;
    EXPECT_EQ(funcommon(nullptr, s.token(0), s.chars(), vars_, &used, &value), c.err) << c.call;
    // A value is filled in, and so must be disposed, just in the cases that succeed.
    if (c.err == 0) disposfred(&value);
  }
}

// The orientation codes of a slider and a tabs button agree only within one style.
TEST_F(Listings, OrientationAgreesOnlyWithinOneStyle) {
  // commonProps works on the hilited objects of the window, so one left hilited would blank lines
  // that the test expects to be filled.
  for (long i = 0; i < countof<spot>(cardspots()); ++i) cardspot(int(i)).hilite = 0;
  spot& slider = cardspot(10);
  spot& tabs = cardspot(9);
  tabs.type = 210;
  // Both objects get the same code, 0, so a comparison of bare codes would call them equal.
  setOrientation(&slider, 0);
  setOrientation(&tabs, 0);
  slider.hilite = 1;
  // Evaluates the function afresh at each call, so that a change of hilite between two calls
  // shows.
  const auto common = [this] {
    tokenizedscript s("commonProps(window 1)");
    fred value{};
    long used = 0;
    EXPECT_EQ(funcommon(nullptr, s.token(0), s.chars(), vars_, &used, &value), 0);
    const std::string text = valuetext(value);
    disposfred(&value);
    return text;
  };
  EXPECT_NE(common().find("\rorientation,downRight\r"), std::string::npos);
  tabs.hilite = 1;
  // With the tabs button hilited too, the line stays but its value is blank: equal codes in
  // different styles are no common value.
  EXPECT_NE(common().find("\rorientation,\r"), std::string::npos);
}

// The orders of the listings, every line that any object of the class may have.
const std::vector<std::string> kGraphicOrder{
    "allowDrag", "allowDrop", "arcAngle", "autoDim", "botRight", "bottom", "clickThrough", "clickThroughLevel",
    "dontWrap", "fillBack", "fillFore", "fillPat", "focusHilite", "height", "id", "ink", "kind", "left",
    "location", "locked", "name", "number", "opacity", "part", "penBack", "penFore", "penHeight", "penPat",
    "penWidth", "pictureData", "points", "rect", "right", "showfill", "showpen", "startAngle", "style",
    "themeFill", "themePen", "top", "topLeft", "visible", "width"};
// Lines that an object may lack. Being listed here lifts the demand that a word be present, not
// the demand on its place in the order.
const std::set<std::string> kGraphicOptional{"arcAngle", "dontWrap", "pictureData", "points", "startAngle"};
// The sequence is that of the listing and not strictly alphabetical: "style" comes before
// "showpen". Sorting this list would make the test fail.
const std::vector<std::string> kButtonOrder{
    "allowDrag", "allowDrop", "arrowSize", "autoBackground", "autoDim", "autoHilite", "autoWidth", "behavior",
    "bevelStyle", "botRight", "bottom", "buttonSize", "contentType", "currentValue", "default", "disabled",
    "fillBack", "fillFore", "fillPat", "focusHilite", "height", "hilite", "icon", "id", "kind", "left",
    "location", "locked", "maximumValue", "minimumValue", "mixedValue", "name", "number", "offsetContents",
    "orientation", "part", "penBack", "penFore", "penHeight", "penPat", "penWidth", "pictureData", "points",
    "popArrow", "rect", "right", "shadow", "sharedHilite", "showfill", "showName", "style", "showpen", "tabSize",
    "tickMarks", "top", "topLeft", "viewSize", "visible", "width"};
const std::set<std::string> kButtonOptional{
    "arrowSize", "autoBackground", "behavior", "bevelStyle", "buttonSize", "contentType", "currentValue",
    "fillBack", "fillFore", "fillPat", "icon", "maximumValue", "minimumValue", "mixedValue", "offsetContents",
    "orientation", "penBack", "penFore", "penHeight", "penPat", "penWidth", "pictureData", "points",
    "sharedHilite", "tabSize", "tickMarks", "viewSize"};
// Words are compared with their case, and fields write "showFill" and "showPen" where graphics and
// buttons have "showfill" and "showpen".
const std::vector<std::string> kTextFieldOrder{
    "allowDrag", "allowDrop", "allowObjects", "allowTabs", "autoDim", "autoTab", "botRight", "bottom", "dontSearch",
    "dontWrap", "focusHilite", "height", "id", "kind", "left", "location", "locked", "lockText", "name", "number",
    "part", "rect", "right", "scrollBarSize", "shadow", "showFill", "showFrame", "showLines", "showPen",
    "showRuler", "style", "tabSize", "top", "topLeft", "visible", "wideMargins", "width"};
const std::vector<std::string> kListFieldOrder{
    "allowDrag", "allowDrop", "autoDim", "botRight", "bottom", "fillBack", "fillFore", "fillPat", "focusHilite",
    "height", "id", "kind", "left", "listStyle", "location", "locked", "name", "number", "part", "penBack",
    "penFore", "penHeight", "penPat", "penWidth", "rect", "right", "scrollBarSize", "shadow", "showFill",
    "showFrame", "showPen", "style", "top", "topLeft", "visible", "width"};
// Serves both the text field and the list field order.
const std::set<std::string> kFieldOptional{"scrollBarSize"};

// The words come in the order's sequence, and every line that is always there is.
void expectorder(const std::string& listing, const std::vector<std::string>& order, const std::set<std::string>& optional,
                 const std::string& what) {
  const std::vector<std::string> words = wordsof(listing);
  auto at = order.begin();
  for (const std::string& w : words) {
    // The search resumes at the previous match and does not go back: after "left", an "id" is no
    // longer found, because it stands earlier in the order.
    at = std::find(at, order.end(), w);
    // A fatal failure returns from this helper alone, so the check for absent words is skipped for
    // this object while the caller goes on to the next.
    ASSERT_NE(at, order.end()) << what << ": " << w << " out of order in " << listing;
  }
  for (const std::string& w : order) {
    if (optional.count(w) == 0) {
      EXPECT_NE(std::find(words.begin(), words.end(), w), words.end()) << what << " lacks " << w;
    }
  }
}

// The objects of every style the listings tell apart.
class ListingOrder : public ObjectPropertyTest {
 protected:
  // Replaces the base fixture's project, so that get and the spot handles work on the objects of
  // this one.
  fixtureproject shownfixture() const override {
    fixtureproject styles;
    goldenfixture("objectstyles", &styles);
    return styles;
  }
};

TEST_F(ListingOrder, EveryObjectListsInItsClassOrder) {
  const auto check = [this](Handle spots, const std::string& layer) {
    for (long i = 0; i < countof<spot>(spots); ++i) {
      const spot& s = recordsof<spot>(spots)[i];
      // Parts are numbered from 1 in the order of the spot records, so record 0 is part 1.
      const std::string object = layer + " part " + std::to_string(i + 1);
      const std::string text = get("the properties of " + object);
      if (s.spotclass == classgraphic) expectorder(text, kGraphicOrder, kGraphicOptional, object);
      else if (s.spotclass == classbutton) expectorder(text, kButtonOrder, kButtonOptional, object);
      else if (s.type == 302 || s.type == 303) expectorder(text, kListFieldOrder, kFieldOptional, object);
      else expectorder(text, kTextFieldOrder, kFieldOptional, object);
    }
  };
  // Both layers are checked, since card and background objects are kept in separate handles.
  check(mainglobals.current.cardspots, "card");
  check(mainglobals.current.backspots, "bkgnd");
}

}  // namespace

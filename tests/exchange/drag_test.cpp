// The engine's drags in a program session: the handlers the switch installs, which windows take
// other programs' drags, the drop-target shape tests, and the flavors object drags offer.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "exchange/drag/dragflavors.h"
#include "exchange/drag/dragstate.h"
#include "exchange/drag/dragtracking.h"
#include "exchange/drag/droptargets.h"
#include "exchange/drag/spotdrag.h"
#include "platform/core/bigendian.h"
#include "platform/core/memory.h"
#include "platform/gui/draw/picture.h"
#include "platform/gui/draw/drawprocs.h"
#include "shell/globals.h"
#include "shell/windowlist.h"
#include "store/objectrecords.h"
#include "tests/exchange/clipboardsession.h"
#include "tests/support/dragdriver.h"
#include "tests/support/fixtureproject.h"
#include "tests/support/pictureworld.h"
#include "tests/support/tempdir.h"

namespace {

constexpr UInt32 kVisible = 0x1, kAllowDrag = 0x10000, kAllowDrop = 0x20000;

// A card window at (100, 100) with a droppable field and a picture graphic.
fixtureproject dragproject(std::vector<std::pair<std::string, std::string>> cardprops = {}) {
  // The field from notesproject() is object 0 of the card and the box object 1; tests below
  // address them by these indexes.
  fixtureproject p = notesproject();
  fixturespot box = graphic(100, "Box");
  box.rect = Rect{100, 20, 150, 100};
  box.flags |= kAllowDrop;
  fixturecard& card = p.windows[0].cards[0];
  card.spots.push_back(box);
  card.userprops = std::move(cardprops);
  return p;
}

// A file of that name in the suite's folder.
std::string afile(const std::string& name) {
  // Static, so the folder and its files last until the process ends, and tests that ask for the
  // same name share one file.
  static TempDir dir;
  const std::string path = dir.path() + "/" + name;
  std::ofstream(path) << "x";
  return path;
}

// Takes window coordinates, h first, and adds the window's corner at (100, 100). Point stores v
// first, so global(60, 70) is Point{170, 160}.
Point global(SInt16 h, SInt16 v) { return Point{SInt16(v + 100), SInt16(h + 100)}; }

void usetool(SInt16 tool) {
  mainglobals.current.tool = tool;
  // The tool is written to the window-list entry as well, so that the entry and the current window
  // agree.
  putwind(mainglobals.current.window, &mainglobals.current);
}

// Whether the window took the drag on entering it (the drag taken away again).
bool accepts(const foreigndrag& drag) {
  // Reset first, or a 1 left by the previous drag would pass for this one's answer. The point is h
  // 150, v 180 in the window, below both the field and the box, so the answer is the window's and
  // not an object's.
  gCanAcceptItems = 0;
  sendforeigndrag(drag, {{global(150, 180), 0}}, false);
  return gCanAcceptItems == 1;
}

// A visible spot with a 1 by 1 pen and the rest zero; tests add the words their shape needs.
spot shape(SInt16 type, Rect r) {
  spot s{};
  s.type = type;
  s.flags = kVisible;
  s.rect = r;
  s.penwidth = s.penheight = 1;
  return s;
}

// Takes over the handle and disposes of it, so a handle may be read this way once. "<null>" keeps
// a missing handle apart from an empty one.
std::string text(Handle h) {
  std::string out = h ? std::string(*h, std::size_t(GetHandleSize(h))) : "<null>";
  if (h) DisposeHandle(h);
  return out;
}

}  // namespace

TEST(DragManager, TheSwitchInstallsTheHandlersOnceAndRemovesThemOnce) {
  mainglobals.hasdragmgr = 1;
  mainglobals.allowdnd = 1;
  EXPECT_EQ(MyInitDragManager(), noErr);
  // A second installation is refused as a duplicate, which proves the switch had installed this
  // handler.
  EXPECT_EQ(InstallTrackingHandler(MyDefaultTrackingHandler, nullptr, nullptr), duplicateHandlerErr);
  EXPECT_EQ(gDragtracker, MyDefaultTrackingHandler);
  mainglobals.allowdnd = 0;
  EXPECT_EQ(MyKillDragManager(), noErr);
  EXPECT_EQ(gDragtracker, nullptr);
  // Removing it again finds nothing, which proves the removal was real and not just a cleared
  // variable.
  EXPECT_EQ(RemoveTrackingHandler(MyDefaultTrackingHandler, nullptr), handlerNotFoundErr);
  EXPECT_EQ(MyKillDragManager(), noErr);  // nothing left to remove
  mainglobals.hasdragmgr = 0;
}

TEST(DragTracking, ABrowseWindowTakesOneOutsideItemOfAKindItKnows) {
  ASSERT_TRUE(openclipproject(dragproject()));
  // Being an object, this puts the switches and the tool back even when an ASSERT leaves the test
  // early.
  dragsenabled on;
  EXPECT_TRUE(accepts({{{"text/plain", "hello"}}, {}}));
  EXPECT_EQ(gDragFlavor, fourcc("TEXT"));
  EXPECT_TRUE(accepts({{{"text/rtf", "{\\rtf1 hi}"}}, {}}));
  EXPECT_EQ(gDragFlavor, fourcc("RTF "));
  EXPECT_FALSE(accepts({{{"text/html", "<b>hi</b>"}}, {}}));
  // Two files are two items: refused, unless favorites decide.
  const std::string a = afile("a.txt"), b = afile("b.png");
  EXPECT_FALSE(accepts({{}, {a, b}}));
  mainglobals.allowfavoriteflavors = 1;
  EXPECT_TRUE(accepts({{}, {a, b}}));
  EXPECT_EQ(gDragFlavor, fourcc("????"));
}

TEST(DragTracking, APointerWindowNeedsEveryItemAndACardsFavoritesTakeAll) {
  ASSERT_TRUE(openclipproject(dragproject({{"favoriteFlavors", "TEXT****"}})));
  dragsenabled on;
  usetool(601);
  const std::string image = afile("b.png"), other = afile("c.zzz");
  EXPECT_TRUE(accepts({{{"text/plain", "hello"}}, {}}));
  EXPECT_TRUE(accepts({{}, {image}}));
  // The image alone was taken just above, so it is the second file that makes the window refuse
  // the pair.
  EXPECT_FALSE(accepts({{}, {image, other}}));
  // The card's favorites count only while this switch is on: the same pair is refused before it
  // and taken after it.
  mainglobals.allowfavoriteflavors = 1;
  EXPECT_TRUE(accepts({{}, {image, other}}));
  usetool(toolbrowse);
}

TEST(DragTracking, OverAFieldBelowItsTextTheDropWouldGoAtTheEnd) {
  ASSERT_TRUE(openclipproject(dragproject()));
  dragsenabled on;
  // Both start at -2 so that a handler that never ran cannot be mistaken for -1, the value
  // expected when no target is under the drag.
  SInt32 insert = -2;
  SInt16 target = -2;
  // A second handler sees the state the engine's handler left after each step.
  static SInt32* seen = nullptr;
  // A lambda used as a plain function pointer cannot capture, so it reaches the test's variables
  // through static pointers.
  static SInt16* seentarget = nullptr;
  seen = &insert;
  seentarget = &target;
  auto look = [](DragTrackingMessage m, WindowRef, void*, DragRef) -> OSErr {
    if (m == kDragTrackingInWindow) {
      *seen = gInsertPosition;
      *seentarget = gTargetIdx;
    }
    return noErr;
  };
  // Installed after the engine's handler, which the test relies on being called first.
  ASSERT_EQ(InstallTrackingHandler(look, nullptr, nullptr), noErr);
  sendforeigndrag({{{"text/plain", "x"}}, {}}, {{global(60, 70), 0}}, false);
  // "one two three" has 13 characters, so 13 is the position after the last; target 0 is the
  // field's index in the card's list.
  EXPECT_EQ(insert, 13);
  EXPECT_EQ(target, 0);
  // h 250 lies to the right of both the field and the box, so neither is a target.
  sendforeigndrag({{{"text/plain", "x"}}, {}}, {{global(250, 170), 0}}, false);
  EXPECT_EQ(insert, -1);
  EXPECT_EQ(target, -1);
  // The handler has to go before the test returns, since its static pointers lead to local
  // variables.
  RemoveTrackingHandler(look, nullptr);
}

TEST(DropTargets, ShapesAreHitWhereTheyLie) {
  spot line = shape(103, Rect{10, 10, 100, 100});
  line.word74 = 10;
  line.word76 = 10;
  // The line runs from (10, 10) to (100, 100), with the two numbers of its far end packed into the
  // halves of one 32-bit word.
  line.word78 = UInt32(100) << 16 | 100;
  spot arc = shape(107, Rect{0, 0, 100, 100});
  arc.word78 = UInt32(100) << 16 | 100;  // the oval (0, 0, 100, 100)
  // From 300 degrees over 120 the arc reaches 420, so it covers 300 to 360 and then 0 to 60. Seen
  // from the centre, Point{10, 40} lies at about 346 degrees and Point{10, 60} at about 14, inside
  // only if the angle wraps. Point{90, 50} is at 180, in the gap.
  arc.textfont = 300;                      // start
  arc.textsize = 120;                      // extent: past 360
  spot hidden = shape(100, Rect{0, 0, 50, 50});
  hidden.flags = 0;
  const struct {
    const char* name;
    const spot& s;
    Point where;
    bool hit;
  } cases[] = {
      {"a 1-pixel line under 3 pixels away", line, Point{50, 54}, true},
      {"a 1-pixel line over 3 pixels away", line, Point{50, 55}, false},
      {"an arc west of north", arc, Point{10, 40}, true},
      {"an arc east of north", arc, Point{10, 60}, true},
      {"an arc's gap", arc, Point{90, 50}, false},
      {"a hidden rectangle", hidden, Point{20, 20}, false},
  };
  // The line is the diagonal v = h, so a point is |h - v| / 1.414 away from it: Point{50, 54} is
  // 2.83 pixels off and hits, Point{50, 55} is 3.54 off and misses.
  for (const auto& c : cases) EXPECT_EQ(bool(lowinsidespot(c.s, c.where)), c.hit) << c.name;
  mainglobals.current.sheetattached |= windflagshowinvisible;
  EXPECT_TRUE(lowinsidespot(hidden, Point{20, 20}));
  // The flag sits in the shared globals, so it is cleared for the tests that follow.
  mainglobals.current.sheetattached &= UInt16(~windflagshowinvisible);
}

namespace {

// The colour at (h, v) of the picture drawn into a world of its frame.
UInt32 picturepixel(Handle data, SInt16 h, SInt16 v) {
  auto picture = reinterpret_cast<PicHandle>(data);
  Rect frame{};
  QDGetPictureBounds(picture, &frame);
  const pictureworld world(picture, frame);
  // 0xDEAD stands for a picture that did not draw; it equals neither the black nor the white the
  // test expects.
  return world.drawn() ? world.pixel(h, v) : 0xDEAD;
}

}  // namespace

// A dragged icon button offers its icon as a picture of 32 by 32 for other programs: a
// black-and-white icon (black in its top half) when the project has no colour icon of the id.
TEST(ObjectDrags, AnIconButtonOffersItsBlackAndWhiteIconAsAPicture) {
  fixtureproject p = dragproject();
  fixturespot b = button("Icon");
  b.rect = Rect{20, 200, 80, 260};
  p.windows[0].cards[0].spots.push_back(b);
  addresource(p, fourcc("ICON"), 300, "Half", fixtureblackiconbytes());
  ASSERT_TRUE(openclipproject(p));
  // The button was added last, after the field and the box, so it has the highest index; the class
  // check below confirms it.
  const SInt16 index = SInt16(countof<spot>(currentwindow().cardspots) - 1);
  spot& icon = reinterpret_cast<spot*>(*currentwindow().cardspots)[index];
  ASSERT_EQ(icon.spotclass, classbutton);
  // The same number as the ICON resource added to the project above.
  icon.word78 = 300;
  gDragRead = objread{};
  gDragRead.kind = dragkindspot;
  gDragRead.location = currentwindow();
  gDragRead.spotlist = currentwindow().cardspots;
  gDragRead.spotindex = index;
  DragRef drag = nullptr;
  ASSERT_EQ(NewDrag(&drag), noErr);
  // A flavor added without data is a promise: the send procedure registered next is called for it
  // when the data is asked for.
  AddDragItemFlavor(drag, 1, fourcc("PICT"), nullptr, 0, 0);
  SetDragSendProc(drag, MySendSpotDataProc, &gDragRead);
  Handle data = GetDragData(drag, 1, fourcc("PICT"), 0);
  ASSERT_NE(data, nullptr);
  // A picture begins with a 2-byte size and an 8-byte frame, so anything shorter has no frame to
  // read.
  ASSERT_GE(GetHandleSize(data), 10);
  Rect frame{};
  QDGetPictureBounds(reinterpret_cast<PicHandle>(data), &frame);
  EXPECT_EQ(frame.right - frame.left, 32);
  EXPECT_EQ(frame.bottom - frame.top, 32);
  EXPECT_EQ(picturepixel(data, 5, 5), 0x000000u);
  EXPECT_EQ(picturepixel(data, 5, 25), 0xFFFFFFu);
  DisposeHandle(data);
  DisposeDrag(drag);
  clearDragVars();
}

TEST(ObjectDrags, AFieldOffersItsTextAndAOneRunStyle) {
  ASSERT_TRUE(openclipproject(dragproject()));
  gDragRead = objread{};
  gDragRead.kind = dragkindspot;
  gDragRead.location = currentwindow();
  gDragRead.spotlist = currentwindow().cardspots;
  gDragRead.spotindex = 0;
  DragRef drag = nullptr;
  ASSERT_EQ(NewDrag(&drag), noErr);
  for (OSType t : {fourcc("TEXT"), fourcc("styl"), fourcc("PICT")}) AddDragItemFlavor(drag, 1, t, nullptr, 0, 0);
  SetDragSendProc(drag, MySendSpotDataProc, &gDragRead);
  EXPECT_EQ(text(GetDragData(drag, 1, fourcc("TEXT"), 0)), "one two three");
  Size size = 0;
  ASSERT_EQ(GetFlavorDataSize(drag, 1, fourcc("styl"), &size), noErr);
  // A style scrap is a 2-byte run count followed by 20 bytes for each run, so one run makes 22.
  // The line height is the 16-bit number at offset 6, after the count and the 4-byte start
  // position.
  EXPECT_EQ(size, 22);
  std::vector<UInt8> style(22);
  GetFlavorData(drag, 1, fourcc("styl"), style.data(), &size, 0);
  EXPECT_EQ(getbe16(style.data()), 1);
  EXPECT_GT(SInt16(getbe16(style.data() + 6)), 0);  // line height from the font when none is stored
  // Called directly, with a type it does not offer and no reference value.
  EXPECT_EQ(MySendSpotDataProc(fourcc("zzzz"), nullptr, 1, drag), badDragFlavorErr);
  DisposeDrag(drag);
  // A list field has no text to give.
  reinterpret_cast<spot*>(*currentwindow().cardspots)[0].type = 302;
  ASSERT_EQ(NewDrag(&drag), noErr);
  AddDragItemFlavor(drag, 1, fourcc("TEXT"), nullptr, 0, 0);
  SetDragSendProc(drag, MySendSpotDataProc, &gDragRead);
  // GetDragData hands back a failure as text: -1854 is cantGetFlavorErr, the promise that could
  // not be met.
  EXPECT_EQ(text(GetDragData(drag, 1, fourcc("TEXT"), 0)), "Error -1854");
  // The field gets its own type back before the window is used again.
  reinterpret_cast<spot*>(*currentwindow().cardspots)[0].type = 300;
  DisposeDrag(drag);
  clearDragVars();
}

TEST(ObjectDrags, APickedFieldsDragListsTheTokenAndItsTextFlavors) {
  ASSERT_TRUE(openclipproject(dragproject()));
  dragsenabled on;
  // Static for the sake of the captureless handler, and cleared because statics keep their text
  // when the test is repeated in one process.
  static std::string flavors, reference;
  flavors.clear();
  reference.clear();
  auto look = [](DragTrackingMessage m, WindowRef, void*, DragRef drag) -> OSErr {
    if (m == kDragTrackingInWindow) {
      flavors = text(ListDragFlavors(drag));
      reference = text(GetDragData(drag, 1, kObjectDragFlavor, 0));
    }
    return noErr;
  };
  ASSERT_EQ(InstallTrackingHandler(look, nullptr, nullptr), noErr);
  objread d = firstcardspot();
  // The press is at (30, 30) in the window, inside the field, whose rectangle runs from 20 to 80
  // down and 20 to 200 across.
  const EventRecord down{mouseDown, 0, 0, global(30, 30), 0};
  // Without movement there is no drag and no dragged object.
  EXPECT_FALSE(PickSpot(&down, &d));
  EXPECT_EQ(text(ListDragFlavors(nullptr)), "");
  // Gives PickSpot a drag to follow, ending below the field and the box; false means that nothing
  // is dropped at the end.
  SetDragRouteForTesting({{global(60, 160), 0}}, false);
  EXPECT_FALSE(PickSpot(&down, &d));  // taken away, not dropped
  EXPECT_EQ(flavors, "TQAX,TEXT,styl");
  EXPECT_NE(reference.find("field ID"), std::string::npos) << reference;
  // After the drag the handle still exists but is empty.
  EXPECT_EQ(GetHandleSize(mainglobals.dragobject), 0);
  // Without allowDrag there is nothing to pick.
  reinterpret_cast<spot*>(*currentwindow().cardspots)[0].flags &= ~kAllowDrag;
  // The route is set here too, so a drag would show up in flavors if one began; with flavors
  // cleared, the empty string proves that the handler was never called.
  SetDragRouteForTesting({{global(60, 160), 0}}, false);
  flavors.clear();
  EXPECT_FALSE(PickSpot(&down, &d));
  EXPECT_EQ(flavors, "");
  // Leaves no route behind for the next drag.
  SetDragRouteForTesting({}, false);
  RemoveTrackingHandler(look, nullptr);
}

TEST(DragData, AFileGivesItsPathOrItsTypeAndCreator) {
  DragRef drag = nullptr;
  ASSERT_EQ(NewDrag(&drag), noErr);
  // In the file flavor's record the type is at offset 0 and the creator at offset 4; the remaining
  // bytes stay zero.
  std::vector<UInt8> hfs(kHFSFlavorSize, 0);
  putbe32(hfs.data(), fourcc("TEXT"));
  putbe32(hfs.data() + 4, fourcc("ttxt"));
  AddDragItemFlavor(drag, 1, kHFSFlavor, hfs.data(), Size(hfs.size()), 0);
  AddDragItemFlavor(drag, 2, fourcc("TEXT"), "a\rb", 3, 0);
  EXPECT_EQ(text(GetDragData(drag, 1, kHFSFlavor, dragdatatype)), "TEXT,ttxt");
  EXPECT_EQ(text(GetDragData(drag, 2, fourcc("TEXT"), 0)), "a\rb");
  // Item numbers start at 1, so 0 and 3 name no item here and give empty text, whereas a flavor
  // missing from an existing item gives an error text.
  EXPECT_EQ(text(GetDragData(drag, 0, fourcc("TEXT"), 0)), "");
  EXPECT_EQ(text(GetDragData(drag, 3, fourcc("TEXT"), 0)), "");
  EXPECT_EQ(text(GetDragData(drag, 2, fourcc("PICT"), 0)), "Error -1852");
  // Items are separated by a return and keep the order of their numbers; "hfs " keeps its trailing
  // space.
  EXPECT_EQ(text(ListDragFlavors(drag)), "hfs \rTEXT");
  // A record too short for its name gives the error text.
  hfs.resize(20);
  hfs[16] = 10;
  // Byte 16 claims a name of 10 characters, which would fill bytes 17 to 26, but the record ends
  // at byte 19.
  AddDragItemFlavor(drag, 3, kHFSFlavor, hfs.data(), Size(hfs.size()), 0);
  EXPECT_EQ(text(GetDragData(drag, 3, kHFSFlavor, dragdatapath)), "Error -1854");
  DisposeDrag(drag);
}

// Cut, copy, paste and clear of objects in a real card window: what reaches the object scrap and
// the clipboard, where pasted objects land and which ids they get, and the delete messages.
#include "exchange/clipboard/objectclipboard.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "exchange/clipboard/objectscrap.h"
#include "platform/gui/scrap.h"
#include "shell/globals.h"
#include "store/objectrecords.h"
#include "tests/exchange/clipboardsession.h"
#include "tests/support/fixtureproject.h"
#include "tests/support/pictureworld.h"

namespace {

// Each button logs "d" and its own short name, so the log shows which objects were sent
// deleteButton and in what order.
const std::string kLogDelete = "on deleteButton\r  global log\r  put \"d\" & the short name of me after log\rend deleteButton\r";

// Card One holds A at index 0 and B at index 1, its background holds Back, and card Two has no
// objects of its own. The window is 200 high and 300 wide, the size that the centring check relies
// on.
fixtureproject twobuttons(const std::string& script = kLogDelete) {
  fixtureproject p;
  fixturewindow& w = addwindow(p, "Main");
  w.rect = Rect{60, 60, 260, 360};
  const size_t bg = addbackground(w, "Paper", {button("Back", script)});
  addcard(w, bg, "One", {button("A", script), button("B", script)});
  addcard(w, bg, "Two");
  return p;
}

// A set is sorted, so its last element is the highest id in the list.
std::set<UInt32> idsof(Handle list) {
  std::set<UInt32> ids;
  for (long i = 0; i < countof<spot>(list); ++i) ids.insert(recordsof<spot>(list)[i].id);
  return ids;
}

class ObjectClipboard : public ObjectScrapEmptied {};

TEST_F(ObjectClipboard, CopyFillsTheScrapAndPutsItsPictureOnTheClipboard) {
  ASSERT_TRUE(openclipproject(twobuttons()));
  wind& w = currentwindow();
  selectonly(w.cardspots, -1);
  // Starts at 1 so that the 0 expected below must have been written by objectcopy.
  short copied = 1;
  ASSERT_EQ(objectcopy(&w, &copied), 0);
  EXPECT_EQ(copied, 0) << "nothing selected";
  selectonly(w.cardspots, 1);
  // Empties the scrap first, so the single record counted below can only come from the copy that
  // follows.
  dumpspot(objectscraplist(), spotsall);
  ASSERT_EQ(objectcopy(&w, &copied), 0);
  EXPECT_EQ(copied, 1);
  ASSERT_EQ(countof<spot>(objectscraplist()), 1);
  EXPECT_NE(recordsof<spot>(objectscraplist())[0].hilite, 0);
  EXPECT_EQ(ask("clipkind"), "objects");
  EXPECT_EQ(ask("flavors"), "PICT");
  EXPECT_EQ(countof<spot>(objectscraplist()), 1) << "the engine's own picture is not imported again";
  EXPECT_EQ(recordsof<spot>(objectscraplist())[0].spotclass, classbutton);
}

TEST_F(ObjectClipboard, PastesGetNewIdsAboveTheLayerAndMissedObjectsAreCentred) {
  ASSERT_TRUE(openclipproject(twobuttons()));
  wind& w = currentwindow();
  selectonly(w.cardspots, 0);
  // Moves A to where the 200 by 300 window cannot show it. This comes before the copy, so the
  // scrap record carries the far rectangle and the paste has to bring it back.
  recordsof<spot>(w.cardspots)[0].rect = Rect{500, 500, 520, 540};
  short done = 0;
  ASSERT_EQ(objectcopy(&w, &done), 0);
  const std::set<UInt32> before = idsof(w.cardspots);
  ASSERT_EQ(objectpaste(&done), 0);
  ASSERT_EQ(objectpaste(&done), 0);
  ASSERT_EQ(countof<spot>(w.cardspots), 4);
  // Pasted records follow A and B, at indexes 2 and 3. The references are taken after both pastes
  // because growing a handle can move its block.
  const spot& first = recordsof<spot>(w.cardspots)[2];
  const spot& second = recordsof<spot>(w.cardspots)[3];
  // The object is 20 high and 40 wide, so centring gives a top of (200 - 20) / 2 = 90 and a left
  // of (300 - 40) / 2 = 130.
  EXPECT_EQ(first.rect.top, 90);
  EXPECT_EQ(first.rect.left, 130);
  EXPECT_EQ(first.rect.bottom, 110);
  EXPECT_EQ(first.rect.right, 170);
  EXPECT_NE(first.id, second.id);
  for (const UInt32 id : {first.id, second.id}) EXPECT_GT(id, *before.rbegin());
  EXPECT_EQ(first.hilite, 0) << "a paste deselects what was there";
  EXPECT_NE(second.hilite, 0) << "pasted objects stay selected";
  EXPECT_EQ(recordsof<spot>(w.cardspots)[0].hilite, 0);
  EXPECT_EQ(countof<spot>(objectscraplist()), 1) << "paste leaves the scrap";
}

TEST_F(ObjectClipboard, CutSendsDeleteMessagesOnlyToWhatGoes) {
  ASSERT_TRUE(openclipproject(twobuttons()));
  wind& w = currentwindow();
  selectonly(w.cardspots, 0);
  // Both layers now have a selected object, so the cut has to choose by the layer being edited and
  // not by selection alone.
  recordsof<spot>(w.backspots)[0].hilite = 1;
  editbackground(true);
  short cut = 0;
  // Throws away whatever was logged so far, leaving only the messages of the cut to compare.
  takelog();
  ASSERT_EQ(objectcut(&w, &cut), 0);
  editbackground(false);
  EXPECT_EQ(cut, 1);
  EXPECT_EQ(takelog(), "dBack");
  EXPECT_EQ(countof<spot>(w.backspots), 0);
  EXPECT_EQ(countof<spot>(w.cardspots), 2) << "card objects stay while the background is edited";
  EXPECT_EQ(countof<spot>(objectscraplist()), 1);
}

TEST_F(ObjectClipboard, AHandlerThatMovesAwayStopsTheCutWithNothingRemoved) {
  ASSERT_TRUE(openclipproject(twobuttons("on deleteButton\r  go next card\rend deleteButton\r")));
  wind& w = currentwindow();
  Handle cardone = w.cardspots;
  selectonly(cardone, 0);
  short cut = 0;
  // The handler leaves the card in the middle of the cut. That still returns 0, and since the
  // scrap is filled although nothing was removed, the copying must come before the messages are
  // sent.
  ASSERT_EQ(objectcut(&w, &cut), 0);
  EXPECT_EQ(countof<spot>(objectscraplist()), 1) << "the scrap keeps the copies";
  // Goes back to the first card before counting, because the window's card list follows the
  // current card.
  ask("gocard 1");
  EXPECT_EQ(countof<spot>(currentwindow().cardspots), 2);
}

TEST_F(ObjectClipboard, ClearWithMessagesLockedSendsNothing) {
  ASSERT_TRUE(openclipproject(twobuttons()));
  wind& w = currentwindow();
  selectonly(w.cardspots, 1);
  takelog();
  mainglobals.lockmessages = 1;
  const short r = objectclear(&w);
  // Unlocked before the result is checked: a failed ASSERT returns from the test at once and would
  // leave messages locked for later tests.
  mainglobals.lockmessages = 0;
  ASSERT_EQ(r, 0);
  EXPECT_EQ(takelog(), "");
  ASSERT_EQ(countof<spot>(w.cardspots), 1);
  // Clearing an empty selection succeeds and sends nothing, which is why the log read further down
  // holds "dA" alone.
  ASSERT_EQ(objectclear(&w), 0) << "nothing selected now";
  selectonly(w.cardspots, 0);
  ASSERT_EQ(objectclear(&w), 0);
  EXPECT_EQ(takelog(), "dA");
  EXPECT_EQ(countof<spot>(w.cardspots), 0);
}

// A colour table of the standard shape whose entry `index` is green, every other entry grey.
Handle greenat(UInt8 index) {
  // The block has room for the 8-byte header and 256 entries of 8 bytes, 2056 in all.
  Handle table = NewHandle(2064);
  cleanclut(table, 1);
  ColorSpec* entries = reinterpret_cast<CTabHandle>(table)[0]->ctTable;
  // Entries 0 and 255 are left out and keep the colours cleanclut gave them, unless `index` names
  // one of them.
  for (int i = 1; i < 255; ++i) entries[i].rgb = RGBColor{0x8000, 0x8000, 0x8000};
  entries[index].rgb = RGBColor{0, 0xFFFF, 0};
  return table;
}

// Copied objects keep their colours: the picture other programs read shows them in their card's
// own table (not in whatever table the program drew with last), and a paste onto a card with
// another table takes the entry of that table that holds the colour.
TEST_F(ObjectClipboard, CopiedObjectsKeepTheColoursOfTheirCardsTable) {
  fixtureproject p;
  fixturewindow& fw = addwindow(p, "Main");
  fw.rect = Rect{60, 60, 260, 360};
  const size_t bg = addbackground(fw, "Paper");
  // The fill uses colour index 9, the entry that is green in the first table below.
  addcard(fw, bg, "One", {filledrect("Green", Rect{20, 20, 60, 80}, 9)});
  ASSERT_TRUE(openclipproject(p));
  wind& w = currentwindow();
  const SInt16 wascolour = mainglobals.colourdrawing;
  mainglobals.colourdrawing = 1;
  // The window's own tables are kept so they can go back before the test's tables are disposed;
  // otherwise the window would hold dead handles.
  const Handle wascard = w.cardclut, wasback = w.backclut;
  const Handle from = greenat(9), to = greenat(20);
  w.cardclut = w.backclut = from;
  selectonly(w.cardspots, 0);
  short done = 0;
  ASSERT_EQ(objectcopy(&w, &done), 0);
  ASSERT_EQ(done, 1);
  // Swapping the table between copy and paste stands in for pasting onto another card: index 9 is
  // grey here and green sits at 20.
  w.cardclut = w.backclut = to;
  ASSERT_EQ(objectpaste(&done), 0);
  ASSERT_EQ(countof<spot>(w.cardspots), 2);
  // Read into a local so that the check can wait until the tables and the colour setting are
  // restored.
  const UInt8 pastedcolour = recordsof<spot>(w.cardspots)[1].display[5];
  w.cardclut = wascard;
  w.backclut = wasback;
  DisposeHandle(from);
  DisposeHandle(to);
  mainglobals.colourdrawing = wascolour;
  EXPECT_EQ(pastedcolour, 20) << "the pasted object takes the green of its new card's table";

  ScrapRef scrap = nullptr;
  ASSERT_EQ(GetCurrentScrap(&scrap), noErr);
  Size size = 0;
  ASSERT_EQ(GetScrapFlavorSize(scrap, fourcc("PICT"), &size), noErr);
  Handle bytes = NewHandle(size);
  ASSERT_EQ(GetScrapFlavorData(scrap, fourcc("PICT"), &size, *bytes), noErr);
  // The flavor's bytes are a whole picture as it lies in memory, so the handle that holds them can
  // be used as a PicHandle.
  const PicHandle picture = reinterpret_cast<PicHandle>(bytes);
  Rect frame{};
  QDGetPictureBounds(picture, &frame);
  {
    const pictureworld shown(picture, frame);
    ASSERT_TRUE(shown.drawn());
    // The rectangle is the only object copied, so the middle of the frame lies inside it. The
    // window has its own tables back by now, so the green has to come from the picture.
    EXPECT_EQ(shown.pixel(SInt16((frame.right - frame.left) / 2), SInt16((frame.bottom - frame.top) / 2)), 0x00FF00u);
  }
  DisposeHandle(bytes);
}

TEST_F(ObjectClipboard, CleanClutGivesTheStandardShape) {
  // Far too small on purpose: cleanclut has to resize the handle itself.
  Handle table = NewHandleClear(16);
  cleanclut(table, 77);
  ASSERT_EQ(GetHandleSize(table), 2064);
  const ColorTable& t = **reinterpret_cast<CTabHandle>(table);
  EXPECT_EQ(t.ctSeed, 77);
  // ctSize is the number of entries less one, so 255 means 256 colours.
  EXPECT_EQ(t.ctSize, 255);
  EXPECT_EQ(t.ctTable[0].rgb.red, 0xFFFF);
  EXPECT_EQ(t.ctTable[255].rgb.blue, 0);
  EXPECT_EQ(t.ctTable[200].value, 200);
  DisposeHandle(table);
}

}  // namespace

// Card indexes and books: positions, page splits at 101 and 401, out-of-range entries, new windows,
// and the refresh of a card's entry.
#include "store/cardindex.h"

#include <gtest/gtest.h>

#include "openproject.h"
#include "platform/core/bigendian.h"
#include "platform/core/files/volumes.h"
#include "platform/gui/screens.h"
#include "store/backtexts.h"
#include "store/packedtext.h"
#include "store/objectrecords.h"
#include "store/packedobjects.h"

namespace {

// Checks the paged card index of a window record and the paged book records of a project, using
// projects built from fixtures. CardIndex holds one window record from getvir in SetUp to putvir
// in TearDown; its helpers insert entries, let bumpage even out the pages and read the result
// back. UpdateWord gathers a window, card and background record in one open-window entry and
// checks what updateword stores after a change, without one, in a locked project and on a full
// disk.
class CardIndex : public OpenProject {
 protected:
  void SetUp() override {
    fixtureproject p;
    addwindow(p, "Main");
    openproject(p);
    windowid_ = ids_.windows[0];
    ASSERT_EQ(getvir(f_, windowid_, &window_), noErr);
  }
  void TearDown() override {
    // A SetUp that stopped early leaves window_ null, and then there is no record to give back.
    // The release comes before the base class tears the project down.
    if (window_ != nullptr) {
      EXPECT_EQ(putvir(f_, windowid_), noErr);
    }
    OpenProject::TearDown();
  }
  std::vector<SInt16> pages() const {
    std::vector<SInt16> counts;
    // The page directory lies directly behind the fixed windowobject in the same handle. The
    // pointer is taken afresh on each call because insertions change the record.
    const auto* dir = reinterpret_cast<const windowdirentry*>(*window_ + sizeof(windowobject));
    for (SInt16 i = 0; i < recordsof<windowobject>(window_)->dircount; ++i) counts.push_back(dir[i].cards);
    return counts;
  }
  // The position is the number of entries that stay in front of the new one, so 0 makes it the
  // first entry and n puts it behind entry n. sumutil alone can leave a page with 101 entries;
  // bumpage then moves the surplus on, so the two calls belong together.
  void insert(SInt32 position, UInt32 cardid) {
    const cardentry e{cardid, 0, cardid, 0, 0, 0, 0, 0, {}};
    ASSERT_EQ(sumutil(f_, window_, windowid_, position, &e), 0);
    bumpage(f_, window_, windowid_);
  }
  // The card ids in entry order.
  std::vector<UInt32> order(SInt32 count) {
    std::vector<UInt32> ids;
    // Entry numbers start at 1, while the insertion positions start at 0.
    for (SInt32 n = 1; n <= count; ++n) {
      UInt32 id = 0;
      EXPECT_EQ(getcardwordusernum(f_, window_, n, &id), 0);
      ids.push_back(id);
    }
    return ids;
  }

  SInt32 windowid_ = 0;
  Handle window_ = nullptr;
};

TEST_F(CardIndex, TwoHundredFiftyCardsInTurnKeepPagesAtMostOneHundred) {
  // Card n goes behind the n - 1 cards already there, so each insertion is an append.
  for (UInt32 n = 1; n <= 250; ++n) insert(SInt32(n - 1), n);
  SInt32 total = 0;
  for (SInt16 count : pages()) {
    EXPECT_LE(count, 100);
    total += count;
  }
  EXPECT_EQ(total, 250);
  std::vector<UInt32> expected(250);
  for (UInt32 n = 0; n < 250; ++n) expected[n] = n + 1;
  EXPECT_EQ(order(250), expected);
  cardentry e{};
  // Valid numbers run from 1 to 250; reading or writing just outside them returns 1.
  EXPECT_EQ(getword(f_, window_, 251, &e), 1);
  EXPECT_EQ(getword(f_, window_, 0, &e), 1);
  EXPECT_EQ(putword(f_, window_, 251, &e), 1);
}

TEST_F(CardIndex, FirstInsertionMakesThePageAndAPositionEqualToItsCountAppendsThere) {
  EXPECT_TRUE(pages().empty());
  insert(0, 1);
  EXPECT_EQ(pages(), std::vector<SInt16>{1});
  for (UInt32 n = 2; n <= 101; ++n) insert(SInt32(n - 1), n);
  // Card 101 overfills the only page, and bumpage moves that entry to a new second page.
  EXPECT_EQ(pages(), (std::vector<SInt16>{100, 1}));
  const cardentry e{500, 0, 500, 0, 0, 0, 0, 0, {}};
  ASSERT_EQ(sumutil(f_, window_, windowid_, 100, &e), 0);  // after entry 100: the first page's end
  EXPECT_EQ(pages(), (std::vector<SInt16>{101, 1}));
  bumpage(f_, window_, windowid_);
  // The second page has room, so the surplus entry 500 joins it at the front and no third page is
  // made.
  EXPECT_EQ(pages(), (std::vector<SInt16>{100, 2}));
  EXPECT_EQ(order(102)[100], 500u) << "the first page's last entry moved to the front of the next";
  EXPECT_EQ(order(102)[101], 101u);
  // With 102 entries the positions 0 to 102 are valid, so 103 and -1 are refused.
  EXPECT_EQ(sumutil(f_, window_, windowid_, 103, &e), 1);
  EXPECT_EQ(sumutil(f_, window_, windowid_, -1, &e), 1);
}

TEST_F(CardIndex, AnOverfullPageGoesToANewPageWhenTheNextIsFull) {
  for (UInt32 n = 1; n <= 200; ++n) insert(SInt32(n - 1), n);
  ASSERT_EQ(pages(), (std::vector<SInt16>{100, 100}));
  insert(0, 999);
  // Card 999 pushes the first page to 101 entries, so its last one, card 100, has to leave. The
  // second page already holds 100, so card 100 gets a page of its own between the two and the
  // order is kept.
  EXPECT_EQ(pages(), (std::vector<SInt16>{100, 1, 100}));
  EXPECT_EQ(order(201)[0], 999u);
  EXPECT_EQ(order(201)[100], 100u);
}

TEST_F(CardIndex, BooksSplitAtFourHundredAndOne) {
  Handle book = nullptr;
  ASSERT_EQ(getvir(f_, storeresources, &book), noErr);
  ASSERT_EQ(changevir(f_, storeresources), noErr);
  for (UInt32 n = 1; n <= 401; ++n) {
    const bookentry e{n, n, 0, fourcc("snd ")};
    ASSERT_EQ(addutil(f_, book, SInt32(n - 1), &e), 0);
    // bumprack does for a book what bumpage does for a card index, with a limit of 400 entries to
    // a page.
    bumprack(f_, book);
  }
  // These are raw big-endian words of the record: the page count at byte 14, the first page's
  // entry count at 16 and the second's at 22.
  EXPECT_EQ(getbe16s(*book + 14), 2);
  EXPECT_EQ(getbe16s(*book + 16), 400);
  EXPECT_EQ(getbe16s(*book + 22), 1);
  bookentry last{};
  // Entry 401 is alone on the second page, so finding it proves that the lookup crosses the split.
  ASSERT_EQ(getbook(f_, book, 401, &last), 0);
  EXPECT_EQ(last.id, 401u);
  EXPECT_EQ(last.type, fourcc("snd "));
  EXPECT_EQ(getbook(f_, book, 402, &last), 1);
  ASSERT_EQ(putvir(f_, storeresources), noErr);
}

TEST_F(CardIndex, ANewProjectsFirstWindowEntry) {
  Handle book = nullptr;
  ASSERT_EQ(getvir(f_, storewindows, &book), noErr);
  bookentry e{};
  ASSERT_EQ(getbook(f_, book, 1, &e), 0);
  EXPECT_EQ(e.storeid, UInt32(windowid_));
  EXPECT_EQ(e.id, 100u);
  EXPECT_EQ(e.namekey, 0u);
  EXPECT_EQ(e.type, 0u);
  EXPECT_EQ(bookcount(book), 1u);
  // The first window took id 100, so the book hands out 101 next. The window's own counter below
  // is still at 100, since it has no cards yet.
  EXPECT_EQ(booknextid(book), 101u);
  const windowobject* w = recordsof<windowobject>(window_);
  EXPECT_EQ(w->flags, 0xFu);
  EXPECT_EQ(w->nextid, 100u);
  // The expected size depends on the screen the test runs on: 400 by 300 below a width of 1024,
  // otherwise 540 by 360.
  const bool narrow = GetMainScreenBounds().right - GetMainScreenBounds().left < 1024;
  EXPECT_EQ(w->rect.bottom - w->rect.top, narrow ? 300 : 360);
  EXPECT_EQ(w->rect.right - w->rect.left, narrow ? 400 : 540);
  ASSERT_EQ(putvir(f_, storewindows), noErr);
}

// The card and background of one card with a background field, shown in an open-window entry.
class UpdateWord : public OpenProject {
 protected:
  void SetUp() override {
    fixtureproject p;
    fixturewindow& w = addwindow(p, "Main");
    const size_t bg = addbackground(w, "Paper", {textfield("Notes", "")});
    addcard(w, bg, "First").backtexts = {"old"};
    openproject(p);
    w_.project = f_;
    w_.windowstoreid = ids_.windows[0];
    w_.cardnumber = 1;
    w_.cardstoreid = ids_.cards[0][0];
    w_.backstoreid = ids_.backgrounds[0][0];
    ASSERT_EQ(getvir(f_, w_.windowstoreid, &w_.windowrecord), noErr);
    ASSERT_EQ(getvir(f_, w_.cardstoreid, &w_.cardrecord), noErr);
    ASSERT_EQ(getvir(f_, w_.backstoreid, &w_.backrecord), noErr);
    w_.cardspots = recordsof<card>(w_.cardrecord)->spots;
    w_.backspots = recordsof<back>(w_.backrecord)->spots;
    // Fills the background's field from the card's stored text, so that it reads "old" before a
    // test types into it.
    ASSERT_EQ(putbacktext(w_.backspots, recordsof<card>(w_.cardrecord)->backtexts), 0);
  }
  void TearDown() override {
    for (SInt32 id : {w_.windowstoreid, w_.cardstoreid, w_.backstoreid}) EXPECT_EQ(putvir(f_, id), noErr);
    // Clears the free space set by the full-disk test, which would otherwise outlast it.
    SetVolumeFreeBytesForTesting(std::nullopt);
    OpenProject::TearDown();
  }
  // Types new text into the background field and marks the background changed.
  void typeinfield(const std::string& text) {
    spot& field = recordsof<spot>(w_.backspots)[0];
    Handle packed = fixturepackedtext(text, {});
    // The new text replaces the contents of the handle the spot already has, so the spot list
    // itself stays as it is.
    PtrToXHand(*packed, field.data, GetHandleSize(packed));
    DisposeHandle(packed);
    ASSERT_EQ(changevir(f_, w_.backstoreid), noErr);
  }
  std::string cardtext() {
    Handle texts = recordsof<card>(w_.cardrecord)->backtexts;
    packedlayout layout{};
    Handle entry = nullptr;
    // The packed text starts 8 bytes into the card's texts. It is copied out because
    // packedtextlayout takes a whole handle, not a place inside one.
    PtrToHand(*texts + 8, &entry, GetHandleSize(texts) - 8);
    EXPECT_TRUE(packedtextlayout(entry, &layout));
    std::string text(*entry + layout.textoffset, size_t(layout.textlength));
    DisposeHandle(entry);
    return text;
  }
  wind w_{};
};

TEST_F(UpdateWord, RefreshesTheEntryAndStoresTheBackgroundTextsInTheCard) {
  typeinfield("new text");
  // Taken before the update, because the entry is expected to hold the sum of the two sizes as it
  // is at this point.
  const UInt32 size = getsize(w_.cardrecord) + getsize(w_.backrecord);
  updateword(&w_);
  EXPECT_EQ(cardtext(), "new text");
  SInt16 changed = 0;
  ASSERT_EQ(testvir(f_, w_.cardstoreid, &changed), noErr);
  EXPECT_EQ(changed, 1);
  cardentry e{};
  ASSERT_EQ(getword(f_, w_.windowrecord, 1, &e), 0);
  EXPECT_EQ(e.size, size);
  EXPECT_EQ(e.signature, (std::array<UInt8, 32>{}));
}

TEST_F(UpdateWord, NothingChangedLeavesTheCardAlone) {
  updateword(&w_);
  EXPECT_EQ(cardtext(), "old");
  // Starts at the opposite of the expected value, so a testvir that wrote nothing would be
  // noticed.
  SInt16 changed = 1;
  ASSERT_EQ(testvir(f_, w_.cardstoreid, &changed), noErr);
  EXPECT_EQ(changed, 0);
}

TEST_F(UpdateWord, LockedProjectDropsThePendingChanges) {
  typeinfield("lost");
  f_->fs.readonly = 1;
  updateword(&w_);
  f_->fs.readonly = 0;
  SInt16 changed = 1;
  ASSERT_EQ(testvir(f_, w_.backstoreid, &changed), noErr);
  // The change mark is gone although nothing was stored: the card still has its old text.
  EXPECT_EQ(changed, 0);
  EXPECT_EQ(cardtext(), "old");
}

TEST_F(UpdateWord, FullDiskKeepsThePendingChanges) {
  typeinfield("kept");
  SetVolumeFreeBytesForTesting(0);
  updateword(&w_);
  SInt16 changed = 0;
  ASSERT_EQ(testvir(f_, w_.backstoreid, &changed), noErr);
  // The change mark survives, so the typed text still counts as not stored.
  EXPECT_EQ(changed, 1);
}

}  // namespace

// Object cache: shared fetches, write-back on the last hand-back, eviction order, reverts, names,
// and what a locked project or a full disk does to pending changes.
#include "store/objectcache.h"

#include <gtest/gtest.h>

#include "openproject.h"
#include "platform/core/files/catalog.h"
#include "platform/core/files/volumes.h"
#include "store/cardindex.h"
#include "store/objectrecords.h"
#include "store/packedobjects.h"
#include "store/storefile.h"
#include "values/objectutilities.h"

namespace {

class ObjectCache : public OpenProject {
 protected:
  // A project of one window with n cards named "card 1" ... "card n".
  void opencards(int n, const std::string& prefix = "card ") {
    fixtureproject p;
    fixturewindow& w = addwindow(p, "Main");
    const size_t bg = addbackground(w, "Paper");
    for (int i = 1; i <= n; ++i) addcard(w, bg, prefix + std::to_string(i));
    openproject(p);
  }
  SInt32 cardid(int n) const { return ids_.cards[0][size_t(n - 1)]; }
  // The stored name of a card, read from the file by a second, fresh record.
  std::string storedname(SInt32 id) {
    Handle h = NewHandle(0);
    EXPECT_EQ(getstar(f_, id, h), noErr);
    EXPECT_EQ(unpack(h), noErr);
    Handle name = recordsof<card>(h)->name;
    std::string text(*name, size_t(GetHandleSize(name)));
    dump(h);
    return text;
  }
  void rename(Handle object, const std::string& name) {
    Handle n = recordsof<card>(object)->name;
    PtrToXHand(name.data(), n, Size(name.size()));
  }
  void TearDown() override {
    SetVolumeFreeBytesForTesting(std::nullopt);
    OpenProject::TearDown();
  }
};

TEST_F(ObjectCache, SharedFetchWritesOnTheLastHandBack) {
  opencards(1);
  Handle a = nullptr;
  Handle b = nullptr;
  ASSERT_EQ(getvir(f_, cardid(1), &a), noErr);
  ASSERT_EQ(getvir(f_, cardid(1), &b), noErr);
  EXPECT_EQ(a, b);
  EXPECT_EQ(entry(cardid(1))->usecount, 2);
  ASSERT_EQ(changevir(f_, cardid(1)), noErr);
  rename(a, "renamed");
  ASSERT_EQ(putvir(f_, cardid(1)), noErr);
  EXPECT_EQ(storedname(cardid(1)), "card 1");
  ASSERT_EQ(putvir(f_, cardid(1)), noErr);
  EXPECT_EQ(storedname(cardid(1)), "renamed");
  EXPECT_EQ(entry(cardid(1))->changed, 0);
  EXPECT_EQ(f_->dirty, 1);
}

TEST_F(ObjectCache, ErrorsOfUseCountsAndMissingObjects) {
  opencards(2);
  EXPECT_EQ(changevir(f_, cardid(1)), kNotCached);  // nothing cached yet
  Handle h = nullptr;
  ASSERT_EQ(getvir(f_, cardid(1), &h), noErr);
  ASSERT_EQ(putvir(f_, cardid(1)), noErr);
  EXPECT_EQ(changevir(f_, cardid(1)), kObjectError);
  EXPECT_EQ(putvir(f_, cardid(1)), kObjectError);
  EXPECT_EQ(putvir(f_, cardid(2)), kNotCached);
  EXPECT_EQ(getvir(nullptr, cardid(1), &h), kNoProject);
  EXPECT_EQ(getvir(f_, 9999, nullptr), kBadStoreId);
  EXPECT_EQ(getvir(f_, cardid(2), nullptr), noErr);  // exists, not fetched
  EXPECT_EQ(entry(cardid(2)), nullptr);
}

TEST_F(ObjectCache, GrowsPastTheLimitWhileInUseThenEvictsTheLeastRecentlyFetched) {
  opencards(42);
  mainglobals.objectcachelimit = 40;
  const SInt32 base = f_->cachecount;
  Handle h = nullptr;
  for (int n = 1; n <= 41; ++n) ASSERT_EQ(getvir(f_, cardid(n), &h), noErr);
  EXPECT_EQ(f_->cachecount, base + 41);
  for (int n = 41; n >= 1; --n) ASSERT_EQ(putvir(f_, cardid(n)), noErr);
  ASSERT_EQ(getvir(f_, cardid(42), &h), noErr);
  EXPECT_EQ(entry(cardid(1)), nullptr);
  EXPECT_NE(entry(cardid(2)), nullptr);
  EXPECT_EQ(f_->cachecount, base + 41);
  ASSERT_EQ(putvir(f_, cardid(42)), noErr);
}

TEST_F(ObjectCache, PinnedEntriesAreNeverEvicted) {
  opencards(2);
  Handle h = nullptr;
  ASSERT_EQ(getvir(f_, cardid(1), &h), noErr);
  ASSERT_EQ(putvir(f_, cardid(1)), noErr);
  entry(cardid(1))->stamp = kPinnedStamp;
  EXPECT_EQ(killold(f_), 0);
  EXPECT_EQ(cleanold(f_), 0);
  ASSERT_EQ(getvir(f_, cardid(2), &h), noErr);
  ASSERT_EQ(putvir(f_, cardid(2)), noErr);
  EXPECT_EQ(cleanold(f_), 1);
  EXPECT_EQ(entry(cardid(2)), nullptr);
}

TEST_F(ObjectCache, RevertReadsTheFileAgainOnlyForOneChangedUser) {
  opencards(1);
  Handle h = nullptr;
  ASSERT_EQ(getvir(f_, cardid(1), &h), noErr);
  Handle out = reinterpret_cast<Handle>(0x1);
  EXPECT_EQ(revertvir(f_, cardid(1), &out), noErr);  // unchanged: nothing done
  EXPECT_EQ(out, reinterpret_cast<Handle>(0x1));
  ASSERT_EQ(changevir(f_, cardid(1)), noErr);
  rename(h, "changed");
  Handle again = nullptr;
  ASSERT_EQ(getvir(f_, cardid(1), &again), noErr);
  EXPECT_EQ(revertvir(f_, cardid(1), &out), kObjectError);  // two users
  ASSERT_EQ(putvir(f_, cardid(1)), noErr);
  ASSERT_EQ(revertvir(f_, cardid(1), &out), noErr);
  Handle name = recordsof<card>(out)->name;
  EXPECT_EQ(std::string(*name, size_t(GetHandleSize(name))), "card 1");
  EXPECT_EQ(entry(cardid(1))->changed, 0);
  EXPECT_EQ(entry(cardid(1))->object, out);
  ASSERT_EQ(putvir(f_, cardid(1)), noErr);
}

TEST_F(ObjectCache, NamesOfCachedAndUncachedObjects) {
  fixtureproject p;
  fixturewindow& w = addwindow(p, "Main");
  const size_t bg = addbackground(w, "Paper");
  for (const std::string& name : {std::string(), std::string("a"), std::string("odd"), std::string(255, 'n'),
                                  std::string("\0\0x", 3)})
    addcard(w, bg, name);
  openproject(p);
  const std::vector<std::string> expected{"", "a", "odd", std::string(255, 'n'), std::string("\0\0x", 3)};
  for (size_t i = 0; i < expected.size(); ++i) {
    Str255 name;
    ASSERT_EQ(namevir(f_, ids_.cards[0][i], name), noErr) << i;
    EXPECT_EQ(std::string(reinterpret_cast<char*>(name + 1), name[0]), expected[i]) << i;
    Handle h = nullptr;
    ASSERT_EQ(getvir(f_, ids_.cards[0][i], &h), noErr);
    ASSERT_EQ(namevir(f_, ids_.cards[0][i], name), noErr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(name + 1), name[0]), expected[i]) << i;
    ASSERT_EQ(putvir(f_, ids_.cards[0][i]), noErr);
  }
  Handle book = nullptr;
  ASSERT_EQ(getvir(f_, storewindows, &book), noErr);
  Str255 name;
  EXPECT_EQ(namevir(f_, storewindows, name), kObjectError);  // a book has no name
  ASSERT_EQ(putvir(f_, storewindows), noErr);
}

TEST_F(ObjectCache, DeleteRemovesTheRecordCachedOrNot) {
  opencards(2);
  Handle h = nullptr;
  ASSERT_EQ(getvir(f_, cardid(1), &h), noErr);
  EXPECT_EQ(deletevir(f_, cardid(1)), kObjectError);
  ASSERT_EQ(putvir(f_, cardid(1)), noErr);
  EXPECT_EQ(deletevir(f_, cardid(1)), noErr);
  EXPECT_EQ(entry(cardid(1)), nullptr);
  EXPECT_EQ(deletevir(f_, cardid(2)), noErr);
  EXPECT_EQ(getvir(f_, cardid(2), nullptr), kBadStoreId);
}

TEST_F(ObjectCache, DumpfileClosesOnlyWhatNothingHolds) {
  opencards(1);
  Handle h = nullptr;
  ASSERT_EQ(getvir(f_, cardid(1), &h), noErr);
  EXPECT_NE(dumpfile(f_), noErr);
  ASSERT_EQ(putvir(f_, cardid(1)), noErr);
  mainglobals.sharedfile = f_;
  EXPECT_NE(dumpfile(f_), noErr);
  mainglobals.sharedfile = nullptr;
  EXPECT_EQ(dumpfile(f_), noErr);
  f_ = nullptr;
  EXPECT_EQ(mainglobals.openfiles, nullptr);
}

TEST_F(ObjectCache, FullDiskWarnsOnceAndKeepsChangesUntilThereIsRoom) {
  opencards(2);
  SetVolumeFreeBytesForTesting(0);
  EXPECT_EQ(nodiskspace(f_, 10), 1);
  EXPECT_EQ(f_->diskfullwarned, 1);
  EXPECT_EQ(nodiskspace(f_, 10), 1);
  Handle h = nullptr;
  ASSERT_EQ(getvir(f_, cardid(1), &h), noErr);
  ASSERT_EQ(changevir(f_, cardid(1)), noErr);
  rename(h, "pending");
  ASSERT_EQ(putvir(f_, cardid(1)), noErr);
  EXPECT_EQ(storedname(cardid(1)), "card 1");
  EXPECT_EQ(entry(cardid(1))->changed, 1);
  EXPECT_EQ(cleanold(f_), 0) << "a pending change must not be evicted";
  SetVolumeFreeBytesForTesting(std::nullopt);
  Handle other = nullptr;
  ASSERT_EQ(getvir(f_, cardid(2), &other), noErr);
  ASSERT_EQ(changevir(f_, cardid(2)), noErr);
  ASSERT_EQ(putvir(f_, cardid(2)), noErr);
  EXPECT_EQ(storedname(cardid(1)), "pending");
  EXPECT_EQ(entry(cardid(1))->changed, 0);
  EXPECT_EQ(f_->diskfullwarned, 0);
}

TEST_F(ObjectCache, LockedProjectDropsChangesAndShowsTheFileAgain) {
  opencards(2);
  Handle a = nullptr;
  Handle b = nullptr;
  ASSERT_EQ(getvir(f_, cardid(1), &a), noErr);
  ASSERT_EQ(changevir(f_, cardid(1)), noErr);
  rename(a, "in use");
  ASSERT_EQ(getvir(f_, cardid(2), &b), noErr);
  ASSERT_EQ(changevir(f_, cardid(2)), noErr);
  f_->fs.readonly = 1;
  EXPECT_EQ(islocked(f_), 1);
  dropchanges(f_);
  SInt16 changed = 1;
  ASSERT_EQ(testvir(f_, cardid(1), &changed), noErr);
  EXPECT_EQ(changed, 0);
  ASSERT_EQ(putvir(f_, cardid(1)), noErr);
  EXPECT_EQ(entry(cardid(1)), nullptr);
  ASSERT_EQ(getvir(f_, cardid(1), &a), noErr);
  Handle name = recordsof<card>(a)->name;
  EXPECT_EQ(std::string(*name, size_t(GetHandleSize(name))), "card 1");
  ASSERT_EQ(putvir(f_, cardid(1)), noErr);
  ASSERT_EQ(putvir(f_, cardid(2)), noErr);
  f_->fs.readonly = 0;
}

TEST_F(ObjectCache, LockedFileOrReadOnlyRecord) {
  opencards(1);
  EXPECT_EQ(islocked(f_), 0);
  FSCatalogInfo info{};
  info.nodeFlags = kFSNodeLockedMask;
  ASSERT_EQ(FSSetCatalogInfo(&f_->fs.ref, kFSCatInfoNodeFlags, &info), noErr);
  EXPECT_EQ(islocked(f_), 1);
  info.nodeFlags = 0;
  ASSERT_EQ(FSSetCatalogInfo(&f_->fs.ref, kFSCatInfoNodeFlags, &info), noErr);
  EXPECT_EQ(islocked(f_), 0);
}

TEST_F(ObjectCache, PurgeoldEvictsEverythingUnused) {
  opencards(3);
  Handle h = nullptr;
  for (int n = 1; n <= 3; ++n) ASSERT_EQ(getvir(f_, cardid(n), &h), noErr);
  for (int n = 1; n <= 2; ++n) ASSERT_EQ(putvir(f_, cardid(n)), noErr);
  purgeold(f_);
  EXPECT_EQ(f_->cachecount, 1);
  EXPECT_NE(entry(cardid(3)), nullptr);
  ASSERT_EQ(putvir(f_, cardid(3)), noErr);
}

TEST_F(ObjectCache, AddedObjectsAreStoredNotCachedAndSizesComeFromEitherSide) {
  opencards(1);
  Handle book = newbook();
  SInt32 id = 0;
  ASSERT_EQ(addvir(f_, &id, book), noErr);
  EXPECT_EQ(entry(id), nullptr);
  SInt32 stored = 0;
  ASSERT_EQ(sizevir(f_, id, &stored), noErr);
  EXPECT_EQ(stored, 16);
  Handle h = nullptr;
  ASSERT_EQ(getvir(f_, cardid(1), &h), noErr);
  SInt32 live = 0;
  ASSERT_EQ(sizevir(f_, cardid(1), &live), noErr);
  EXPECT_EQ(live, SInt32(getsize(h)));
  ASSERT_EQ(putvir(f_, cardid(1)), noErr);
}

}  // namespace

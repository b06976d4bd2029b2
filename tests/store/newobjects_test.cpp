// New projects with their first window, new cards and backgrounds, menus, spot defaults, and
// compaction into a copy.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/bigendian.h"
#include "platform/core/files/catalog.h"
#include "platform/core/files/items.h"
#include "platform/gui/screens.h"
#include "shell/settings.h"
#include "shell/startup.h"
#include "system/filerefs.h"
#include "store/cardindex.h"
#include "store/compaction.h"
#include "store/newobjects.h"
#include "store/newproject.h"
#include "store/objectrecords.h"
#include "store/packedobjects.h"
#include "store/storefile.h"
#include "tests/store/openproject.h"
#include "tests/support/guiapplication.h"

namespace {

class NewObjects : public OpenProject {
 protected:
  void SetUp() override {
    loadapplicationonce();
    mainglobals.ownersignature = fourcc("JOVr");
    FSRef ref{};
    Boolean isfolder = false;
    ASSERT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(dir_.path().c_str()), &ref, &isfolder), noErr);
    volume_ = ref.volume;
    folder_ = SInt32(ref.node);
    SetPascal(name_, "b.kv45");
  }
  std::filesystem::path projectpath() const { return std::filesystem::path(dir_.path()) / "b.kv45"; }
  Handle fetch(SInt32 id) {
    Handle h = nullptr;
    EXPECT_EQ(getvir(f_, id, &h), noErr);
    return h;
  }
  void writefile(const std::string& text) { std::ofstream(projectpath(), std::ios::binary) << text; }
  std::string readfile() const {
    std::ifstream in(projectpath(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
};

TEST_F(NewObjects, ANewProjectHasOneWindowWithABackgroundAndACard) {
  ASSERT_EQ(makeprojectfile(volume_, folder_, name_, 0), 0);
  reopen();
  Handle book = fetch(storewindows);
  EXPECT_EQ(bookcount(book), 1u);
  bookentry windowentry{};
  ASSERT_EQ(getbook(f_, book, 1, &windowentry), 0);
  EXPECT_EQ(windowentry.id, 100u);
  Handle window = fetch(SInt32(windowentry.storeid));
  const windowobject& w = *recordsof<windowobject>(window);
  EXPECT_EQ(w.cards, 1u);
  EXPECT_EQ(w.backgrounds, 1u);
  const Rect screen = GetMainScreenBounds();
  if (screen.right - screen.left == 800 && screen.bottom - screen.top == 600) {
    EXPECT_EQ(w.rect.top, 150);
    EXPECT_EQ(w.rect.left, 200);
    EXPECT_EQ(w.rect.bottom, 450);
    EXPECT_EQ(w.rect.right, 600);
  }
  cardentry first{};
  ASSERT_EQ(getword(f_, window, 1, &first), 0);
  EXPECT_EQ(first.backid, 100u);
  EXPECT_EQ(first.cardid, 101u);
  const back& b = *recordsof<back>(fetch(SInt32(first.backstoreid)));
  EXPECT_EQ(b.cardheight, w.rect.bottom - w.rect.top);
  EXPECT_EQ(b.cardwidth, w.rect.right - w.rect.left);
  const card& c = *recordsof<card>(fetch(SInt32(first.cardstoreid)));
  EXPECT_EQ(c.rect.top, 44);
  EXPECT_EQ(c.rect.right, 500);
  const project& p = *recordsof<project>(fetch(storeproject));
  EXPECT_GT(GetHandleSize(p.patterns), 2);
  EXPECT_GT(GetHandleSize(p.brushes), 2);
  ASSERT_GE(GetHandleSize(p.script), 8);
  EXPECT_EQ(getbe16(*p.script + 2), UInt16(settingsword(kSettingsScriptFont)));
  for (const SInt32 id : std::initializer_list<SInt32>{SInt32(first.backstoreid), SInt32(first.cardstoreid), SInt32(windowentry.storeid), SInt32(storewindows),
                    SInt32(storeproject)})
    EXPECT_EQ(putvir(f_, id), noErr);
  FSRef ref{};
  FSCatalogInfo info{};
  ASSERT_EQ(FSMakeFSRef(volume_, folder_, name_, &ref), noErr);
  ASSERT_EQ(FSGetCatalogInfo(&ref, kFSCatInfoFinderInfo, &info, nullptr, nullptr, nullptr), noErr);
  EXPECT_EQ(info.finderInfo.fileType, fourcc("TQAx"));
  EXPECT_EQ(info.finderInfo.fileCreator, fourcc("JOVr"));
}

TEST_F(NewObjects, ANewProjectReplacesAProjectButNoOtherFile) {
  writefile("notes");
  EXPECT_EQ(makeprojectfile(volume_, folder_, name_, 0), 44);
  EXPECT_EQ(readfile(), "notes");
  std::filesystem::remove(projectpath());
  ASSERT_EQ(makeprojectfile(volume_, folder_, name_, 0), 0);
  reopen();
  Handle book = fetch(storewindows);
  bookentry entry{};
  ASSERT_EQ(getbook(f_, book, 1, &entry), 0);
  Handle window = fetch(SInt32(entry.storeid));
  ASSERT_EQ(newback(f_, window, SInt32(entry.storeid), 1), 0);
  EXPECT_EQ(putvir(f_, SInt32(entry.storeid)), noErr);
  EXPECT_EQ(putvir(f_, storewindows), noErr);
  closeproject();
  ASSERT_EQ(makeprojectfile(volume_, folder_, name_, 0), 0) << "an unlocked project of ours is replaced";
  reopen();
  window = fetch(SInt32(entry.storeid));
  EXPECT_EQ(recordsof<windowobject>(window)->cards, 1u);
  EXPECT_EQ(putvir(f_, SInt32(entry.storeid)), noErr);
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(dir_.path()) / ".b.kv45.new"));
}

TEST_F(NewObjects, NewCardsFollowTheirPositionWithFreshIds) {
  ASSERT_EQ(makeprojectfile(volume_, folder_, name_, 0), 0);
  reopen();
  bookentry entry{};
  ASSERT_EQ(getbook(f_, fetch(storewindows), 1, &entry), 0);
  const SInt32 windowid = SInt32(entry.storeid);
  Handle window = fetch(windowid);
  cardentry first{};
  ASSERT_EQ(getword(f_, window, 1, &first), 0);
  ASSERT_EQ(newcard(f_, window, windowid, 1, SInt32(first.backstoreid), first.backid, NewHandle(0), nullptr), 0);
  ASSERT_EQ(newcard(f_, window, windowid, 1, SInt32(first.backstoreid), first.backid, NewHandle(0), nullptr), 0);
  std::vector<UInt32> ids;
  for (SInt32 n = 1; n <= 3; ++n) {
    cardentry e{};
    ASSERT_EQ(getword(f_, window, n, &e), 0);
    ids.push_back(e.cardid);
  }
  EXPECT_EQ(ids, (std::vector<UInt32>{101, 103, 102}));
  EXPECT_EQ(recordsof<windowobject>(window)->cards, 3u);
  EXPECT_EQ(putvir(f_, windowid), noErr);
  EXPECT_EQ(putvir(f_, storewindows), noErr);
}

TEST_F(NewObjects, MenusJoinTheEndOfTheMenuBook) {
  ASSERT_EQ(makeprojectfile(volume_, folder_, name_, 0), 0);
  reopen();
  Str255 name;
  SetPascal(name, "Tools");
  ASSERT_EQ(newmenu(f_, name), 0);
  SetPascal(name, "");
  ASSERT_EQ(newmenu(f_, name), 0);
  Handle book = fetch(storemenus);
  EXPECT_EQ(bookcount(book), 2u);
  bookentry tools{};
  ASSERT_EQ(getbook(f_, book, 1, &tools), 0);
  EXPECT_EQ(tools.id, 100u);
  Str255 stored;
  ASSERT_EQ(namevir(f_, SInt32(tools.storeid), stored), noErr);
  EXPECT_EQ(PascalView(stored), "Tools");
  EXPECT_EQ(putvir(f_, storemenus), noErr);
}

TEST(NewSpots, EachKindHasItsDefaults) {
  struct Case {
    newspotkind kind;
    SInt16 style;
    SInt16 spotclass;
    Rect rect;
  };
  for (const Case& c : {Case{newbutton, 201, classbutton, {0, 0, 20, 80}}, Case{newfield, 300, classfield, {0, 0, 100, 150}},
                        Case{newgraphic, 100, classgraphic, {0, 0, 100, 150}}}) {
    for (const short invisible : {0, 1}) {
      spot s{};
      ASSERT_EQ(makespot(c.kind, 7, invisible, &s), 0);
      EXPECT_EQ(s.type, c.style);
      EXPECT_EQ(s.spotclass, c.spotclass);
      EXPECT_EQ(s.id, 7u);
      EXPECT_EQ(s.rect.bottom, c.rect.bottom);
      EXPECT_EQ(s.rect.right, c.rect.right);
      EXPECT_EQ(s.flags & 1, invisible ? 0u : 1u) << c.style;
      DisposeHandle(s.script);
      DisposeHandle(s.data);
    }
  }
  spot field{};
  ASSERT_EQ(makespot(newfield, 1, 0, &field), 0);
  EXPECT_NE(field.data, nullptr) << "an empty packed text";
  EXPECT_EQ(field.flags & 0x00100000, 0x00100000u);
  DisposeHandle(field.data);
}

TEST_F(NewObjects, CompactingShrinksTheFileAndKeepsEveryRecord) {
  ASSERT_EQ(makeprojectfile(volume_, folder_, name_, 0), 0);
  reopen();
  std::vector<SInt32> kept;
  for (int i = 0; i < 6; ++i) {
    Handle data = NewHandle(4000);
    SInt32 id = 0;
    ASSERT_EQ(addstar(f_, &id, data), noErr);
    DisposeHandle(data);
    if (i % 2 == 0) {
      ASSERT_EQ(delstar(f_, id), noErr);
    } else {
      kept.push_back(id);
    }
  }
  f_->dirty = 1;
  ASSERT_EQ(flushstar(f_), noErr);
  const auto before = std::filesystem::file_size(projectpath());
  ASSERT_EQ(compactproject(f_), noErr);
  EXPECT_LT(std::filesystem::file_size(projectpath()), before);
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(dir_.path()) / ".b.kv45.compacting"));
  reopen();
  for (const SInt32 id : kept) {
    SInt32 size = 0;
    EXPECT_EQ(sizestar(f_, id, &size), noErr);
    EXPECT_EQ(size, 4000);
  }
  EXPECT_EQ(bookcount(fetch(storewindows)), 1u);
  EXPECT_EQ(putvir(f_, storewindows), noErr);
}

}  // namespace

// Where a film's sound comes from: the current project before the shared file, held in the cache
// for the play and handed back once.
#include "media/sound/filmsounds.h"

#include <gtest/gtest.h>

#include "platform/core/files/catalog.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "shell/globals.h"
#include "store/objectcache.h"
#include "tests/support/fixtureproject.h"
#include "tests/support/tempdir.h"

namespace {

// Checks which open file a film's sound is taken from and how its use count in the cache rises and
// falls. SetUp writes two small projects into a temporary folder, opens them and sets them in the
// globals as current project and shared file, where the lookup finds them. Both hold a sound named
// Both, while Low is only in the project and High only in the shared file. The two use the same
// ids, so the store tells them apart.
class FilmSounds : public ::testing::Test {
 protected:
  void SetUp() override {
    FSRef folder{};
    Boolean isfolder = false;
    ASSERT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(dir_.path().c_str()), &folder, &isfolder), noErr);
    project_ = open(folder, "Project", "Low", 330);
    shared_ = open(folder, "Shared", "High", 660);
    mainglobals.current.project = project_;
    mainglobals.sharedfile = shared_;
  }
  // The globals are cleared before the files are closed, so they are not left pointing at closed
  // ones. The null test covers a SetUp that stopped at its assertion, as TearDown runs then too.
  void TearDown() override {
    mainglobals.current.project = nullptr;
    mainglobals.sharedfile = nullptr;
    for (file* f : {project_, shared_})
      if (f != nullptr) closevir(f);
  }
  // A project whose store holds 'snd ' "Both" and the named sound.
  file* open(const FSRef& folder, const char* name, const char* sound, double hz) {
    fixtureproject p;
    addwindow(p, "Main");
    addresource(p, fourcc("snd "), 8001, "Both", fixturesndbytes(2, hz, 0.1));
    addresource(p, fourcc("snd "), 8002, sound, fixturesndbytes(2, hz, 0.1));
    Str255 pname{};
    SetPascal(pname, name);
    fixtureids ids;
    EXPECT_EQ(writefixtureproject(p, folder.volume, SInt32(folder.node), pname, &ids), noErr);
    file* f = reinterpret_cast<file*>(NewPtrClear(sizeof(file)));
    EXPECT_EQ(openvir(folder.volume, SInt32(folder.node), pname, f), noErr);
    return f;
  }
  static SInt16 users(file* f, SInt32 id) {
    for (SInt32 i = 0; i < f->cachecount; ++i)
      if (virentries(f)[i].id == id) return virentries(f)[i].usecount;
    return 0;
  }
  TempDir dir_;
  file* project_ = nullptr;
  file* shared_ = nullptr;
};

TEST_F(FilmSounds, TheProjectComesBeforeTheSharedFileAndEachSoundIsHandedBackOnce) {
  // The name low finds Low, so case does not matter.
  struct { const char* name; file** from; } cases[] = {{"Both", &project_}, {"low", &project_}, {"High", &shared_}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Str255 name{};
    SetPascal(name, c.name);
    opensoundentry sound{};
    ASSERT_EQ(findfilmsound(name, &sound), 0);
    ASSERT_NE(sound.object, nullptr);
    EXPECT_EQ(sound.store, *c.from);
    EXPECT_EQ(sound.kept, 0);
    EXPECT_EQ(users(sound.store, sound.storeid), 1);
    // Store and id are copied first because the release empties the entry.
    file* store = sound.store;
    const SInt32 id = sound.storeid;
    releasefilmsound(&sound);
    EXPECT_EQ(users(store, id), 0);
    EXPECT_EQ(sound.object, nullptr);
    // A second release of the emptied entry must leave the count at 0.
    releasefilmsound(&sound);
    EXPECT_EQ(users(store, id), 0);
  }
}

TEST_F(FilmSounds, ANameThatIsNoSoundLeavesTheEntryEmpty) {
  Str255 name{};
  SetPascal(name, "Nowhere");
  opensoundentry sound{};
  // Not finding a sound is no error: the result is 0 as for a hit, and the null object tells the
  // difference.
  EXPECT_EQ(findfilmsound(name, &sound), 0);
  EXPECT_EQ(sound.object, nullptr);
  mainglobals.sharedfile = nullptr;
  SetPascal(name, "High");
  EXPECT_EQ(findfilmsound(name, &sound), 0);
  EXPECT_EQ(sound.object, nullptr);
}

}  // namespace

// Seeded random reference phrases read and released against the reference fixture, with the
// project on disk and with it open: every reading gives back what it took.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/core/memory.h"
#include "shell/globals.h"
#include "store/objectcache.h"
#include "store/objread.h"
#include "store/objref.h"
#include "store/projectrecord.h"
#include "tests/store/referencefixture.h"
#include "tests/support/fixturefile.h"
#include "tests/support/guiapplication.h"
#include "tests/support/referencephrases.h"
#include "tests/support/scripttesting.h"
#include "textengine/txroutes.h"

namespace {

constexpr unsigned kSeed = 20261217;
constexpr int kPhrases = 600;

class RandomReferences : public ReferenceFixture {
 protected:
  void SetUp() override {
    EnsureGuiApplication();
    installtexthooks();
    ReferenceFixture::SetUp();
    ASSERT_TRUE(referenceids(&extras_));
    std::mt19937 rng(kSeed);
    for (int i = 0; i < kPhrases; ++i) {
      // Mostly whole parts, so that many phrases name an object; the rest any word.
      std::vector<std::uint8_t> picks(1 + rng() % 4);
      for (auto& p : picks)
        p = std::uint8_t(rng() % 4 != 0 ? rng() % referenceparts().size() : rng() % referencepicks(extras_.size()));
      const std::size_t end = referencepicks(extras_.size()) - 2;  // the first pick past every word
      if (rng() % 4 != 0) picks.push_back(std::uint8_t(end % 2 == 0 ? end : end + 1));  // of the fixture
      phrases_.push_back(referencephrase(picks, extras_));
    }
  }
  void TearDown() override {
    ReferenceFixture::TearDown();
    texthooks = txroutes{};
  }

  // Reads the phrase with readobj and with scanobj, releasing every success.
  void readandrelease(const std::string& phrase) {
    for (const auto reader : {readobj, scanobj}) {
      tokenizedscript script(phrase);
      objread d{};
      long used = 0;
      if (reader(nullptr, script.token(0), script.chars(), nullptr, &used, &d) == 0) {
        ++read_;
        writeobj(&d);
      }
      EXPECT_EQ(d.kind, refnone) << phrase;
    }
  }

  int read_ = 0;  // readings that found their object
  std::vector<std::string> extras_;
  std::vector<std::string> phrases_;
};

TEST_F(RandomReferences, ProjectsOpenedForReferencesAreClosedAndNoHandleIsLeft) {
  for (const std::string& phrase : phrases_) readandrelease(phrase);  // the engine's own caches made once
  const long handles = LiveHandleCount();
  for (const std::string& phrase : phrases_) {
    const long before = LiveHandleCount();
    readandrelease(phrase);
    EXPECT_EQ(LiveHandleCount(), before) << phrase;
    EXPECT_EQ(mainglobals.openfiles, openfiles_) << phrase;
  }
  EXPECT_EQ(LiveHandleCount(), handles);
  EXPECT_GT(read_, kPhrases / 2) << "the phrases name objects often enough to be worth reading";
}

TEST_F(RandomReferences, ReadingsOfAnOpenProjectLeaveNoObjectInUse) {
  file* f = reinterpret_cast<file*>(NewPtrClear(sizeof(file)));
  const unsigned char name[] = "\x0c" "fixture.kv45";
  ASSERT_EQ(openvir(mainglobals.defaultvolume, mainglobals.defaultfolder, name, f), noErr);
  file* const opened = mainglobals.openfiles;
  for (const std::string& phrase : phrases_) {
    readandrelease(phrase);
    EXPECT_TRUE(allreleased(f)) << phrase;
    ASSERT_EQ(mainglobals.openfiles, opened) << phrase;
  }
  EXPECT_EQ(closevir(f), noErr);
}

}  // namespace

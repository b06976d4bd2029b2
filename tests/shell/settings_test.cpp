// Tests of the settings record: its reading rules and the standalone key of Info.plist.
#include "platform/core/bigendian.h"
#include "platform/core/bundle.h"
#include "platform/core/memory.h"
#include "shell/settings.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Checks how copysettings fills a settings record from resources of several sizes, and how
// applystandalonekey changes its first word from an Info.plist. The handle wrapper owns one zeroed
// block for a scope and reads its big-endian words as signed. The StandaloneKey tests write a
// plist to a temporary folder, point KV_RESOURCES_DIR at it, reload the bundle information and
// only then apply the key.
struct handle {
  Handle h;
  explicit handle(Size size) : h(NewHandleClear(size)) {}
  ~handle() { DisposeHandle(h); }
  SInt16 word(int offset) const { return getbe16s(*h + offset); }
};

// A resource of `size` bytes whose every word holds 100 + its offset.
handle resource(Size size) {
  handle r(size);
  for (int offset = 0; offset + 1 < size; offset += 2) putbe16(*r.h + offset, UInt16(100 + offset));
  return r;
}

TEST(Settings, ResourceSizesAndTheTracerClamp) {
  // One default per two-byte word: the 18 entries cover offsets 0 to 34, so the loop below needs
  // kSettingsSize to be at most 36.
  const std::vector<SInt16> defaults = {0, 0, 4, 9, 2, 4, 3, 22, 0, 0, 0, 0, 0, 0, 256, 9, 0, 0};
  struct sizecase {
    Size size;
    int copied;  // leading bytes taken from the resource
  };
  // Only 36 and 22 bytes are taken; 30, 38 and no resource at all must give the defaults
  // throughout.
  for (const sizecase c : {sizecase{36, 36}, {22, 22}, {30, 0}, {38, 0}, {0, 0}}) {
    handle settings(kSettingsSize);
    handle given = resource(c.size);
    copysettings(settings.h, c.size ? given.h : nullptr);
    for (int offset = 0; offset < kSettingsSize; offset += 2) {
      SInt16 expected = offset < c.copied ? SInt16(100 + offset) : defaults[size_t(offset / 2)];
      // In the 36-byte case this word holds 100 plus its offset, so 16 is expected.
      if (offset == kSettingsTracerTextSize) expected = std::clamp<SInt16>(expected, 9, 16);
      EXPECT_EQ(settings.word(offset), expected) << c.size << " bytes, offset " << offset;
    }
  }
  // The 22-byte form keeps window limiting on and TSM off; trace sizes clamp to 9..16.
  handle older = resource(22);
  handle settings(kSettingsSize);
  copysettings(settings.h, older.h);
  EXPECT_EQ(settings.word(kSettingsAllowTSM), 0);
  EXPECT_EQ(settings.word(kSettingsWindowLimit), 0);
  // -3 is stored as 65533 and has to be read back as signed to give 9; read as unsigned it would
  // give 16.
  for (auto [given, read] : {std::pair{20, 16}, {4, 9}, {12, 12}, {-3, 9}}) {
    handle whole(36);
    putbe16(*whole.h + kSettingsTracerTextSize, UInt16(given));
    copysettings(settings.h, whole.h);
    EXPECT_EQ(settings.word(kSettingsTracerTextSize), read) << given;
  }
}

class StandaloneKey : public ::testing::Test {
 protected:
  void TearDown() override {
    if (saved_.empty()) unsetenv("KV_RESOURCES_DIR");
    else setenv("KV_RESOURCES_DIR", saved_.c_str(), 1);
    // Loaded again under the restored variable, so that later tests do not see this test's plist.
    BundleLoadInfo();
  }

  // Offset 0 after applying an Info.plist whose key holds `value` (plist XML) over a flag of 7.
  SInt16 apply(const std::string& value) {
    TempDir folder;
    std::ofstream(folder.file("Info.plist")) << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                                             << "<key>CFBundleName</key><string>Kestravox</string>" << value
                                             << "</dict></plist>";
    setenv("KV_RESOURCES_DIR", folder.path().c_str(), 1);
    EXPECT_TRUE(BundleLoadInfo());
    handle settings(kSettingsSize);
    // 7 is neither 0 nor 256, so the result shows whether the key wrote the word or left it alone.
    putbe16(*settings.h, 7);
    applystandalonekey(settings.h);
    return settings.word(0);
  }

  std::string saved_ = std::getenv("KV_RESOURCES_DIR") ? std::getenv("KV_RESOURCES_DIR") : "";
};

TEST_F(StandaloneKey, OnlyTheExactYesOrTrueMakesAStandalone) {
  const std::string key = "<key>IsKestravoxStandalone</key>";
  EXPECT_EQ(apply(key + "<string>Yes</string>"), 256);
  EXPECT_EQ(apply(key + "<string>yes</string>"), 0);
  EXPECT_EQ(apply(key + "<string>Yes </string>"), 0);
  EXPECT_EQ(apply(key + "<true/>"), 256);
  EXPECT_EQ(apply(key + "<false/>"), 0);
  EXPECT_EQ(apply(""), 7) << "without the key the resource's flag stands";
}

}  // namespace

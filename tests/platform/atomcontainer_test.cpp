// Flattened atom containers: the exact bytes written, reading back, and refusal of malformed input.
#include "platform/core/atomcontainer.h"

#include <gtest/gtest.h>

#include "platform/core/bigendian.h"

namespace {

AtomList sampleAtoms() {
  AtomNode group{fourcc("grup"), 7, {}, {LongAtom(fourcc("from"), 1, 3), AtomNode{fourcc("name"), 2, "abc", {}}}};
  return {LongAtom(fourcc("what"), 1, fourcc("push")), group};
}

TEST(AtomContainer, WritesTheHeaderAndNestedSizes) {
  const std::string bytes = FlattenAtomContainer(sampleAtoms());
  // Header 12, root 20, what 24, group 20 + from 24 + name 23.
  ASSERT_EQ(bytes.size(), 12u + 20 + 24 + 20 + 24 + 23);
  EXPECT_EQ(bytes.substr(0, 12), std::string(12, '\0'));
  EXPECT_EQ(getbe32(bytes, 12), bytes.size() - 12);
  EXPECT_EQ(getbe32(bytes, 16), fourcc("sean"));
  EXPECT_EQ(getbe16(bytes, 26), 2);  // root children
  EXPECT_EQ(getbe32(bytes, 32), 24u);
  EXPECT_EQ(getbe32(bytes, 52), fourcc("push"));
  EXPECT_EQ(getbe32(bytes, 56), 67u);  // the group atom
  EXPECT_EQ(getbe32(bytes, 64), 7u);
  EXPECT_EQ(getbe16(bytes, 70), 2);
}

TEST(AtomContainer, ReadsBackWhatWasWritten) {
  AtomList atoms;
  ASSERT_EQ(UnflattenAtomContainer(FlattenAtomContainer(sampleAtoms()), &atoms), 0);
  ASSERT_EQ(atoms.size(), 2u);
  EXPECT_EQ(AtomLong(atoms, fourcc("what"), 0), SInt32(fourcc("push")));
  const AtomNode* group = FindAtom(atoms, fourcc("grup"), 7);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(AtomLong(group->children, fourcc("from"), 0), 3);
  EXPECT_EQ(FindAtom(group->children, fourcc("name"))->data, "abc");
  EXPECT_EQ(FindAtom(atoms, fourcc("grup"), 8), nullptr);
  EXPECT_EQ(AtomLong(group->children, fourcc("name"), -1), -1);  // not 4 bytes: the fallback

  ASSERT_EQ(UnflattenAtomContainer(FlattenAtomContainer({}), &atoms), 0);
  EXPECT_TRUE(atoms.empty());
}

TEST(AtomContainer, RefusesEveryMalformedForm) {
  const std::string good = FlattenAtomContainer(sampleAtoms());
  auto with32 = [&](size_t at, UInt32 value) {
    std::string bytes = good;
    putbe32(bytes.data() + at, value);
    return bytes;
  };
  auto with16 = [&](size_t at, UInt16 value) {
    std::string bytes = good;
    putbe16(bytes.data() + at, value);
    return bytes;
  };
  // A chain of 40 nested atoms, deeper than the reader follows.
  AtomNode deep{fourcc("leaf"), 1, "x", {}};
  for (int i = 0; i < 40; ++i) deep = AtomNode{fourcc("nest"), 1, {}, {deep}};
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"shorter than the header", good.substr(0, 11)},
      {"no root atom", good.substr(0, 12)},
      {"cut inside an atom", good.substr(0, good.size() - 1)},
      {"trailing bytes", good + "z"},
      {"root not sean", with32(16, fourcc("nope"))},
      {"root size past the end", with32(12, UInt32(good.size())) },
      {"atom size below a header", with32(32, 19)},
      {"atom size past its parent", with32(32, 0xFFFFFFF0u)},
      {"more children than fit", with16(26, 3)},
      {"fewer children than the body holds", with16(26, 1)},
      {"child count beyond any size", with16(70, 0xFFFF)},
      {"too deep", FlattenAtomContainer({deep})},
  };
  for (const auto& c : cases) {
    AtomList atoms{LongAtom(1, 1, 1)};
    EXPECT_EQ(UnflattenAtomContainer(c.bytes, &atoms), -50) << c.what;
    EXPECT_TRUE(atoms.empty()) << c.what;
  }
}

}  // namespace

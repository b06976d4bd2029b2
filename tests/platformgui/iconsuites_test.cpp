// Icon suites: members checked by size, copies naming the same members, the member walk, disposal
// with and without the data, and plotting the member that suits the rectangle.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/core/memory.h"
#include "platform/gui/icons.h"
#include "platform/gui/iconsuites.h"
#include "tests/platformgui/drawsupport.h"

namespace {

// Copies the bytes into a new handle, which the caller owns until a suite accepts it. The result
// stays null if no handle could be made.
Handle block(const std::string& bytes) {
  Handle h = nullptr;
  PtrToHand(bytes.data(), &h, Size(bytes.size()));
  return h;
}

// A 1-bit member of rows of `rowbytes`, its left half black, opaque everywhere.
std::string halfblack(int rowbytes, int height) {
  // Each row is half 0xFF and half zero bytes, so `rowbytes` has to be even; an odd one would give
  // rows a byte short.
  std::string image;
  for (int y = 0; y < height; ++y) image += std::string(size_t(rowbytes / 2), '\xFF') + std::string(size_t(rowbytes / 2), '\0');
  // The mask follows the image and has the same size: 4 bytes by 32 rows gives 128 + 128 = 256
  // bytes, and 2 by 16 gives 32 + 32 = 64.
  return image + std::string(size_t(rowbytes * height), '\xFF');
}

// Gives each test an empty suite and disposes of it together with its data. A handle the suite
// accepted is therefore no longer the test's to free, while a refused one still is.
class IconSuites : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureGuiApplication(); }
  void SetUp() override { ASSERT_EQ(NewIconSuite(&suite), noErr); }
  void TearDown() override { DisposeIconSuite(suite, true); }
  IconSuiteRef suite = nullptr;
};

TEST_F(IconSuites, MembersTakeOnlyTheSizesOfTheirType) {
  struct row {
    OSType type;
    size_t size;
    OSErr answer;
  };
  // One-bit and indexed members need their exact size: 32 by 32 at 8 bits is 1024, and 16 by 16 at
  // 4 bits is 128, so 129 is refused. The 32-bit types take a range instead, from 1 byte up to 32
  // * 32 * 4 = 4096 for il32. ICON is no member type, whatever its size.
  const row rows[] = {{fourcc("ICN#"), 256, noErr},     {fourcc("ICN#"), 255, paramErr}, {fourcc("icl8"), 1024, noErr},
                      {fourcc("ics4"), 129, paramErr},  {fourcc("icm#"), 48, noErr},     {fourcc("is32"), 1, noErr},
                      {fourcc("il32"), 4096, noErr},    {fourcc("il32"), 4097, paramErr}, {fourcc("s8mk"), 0, paramErr},
                      {fourcc("ICON"), 128, paramErr}};
  for (const row& r : rows) {
    Handle data = NewHandleClear(Size(r.size));
    EXPECT_EQ(AddIconToSuite(data, suite, r.type), r.answer) << std::hex << r.type << " " << std::dec << r.size;
    // A refused handle was not taken over; without this it would leak. The accepted ones go with
    // the suite in TearDown.
    if (r.answer != noErr) DisposeHandle(data);
  }
  Handle member = nullptr;
  GetIconFromSuite(&member, suite, fourcc("ICN#"));
  EXPECT_EQ(GetHandleSize(member), 256);  // the refused one left it alone
  Handle none = nullptr;
  EXPECT_EQ(GetIconFromSuite(&none, suite, fourcc("ICON")), paramErr);
}

TEST_F(IconSuites, ACopyNamesTheSameMembersUntilItsWalkReplacesThem) {
  Handle large = block(halfblack(4, 32));
  ASSERT_EQ(AddIconToSuite(large, suite, fourcc("ICN#")), noErr);
  IconSuiteRef copy = nullptr;
  // The copy gets its own slots but the same handles in them, so for now both suites name one
  // block of data.
  ASSERT_EQ(DuplicateIconSuite(suite, &copy), noErr);
  Handle member = nullptr;
  GetIconFromSuite(&member, copy, fourcc("ICN#"));
  EXPECT_EQ(member, large);

  struct walk {
    std::vector<OSType> types;
    int set = 0;
  } seen;
  // The lambda captures nothing, so that it can be passed as a plain function; what it gathers
  // goes through the data pointer instead.
  const auto replace = [](ResType type, Handle* m, void* data) -> OSErr {
    auto* w = static_cast<walk*>(data);
    w->types.push_back(type);
    if (*m) {
      ++w->set;
      // Puts a new handle with the same bytes into *m. The walk hands over the slot itself, so
      // this changes which member the copy names.
      HandToHand(m);
    }
    return noErr;
  };
  ASSERT_EQ(ForEachIconDo(copy, kSelectorAllAvailableData, replace, &seen), noErr);
  // The walk calls for empty slots too, in the order of the type list, which is why the callback
  // checks *m. Only one slot, ICN#, was filled.
  EXPECT_EQ(seen.types, std::vector<OSType>(kIconSuiteMemberTypes.begin(), kIconSuiteMemberTypes.end()));
  EXPECT_EQ(seen.set, 1);
  GetIconFromSuite(&member, copy, fourcc("ICN#"));
  EXPECT_NE(member, large);
  EXPECT_EQ(GetHandleSize(member), 256);
  // The walk replaced the handle in the copy only. From here on the two suites share no data, so
  // both can be disposed of with it, the copy below and the original in TearDown; while they
  // shared it, the second disposal would have met a freed handle.
  Handle original = nullptr;
  GetIconFromSuite(&original, suite, fourcc("ICN#"));
  EXPECT_EQ(original, large);

  // An error from the callback becomes the answer of the whole walk.
  const auto stop = [](ResType, Handle*, void*) -> OSErr { return -1; };
  EXPECT_EQ(ForEachIconDo(copy, kSelectorAllAvailableData, stop, nullptr), -1);
  DisposeIconSuite(copy, true);
}

TEST_F(IconSuites, DisposalTakesTheDataOnlyWhenAsked) {
  // Counted before the suite and both blocks exist, so that the later comparison covers all of
  // them.
  const long before = LiveHandleCount();
  IconSuiteRef own = nullptr;
  ASSERT_EQ(NewIconSuite(&own), noErr);
  Handle large = block(halfblack(4, 32)), small = block(halfblack(2, 16));
  AddIconToSuite(large, own, fourcc("ICN#"));
  AddIconToSuite(small, own, fourcc("ics#"));
  AddIconToSuite(small, own, fourcc("icm#") /* refused: not 48 bytes */);
  // With false only the suite goes; both blocks live on and are put into a second suite below.
  ASSERT_EQ(DisposeIconSuite(own, false), noErr);
  EXPECT_FALSE(IsValidIconSuite(own));
  EXPECT_TRUE(IsHandleValid(large));

  ASSERT_EQ(NewIconSuite(&own), noErr);
  AddIconToSuite(large, own, fourcc("ICN#"));
  AddIconToSuite(small, own, fourcc("ics#"));
  ASSERT_EQ(DisposeIconSuite(own, true), noErr);
  // Back at the starting count: the blocks went with the second suite, and neither suite left a
  // handle of its own behind.
  EXPECT_EQ(LiveHandleCount(), before);
  // The variable still holds the old reference; disposing of it again is answered with an error.
  EXPECT_EQ(DisposeIconSuite(own, true), paramErr);
}

TEST_F(IconSuites, PlottingPicksTheMemberOfTheRectanglesSize) {
  AddIconToSuite(block(halfblack(4, 32)), suite, fourcc("ICN#"));
  // The small member is black on its right half instead.
  std::string small = halfblack(2, 16);
  // Turns each two-byte row round. The 16 rows end at byte 32, where the mask begins, so the
  // member stays opaque.
  for (int y = 0; y < 16; ++y) small[size_t(y * 2)] = '\0', small[size_t(y * 2 + 1)] = '\xFF';
  AddIconToSuite(block(small), suite, fourcc("ics#"));

  TestWorld world(32, 64, 40);
  // One rectangle is 32 by 32, the other 16 by 16 starting at column 40, each the exact size of
  // one member.
  const Rect large{0, 0, 32, 32}, little{0, 40, 16, 56};
  ASSERT_EQ(PlotIconSuite(&large, kAlignNone, kTransformNone, suite), noErr);
  ASSERT_EQ(PlotIconSuite(&little, kAlignNone, kTransformNone, suite), noErr);
  EXPECT_EQ(world.pixel(3, 10) & 0xFFFFFF, 0x000000u);
  EXPECT_EQ(world.pixel(28, 10) & 0xFFFFFF, 0xFFFFFFu);
  // Column 43 is the small member's column 3, white, and column 52 its column 12, black. The large
  // member shrunk to fit would give the opposite colours, so this shows which one was drawn.
  EXPECT_EQ(world.pixel(43, 5) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(world.pixel(52, 5) & 0xFFFFFF, 0x000000u);
}

TEST_F(IconSuites, OnlyLiveSuitesWithMembersPlot) {
  TestWorld world(32, 40, 40);
  const Rect r{0, 0, 32, 32};
  EXPECT_EQ(PlotIconSuite(&r, kAlignNone, kTransformNone, suite), paramErr);  // no member
  // A live handle with room for member slots that NewIconSuite did not make: being a good handle
  // is not enough to count as a suite.
  Handle plain = NewHandleClear(Size(13 * sizeof(Handle)));
  EXPECT_FALSE(IsValidIconSuite(plain));
  EXPECT_EQ(PlotIconSuite(&r, kAlignNone, kTransformNone, plain), paramErr);
  Handle member = block(std::string(256, '\0'));
  EXPECT_EQ(AddIconToSuite(member, plain, fourcc("ICN#")), paramErr);
  // The add was refused, so the block still belongs to the test.
  DisposeHandle(member);
  DisposeHandle(plain);
  // The refused plots left the world untouched: a point inside the rectangle is still white.
  EXPECT_EQ(world.pixel(10, 10) & 0xFFFFFF, 0xFFFFFFu);
}

}  // namespace

namespace {

// The system's standard icons: 134 codes in the chooser's order; a code outside the table has no
// icon.
TEST(SystemIcons, TheStandardCodesInTheirOrder) {
  // These tests do not use the fixture, so each one has to see to the application itself.
  EnsureGuiApplication();
  ASSERT_EQ(SystemIconTypes().size(), 134u);
  // Positions count from 0, so 133 below is the last of the 134. Putting a code in the middle of
  // the list would shift those after it and fail these checks.
  EXPECT_EQ(SystemIconTypes()[18], fourcc("trsh"));
  EXPECT_EQ(SystemIconTypes()[39], fourcc("\xC4lib"));
  EXPECT_EQ(SystemIconTypes()[133], fourcc("gwin"));
  EXPECT_EQ(GetSystemIconRef(fourcc("zzzz")), nullptr);
}

// Without a display too, a system icon is drawn: its world is no longer blank.
TEST(SystemIcons, AreDrawnOffscreen) {
  EnsureGuiApplication();
  // The reference got here is the test's to give back, which the release at the end does.
  IconRef trash = GetSystemIconRef(fourcc("trsh"));
  ASSERT_NE(trash, nullptr);
  TestWorld world(32, 32, 32);
  const Rect r{0, 0, 32, 32};
  EXPECT_EQ(PlotIconRef(&r, 0, 0, trash), noErr);
  // Any pixel that is not white will do, as the test does not fix how the icon looks. Both loops
  // stop at the first one found.
  bool drawn = false;
  for (int y = 0; y < 32 && !drawn; ++y)
    for (int x = 0; x < 32 && !drawn; ++x) drawn = (world.pixel(x, y) & 0xFFFFFF) != 0xFFFFFFu;
  EXPECT_TRUE(drawn);
  ReleaseIconRef(trash);
}

}  // namespace

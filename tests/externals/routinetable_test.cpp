// The routine table's slots and the externals' toolbox table built from them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <utility>

#include "commands/groupwork.h"
#include "dialogs/alertsheet.h"
#include "dialogs/resourcedialogfilter.h"
#include "externals/routinetable.h"
#include "externals/sdk/kvexternal.h"
#include "externals/xcmdcallback.h"
#include "fields/fieldobjects.h"
#include "fields/tabhooks.h"
#include "properties/backdrop.h"
#include "shell/listnavigation.h"
#include "store/objectcache.h"
#include "textengine/txrecord.h"
#include "tools/toolmessages.h"

namespace {

template <typename F>
routine word(F* f) {
  return reinterpret_cast<routine>(f);
}

class RoutineTable : public ::testing::Test {
 protected:
  void SetUp() override { initcarbonprocs(); }
};

TEST_F(RoutineTable, EmptySlotsAndNumbersOutsideTheTableAreZero) {
  const std::initializer_list<std::pair<int, int>> empty = {
      {0, 8},     {15, 18},   {31, 31},   {35, 35},   {38, 38},   {42, 42},   {45, 46},   {49, 55},
      {59, 60},   {79, 79},   {117, 117}, {262, 262}, {268, 269}, {271, 273}, {276, 276}, {284, 284},
      {287, 287}, {317, 319}, {337, 337}, {346, 348}, {361, 361}, {365, 365}, {371, 382}, {387, 387}, {389, 390}, {432, 435},
      {452, 452}, {463, 465}};
  for (const auto& [first, last] : empty)
    for (int slot = first; slot <= last; ++slot) EXPECT_EQ(getproc(slot), nullptr) << slot;
  for (const int outside : {-1, 481, 512}) EXPECT_EQ(getproc(outside), nullptr) << outside;
}

// Every slot outside the empty ranges holds a routine; the navigation event slots (292, 294, 456)
// and the Services handlers (355-357) stay empty on this platform. The last row lists the slots
// whose routines the engine does not have yet (drawing bottlenecks of the picture gatherer, the
// event-wait procedures, the sound, tune and movie callbacks, the panorama and speech callbacks,
// the drop-area highlight, the scroll-bar redraw after expanding, the picture stream and TIFF
// drawing handlers): each one filled must leave this list.
TEST_F(RoutineTable, EverySlotThatNamesARoutineHoldsOne) {
  const std::initializer_list<std::pair<int, int>> empty = {
      {0, 8},     {15, 18},   {31, 31},   {35, 35},   {38, 38},   {42, 42},   {45, 46},   {49, 55},
      {59, 60},   {79, 79},   {117, 117}, {262, 262}, {268, 269}, {271, 273}, {276, 276}, {284, 284},
      {287, 287}, {292, 292}, {294, 294}, {317, 319}, {337, 337}, {346, 348}, {355, 357}, {371, 382},
      {387, 387}, {389, 390}, {432, 435}, {452, 452}, {456, 456}, {463, 465},
      {20, 26},   {29, 29},   {43, 44},   {47, 48},   {61, 61},   {70, 70},   {270, 270}, {295, 299},
      {332, 332}, {336, 336}, {361, 361}, {365, 365}};
  auto isempty = [&](int slot) {
    for (const auto& [first, last] : empty)
      if (slot >= first && slot <= last) return true;
    return false;
  };
  for (int slot = 0; slot < kRoutineSlots; ++slot) EXPECT_EQ(getproc(slot) == nullptr, isempty(slot)) << slot;
}

TEST_F(RoutineTable, SlotsHoldTheirRoutines) {
  EXPECT_EQ(getproc(275), word(PxcmdRTcallback));
  EXPECT_EQ(getproc(440), getproc(275));
  EXPECT_EQ(getproc(123), word(mysprintf));
  EXPECT_EQ(getproc(158), word(std::qsort));
  EXPECT_EQ(getproc(72), word(getvir));
  EXPECT_EQ(getproc(184), word(TXNew));
  EXPECT_EQ(getproc(58), word(PtoolsRTfalseproc));
  EXPECT_EQ(getproc(286), word(dontActivateProc));
  // The embedded objects' handlers and the tab hooks, which text records install from here.
  EXPECT_EQ(getproc(358), word(HandleNewPicture));
  EXPECT_EQ(getproc(370), word(HandleClickLegacyIota));
  EXPECT_EQ(getproc(383), word(_TXTabDrawText));
  EXPECT_EQ(getproc(386), word(_TXTabLineBreak));
  EXPECT_EQ(getproc(466), word(HandleNewIota));
  EXPECT_EQ(getproc(473), getproc(466));
  EXPECT_EQ(getproc(476), word(HandleStreamIota));
  // The routines the engine names otherwise, and one a filter that handles nothing.
  EXPECT_EQ(getproc(293), word(sheetevent));
  EXPECT_EQ(getproc(253), word(setgroup));
  EXPECT_EQ(getproc(392), word(PlistRTasklistmatchproc));
  DialogItemIndex item = 0;
  EXPECT_FALSE(reinterpret_cast<decltype(&PdialogRTfilterfilter)>(getproc(352))(nullptr, nullptr, &item));
  for (int slot = 124; slot <= 168; ++slot) EXPECT_NE(getproc(slot), nullptr) << slot;
  for (int slot = 441; slot <= 450; ++slot) EXPECT_NE(getproc(slot), nullptr) << slot;
}

TEST_F(RoutineTable, ToolboxEntriesTakeTheirSlots) {
  std::array<routine, kToolboxEntries> toolbox{};
  buildtoolbox(&toolbox);
  EXPECT_EQ(toolbox[0], word(mysprintf));
  EXPECT_EQ(toolbox[87], word(std::qsort));
  EXPECT_EQ(toolbox[2], getproc(72));
  EXPECT_EQ(toolbox[285], getproc(480));
  // Entries that take no slot, or an empty one.
  for (const int entry : {9, 47, 98, 99, 100, 101, 102, 138, 153, 194, 202, 205, 220, 222, 223, 224, 260, 261, 262})
    EXPECT_EQ(toolbox[size_t(entry)], nullptr) << entry;
}

// An external calls entries through the header's prototypes: each entry must be that routine.
TEST_F(RoutineTable, ToolboxEntriesAnswerAsTheirPrototypesSay) {
  std::array<routine, kToolboxEntries> toolbox{};
  buildtoolbox(&toolbox);
  static_assert(KVX_TOOLBOX_ENTRIES == kToolboxEntries);
  auto entry = [&](int index) { return toolbox[size_t(index)]; };
  char text[16];
  EXPECT_EQ(reinterpret_cast<kvx_tb_mysprintf>(entry(KVX_TB_MYSPRINTF))(text, "%03d", 7), 3);
  EXPECT_STREQ(text, "007");
  EXPECT_EQ(reinterpret_cast<kvx_tb_strlen>(entry(KVX_TB_STRLEN))("abcd"), 4u);
  const char* word = "kestrel";
  EXPECT_EQ(reinterpret_cast<kvx_tb_strchr>(entry(KVX_TB_STRCHR))(word, 't'), word + 3);
  EXPECT_EQ(reinterpret_cast<kvx_tb_pow>(entry(KVX_TB_POW))(2, 10), 1024);
  EXPECT_EQ(reinterpret_cast<kvx_tb_atan2>(entry(KVX_TB_ATAN2))(0, 1), 0);
  int numbers[] = {3, 1, 2};
  reinterpret_cast<kvx_tb_qsort>(entry(KVX_TB_QSORT))(numbers, 3, sizeof(int), [](const void* a, const void* b) {
    return *static_cast<const int*>(a) - *static_cast<const int*>(b);
  });
  EXPECT_EQ(numbers[0], 1);
  EXPECT_EQ(numbers[2], 3);
  EXPECT_EQ(reinterpret_cast<kvx_tb_strtol>(entry(KVX_TB_STRTOL))("ff", nullptr, 16), 255);
}

TEST(FormattingWrappers, PassEverythingOnToTheCLibrary) {
  char text[32];
  EXPECT_EQ(mysprintf(text, "%d-%s", 7, "x"), 3);
  EXPECT_STREQ(text, "7-x");
  int number = 0;
  char word[8];
  EXPECT_EQ(mysscanf("12 ab", "%d %7s", &number, word), 2);
  EXPECT_EQ(number, 12);
  EXPECT_STREQ(word, "ab");
}

}  // namespace

// Card colour tables: an id no project holds gets a new copy of the engine's default table.
#include "render/colourtables.h"

#include <gtest/gtest.h>

#include "platform/core/bundle.h"
#include "platform/core/resourcefile.h"
#include "platform/core/draw/colortable.h"
#include "shell/globals.h"
#include "tests/support/guiapplication.h"

namespace {

TEST(ColourTables, AnUnknownIdGetsItsOwnCopyOfTheDefaultTable) {
  EnsureGuiApplication();
  ASSERT_EQ(OpenApplicationResources(), 0);
  mainglobals = globalrecord{};
  EXPECT_EQ(defclutid(), 1000);  // the offscreen platform's screen is 32 bits deep
  Handle own = GetResource(fourcc("clut"), 1000);
  ASSERT_NE(own, nullptr) << "the engine's default tables are resources";
  CTabHandle first = nullptr, second = nullptr;
  getclut(nullptr, 4242, &first);
  getclut(nullptr, 4242, &second);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  CTabHandle standard = GetCTable(8);
  ASSERT_EQ(ColorTableCount(first), 256);
  for (int i = 0; i < 256; ++i) {
    const RGBColor a = ColorOfIndex(first, i), b = ColorOfIndex(standard, i);
    ASSERT_TRUE(a.red == b.red && a.green == b.green && a.blue == b.blue) << i;
  }
  // Changing one copy leaves the other alone; colour drawing off keeps the stored seed.
  (**first).ctTable[0].rgb.red = 0;
  EXPECT_EQ(ColorOfIndex(second, 0).red, 0xFFFF);
  EXPECT_EQ((**second).ctSeed, 0);
  mainglobals.colourdrawing = 1;
  CTabHandle seeded = nullptr;
  getclut(nullptr, 4242, &seeded);
  EXPECT_NE((**seeded).ctSeed, 0);
  for (CTabHandle t : {first, second, seeded, standard}) DisposeCTable(t);
}

}  // namespace

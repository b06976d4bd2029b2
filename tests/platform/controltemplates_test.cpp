// The checked reader of control resources: what it reads back from its writer, and the forms cut
// short that it refuses.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/controltemplates.h"

namespace {

TEST(ControlTemplates, WriterAndReaderAgreeAndShortFormsAreRefused) {
  const ControlTemplate bar{Rect{1, 2, 103, 18}, 3, true, 10, -4, 16, 0x4C495354, "Volume"};
  const std::string bytes = PackControlTemplate(bar);
  ControlTemplate read;
  ASSERT_EQ(ReadControlTemplate(bytes, &read), noErr);
  EXPECT_TRUE(read.bounds.top == 1 && read.bounds.left == 2 && read.bounds.bottom == 103 && read.bounds.right == 18);
  EXPECT_EQ(read.value, 3);
  EXPECT_TRUE(read.visible);
  EXPECT_EQ(read.maximum, 10);
  EXPECT_EQ(read.minimum, -4);
  EXPECT_EQ(read.procid, 16);
  EXPECT_EQ(read.refcon, 0x4C495354);
  EXPECT_EQ(read.title, "Volume");
  for (const size_t cut : {size_t(0), size_t(21), size_t(22), bytes.size() - 1}) {
    ControlTemplate untouched;
    untouched.procid = 7;
    EXPECT_EQ(ReadControlTemplate(std::string_view(bytes).substr(0, cut), &untouched), kDamagedControlResource) << cut;
    EXPECT_EQ(untouched.procid, 7) << cut;
  }
}

TEST(ControlTemplates, ListDescriptionsReadBackAndShortOrNegativeOnesAreRefused) {
  const std::string bytes = PackListDescription({5, 1, 16, 0, true, false, false, 0});
  ListDescription read;
  ASSERT_EQ(ReadListDescription(bytes, &read), noErr);
  EXPECT_EQ(read.rows, 5);
  EXPECT_EQ(read.cellheight, 16);
  EXPECT_TRUE(read.vertical);
  EXPECT_FALSE(read.horizontal);
  EXPECT_EQ(ReadListDescription(std::string_view(bytes).substr(0, 17), &read), kDamagedControlResource);
  EXPECT_EQ(ReadListDescription(PackListDescription({-1, 1, 16, 0}), &read), kDamagedControlResource);
}

}  // namespace

// The visual order of style runs on left-to-right and right-to-left lines.
#include "platform/core/formatorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

Boolean rightToLeft(SInt16 run, void* data) { return (*static_cast<const std::string*>(data))[size_t(run)] == 'R'; }

TEST(FormatOrder, RunsInTheirVisualOrder) {
  struct Case {
    std::string directions;  // L or R per run, in logical order
    bool lineRight;
    std::vector<SInt16> order;
  };
  const Case cases[] = {
      {"LR", false, {0, 1}},        {"LR", true, {1, 0}},       {"LRRL", false, {0, 2, 1, 3}},
      {"LRRL", true, {3, 2, 1, 0}}, {"RR", false, {1, 0}},      {"LL", true, {0, 1}},
      {"L", true, {0}},
  };
  for (const Case& c : cases) {
    std::string directions = c.directions;
    std::vector<SInt16> order(c.directions.size(), -1);
    GetFormatOrder(order.data(), 0, SInt16(order.size() - 1), c.lineRight, rightToLeft, &directions);
    EXPECT_EQ(order, c.order) << c.directions << (c.lineRight ? " on a right-to-left line" : "");
  }
  SInt16 untouched = 7;
  GetFormatOrder(&untouched, 1, 0, false, rightToLeft, nullptr);
  EXPECT_EQ(untouched, 7);
}

}  // namespace

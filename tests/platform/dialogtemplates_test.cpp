// Dialog, alert and item-list resources: their packed forms read back, and damage refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/dialogtemplates.h"

namespace {

std::vector<DialogItemTemplate> sampleitems() {
  return {
      {kButtonDialogItem, {60, 266, 80, 336}, "OK", 0},
      {kStaticTextDialogItem | kItemDisableBit, {14, 24, 46, 336}, "^0", 0},
      {kEditTextDialogItem, {40, 27, 56, 333}, "odd", 0},
      {kIconDialogItem, {14, 20, 46, 52}, "", 2},
      {kUserDialogItem, {0, 0, 10, 10}, "", 0},
  };
}

TEST(DialogTemplates, ItemListsReadBackWhatWasPacked) {
  const std::vector<DialogItemTemplate> items = sampleitems();
  const std::string packed = PackItemList(items);
  // Count − 1, then per item 4 + 8 + 2 bytes and its data padded to even: "odd" takes 4.
  EXPECT_EQ(packed.size(), 2u + 5 * 14 + 2 + 2 + 4 + 2);
  std::vector<DialogItemTemplate> read;
  ASSERT_EQ(ReadItemList(packed, &read), noErr);
  ASSERT_EQ(read.size(), items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(read[i].type, items[i].type) << i;
    EXPECT_EQ(read[i].rect.right, items[i].rect.right) << i;
    EXPECT_EQ(read[i].text, items[i].text) << i;
    EXPECT_EQ(read[i].resourceid, items[i].resourceid) << i;
  }
  EXPECT_EQ(ReadItemList(std::string("\xFF\xFF", 2), &read), noErr);  // no item at all
  EXPECT_TRUE(read.empty());
}

TEST(DialogTemplates, DamagedItemListsMakeNothing) {
  const std::string good = PackItemList(sampleitems());
  std::string overcount = good;
  overcount[1] = 9;  // ten items claimed, five there
  std::string longtext = good;
  longtext[2 + 13] = 100;  // the first item's text runs past the end
  std::string badkind = good;
  badkind[2 + 12] = 3;  // no such kind
  std::string iconlength = PackItemList({{kIconDialogItem, {}, "", 1}});
  iconlength[2 + 13] = 1;
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"cut in the count", good.substr(0, 1)},
      {"cut in an item", good.substr(0, good.size() - 9)},
      {"count past the bytes", overcount},
      {"negative count", std::string("\x80\x00", 2)},
      {"text past the end", longtext},
      {"unknown kind", badkind},
      {"resource id not two bytes", iconlength},
  };
  for (const auto& c : cases) {
    std::vector<DialogItemTemplate> read{{}};
    EXPECT_EQ(ReadItemList(c.bytes, &read), kDamagedDialogResource) << c.what;
    EXPECT_EQ(read.size(), 1u) << c.what;  // left as it was
  }
}

TEST(DialogTemplates, DialogAndAlertTemplates) {
  DialogTemplate d;
  d.bounds = {0, 0, 100, 360};
  d.procid = 5;
  d.visible = true;
  d.itemsid = 650;
  d.title = "Odd";
  d.placement = 0x300A;
  DialogTemplate back;
  ASSERT_EQ(ReadDialogTemplate(PackDialogTemplate(d), &back), noErr);
  EXPECT_EQ(back.bounds.right, 360);
  EXPECT_EQ(back.procid, 5);
  EXPECT_TRUE(back.visible);
  EXPECT_FALSE(back.goaway);
  EXPECT_EQ(back.itemsid, 650);
  EXPECT_EQ(back.title, "Odd");
  EXPECT_EQ(back.placement, 0x300A);
  const std::string packed = PackDialogTemplate(d);
  // The placement word is optional; the title is not.
  EXPECT_EQ(ReadDialogTemplate(packed.substr(0, packed.size() - 2), &back), noErr);
  EXPECT_EQ(back.placement, 0);
  EXPECT_EQ(ReadDialogTemplate(packed.substr(0, 20), &back), kDamagedDialogResource);

  AlertTemplate a;
  a.bounds = {0, 0, 110, 360};
  a.itemsid = 110;
  a.stages = 0x5555;
  AlertTemplate aback;
  ASSERT_EQ(ReadAlertTemplate(PackAlertTemplate(a), &aback), noErr);
  EXPECT_EQ(aback.itemsid, 110);
  EXPECT_EQ(aback.stages, 0x5555);
  EXPECT_EQ(ReadAlertTemplate(PackAlertTemplate(a).substr(0, 11), &aback), kDamagedDialogResource);
}

}  // namespace

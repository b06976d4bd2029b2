// The checked reader of menu resources: what it reads back from its writer, and the damaged forms
// it refuses.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/menutemplates.h"

namespace {

TEST(MenuTemplates, WriterAndReaderAgree) {
  const MenuTemplate menu{300, 0, 0b101, "Colours", {{"Red", 0, 'R', 0x12, 1}, {"Blue"}}};
  MenuTemplate read;
  ASSERT_EQ(ReadMenuTemplate(PackMenuTemplate(menu), &read), noErr);
  EXPECT_EQ(read.id, 300);
  EXPECT_EQ(read.enableflags, 0b101u);
  EXPECT_EQ(read.title, "Colours");
  ASSERT_EQ(read.items.size(), 2u);
  EXPECT_EQ(read.items[0].text, "Red");
  EXPECT_EQ(read.items[0].key, 'R');
  EXPECT_EQ(read.items[0].mark, 0x12);
  EXPECT_EQ(read.items[0].style, 1);
  EXPECT_EQ(read.items[1].text, "Blue");
}

TEST(MenuTemplates, DamagedFormsAreRefused) {
  const std::string whole = PackMenuTemplate({300, 0, ~0u, "Colours", {{"Red"}}});
  const std::string header = whole.substr(0, 14);
  struct { const char* what; std::string bytes; } cases[] = {
      {"empty", ""},
      {"cut in the header", whole.substr(0, 13)},
      {"no title", header},
      {"title past the end", header + "\x09Col"},
      {"item text past the end", header + "\x01T" + "\x05Re"},
      {"item without its four bytes", header + "\x01T" + "\x03Red" + std::string(3, '\0')},
      {"no end byte", whole.substr(0, whole.size() - 1)},
  };
  for (const auto& c : cases) {
    MenuTemplate read;
    read.id = 7;
    EXPECT_EQ(ReadMenuTemplate(c.bytes, &read), kDamagedMenuResource) << c.what;
    EXPECT_EQ(read.id, 7) << c.what;
  }
}

}  // namespace

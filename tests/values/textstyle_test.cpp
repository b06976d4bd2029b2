// The port's text style from an unstyled stored field text.
#include <gtest/gtest.h>

#include <string>

#include "platform/gui/draw/gworld.h"
#include "platform/gui/draw/port.h"
#include "tests/values/valuetesting.h"
#include "values/textstyle.h"

namespace {

// A stored field text: run count 0, the text, then the tail with font, size and face.
Handle storedtext(std::string_view text, SInt16 font, SInt16 size, SInt16 face) {
  std::string bytes{0, 0};
  bytes.append(text);
  const SInt16 tail[] = {0, 0, font, size, face, 0, 0};
  for (const SInt16 w : tail) {
    bytes.push_back(char(UInt16(w) >> 8));
    bytes.push_back(char(w & 0xff));
  }
  return texthandle(bytes);
}

TEST(TextStyle, UnstyledTextSetsThePortStyle) {
  GWorldPtr world = nullptr;
  const Rect bounds{0, 0, 4, 4};
  ASSERT_EQ(NewGWorld(&world, 8, &bounds, nullptr, nullptr, 0), 0);
  CGrafPtr savedport = nullptr;
  GDHandle saveddevice = nullptr;
  GetGWorld(&savedport, &saveddevice);
  SetGWorld(world, nullptr);
  TextFont(0);
  TextSize(12);
  TextFace(0);

  Handle plain = storedtext("", 22, 18, 1);
  fixtext(plain);
  EXPECT_EQ(CurrentPort()->txFont, 22);
  EXPECT_EQ(CurrentPort()->txSize, 18);
  EXPECT_EQ(CurrentPort()->txFace, 1);

  Handle longer = storedtext("text", 3, 9, 2);  // more than the count and the tail
  fixtext(longer);
  EXPECT_EQ(CurrentPort()->txFont, 22);
  fixtext(nullptr);

  DisposeHandle(plain);
  DisposeHandle(longer);
  SetGWorld(savedport, saveddevice);
  DisposeGWorld(world);
}

}  // namespace

// What the renderer tests share: a 32-bit world made current with colour drawing on over the
// standard 256-colour table, spots built field by field, and pixel questions.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/gui/draw/quickdraw.h"
#include "store/objectrecords.h"
#include "tests/platformgui/drawsupport.h"

constexpr UInt32 kwhite = 0xFFFFFF, kblack = 0x000000;

class RendererTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // A world of that depth (200 by 150) in place of the default one.
  void makeworld(int depth);

  UInt32 at(int h, int v) const { return world->pixel(h, v) & 0xFFFFFF; }
  bool white(int h, int v) const { return at(h, v) == kwhite; }
  // Pixels that are not white inside r, and outside it in the whole world.
  int inkinside(const Rect& r) const;
  int inkoutside(const Rect& r) const;

  std::unique_ptr<TestWorld> world;
  CTabHandle table = nullptr;
  Handle windowrecord = nullptr;  // the current window's record
};

// A spot of the style, class and rectangle, visible, black pens and white fills.
spot makespot(SInt16 type, SInt16 spotclass, const Rect& r);
void setname(spot& s, const std::string& name);
void disposespotdata(spot& s);

// Test helpers for the drawing layer: a world made current for one test, and pixels as text.
#pragma once

#include "platform/gui/draw/gworld.h"
#include "tests/support/guiapplication.h"

#include <string>
#include <vector>

// A world of the given depth over (0, 0, height, width), white, current while the object lives.
class TestWorld {
 public:
  TestWorld(int depth, int width, int height, CTabHandle table = nullptr);
  ~TestWorld();
  TestWorld(const TestWorld&) = delete;
  TestWorld& operator=(const TestWorld&) = delete;

  GWorldPtr world() const { return world_; }
  const BitMap* bits() const;
  UInt32 pixel(int h, int v) const;
  void setPixel(int h, int v, UInt32 value);
  // The pixel buffer, row by row, for comparing whole images.
  std::vector<UInt8> snapshot() const;
  // Rows of r as text: '#' for pixels that are not white, '.' for white ones.
  std::vector<std::string> rows(const Rect& r) const;

 private:
  GWorldPtr world_ = nullptr;
  GrafPtr saved_ = nullptr;
};


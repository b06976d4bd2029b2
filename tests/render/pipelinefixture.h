// A card window for the redraw tests: a real window on the offscreen platform with its
// open-window entry in the window list, a background and a card with spot lists and colour
// tables, and the shared offscreen world.
#pragma once

#include <vector>

#include "shell/windowentry.h"
#include "store/objectrecords.h"
#include "tests/platformgui/windowsupport.h"

// Colour table entries of the fixture's tables.
enum : UInt8 { white = 0, black = 1, red = 2, blue = 3, green = 4 };

// A rectangle graphic with what it shows: fill (black pattern) and pen (1 by 1).
spot rectgraphic(const Rect& r, bool fill, bool pen, UInt8 fillcolour = black);

class CardWindow {
 public:
  // A window of content width by height and style, showing a card of the size given.
  CardWindow(SInt16 width, SInt16 height, SInt16 cardwidth, SInt16 cardheight, SInt16 style = 0);
  ~CardWindow();
  CardWindow(const CardWindow&) = delete;
  CardWindow& operator=(const CardWindow&) = delete;

  void setspots(bool card, const std::vector<spot>& spots);
  // Puts the entry (after changes to it) back into the list and the current copy.
  void update();
  // 0xRRGGBB at a point of the window's port.
  UInt32 pixel(int h, int v) const;
  std::vector<UInt32> pixels() const;
  void paint(const RGBColor& colour);

  TestWindow window;
  wind entry{};
};

// The fixture of the field tests: a shown card window with its entry in the window list, the
// text engine's and the field module's routes filled, and helpers for field spots and records.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/gui/windows.h"
#include "tests/platformgui/windowsupport.h"
#include "store/objectrecords.h"
#include "textengine/txtypes.h"

class FieldTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A card window at global (100, 100, 400, 500) whose card list is `spots` (owned by the test),
  // made the current window and port.
  WindowRef openwindow(Handle spots);
  // The native window of the last window opened, for simulated input.
  QWindow* nativewindow() const { return windows_.back()->handle(); }

  std::vector<std::unique_ptr<TestWindow>> windows_;
};

// A field of the style over the rectangle with empty packed text.
spot fieldspot(SInt16 style, const Rect& r, const std::string& text = "");
// A spot list of those spots (freed with releaselist, with their handles and records).
Handle spotlist(const std::vector<spot>& spots);
void releaselist(Handle spots);
// A record over the field's text rectangles holding the text; it becomes the spot's record.
TXHandle textrecord(Handle spots, SInt16 index, const std::string& text);
// n lines "line 1" ... "line n", separated by returns.
std::string longtext(int lines);

// The point as runedit's click datum: v in the high word, h in the low.
SInt32 pointdatum(Point p);
// A 32-bit offscreen world over a 1000 by 1000 screen, for tests that draw open fields.
void makeoffscreenworld();

void expectrect(const Rect& got, const Rect& want);
void expectrect(const LongRect& got, const LongRect& want);

// Test helpers for editing text records: a record over a real view in a white world, typing, and
// the selection as a pair.
#pragma once

#include "tests/platformgui/drawsupport.h"
#include "platform/gui/windows.h"
#include "textengine/txtypes.h"

#include <string>
#include <string_view>
#include <utility>

// Puts the mouse at a global point, as the platform's events report it; the point must lie over
// a shown window of ours (without a display only events over our windows move the mouse).
void MoveMouse(Point global);

// A record over the whole content (global) of a window, its port made current (Geneva 12),
// holding the text laid out; null when it cannot be made.
TXHandle NewRecordOverWindow(WindowRef window, const Rect& content, std::string_view text, UInt32 features);

constexpr UInt32 kUndoFeatures = (1u << featureUndo) | (1u << featureMultipleUndo);

// A record over (0, 0, height, width) of a 32-bit world of the same size, its port; the world
// is current while the object lives (Geneva 12).
class EditRecord {
 public:
  explicit EditRecord(std::string_view text = "", UInt32 features = 0, SInt16 width = 200, SInt16 height = 100);
  ~EditRecord();
  EditRecord(const EditRecord&) = delete;
  EditRecord& operator=(const EditRecord&) = delete;

  operator TXHandle() const { return rec_; }
  TestWorld& world() { return world_; }
  std::string text() const;
  std::pair<SInt32, SInt32> selection() const;
  void type(std::string_view keys, UInt16 modifiers = 0);

 private:
  TestWorld world_;
  TXHandle rec_ = nullptr;
};

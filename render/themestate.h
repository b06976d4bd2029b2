// The theme drawing state of the current port saved for a scope and put back on every way out;
// normalised for the scope when asked.
#pragma once

#include "platform/gui/theme/drawingstate.h"

class themestate {
 public:
  explicit themestate(bool normalise) {
    if (GetThemeDrawingState(&saved_) == noErr && normalise) NormalizeThemeDrawingState();
  }
  ~themestate() {
    if (saved_) SetThemeDrawingState(saved_, true);
  }
  themestate(const themestate&) = delete;
  themestate& operator=(const themestate&) = delete;

 private:
  ThemeDrawingState saved_ = nullptr;
};

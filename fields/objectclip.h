// The clip of an embedded object's drawing or tracking: the port's clip narrowed to rectangles,
// put back when it goes out of scope.
#pragma once

#include "platform/core/draw/region.h"
#include "platform/gui/draw/port.h"
#include "textengine/txtypes.h"

class ObjectClip {
 public:
  // Narrowed to the rectangle.
  explicit ObjectClip(const Rect& area);
  // Narrowed to the card window's interior and the owner text's view rectangle.
  explicit ObjectClip(TXHandle owner);
  ~ObjectClip();
  ObjectClip(const ObjectClip&) = delete;
  ObjectClip& operator=(const ObjectClip&) = delete;
  // False when a region could not be made: nothing is to be drawn.
  bool made() const { return saved_ != nullptr; }
  // The narrowed clip (null when not made).
  RgnHandle region() const { return narrowed_; }

 private:
  void narrow(const Rect& a, const Rect* b);
  RgnHandle saved_ = nullptr;
  RgnHandle narrowed_ = nullptr;
};

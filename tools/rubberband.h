// The rubber band of the creation tools: a shape that follows the mouse, framed in exclusive-or.
#pragma once

#include <cstring>
#include <functional>
#include <type_traits>

#include "platform/core/mactypes.h"
#include "tools/dragoutlines.h"
#include "tools/simulatedmouse.h"

// Follows the mouse while the button is down, and once at least: each sample becomes a shape (a
// rectangle, an end point, an ellipse); when it differs from the last one drawn, the last is
// framed again (erasing it in exclusive-or), the new one framed, the window shown and 2 ticks
// waited. The last shape drawn is left on the screen: the redraw after the new object covers it.
template <class Shape>
  requires std::is_trivially_copyable_v<Shape>
Shape rubberband(const std::function<Shape(Point sample)>& shape, const std::function<void(const Shape&)>& frame) {
  Shape last{};
  bool drawn = false;
  // The first sample is taken even when the button is already up: a quick click still has one.
  do {
    Point sample{};
    getmouse(&sample);
    const Shape next = shape(sample);
    if (drawn && std::memcmp(&next, &last, sizeof(Shape)) == 0) continue;
    if (drawn) frame(last);
    frame(next);
    showandpause();
    last = next;
    drawn = true;
  } while (stilldown());
  return last;
}

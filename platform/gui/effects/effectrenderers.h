// The registry of effect renderers: functions that make one frame of a visual effect (or one
// pass of an image filter) from source pixel maps into a 32-bit destination, keyed by the
// effect's four-character `what` code.
//
// A renderer gets frame k of n (0 < k <= n; frame n is the finished effect) over one rectangle
// that has the same local coordinates in every pixel map. Two-source effects go from a (the
// image now shown) to b (the new image); one-source filters get b null and n 1. All maps are
// 32 bits deep. Parameters are the atoms of the effect description (a renderer looks up its
// own codes among them and ignores the rest). A renderer answers 0, or a negative code when it cannot make the
// frame (then the caller shows the new image as it is).
//
// Built in (parameters are 4-byte leaf atoms; absent ones take the default):
//   'dslv'  cross-fade: each channel a + (b - a) * k / n
//   'smpt'  wipe: b uncovered in place by an edge moving in from the edge 'from'
//   'push'  push: b comes in from the edge 'from' and pushes a out the other side
//   'slid'  slide: b slides in from the edge 'from' over a, which stays where it is
//   'iris'  iris: b seen through a circle growing from the centre ('clos' 0), or a seen
//           through a circle shrinking to the centre ('clos' non-zero)
#pragma once

#include "platform/core/atomcontainer.h"
#include "platform/core/draw/qdtypes.h"

struct EffectFrame {
  const PixMap* a = nullptr;
  const PixMap* b = nullptr;  // null for one-source filters
  PixMap* dest = nullptr;
  Rect rect{};
  SInt32 frame = 1;
  SInt32 count = 1;
  const AtomList* params = nullptr;  // may be null: every parameter at its default
};

using EffectRenderer = OSErr (*)(const EffectFrame& frame);

// The edge a directional effect brings the new image in from (parameter atom 'from').
enum : SInt32 { kEffectFromLeft = 1, kEffectFromTop = 2, kEffectFromRight = 3, kEffectFromBottom = 4 };
constexpr OSType kEffectParamFrom = fourcc("from");
constexpr OSType kEffectParamClose = fourcc("clos");

// The renderer of a code, null for an unknown one.
EffectRenderer FindEffectRenderer(OSType what);
// Adds a renderer, or replaces the one a code had (built-ins included).
void RegisterEffectRenderer(OSType what, EffectRenderer renderer);

// Checks a frame before rendering: 32-bit maps (b optional) holding the rectangle, a non-empty
// rectangle and 0 < frame <= count; 0 or paramErr (-50).
OSErr CheckEffectFrame(const EffectFrame& frame, bool needsB);

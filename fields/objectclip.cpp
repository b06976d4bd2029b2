// The clip of an embedded object's drawing or tracking.
#include "fields/objectclip.h"

#include "render/cardgeometry.h"
#include "textengine/txgeometry.h"
#include "textengine/txrecord.h"

// Narrows the current port's clip to one rectangle or two for as long as the object lives, then
// puts the earlier clip back.
ObjectClip::ObjectClip(const Rect& area) { narrow(area, nullptr); }

ObjectClip::ObjectClip(TXHandle owner) {
  Rect interior{};
  getinterior(&interior);
  LongRect view{};
  TXGetViewRect(&view, owner);
  Rect viewrect{};
  TXLongRectToRect(&view, &viewrect);
  narrow(interior, &viewrect);
}

void ObjectClip::narrow(const Rect& a, const Rect* b) {
  RgnHandle saved = NewRgn();
  RgnHandle narrowed = NewRgn();
  RgnHandle area = NewRgn();
  if (saved && narrowed && area) {
    GetClip(saved);
    RectRgn(area, &a);
    SectRgn(saved, area, narrowed);
    if (b) {
      RectRgn(area, b);
      SectRgn(narrowed, area, narrowed);
    }
    // An intersection with the clip already set, so nested clips can shrink the area but not widen
    // it.
    SetClip(narrowed);
    saved_ = saved;
    narrowed_ = narrowed;
  } else {
    // The port's clip is untouched here and saved_ stays null, so made() is false and the
    // destructor restores nothing.
    if (saved) DisposeRgn(saved);
    if (narrowed) DisposeRgn(narrowed);
  }
  if (area) DisposeRgn(area);
}

ObjectClip::~ObjectClip() {
  if (!saved_) return;
  SetClip(saved_);
  DisposeRgn(saved_);
  DisposeRgn(narrowed_);
}

// The backdrop: a window behind every other, covering every screen, painted with a brush, a
// pattern and colours, or a picture file placed one of five ways. The global property backDrop
// builds it from a small language of clauses; its window handlers paint it and free it.
#pragma once

#include "platform/gui/draw/gworld.h"
#include "platform/gui/eventhandlers.h"

struct fred;
struct globalinput;

// What the backdrop window keeps as its window property ('JOVR', 'BDrp').
struct backdroprecord {
  UInt8 kinds;      // kBackdropPicture | kBackdropPattern | kBackdropBrush
  UInt8 placement;  // kPlaceClip .. kPlaceRepeat
  GWorldPtr picture;  // the picture drawn at its natural size, null without one
  Pattern pattern;
  RGBColor fore, back;
  SInt16 brush;     // -1 black, -2 white, or a theme brush number
};
enum : UInt8 { kBackdropPicture = 1, kBackdropPattern = 2, kBackdropBrush = 4 };
enum : UInt8 { kPlaceClip = 0, kPlaceFit = 1, kPlaceFill = 2, kPlaceCenter = 4, kPlaceRepeat = 5 };
inline constexpr OSType kBackdropOwner = fourcc("JOVR"), kBackdropTag = fourcc("BDrp");

// The row of the global property: "none", or the word of the last clause kind applied.
short getbackdrop(fred* value);
short setbackdrop(const globalinput& in);

// Window handlers of the backdrop: drawing its content ('wind' 2; handled), and freeing the
// record's picture as it goes ('wind' 1005; not handled, so the window layer goes on).
OSStatus drawbackdrop(EventHandlerCallRef next, EventRef event, void* data);
OSStatus disposebackdrop(EventHandlerCallRef next, EventRef event, void* data);
// Answers the click-activation query with 0: clicks never bring the window forward (externals
// install it on their windows too).
OSStatus dontActivateProc(EventHandlerCallRef next, EventRef event, void* data);

// Cursors: the arrow, the four standard cursors, cursors from 'CURS' resources and the theme
// cursors, shown over every window of ours; hiding, showing and obscuring.
//
// A 'CURS' resource is 68 bytes, big-endian:
//   0   32  data: 16 rows of 2 bytes, the leftmost pixel in the top bit; 1 is black
//   32  32  mask: the same layout; 1 is drawn (data 0 white), 0 lets the screen show
//   64  4   hot spot: v, h (SInt16 each) within the 16 x 16 square
// where a mask 0 with data 1 inverts the screen.
#pragma once

#include "platform/core/mactypes.h"

struct Cursor {
  UInt8 data[32];
  UInt8 mask[32];
  Point hotSpot;
};
using CursPtr = Cursor*;
using CursHandle = Cursor**;

enum : SInt16 { iBeamCursor = 1, crossCursor = 2, plusCursor = 3, watchCursor = 4 };

// The arrow, shown.
void InitCursor();
void SetCursor(const Cursor* cursor);
// A new handle with the cursor's record (the caller disposes it): the four standard cursors by
// their ids, any other id from the 'CURS' resource of that id; null when there is none.
CursHandle GetCursor(SInt16 cursorID);
// The record of the 68 bytes of a 'CURS' resource.
Cursor cursorfromresource(const UInt8* curs);

using ThemeCursor = UInt32;
enum : ThemeCursor {
  kThemeArrowCursor = 0,
  kThemeCopyArrowCursor = 1,
  kThemeAliasArrowCursor = 2,
  kThemeContextualMenuArrowCursor = 3,
  kThemeIBeamCursor = 4,
  kThemeCrossCursor = 5,
  kThemePlusCursor = 6,
  kThemeWatchCursor = 7,
  kThemeClosedHandCursor = 8,
  kThemeOpenHandCursor = 9,
  kThemePointingHandCursor = 10,
  kThemeCountingUpHandCursor = 11,
  kThemeBusyCursor = 13,  // animated: its frames step round while a script runs
  kThemeSpinningCursor = 14,
  kThemeResizeLeftCursor = 17,
  kThemeResizeRightCursor = 18,
  kThemeResizeLeftRightCursor = 19,
  kThemeNotAllowedCursor = 20,
};
// paramErr for an unknown theme cursor.
OSStatus SetThemeCursor(ThemeCursor cursor);
// A frame of the animated busy cursor over the cursor last set, sent to the display at once: the
// script that asks for it holds the thread, so no event loop would send it. paramErr for a cursor
// that is not animated.
OSStatus SetAnimatedThemeCursor(ThemeCursor cursor, UInt32 frame);
// The cursor last set shows again in place of the animated frames.
void EndAnimatedThemeCursor();

// Counted: the cursor shows while the hides are balanced by shows.
void HideCursor();
void ShowCursor();
// Hidden until the mouse moves.
void ObscureCursor();

// Inside the platform layer: the mouse moved, so an obscured cursor shows again.
void RevealObscuredCursor();

// Tests: the cursor shown now, as the theme cursor it is (a 'CURS' cursor reads as -1), and
// whether it shows.
SInt32 CurrentCursorShape();
Boolean IsCursorShowing();

// Moves the mouse pointer to a point of the screen (h as x, v as y). noErr, or paramErr when the
// window system refuses to place it (Wayland) or there is no application.
OSErr MovePointerTo(Point global);

// Windows: creation from a definition id, a class and attributes, the registry of live windows,
// kinds, reference constants, properties, titles, showing, moving and sizing.
//
// Each window is a top-level widget whose content is its port, a 32-bit world of the content's
// size (windowports.h). Windows start hidden, in front of the others (windoworder.h). A reference
// that is no longer a live window answers as no window in every call: nothing happens, the
// answer is empty or errInvalidWindowPtr.
#pragma once

#include <cstdint>

#include "platform/gui/draw/gworld.h"

struct OpaqueWindowPtr;
using WindowRef = OpaqueWindowPtr*;
using WindowPtr = WindowRef;
using SRefCon = long;  // wide enough for a pointer

using WindowClass = UInt32;
enum : WindowClass {
  kAlertWindowClass = 1,
  kMovableAlertWindowClass = 2,
  kModalWindowClass = 3,
  kMovableModalWindowClass = 4,
  kFloatingWindowClass = 5,
  kDocumentWindowClass = 6,
  kUtilityWindowClass = 8,
  kHelpWindowClass = 10,
  kSheetWindowClass = 11,
  kToolbarWindowClass = 12,
  kPlainWindowClass = 13,
  kOverlayWindowClass = 14,
  kSheetAlertWindowClass = 15,
  kAltPlainWindowClass = 16,
};

using WindowAttributes = UInt32;
enum : WindowAttributes {
  kWindowNoAttributes = 0,
  kWindowCloseBoxAttribute = 1u << 0,
  kWindowHorizontalZoomAttribute = 1u << 1,
  kWindowVerticalZoomAttribute = 1u << 2,
  kWindowFullZoomAttribute = kWindowHorizontalZoomAttribute | kWindowVerticalZoomAttribute,
  kWindowCollapseBoxAttribute = 1u << 3,
  kWindowResizableAttribute = 1u << 4,
  kWindowSideTitlebarAttribute = 1u << 5,
  kWindowMetalAttribute = 1u << 8,
  kWindowNoTitleBarAttribute = 1u << 9,
  kWindowNoShadowAttribute = 1u << 21,
  kWindowLiveResizeAttribute = 1u << 28,
  kWindowStandardDocumentAttributes = kWindowCloseBoxAttribute | kWindowFullZoomAttribute |
                                      kWindowCollapseBoxAttribute | kWindowResizableAttribute,
};

// How a window's frame is chosen: by a definition id, or by a definition procedure of the
// engine's (a frameless window whose shape and parts the procedure gives).
enum : UInt32 { kWindowDefProcPtr = 0, kWindowDefObjectClass = 1, kWindowDefProcID = 2 };
struct WindowDefSpec {
  UInt32 defType;
  union {
    void* defProc;
    SInt16 procID;
  } u;
};

// Definition ids. Titled: 0, 4, 5, 8, 12, 16 and 1024-1039; frameless: 1, 2, 3 and 1040-1055;
// utility (tool windows): 1056-1087. Any other id is titled.
enum : SInt16 {
  documentProc = 0,
  dBoxProc = 1,
  movableDBoxProc = 5,
  zoomDocProc = 8,
  kWindowDocumentProc = 1024,
  kWindowGrowDocumentProc = 1025,
  kWindowFullZoomDocumentProc = 1030,
  kWindowFullZoomGrowDocumentProc = 1031,
  kWindowPlainDialogProc = 1040,
  kWindowShadowDialogProc = 1041,
  kWindowModalDialogProc = 1042,
  kWindowFloatProc = 1057,
  kWindowFloatGrowProc = 1059,
  kWindowFloatFullZoomProc = 1069,
  kWindowFloatFullZoomGrowProc = 1071,
};

using WindowRegionCode = UInt16;
enum : WindowRegionCode {
  kWindowTitleBarRgn = 0,
  kWindowStructureRgn = 32,
  kWindowContentRgn = 33,
  kWindowUpdateRgn = 34,
  kWindowGlobalPortRgn = 40,
};

// A window definition procedure (variation, window, message, parameter). Messages: draw (the
// parameter a part: 4 the close box, pressed or released), hit test (the parameter a global
// point, v in the high 16 bits and h in the low: 0 nowhere, 1 content, 2 drag area, 4 close box),
// features (the parameter a UInt32* to fill; answers 1), get region (the parameter a
// GetWindowRegionRec*, the region in global coordinates; 0, or errWindowRegionCodeInvalid).
using WindowDefProcPtr = SInt32 (*)(SInt16 variation, WindowRef window, SInt16 message, std::intptr_t parameter);
enum : SInt16 { kWindowMsgDraw = 0, kWindowMsgHitTest = 1, kWindowMsgGetFeatures = 7, kWindowMsgGetRegion = 8 };
enum : SInt32 { wNoHit = 0, wInContent = 1, wInDrag = 2, wInGoAway = 4 };
enum : UInt32 {
  kWindowDefSupportsColorGrafPort = 1u << 1,
  kWindowCanZoom = 1u << 3,
  kWindowCanGetWindowRegion = 1u << 4,
};
struct GetWindowRegionRec {
  RgnHandle winRgn;
  WindowRegionCode regionCode;
};
inline std::intptr_t PackedPoint(Point p) { return std::intptr_t(SInt32(UInt32(UInt16(p.v)) << 16 | UInt16(p.h))); }
inline Point UnpackedPoint(std::intptr_t packed) {
  return Point{SInt16(UInt16(UInt32(packed) >> 16)), SInt16(UInt16(UInt32(packed) & 0xFFFF))};
}

enum : OSStatus {
  errWindowRegionCodeInvalid = -30593,
  errInvalidWindowPtr = -5600,
  errInvalidWindowProperty = -5603,
  errWindowPropertyNotFound = -5604,
  errUnsupportedWindowAttributesForClass = -5605,
};

// Makes a hidden window with its content at bounds (global). paramErr for a definition that is
// neither an id nor a procedure, or an empty rectangle; memFullErr when no port can be had.
OSStatus CreateCustomWindow(const WindowDefSpec* def, WindowClass windowClass, WindowAttributes attributes,
                            const Rect* bounds, WindowRef* outWindow);
void DisposeWindow(WindowRef window);
Boolean IsValidWindowPtr(WindowRef window);

// A document window may carry the application's menu bar: the bar is part of its frame, above the
// content, so the content rectangle stays what it was.
void SetWindowShowsMenuBar(WindowRef window, Boolean shows);
void SetWindowKind(WindowRef window, SInt16 kind);
SInt16 GetWindowKind(WindowRef window);
void SetWRefCon(WindowRef window, SRefCon refCon);
SRefCon GetWRefCon(WindowRef window);

// Tagged data kept with a window, copied in and out.
OSStatus SetWindowProperty(WindowRef window, OSType creator, OSType tag, UInt32 size, const void* data);
// Copies at most bufferSize bytes; actualSize (may be null) gets the stored size.
OSStatus GetWindowProperty(WindowRef window, OSType creator, OSType tag, UInt32 bufferSize, UInt32* actualSize,
                           void* buffer);
OSStatus RemoveWindowProperty(WindowRef window, OSType creator, OSType tag);

// Titles are Mac Roman.
void SetWTitle(WindowRef window, ConstStr255Param title);
void GetWTitle(WindowRef window, Str255 title);
OSStatus SetWindowModified(WindowRef window, Boolean modified);
Boolean IsWindowModified(WindowRef window);
OSStatus SetWindowAlpha(WindowRef window, float alpha);  // 0 clear .. 1 opaque
// Keeps the window below every other window of the desktop (a backdrop behind all), or not.
OSStatus SetWindowStaysBehindOthers(WindowRef window, Boolean behind);
OSStatus GetWindowAlpha(WindowRef window, float* alpha);

// Attributes and classes are kept and read back even where the window system shows no difference.
OSStatus ChangeWindowAttributes(WindowRef window, WindowAttributes setThese, WindowAttributes clearThese);
OSStatus GetWindowAttributes(WindowRef window, WindowAttributes* attributes);
OSStatus HIWindowChangeClass(WindowRef window, WindowClass windowClass);
OSStatus GetWindowClass(WindowRef window, WindowClass* windowClass);

// Zoom states, content rectangles in global coordinates: kept for the engine's own zooming (the
// window system's maximise is not used), empty until set.
OSStatus SetWindowStandardState(WindowRef window, const Rect* r);
OSStatus GetWindowStandardState(WindowRef window, Rect* r);
OSStatus SetWindowUserState(WindowRef window, const Rect* r);
OSStatus GetWindowUserState(WindowRef window, Rect* r);
OSStatus SetWindowIdealUserState(WindowRef window, const Rect* r);
OSStatus GetWindowIdealUserState(WindowRef window, Rect* r);

void ShowWindow(WindowRef window);
void HideWindow(WindowRef window);
Boolean IsWindowVisible(WindowRef window);
// Collapsing is the window system's minimised state; a hidden window keeps it for its showing.
OSStatus CollapseWindow(WindowRef window, Boolean collapse);
Boolean IsWindowCollapsed(WindowRef window);
using WindowTransitionEffect = UInt32;
using WindowTransitionAction = UInt32;
enum : WindowTransitionEffect { kWindowZoomTransitionEffect = 1, kWindowSheetTransitionEffect = 2 };
enum : WindowTransitionAction { kWindowShowTransitionAction = 1, kWindowHideTransitionAction = 2 };
// Asks a window with a definition procedure for its regions again and takes their shape.
OSStatus ReshapeCustomWindow(WindowRef window);
// Shows or hides at once: the window system draws no transitions here.
OSStatus TransitionWindow(WindowRef window, WindowTransitionEffect effect, WindowTransitionAction action,
                          const Rect* rect);

// Moves the content's top-left to (h, v) global; front also selects the window.
void MoveWindow(WindowRef window, SInt16 h, SInt16 v, Boolean front);
// Resizes the content; the port follows (UpdateGWorld) and, with update, the new area is invalid.
void SizeWindow(WindowRef window, SInt16 width, SInt16 height, Boolean update);
// Global bounds of the content, the structure (content plus frame) or the port.
OSStatus GetWindowBounds(WindowRef window, WindowRegionCode region, Rect* bounds);
// The region (global): a window with a definition procedure asks it; any other window gives the
// rectangle of GetWindowBounds.
OSStatus GetWindowRegion(WindowRef window, WindowRegionCode region, RgnHandle rgn);
Rect* GetWindowPortBounds(WindowRef window, Rect* bounds);
// The frame's width on each side of the content (0 where the window system draws none).
OSStatus GetWindowStructureWidths(WindowRef window, Rect* widths);

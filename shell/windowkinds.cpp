// Window classification by kind, pixel-image sizing and keeping windows on their screen.
#include "shell/windowkinds.h"

#include <algorithm>

#include "platform/core/draw/region.h"
#include "platform/gui/screens.h"
#include "platform/gui/windowports.h"
#include "shell/globals.h"

namespace {

// Property tag under which a window carries its kind as a four-byte integer; isdialogwindow reads
// it with the owner signature.
constexpr OSType kKindTag = fourcc("kind");
constexpr SInt32 kDialogKind = 0x7c;

bool between(SInt16 kind, SInt16 low, SInt16 high) { return kind >= low && kind <= high; }

// A dialog is told by a window property, not by GetWindowKind. A window without the property makes
// GetWindowProperty fail and answers false, and the size test refuses a value that does not fill
// all four bytes of kind.
bool isdialogwindow(WindowRef window) {
  SInt32 kind = 0;
  UInt32 size = 0;
  return GetWindowProperty(window, mainglobals.ownersignature, kKindTag, sizeof kind, &size, &kind) == noErr &&
         size == sizeof kind && kind == kDialogKind;
}

}  // namespace

SInt16 windowkind(WindowRef window, SInt16 query) {
  // Validity is tested before GetWindowKind, so a stale reference answers 0 to every query, 108
  // included.
  if (window == nullptr || !IsValidWindowPtr(window)) return 0;
  const SInt16 k = GetWindowKind(window);
  bool answer = false;
  switch (query) {
    case 100: answer = k == windkindcard || k == windkindfloating || k == windkindmessagebox; break;
    case 101: answer = k == windkindcard; break;
    case 102: answer = k == windkindfloating; break;
    case 103: answer = k == windkindexternal || k == windkindfloatingexternal; break;
    case 104: answer = k == windkindexternal; break;
    case 105: answer = k == windkindfloatingexternal; break;
    // Queries 106 and 107 split the layers and share no kind. The kinds 0x7d to 0x82 are in
    // neither, although 109 accepts them, so a caller walking the layers has to ask for those
    // separately.
    case 106: answer = k == windkindcard || k == windkindexternal || k == windkindabout; break;
    case 107: answer = k == windkindfloating || k == windkindfloatingexternal || k == windkindmessagebox || k == windkindtooltip; break;
    // Not the opposite of 109: kinds 0x71 and 0x84 answer neither query. Kind 0x85 (query 111) and
    // the kinds 20000 and 20001 (query 134) lie outside the range and so answer this one too.
    case 108: answer = !between(k, 0x71, 0x84); break;
    case 109: answer = between(k, 0x72, 0x83); break;
    case 110: answer = k == windkindmessagebox; break;
    case 111: answer = k == 0x85; break;
    case 112: answer = k == windkindtooltip; break;
    // The one query that ignores k.
    case 120: answer = isdialogwindow(window); break;
    case 121: answer = k == 0x7d || k == 0x7e; break;
    case 122: answer = k == 0x7f || k == 0x80; break;
    case 123: answer = k == 0x81 || k == 0x82; break;
    case 131: answer = k == windkindabout; break;
    case 134: answer = k == 20000 || k == 20001; break;
    default: break;
  }
  return answer ? 1 : 0;
}

// The bounds are decimal: 100 to 133 is 0x64 to 0x85, wider than the 0x72 to 0x83 of query 109.
// Unlike windowkind, nothing here tests for a null or dead window; the caller must pass a live
// one.
bool iscardwindow(WindowRef window) {
  return IsWindowVisible(window) && between(GetWindowKind(window), 100, 133);
}

void calcsizewidth(SInt16 depth, const Rect* r, UInt32* size, SInt16* rowbytes) {
  const SInt32 width = r->right - r->left;
  SInt32 bytes = 0;
  switch (depth) {
    // Rows are padded to four bytes: a width of 5 gives 8. Depths 16 and 32 take no padding.
    case 8: bytes = (width + 3) & ~3; break;
    case 16: bytes = 2 * width; break;
    case 32: bytes = 4 * width; break;
    // Depths 2 and 4 need their pixels' bits in each row, not one bit per pixel.
    case 2:
    // Bits are rounded up to whole 16-bit words: width 5 at depth 4 is 20 bits, two words, 4
    // bytes.
    case 4: bytes = ((width * depth + 15) / 16) * 2; break;
    // Any other depth counts as one bit per pixel: width 17 takes two words, 4 bytes.
    default: bytes = ((width + 15) / 16) * 2; break;
  }
  *rowbytes = SInt16(bytes);
  *size = UInt32(bytes) * UInt32(r->bottom - r->top);
}

void GetWindowRect(WindowRef window, Rect* r, WindowRegionCode region) {
  *r = Rect{0, 0, 0, 0};
  if (window == nullptr || !IsValidWindowPtr(window)) return;
  GetWindowBounds(window, region, r);
}

void limitwindowrect(const Rect* given, WindowRef window) {
  GDHandle device = nullptr;
  GetWindowGreatestAreaDevice(window, kWindowContentRgn, &device, nullptr);
  Rect usable{};
  if (device == nullptr || GetAvailableWindowPositioningBounds(device, &usable) != noErr) return;
  Rect place{};
  if (given) {
    place = *given;
  } else {
    GetWindowBounds(window, kWindowGlobalPortRgn, &place);
  }
  Rect common;
  // A place wholly outside the usable area is left alone, neither moved nor resized.
  if (!SectRect(&place, &usable, &common)) return;
  Rect frame{};
  GetWindowStructureWidths(window, &frame);
  // The inset and the shift together reserve the frame around the content. With a top of 22 and a
  // bottom of 0, the inset takes 11 from each end and the shift adds 11, so usable.top moves down
  // 22 and usable.bottom stays.
  const SInt16 dh = SInt16((frame.left + frame.right) / 2);
  const SInt16 dv = SInt16((frame.top + frame.bottom) / 2);
  InsetRect(&usable, dh, dv);
  OffsetRect(&usable, 0, SInt16((frame.top - frame.bottom) / 2));
  // The size is cut to the usable area first. Only then can the right and bottom corrections below
  // pull the window back without pushing it past the left or top edge.
  const SInt16 width = std::min<SInt16>(SInt16(place.right - place.left), SInt16(usable.right - usable.left));
  const SInt16 height = std::min<SInt16>(SInt16(place.bottom - place.top), SInt16(usable.bottom - usable.top));
  SInt16 top = place.top, left = place.left;
  if (top < usable.top) top = usable.top;
  if (left < usable.left) left = usable.left;
  if (left + width > usable.right) left = SInt16(usable.right - width);
  if (top + height > usable.bottom) top = SInt16(usable.bottom - height);
  // The false of MoveWindow keeps the window's place in the front-to-back order.
  SizeWindow(window, width, height, true);
  MoveWindow(window, left, top, false);
}

// Takes the distance from the content's corner and adds the port's origin, so a scrolled port
// works and the current port is not switched. With h 250, content left 200 and port left 30, the
// result is 80.
Point globaltolocal(WindowRef window, Point where) {
  Rect content{}, port{};
  GetWindowBounds(window, kWindowContentRgn, &content);
  GetWindowPortBounds(window, &port);
  return Point{SInt16(where.v - content.top + port.top), SInt16(where.h - content.left + port.left)};
}

bool ismodalclass(WindowRef window) {
  const WindowClass c = classof(window);
  return c == kModalWindowClass || c == kMovableModalWindowClass;
}

WindowClass classof(WindowRef window) {
  // Stays 0 if no class is delivered; the modal and sheet tests then answer false.
  WindowClass c = 0;
  GetWindowClass(window, &c);
  return c;
}

bool issheet(WindowRef window) {
  const WindowClass c = classof(window);
  return c == kSheetWindowClass || c == kSheetAlertWindowClass;
}

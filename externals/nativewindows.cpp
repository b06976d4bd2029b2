// The window callbacks of XRTNs: their own windows (kinds 116 and 117), found, placed in the
// layers and closed, and the engine's card windows found and described.
#include <algorithm>
#include <cstring>

#include "externals/nativeprocs.h"
#include "externals/xrtnblock.h"
#include "platform/core/draw/region.h"
#include "platform/core/memory.h"
#include "platform/gui/windoworder.h"
#include "platform/gui/windows.h"
#include "shell/globals.h"
#include "shell/windowkinds.h"
#include "shell/windowlist.h"
#include "shell/windowmanagement.h"
#include "store/objread.h"
#include "store/reftexts.h"
#include "values/strings.h"

namespace {

// Questions for windowkind, each covering a group of windows. They are not the values that
// SetWindowKind stores and GetWindowKind returns, so the two sets must not be mixed.
enum : SInt16 {
  anyenginewindow = 100,
  floatingcardwindow = 102,
  externalwindow = 103,
  externalfloating = 105,
  documentlayer = 106,
  floatinglayer = 107,
};
constexpr OSStatus kErrNoCardWindow = -9996;

WindowRef windowof(kvx_window w) { return static_cast<WindowRef>(w); }
// Validity comes first, so that windowkind is not asked about a window that has already been
// disposed of.
bool isexternal(WindowRef w) { return IsValidWindowPtr(w) && windowkind(w, externalwindow); }

// Tool-window definitions that the window system keeps in the toolbar class.
bool istoolbarprocid(SInt16 id) { return (id >= 1985 && id <= 1999) || (id >= 1057 && id <= 1087); }

// Run after changes that can upset the layers or the active window; highlighting follows ordering
// because it has to work on the final order.
void relayer() {
  orderwindows();
  hilitewindows();
}

// The rearmost floating card window or message box, visible or not.
WindowRef rearmostfloating() {
  // The list runs from front to back, so the last match is the rearmost.
  WindowRef last = nullptr;
  for (WindowRef w = GetWindowList(); w; w = GetNextWindow(w))
    if (windowkind(w, floatingcardwindow) || w == mainglobals.msgwindow) last = w;
  return last;
}

// Counts from 0 at the front, hidden windows included, as locatepositions does. Null when the list
// is shorter.
WindowRef windowatcount(SInt16 count) {
  WindowRef w = GetWindowList();
  for (SInt16 i = 0; w != nullptr && i < count; ++i) w = GetNextWindow(w);
  return w;
}

// Visibility is not tested, so hidden windows are found; of several with the same title the
// frontmost is returned.
WindowRef findtitled(const unsigned char* title, SInt16 query) {
  if (title == nullptr) return nullptr;
  for (WindowRef w = GetWindowList(); w; w = GetNextWindow(w)) {
    if (!windowkind(w, query)) continue;
    Str255 own{};
    GetWTitle(w, own);
    if (myequalstring(own, title) != 0) return w;
  }
  return nullptr;
}

void showhide(SInt16 query, bool show) {
  for (WindowRef w = GetWindowList(); w; w = GetNextWindow(w)) {
    if (!windowkind(w, query)) continue;
    if (show) ShowWindow(w);
    else HideWindow(w);
  }
  // Once after the loop, not for each window, since only the final state matters.
  relayer();
}

// The window's layer and position within it; false when it is in neither layer.
bool layerposition(WindowRef w, SInt16* layer, SInt16* position) {
  // For a document layer from 2 to 5 and the window at count 4, the layer is 0 and the position 2.
  // The span is a range of counts, so a hidden window lying inside it uses up a position too.
  SInt16 fd = -1, ld = -1, ff = -1, lf = -1, count = -1;
  locatepositions(w, &fd, &ld, &ff, &lf, &count);
  *layer = 0;
  if (count < 0) return false;
  if (fd >= 0 && count >= fd && count <= ld) {
    *position = SInt16(count - fd);
    return true;
  }
  if (ff >= 0 && count >= ff && count <= lf) {
    *layer = 1;
    *position = SInt16(count - ff);
    return true;
  }
  return false;
}

// Halves rounded toward minus infinity.
SInt16 half(SInt32 n) { return SInt16(n >= 0 ? n / 2 : -((-n + 1) / 2)); }

}  // namespace

// With a visible floating window, a hidden one and two visible documents from front to back, the
// floating layer is 0 to 0 and the document layer 2 to 3: the hidden window bounds no layer but
// still takes count 1.
void locatepositions(WindowRef window, SInt16* firstdocument, SInt16* lastdocument, SInt16* firstfloating,
                     SInt16* lastfloating, SInt16* position) {
  *firstdocument = *lastdocument = *firstfloating = *lastfloating = *position = -1;
  SInt16 count = 0;
  for (WindowRef w = GetWindowList(); w; w = GetNextWindow(w), ++count) {
    // Done before the visibility test, so a hidden window gets its count as well.
    if (w == window) *position = count;
    if (!IsWindowVisible(w)) continue;
    if (windowkind(w, documentlayer)) {
      if (*firstdocument < 0) *firstdocument = count;
      *lastdocument = count;
    } else if (windowkind(w, floatinglayer)) {
      if (*firstfloating < 0) *firstfloating = count;
      *lastfloating = count;
    }
  }
}

kvx_window PNewWin(const kvx_rect* bounds, const unsigned char* title, int16_t visible, int16_t procid, int16_t,
                   int16_t floating) {
  // Null is the answer both for missing bounds and for a window that could not be created.
  if (bounds == nullptr) return nullptr;
  // Every window gets a close box, whatever the caller asked.
  const WindowAttributes attributes =
      kWindowCloseBoxAttribute | kWindowResizableAttribute | (floating ? kWindowNoAttributes : kWindowFullZoomAttribute);
  WindowDefSpec definition{};
  definition.defType = kWindowDefProcID;
  definition.u.procID = procid;
  Rect r{bounds->top, bounds->left, bounds->bottom, bounds->right};
  WindowRef w = nullptr;
  if (CreateCustomWindow(&definition, kDocumentWindowClass, attributes, &r, &w) != noErr || w == nullptr) return nullptr;
  WindowRef behind = rearmostfloating();
  // A document window goes behind the rearmost floating one, so it does not open on top of the
  // palettes. With none there, or for a floating window, it goes to the front.
  if (!floating && behind != nullptr) SendBehind(w, behind);
  else BringToFront(w);
  if (title != nullptr) SetWTitle(w, title);
  // Tested before floating: a toolbar definition gets the toolbar class even when the caller did
  // not ask for a floating window.
  if (istoolbarprocid(procid)) HIWindowChangeClass(w, kToolbarWindowClass);
  else if (floating) HIWindowChangeClass(w, kFloatingWindowClass);
  SetWindowKind(w, floating ? windkindfloatingexternal : windkindexternal);
  // Shown only now that title, class and kind are set, so it does not appear half set up.
  if (visible) ShowWindow(w);
  relayer();
  return w;
}

void PShowWin(kvx_window window) {
  ShowWindow(windowof(window));
  relayer();
}

void PHideWin(kvx_window window) {
  HideWindow(windowof(window));
  relayer();
}

void PMoveWin(kvx_window window, int32_t point, int16_t centre) {
  WindowRef w = windowof(window);
  const Point p = UnpackedPoint(point);
  if (!centre) {
    // The last argument keeps the window's place in the order; moving does not bring it to the
    // front.
    MoveWindow(w, p.h, p.v, false);
    return;
  }
  Rect r{};
  windtorect(w, &r);
  // An empty rectangle has no size to centre, so the window stays where it is.
  if (EmptyRect(&r)) return;
  const SInt16 width = SInt16(r.right - r.left), height = SInt16(r.bottom - r.top);
  // For a width of 101 and a middle at 200, half is 50: left becomes 150 and right 251. Adding the
  // width to left keeps the size exact for odd widths.
  r.left = SInt16(p.h - half(width));
  r.top = SInt16(p.v - half(height));
  r.right = SInt16(r.left + width);
  r.bottom = SInt16(r.top + height);
  rectowind(&r, w);
}

void PSizeWin(kvx_window window, int16_t width, int16_t height, int16_t centre) {
  WindowRef w = windowof(window);
  if (!centre) {
    SizeWindow(w, width, height, true);
    return;
  }
  Rect r{};
  windtorect(w, &r);
  // The middle of the old edges: 100 and 301 give 200, and a new width of 50 then runs from 175 to
  // 225. The sum needs 32 bits, since 20000 + 20000 is past the range of an SInt16.
  const SInt16 h = half(SInt32(r.left) + r.right), v = half(SInt32(r.top) + r.bottom);
  r.left = SInt16(h - half(width));
  r.right = SInt16(r.left + width);
  r.top = SInt16(v - half(height));
  r.bottom = SInt16(r.top + height);
  rectowind(&r, w);
}

// Only a window of an external: the engine's own windows have their own closing.
void PCloseWin(kvx_window window) {
  WindowRef w = windowof(window);
  if (!isexternal(w)) return;
  DisposeWindow(w);
  relayer();
  // The window is gone by now; w serves just to name it.
  forgetxrtnwindow(w);
}

void PSetWinPosition(kvx_window window, int32_t places) {
  WindowRef w = windowof(window);
  if (!IsValidWindowPtr(w)) return;
  if (places == 0) {
    selectwindow(w);
    return;
  }
  SInt16 fd = -1, ld = -1, ff = -1, lf = -1, count = -1;
  locatepositions(w, &fd, &ld, &ff, &lf, &count);
  // Stays the window's own count when it lies in neither layer; behind is then the window itself
  // and nothing moves.
  SInt32 target = count;
  const auto within = [count](SInt16 first, SInt16 last) { return first >= 0 && count >= first && count <= last; };
  for (const auto& [first, last] : {std::pair{fd, ld}, std::pair{ff, lf}}) {
    if (!within(first, last)) continue;
    // target is the window to go behind. In a layer from 2 to 6 with the window at 5, places 1
    // gives 3: behind that one it becomes number 4. The extra 1 is for moving forward only; places
    // -1 gives 6, and going behind that one is already one step back.
    target = SInt32(count) - places - (places > 0 ? 1 : 0);
    // No window of the layer is left to go behind, so the window goes to the front: in the same
    // layer, places 3 gives 1, which is before 2.
    if (target < first) {
      selectwindow(w);
      return;
    }
    // Moving back stops at the layer's last visible window: places -5 gives 10, cut to 6.
    target = std::min<SInt32>(target, last);
    break;
  }
  WindowRef behind = windowatcount(SInt16(target));
  if (behind != nullptr && behind != w) sendbehind(w, behind);
}

void PGetWinPosition(kvx_window window, int16_t* position, int16_t* layer) {
  SInt16 l = 0, p = 0;
  const bool found = layerposition(windowof(window), &l, &p);
  // layer is written even when the window is in neither layer, and is then 0, so it does not show
  // whether a position was found.
  if (layer != nullptr) *layer = l;
  if (found && position != nullptr) *position = p;
}

void PShowHidePalettes(int32_t show) { showhide(externalfloating, show == 1); }
void PShowHideKVPalettes(int32_t show) { showhide(floatingcardwindow, show == 1); }

kvx_window PGetWindowPtr(const unsigned char* title) { return findtitled(title, externalwindow); }
kvx_window PGetKVWindowPtr(const unsigned char* title) { return findtitled(title, anyenginewindow); }

void PGetFrontMostWindInfo(kvx_frontwindow* info, int16_t palettes) {
  if (info == nullptr) return;
  // Cleared first, so an early return tells the caller that nothing else was filled in.
  info->found = 0;
  WindowRef w = nullptr;
  // The frontmost card window wins even when a floating one lies before it; floating windows are
  // looked at only when there is none and palettes is nonzero.
  for (WindowRef v = GetWindowList(); v && w == nullptr; v = GetNextWindow(v))
    if (GetWindowKind(v) == windkindcard) w = v;
  for (WindowRef v = GetWindowList(); v && w == nullptr && palettes; v = GetNextWindow(v))
    if (GetWindowKind(v) == windkindfloating) w = v;
  if (w == nullptr) return;
  info->window = w;
  info->found = 1;
  Rect r{};
  windtorect(w, &r);
  info->bounds = kvx_rect{r.top, r.left, r.bottom, r.right};
  info->visible = IsWindowVisible(w) ? 1 : 0;
  SInt16 layer = 0, position = 0;
  // position is written only for a window in a layer; otherwise it keeps what the caller put
  // there, and layer is 0.
  if (layerposition(w, &layer, &position)) info->position = position;
  info->layer = layer;
  info->name[0] = 0;
}

int16_t PGetKVWindowID(kvx_window window, kvx_handle* reference) {
  objread d{};
  // Fills in the window's location, or fails when the window shows no card; this comes before the
  // handle is made, so nothing has to be freed.
  if (!getwind(windowof(window), &d.location)) return kErrNoCardWindow;
  Handle text = NewHandle(0);
  if (text == nullptr) return 37;
  // The location alone does not say what is meant; the kind makes it a reference to the window,
  // which buildwindid writes out in its long style.
  d.kind = refwindow;
  buildwindid(&d, stylelong, text);
  *reference = text;
  return 0;
}

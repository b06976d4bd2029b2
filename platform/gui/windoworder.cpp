// Window order: our own front-to-back list, realised on screen by restacking, with selection,
// hiliting, the user focus and the window under a point.
#include "platform/gui/windoworder.h"

#include "platform/core/clock.h"
#include "platform/core/draw/region.h"
#include "platform/gui/eventhandlers.h"
#include "platform/gui/events.h"
#include "platform/gui/eventsource.h"
#include "platform/gui/windowrecord.h"
#include "platform/gui/windowwidget.h"

#include <algorithm>
#include <iterator>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

namespace {

WindowRef focusWindow = nullptr;

// A close or zoom request standing for a click: FindWindow answers it at this point.
struct Gesture {
  WindowRef window = nullptr;
  WindowPartCode part = inDesk;
  Point where{};
};
// The requests whose clicks wait in the queue, oldest first: the window system may make several
// (a maximise and its restore, then a close) before the engine reads the first.
std::deque<Gesture> gestures;

bool at(const Gesture& g, Point where) { return g.where.h == where.h && g.where.v == where.v; }

// The oldest request waiting at the point, if any; requests of windows since gone are dropped.
std::deque<Gesture>::iterator pendingAt(Point where) {
  std::erase_if(gestures, [](const Gesture& g) { return !IsValidWindowPtr(g.window); });
  return std::find_if(gestures.begin(), gestures.end(), [&](const Gesture& g) { return at(g, where); });
}
// The floating windows HideFloatingWindows took down.
std::vector<WindowRef> hiddenFloating;

constexpr SInt16 kGrowBox = 15;
// Where the window manager's tracking ends, when a test stands for it.
std::optional<Point> trackEnd;

// The mouse where the button went up (its mouse-up taken), or the end set for this one gesture;
// the start when the button is already up and its release was taken.
Point trackedEnd(Point start) {
  if (trackEnd) return *std::exchange(trackEnd, std::nullopt);
  if (!StillDown() && !EventAvail(mUpMask, nullptr)) return start;
  Point at{};
  while (TrackMouse(&at)) {
  }
  WaitMouseUp();
  return at;
}

bool floatingClass(WindowRef w) {
  return w->windowClass == kFloatingWindowClass || w->windowClass == kUtilityWindowClass ||
         w->windowClass == kToolbarWindowClass;
}

// Puts a window that is out of the list back in at index (clamped) and restacks.
void reinsert(WindowRef window, std::size_t index) {
  auto& list = WindowList();
  list.insert(list.begin() + std::ptrdiff_t(std::min(index, list.size())), window);
  RestackWindowWidgets();
}

std::size_t take(WindowRef window) {
  auto& list = WindowList();
  const auto at = std::size_t(std::find(list.begin(), list.end(), window) - list.begin());
  std::erase(list, window);
  return at;
}

}  // namespace

OSStatus HideFloatingWindows() {
  for (WindowRef w : WindowList())
    if (w->visible && floatingClass(w)) {
      hiddenFloating.push_back(w);
      HideWindow(w);
    }
  return noErr;
}

OSStatus ShowFloatingWindows() {
  for (WindowRef w : std::exchange(hiddenFloating, {}))
    if (IsValidWindowPtr(w)) ShowWindow(w);
  return noErr;
}

WindowRef FrontWindow() {
  for (WindowRef w : WindowList())
    if (w->visible) return w;
  return nullptr;
}

WindowRef FrontNonFloatingWindow() {
  for (WindowRef w : WindowList())
    if (w->visible && !floatingClass(w)) return w;
  return nullptr;
}

WindowRef GetNextWindow(WindowRef window) {
  if (!IsValidWindowPtr(window)) return nullptr;
  const auto& list = WindowList();
  auto it = std::find(list.begin(), list.end(), window);
  return ++it != list.end() ? *it : nullptr;
}

WindowRef GetWindowList() {
  const auto& list = WindowList();
  return list.empty() ? nullptr : list.front();
}

void SelectWindow(WindowRef window) {
  if (!IsValidWindowPtr(window)) return;
  WindowRef previous = floatingClass(window) ? FrontWindow() : FrontNonFloatingWindow();
  take(window);
  // Other windows go behind the floating ones in front.
  std::size_t index = 0;
  const auto& list = WindowList();
  if (!floatingClass(window))
    while (index < list.size() && (!list[index]->visible || floatingClass(list[index]))) ++index;
  reinsert(window, index);
  if (previous && previous != window) HiliteWindow(previous, false);
  HiliteWindow(window, true);
  ActivateWindowWidget(window);
}

void BringToFront(WindowRef window) {
  if (!IsValidWindowPtr(window)) return;
  take(window);
  reinsert(window, 0);
}

void SendBehind(WindowRef window, WindowRef behindWindow) {
  if (!IsValidWindowPtr(window) || window == behindWindow) return;
  take(window);
  if (!IsValidWindowPtr(behindWindow)) {
    reinsert(window, WindowList().size());
    return;
  }
  const auto& list = WindowList();
  reinsert(window, std::size_t(std::find(list.begin(), list.end(), behindWindow) - list.begin()) + 1);
}

void HiliteWindow(WindowRef window, Boolean hilite) {
  if (IsValidWindowPtr(window)) window->hilited = hilite != 0;
}

Boolean IsWindowHilited(WindowRef window) { return IsValidWindowPtr(window) && window->hilited; }

OSStatus SetUserFocusWindow(WindowRef window) {
  if (window && !IsValidWindowPtr(window)) return errInvalidWindowPtr;
  focusWindow = window;
  if (window) ActivateWindowWidget(window);
  return noErr;
}

WindowRef GetUserFocusWindow() { return IsValidWindowPtr(focusWindow) ? focusWindow : nullptr; }

WindowPartCode FindWindow(Point where, WindowRef* window) {
  if (window) *window = nullptr;
  if (const auto pending = pendingAt(where); pending != gestures.end()) {
    // Answered once: the point is an ordinary one again afterwards.
    const Gesture answered = *pending;
    gestures.erase(pending);
    if (window) *window = answered.window;
    return answered.part;
  }
  for (WindowRef w : WindowList()) {
    if (!w->visible) continue;
    if (const int bar = WindowMenuBarHeight(w); bar > 0) {
      const Rect title{SInt16(w->content.top - bar), w->content.left, w->content.top, w->content.right};
      if (PtInRect(where, &title)) return inMenuBar;
    }
    if (w->definition) {
      // The definition knows the window's shape and parts; outside its shape lies what is behind.
      const SInt32 hit = w->definition(0, w, kWindowMsgHitTest, PackedPoint(where));
      if (hit == wNoHit) continue;
      if (window) *window = w;
      return hit == wInDrag ? inDrag : hit == wInGoAway ? inGoAway : inContent;
    }
    if (PtInRect(where, &w->content)) {
      if (window) *window = w;
      const Rect grip{SInt16(w->content.bottom - kGrowBox), SInt16(w->content.right - kGrowBox), w->content.bottom,
                      w->content.right};
      return (w->attributes & kWindowResizableAttribute) && PtInRect(where, &grip) ? inGrow : inContent;
    }
  }
  return inDesk;
}

void SetWindowTrackEnd(Point end) { trackEnd = end; }

UInt32 GrowWindow(WindowRef window, Point start, const Rect* limits) {
  if (!IsValidWindowPtr(window) || !limits) return 0;
  int width = window->content.right - window->content.left;
  int height = window->content.bottom - window->content.top;
  int newwidth = width, newheight = height;
  if (const std::optional<Rect> before = std::exchange(window->frameBefore, std::nullopt)) {
    width = before->right - before->left;
    height = before->bottom - before->top;
    const Rect& placed = window->framePlaced;
    OffsetRect(&window->content, SInt16(placed.left - window->content.left), SInt16(placed.top - window->content.top));
  } else {
    const Point end = trackedEnd(start);
    newwidth += end.h - start.h;
    newheight += end.v - start.v;
  }
  newwidth = std::clamp(newwidth, int(limits->left), std::max(int(limits->left), int(limits->right)));
  newheight = std::clamp(newheight, int(limits->top), std::max(int(limits->top), int(limits->bottom)));
  if (newwidth == width && newheight == height) return 0;
  return UInt32(newheight) << 16 | UInt32(UInt16(newwidth));
}

void DragWindow(WindowRef window, Point start, const Rect* bounds) {
  if (!IsValidWindowPtr(window)) return;
  int h = 0, v = 0;
  if (window->frameBefore) {
    window->frameBefore.reset();
    h = window->framePlaced.left;
    v = window->framePlaced.top;
    // The window manager's last report has the window back where it stood: nothing moved. (A drag
    // the engine has not read by then is withdrawn where the report arrives, NoteFramePlaced.)
    if (h == window->content.left && v == window->content.top) return;
  } else if (window->definition && !trackEnd && StillDown() && StartWindowSystemMove(window)) {
    return;  // the window manager moves it and reports the frame it placed
  } else {
    const Point end = trackedEnd(start);
    h = window->content.left + end.h - start.h;
    v = window->content.top + end.v - start.v;
  }
  if (bounds) {
    h = std::clamp(h, int(bounds->left), std::max(int(bounds->left), int(bounds->right)));
    v = std::clamp(v, int(bounds->top), std::max(int(bounds->top), int(bounds->bottom)));
  }
  Rect placed = window->content;
  OffsetRect(&placed, SInt16(h - placed.left), SInt16(v - placed.top));
  SendBoundsEvent(window, kEventWindowBoundsChanging, placed, kWindowBoundsChangeUserDrag | kWindowBoundsChangeOriginChanged);
  if (IsValidWindowPtr(window)) MoveWindow(window, SInt16(h), SInt16(v), false);
}

void SettleWindowFrame(WindowRef window) {
  if (!IsValidWindowPtr(window) || !window->frameBefore) return;
  const Rect before = *std::exchange(window->frameBefore, std::nullopt);
  SizeWindow(window, SInt16(before.right - before.left), SInt16(before.bottom - before.top), true);
  MoveWindow(window, before.left, before.top, false);
  ApplyWindowGeometry(window);  // the widget may stand elsewhere while the content did not move
}

OSStatus SetWindowResizeLimits(WindowRef window, const Rect* limits) {
  if (!IsValidWindowPtr(window)) return errInvalidWindowPtr;
  if (!limits) return paramErr;
  Rect& r = window->resizeLimits;
  r.top = std::max<SInt16>(limits->top, 1);
  r.left = std::max<SInt16>(limits->left, 1);
  r.bottom = std::max(limits->bottom, r.top);
  r.right = std::max(limits->right, r.left);
  ApplyWindowGeometry(window);
  return noErr;
}

void PlaceWindowFrame(WindowRef window, const Rect* content) {
  if (!IsValidWindowPtr(window) || !content) return;
  const Rect& r = window->resizeLimits;
  const int width = std::clamp(content->right - content->left, int(r.left), int(r.right));
  const int height = std::clamp(content->bottom - content->top, int(r.top), int(r.bottom));
  NoteFramePlaced(window, Rect{content->top, content->left, SInt16(content->top + height), SInt16(content->left + width)});
}

Boolean TrackGoAway(WindowRef window, Point) {
  if (!IsValidWindowPtr(window)) return false;
  if (window->definition) {
    // The close box's pressed look, shown and taken back.
    window->definition(0, window, kWindowMsgDraw, wInGoAway);
    if (IsValidWindowPtr(window)) window->definition(0, window, kWindowMsgDraw, wInGoAway);
  }
  return IsValidWindowPtr(window);
}

Boolean TrackBox(WindowRef window, Point, WindowPartCode) { return IsValidWindowPtr(window); }

bool IsPendingWindowGesture(const EventRecord& record) {
  return record.what == mouseDown && pendingAt(record.where) != gestures.end();
}

void PostWindowGesture(WindowRef window, WindowPartCode part) {
  // A frame changed step by step makes one gesture while its mouse-down still waits.
  const auto framepart = [](WindowPartCode p) { return p == inDrag || p == inGrow; };
  if (!gestures.empty()) {
    Gesture& last = gestures.back();
    if (framepart(part) && last.window == window && framepart(last.part) && MouseDownQueuedAt(last.where)) {
      if (part == inGrow) last.part = inGrow;  // a grow takes the frame's place too
      return;
    }
  }
  // Just above the content's top-left, where no content of this window can be.
  const Gesture& posted =
      gestures.emplace_back(Gesture{window, part, Point{SInt16(window->content.top - 1), window->content.left}});
  PostEventRecord(EventRecord{mouseDown, 0, TickCount(), posted.where, EventModifiers(GetCurrentKeyModifiers())});
}

bool WithdrawWindowDrag(WindowRef window) {
  const auto last = std::find_if(gestures.rbegin(), gestures.rend(), [&](const Gesture& g) { return g.window == window; });
  if (last == gestures.rend() || last->part != inDrag || !DropQueuedMouseDownAt(last->where)) return false;
  gestures.erase(std::next(last).base());
  return true;
}

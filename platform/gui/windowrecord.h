// The record behind a WindowRef and the one list that holds every live window, front to back.
// Inside the platform layer only.
#pragma once

#include "platform/core/draw/regiondata.h"
#include "platform/gui/events.h"
#include "platform/gui/windoworder.h"
#include "platform/gui/windows.h"

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QWidget;
struct OpaqueControlRef;

struct OpaqueWindowPtr {
  QWidget* widget = nullptr;
  GrafPtr port = nullptr;
  SInt16 procID = 0;
  WindowDefProcPtr definition = nullptr;  // a frameless window shaped and hit-tested by the engine
  WindowClass windowClass = kDocumentWindowClass;
  WindowAttributes attributes = 0;
  SInt16 kind = 0;
  SRefCon refCon = 0;
  std::string title;  // Mac Roman
  bool visible = false;
  bool hilited = false;
  bool modified = false;
  bool collapsed = false;
  bool active = false;  // the window system's activation, as last reported
  bool showsMenuBar = false;  // carries the application's menu bar above its content (document class only)
  float alpha = 1;
  bool activates = true;      // a click or showing may activate it (see the click-activation event)
  bool staysBehind = false;   // kept below every other window of the desktop
  bool ownedByFront = false;  // a dialog to the window manager, above the front document window
  bool aboveAll = false;      // a dialog with no window to belong to: kept above every window
  // The toolkit's window flags last asked for: the toolkit adds hints of its own to them, so the
  // widget's flags never compare equal to the asked ones.
  unsigned lookFlags = 0;
  // The wheel's turn (eighths of a degree, 120 a notch) not yet sent as whole notches.
  int wheelRestX = 0, wheelRestY = 0;
  Rect content{};  // global
  Rect standardstate{}, userstate{}, idealuserstate{};  // zoom states, global
  // The sizes the user may give the frame: {min height, min width, max height, max width}.
  Rect resizeLimits{1, 1, 32767, 32767};
  // While the user's move or resize of the frame waits for the engine's drag or grow: the
  // content as it was before, and where the frame stands. A resize is followed at once (the
  // port takes the size); a move only once the drag takes it.
  std::optional<Rect> frameBefore;
  Rect framePlaced{};
  // Regions in content coordinates (0, 0 is the content's top-left, whatever the port's origin).
  RegionData invalid;   // the update region
  RegionData dirty;     // drawn since the last flush
  RegionData deferred;  // flushed while screen updates were off
  RgnHandle savedVisRgn = nullptr;  // between BeginUpdate and EndUpdate
  std::map<std::pair<OSType, OSType>, std::vector<char>> properties;
  OpaqueControlRef* rootControl = nullptr;
};

// Live windows, front to back.
std::vector<WindowRef>& WindowList();
// The live window whose port this is, or null.
WindowRef WindowOfPort(GrafPtr port);
// Content coordinates <-> the port's local coordinates.
Point ContentOrigin(WindowRef window);  // the local point at the content's top-left

// The window system's close or zoom request, as a mouse-down that FindWindow answers with the part.
void PostWindowGesture(WindowRef window, WindowPartCode part);
// Takes back the window's last gesture when it is a drag whose mouse-down still waits in the
// queue; false when there is none.
bool WithdrawWindowDrag(WindowRef window);
// Whether the record is the mouse-down of the window gesture still waiting: a request of the
// window system, which flushing the user's input leaves in the queue.
bool IsPendingWindowGesture(const EventRecord& record);
// Whether a click or showing may activate the window: the toolkit then gives it focus or not.
void SetWindowActivates(WindowRef window, bool activates);
// Starts hearing which pixels drawing changes, so window ports know what is dirty.
void WatchPortDrawing();

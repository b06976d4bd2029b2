// The engine's modal loop and standard filter.
#include "dialogs/modalloop.h"

#include "dialogs/dialogshellroutes.h"
#include "dialogs/itemutilities.h"
#include "platform/gui/draw/quickdraw.h"
#include "platform/gui/windoworder.h"
#include "platform/gui/windowports.h"
#include "shell/globals.h"
#include "values/diagnostics.h"

namespace {

// Runs a movable modal dialog by taking events one at a time: the loop answers title drags,
// presses outside and suspend or resume itself, then offers what remains to the caller's filter
// and last to DialogSelect. A filter that answers true ends the loop; one that answers false may
// have altered the event that DialogSelect then sees. Drawing on an update is a function of its
// own. The hooks in dialogshell may be null and are tested before they are called.
constexpr EventMask kDialogEvents = 0x817E;
constexpr char kEscape = 27, kReturn = 13;
constexpr Rect kDesktop{-32000, -32000, 32000, 32000};

// The kind of an osEvt sits in the top part of its message, so other kinds, such as mouse-moved,
// answer false.
bool suspendorresume(const EventRecord& event) {
  return event.what == osEvt && (event.message >> osEvtMessageShift) == suspendResumeMessage;
}

// A window without a root control is left as it is; with one, the controls embedded in it follow
// its state.
void setrootactive(WindowRef window, bool active) {
  ControlRef root = nullptr;
  if (GetRootControl(window, &root) != noErr) return;
  if (active)
    ActivateControl(root);
  else
    DeactivateControl(root);
}

// Suspend or resume: the front window's look, then the filter draws through a made-up update.
void switchfront(DialogRef dialog, ModalFilterProcPtr filter, const EventRecord& event) {
  WindowRef front = FrontNonFloatingWindow();
  if (front == nullptr) return;
  GrafPtr saved = nullptr;
  GetPort(&saved);
  SetPort(GetWindowPort(dialog));
  Rect content{};
  GetWindowPortBounds(front, &content);
  // The made-up update brings no update region of its own, and BeginUpdate limits drawing to that
  // region, so the whole content is invalidated first.
  InvalWindowRect(front, &content);
  const bool resume = (event.message & resumeFlag) != 0;
  if (resume) {
    SelectWindow(front);
    HiliteWindow(front, true);
  }
  setrootactive(front, resume);
  if (filter != nullptr) {
    // The filter works on a copy and a throwaway item, so this call can neither change the loop's
    // event nor end the dialog.
    EventRecord update = event;
    update.what = updateEvt;
    update.message = reinterpret_cast<std::uintptr_t>(front);
    DialogItemIndex ignored = 0;
    filter(dialog, &update, &ignored);
  }
  QDFlushPortBuffer(GetWindowPort(dialog), nullptr);
  SetPort(saved);
}

}  // namespace

void MovableModalDialog(DialogRef dialog, ModalFilterProcPtr filter, DialogItemIndex* itemHit) {
  *itemHit = 0;
  if (dialog == nullptr) return;
  GrafPtr saved = nullptr;
  GetPort(&saved);
  SetPort(GetWindowPort(dialog));
  // The window is tested again on each turn, so a dialog disposed of during the last turn ends the
  // loop.
  for (int wait = 0; IsValidWindowPtr(dialog); ++wait) {
    if (const DialogDriver driver = DialogDriverForTesting()) driver(dialog, wait);
    EventRecord event{};
    const SInt32 sleep = mainglobals.inbackground != 0 ? mainglobals.sleepbackground : mainglobals.sleepforeground;
    WaitNextEvent(kDialogEvents, &event, UInt32(sleep), nullptr);
    if (dialogshell.weAreFrontApp != nullptr && dialogshell.weAreFrontApp() && dialogshell.checkscrap != nullptr)
      dialogshell.checkscrap();
    if (event.what == mouseDown) {
      WindowRef window = nullptr;
      const WindowPartCode part = FindWindow(event.where, &window);
      if (window == dialog && part == inDrag) {
        DragWindow(dialog, event.where, &kDesktop);
        if (mainglobals.windcount != 0 && dialogshell.redrawbehind != nullptr) dialogshell.redrawbehind();
        continue;
      }
      if (window != dialog || part != inContent) {
        KVBeep(1);
        // As a null event the press cannot reach an item, yet the filter still gets its turn.
        event.what = nullEvent;
      }
    }
    if (mainglobals.hasappearancemgr != 0 && IsWindowCollapsed(dialog) && dialogshell.redrawbehind != nullptr)
      dialogshell.redrawbehind();
    if (event.what == osEvt) {
      if (suspendorresume(event)) switchfront(dialog, filter, event);
      continue;
    }
    if (filter != nullptr && filter(dialog, &event, itemHit)) break;
    DialogRef hit = nullptr;
    // DialogSelect may report an item of another dialog, which must not end this one.
    if (DialogSelect(&event, &hit, itemHit) && hit == dialog) break;
  }
  SetPort(saved);
}

void drawdialogupdate(DialogRef dialog, const EventRecord* event, bool whole) {
  if (dialogshell.updatebehind != nullptr && dialogshell.updatebehind(event, dialog) != 0) return;
  if (reinterpret_cast<WindowRef>(event->message) != dialog) return;
  // This must come before BeginUpdate, which takes the update region as it stands.
  if (whole) {
    Rect all{};
    GetWindowPortBounds(dialog, &all);
    InvalWindowRect(dialog, &all);
  }
  BeginUpdate(dialog);
  setdefault(dialog);
  DrawDialog(dialog);
  EndUpdate(dialog);
}

Boolean PdialogRTstdialog(DialogRef dialog, EventRecord* event, DialogItemIndex* itemHit) {
  dlogcursor(dialog);
  if (event->what == updateEvt) {
    drawdialogupdate(dialog, event, false);
    return false;
  }
  if (suspendorresume(*event)) {
    setrootactive(dialog, (event->message & resumeFlag) != 0);
    return false;
  }
  if (event->what != keyDown) return false;
  const char c = char(event->message & charCodeMask);
  // Tested before keyabort, which would otherwise press the default button; false lets
  // DialogSelect type the return.
  if ((event->modifiers & optionKey) != 0 && c == kReturn) return false;
  if ((event->modifiers & cmdKey) != 0) {
    if (mainglobals.withoutcancel != 0 && c == '.') return false;
    return dialogedit(dialog, event, itemHit);
  }
  if (c == kEscape) return presscancel(dialog, itemHit);
  if (keyabort(c)) return pressdefault(dialog, event, itemHit);
  return false;
}

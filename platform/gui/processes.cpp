// Processes: our own and the front one, as far as the window system tells.
#include "platform/gui/processes.h"

#include "platform/gui/application.h"
#include "platform/gui/windoworder.h"
#include "platform/gui/windowrecord.h"
#include "platform/gui/windowwidget.h"

#include <QGuiApplication>

#include <unistd.h>

namespace {

// Answers process queries for a program that can name only itself. Our serial number is a zero
// high long with the pid in the low long, while isOurs also accepts kCurrentProcess as a second
// spelling of it. Whether we are in front is worked out afresh at each call from the application,
// display and window state.
ProcessSerialNumber ourProcess() { return ProcessSerialNumber{0, UInt32(getpid())}; }

bool isOurs(const ProcessSerialNumber& psn) {
  return psn.highLongOfPSN == 0 && (psn.lowLongOfPSN == kCurrentProcess || psn.lowLongOfPSN == ourProcess().lowLongOfPSN);
}

bool inFront() {
  // The order matters: without an application object we are never in front, even where there is no
  // display.
  if (!qApp) return false;
  if (!guiondisplay()) return true;
  for (WindowRef w : WindowList())
    if (w->active) return true;
  return QGuiApplication::applicationState() == Qt::ApplicationActive;
}

}  // namespace

OSErr GetCurrentProcess(ProcessSerialNumber* psn) {
  if (!psn) return paramErr;
  *psn = ourProcess();
  return noErr;
}

OSErr GetFrontProcess(ProcessSerialNumber* psn) {
  if (!psn) return paramErr;
  *psn = inFront() ? ourProcess() : ProcessSerialNumber{0, kNoProcess};
  return noErr;
}

// With pid 500, {0, 2} and {0, 500} match because both are ours; other pairs must agree in both
// longs.
OSErr SameProcess(const ProcessSerialNumber* a, const ProcessSerialNumber* b, Boolean* result) {
  if (!a || !b || !result) return paramErr;
  *result = (isOurs(*a) && isOurs(*b)) ||
            (a->highLongOfPSN == b->highLongOfPSN && a->lowLongOfPSN == b->lowLongOfPSN);
  return noErr;
}

OSErr SetFrontProcess(const ProcessSerialNumber* psn) {
  if (!psn) return paramErr;
  if (!isOurs(*psn)) return procNotFound;
  // Having no window to activate still counts as success.
  if (WindowRef front = FrontWindow()) ActivateWindowWidget(front);
  return noErr;
}

// The economy flush of card windows and its deferred flush.
#include "render/economyflush.h"

#include "platform/core/clock.h"
#include "platform/gui/events.h"
#include "platform/gui/windoworder.h"
#include "platform/gui/windowports.h"
#include "shell/globals.h"
#include "shell/windowkinds.h"

namespace {

constexpr OSType kStampCreator = fourcc("JOVR");
constexpr OSType kStampTag = fourcc("FTIM");
constexpr Nanoseconds kFlushInterval = 33'333'333;  // 1/30 second

RgnHandle dirtyrgn = nullptr;  // scratch for merging a caller's region into a dirty region
UInt32 lastcheck = 0;          // the tick of the last deferred flush

void stamp(WindowRef window, AbsoluteTime now) {
  SetWindowProperty(window, kStampCreator, kStampTag, sizeof now, &now);
}

bool flushedlately(WindowRef window, AbsoluteTime now) {
  AbsoluteTime last = 0;
  UInt32 size = 0;
  // A window with no stamp, or one of another size, counts as not flushed lately, so its first
  // flush goes straight through.
  if (GetWindowProperty(window, kStampCreator, kStampTag, sizeof last, &size, &last) != noErr || size != sizeof last)
    return false;
  // The limit is inclusive: 20 ms after the last stamp the flush is put off, and from 33,333,334
  // ns on it is done.
  return AbsoluteDeltaToNanoseconds(now, last) <= kFlushInterval;
}

}  // namespace

void EconomyFlush(GrafPtr port, RgnHandle region) {
  const WindowRef window = GetWindowFromPort(port);
  if (window == nullptr || !iscardwindow(window)) return;
  if (dirtyrgn == nullptr) dirtyrgn = NewRgn();
  // This path neither checks nor renews the stamp, so the first flush after the button is released
  // is measured against an older one.
  if (StillDown()) {
    QDFlushPortBuffer(port, region);
    return;
  }
  // There is no drawing waiting in the buffer here. A given region is added to the dirty region
  // and left for the deferred flush; with a null region there is nothing to do.
  if (!QDIsPortBuffered(port) || !QDIsPortBufferDirty(port)) {
    if (region != nullptr) {
      QDGetDirtyRegion(port, dirtyrgn);
      UnionRgn(dirtyrgn, region, dirtyrgn);
      QDSetDirtyRegion(port, dirtyrgn);
      mainglobals.flushpending = 1;
    }
    return;
  }
  const AbsoluteTime now = UpTime();
  // The port stays dirty, which is how flushcardwindows finds the window later.
  if (flushedlately(window, now)) {
    mainglobals.flushpending = 1;
    return;
  }
  QDFlushPortBuffer(port, region);
  stamp(window, now);
}

void flushcardwindows() {
  const AbsoluteTime now = UpTime();
  for (WindowRef window = FrontWindow(); window != nullptr; window = GetNextWindow(window)) {
    const CGrafPtr port = GetWindowPort(window);
    if (!iscardwindow(window) || !QDIsPortBuffered(port) || !QDIsPortBufferDirty(port)) continue;
    QDFlushPortBuffer(port, nullptr);
    stamp(window, now);
  }
  mainglobals.flushpending = 0;
}

void checkflush(UInt32 ticks) {
  // A second call in the same tick leaves flushpending set, so the flush happens on a later tick.
  if (mainglobals.flushpending == 0 || ticks == lastcheck) return;
  lastcheck = ticks;
  flushcardwindows();
}

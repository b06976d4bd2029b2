// Volume events: mounts and unmounts seen in the system's mount table, sent to the application's
// handlers.
#include "platform/gui/volumewatch.h"

#include "platform/core/files/volumes.h"
#include "platform/gui/eventhandlers.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <fcntl.h>

#include <algorithm>
#include <vector>

namespace {

std::vector<SInt16> known;

std::vector<SInt16> mountedNow() {
  std::vector<SInt16> numbers;
  for (const VolumeInfo& v : MountedVolumes()) numbers.push_back(v.vRefNum);
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

}  // namespace

void WatchVolumes() {
  static bool watching = false;
  if (watching || !QCoreApplication::instance()) return;
  watching = true;
  known = mountedNow();
  // The kernel marks the mount table with an exceptional condition whenever it changes.
  const int fd = open("/proc/self/mounts", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Exception, QCoreApplication::instance());
  QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] { CheckVolumes(); });
}

void CheckVolumes() {
  RescanVolumes();
  const std::vector<SInt16> now = mountedNow();
  for (SInt16 v : now)
    if (!std::binary_search(known.begin(), known.end(), v)) SendVolumeEvent(kEventVolumeMounted, v);
  for (SInt16 v : known)
    if (!std::binary_search(now.begin(), now.end(), v)) SendVolumeEvent(kEventVolumeUnmounted, v);
  known = now;
}

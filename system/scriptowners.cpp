// The engine's component state, the flags it raises for the Apple event handler, and the owners
// of loaded scripts: projects by a serial that no later project takes over, and a closing
// project's scripts disposed. Kept apart from the forms, so that closing a project or handling an
// event needs nothing of the script function.
#include <algorithm>
#include <map>

#include "platform/core/memory.h"
#include "system/appleevents.h"
#include "system/osa.h"

osastate osaglobals;
// Raised by the forms that compile or run, read by the Apple event handler.
scripteventlimits scripteventlimit{};

namespace {

std::map<const file*, UInt32>& serials() {
  static std::map<const file*, UInt32> given;
  return given;
}

}  // namespace

UInt32 projectserial(const file* project) {
  static UInt32 last = 0;
  auto [at, fresh] = serials().try_emplace(project, 0);
  if (fresh) at->second = ++last;
  return at->second;
}

void disposeprojectscripts(const file* project) {
  const auto known = serials().find(project);
  if (known == serials().end()) return;
  const UInt32 serial = known->second;
  serials().erase(known);
  if (osaglobals.componentq == nullptr) return;
  const Size components = GetHandleSize(osaglobals.componentq) / Size(sizeof(openentry));
  for (Size c = 0; c < components; ++c) {
    const openentry& entry = reinterpret_cast<const openentry*>(*osaglobals.componentq)[c];
    Handle list = entry.scripts;
    long count = long(GetHandleSize(list) / Size(sizeof(loadedentry)));
    for (long i = count - 1; i >= 0; --i) {
      loadedentry* scripts = reinterpret_cast<loadedentry*>(*list);
      if (scripts[i].owner != serial) continue;
      OSADispose(entry.instance, scripts[i].id);
      std::copy(scripts + i + 1, scripts + count, scripts + i);
      SetHandleSize(list, Size(--count * long(sizeof(loadedentry))));
    }
  }
}

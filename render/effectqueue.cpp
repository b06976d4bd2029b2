// The queue of visual effects for the next card change: at most ten, played in the order queued.
#include <array>

#include "platform/core/memory.h"
#include "render/controlroutes.h"
#include "render/visualeffects.h"
#include "shell/currentwindow.h"

namespace {

std::array<visualeffect, kEffectQueueSize> effectstack{};
SInt16 pushnum = 0;  // entries queued
SInt16 popnum = 0;   // the next entry to run

}  // namespace

Boolean pusheffect(const visualeffect* entry) {
  if (pushnum >= kEffectQueueSize) {
    // A dropped entry's name would belong to no one.
    if (entry->name) DisposeHandle(entry->name);
    return false;
  }
  effectstack[pushnum++] = *entry;
  return true;
}

Boolean popeffect(visualeffect* entry) {
  if (popnum >= pushnum) return false;
  *entry = effectstack[popnum];
  effectstack[popnum++].name = nullptr;
  return true;
}

SInt16 queuedeffects() { return SInt16(pushnum - popnum); }

void cleareffect(SInt16 flag) {
  for (SInt16 i = popnum; i < pushnum; ++i) {
    if (effectstack[i].name) DisposeHandle(effectstack[i].name);
    effectstack[i].name = nullptr;
  }
  pushnum = popnum = 0;
  effectwindow window{};
  if (flag && getcurrentcardwindow(&window) && controlhooks.UnsquashDefaults) controlhooks.UnsquashDefaults(window.entry, 0);
}

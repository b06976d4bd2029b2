// The registry of effect renderers, with the built-in ones.
#include "platform/gui/effects/effectrenderers.h"

#include <vector>

#include "platform/gui/effects/builtinrenderers.h"

namespace {

struct Entry {
  OSType what;
  EffectRenderer renderer;
};

std::vector<Entry>& registry() {
  // Built on the first call, so the built-ins are already present when a renderer is registered,
  // however early that happens.
  static std::vector<Entry> entries{
      {fourcc("dslv"), RenderCrossFade}, {fourcc("smpt"), RenderWipe}, {fourcc("push"), RenderPush},
      {fourcc("slid"), RenderSlide},     {fourcc("iris"), RenderIris},
  };
  return entries;
}

// Edges may coincide, since bottom and right are exclusive in both rectangles.
bool holds(const PixMap* map, const Rect& r) {
  return map && map->baseAddr && map->pixelSize == 32 && r.top >= map->bounds.top &&
         r.left >= map->bounds.left && r.bottom <= map->bounds.bottom && r.right <= map->bounds.right;
}

}  // namespace

EffectRenderer FindEffectRenderer(OSType what) {
  for (const Entry& entry : registry())
    if (entry.what == what) return entry.renderer;
  return nullptr;
}

void RegisterEffectRenderer(OSType what, EffectRenderer renderer) {
  // Replacing in place keeps one entry per code, so the first match in FindEffectRenderer is the
  // only one.
  for (Entry& entry : registry()) {
    if (entry.what == what) {
      entry.renderer = renderer;
      return;
    }
  }
  registry().push_back({what, renderer});
}

OSErr CheckEffectFrame(const EffectFrame& frame, bool needsB) {
  const Rect& r = frame.rect;
  // The renderers rely on these tests: they divide by count and address pixels without checking
  // bounds. The map b is examined only when needsB is set.
  const bool ok = r.top < r.bottom && r.left < r.right && frame.count > 0 && frame.frame > 0 &&
                  frame.frame <= frame.count && holds(frame.a, r) && holds(frame.dest, r) &&
                  (!needsB || holds(frame.b, r));
  return ok ? 0 : -50;
}

// Fuzz entry of the icon readers: the first byte picks the reader, the rest is its data. Even:
// an 'icns' family, plotted into a small world and hit-tested; odd: 'cicn' data made into a
// colour icon. Nothing may read outside the data, and every handle goes back.
#include "platform/core/memory.h"
#include "platform/gui/draw/gworld.h"
#include "platform/gui/icons.h"
#include "render/renderers/iconresources.h"
#include "tests/fuzz/fuzzentries.h"
#include "tests/fuzz/fuzzsupport.h"

int fuzzicons(const std::uint8_t* data, std::size_t size) {
  fuzzinput input(data, size);
  const UInt8 which = input.byte();
  const std::span<const UInt8> bytes = input.rest();
  handlebalance balance;
  if (which % 2 == 0) {
    IconRef icon = GetIconRefFromIconFamilyPtr(bytes.data(), Size(bytes.size()));
    if (!icon) return 0;
    fuzzcheck(IsValidIconRef(icon));
    GWorldPtr world = nullptr;
    const Rect bounds{0, 0, 40, 40};
    if (NewGWorld(&world, 32, &bounds, nullptr, nullptr, 0) == noErr) {
      SetGWorld(world, nullptr);
      const Rect r{4, 4, 36, 36};
      PlotIconRef(&r, kAlignAbsoluteCenter, which & 2 ? kTransformSelected : kTransformDisabled, icon);
      const Point pt{20, 20};
      IconRefContainsPoint(&pt, &r, kAlignAbsoluteCenter, icon);
      SetGWorld(nullptr, nullptr);
      DisposeGWorld(world);
    }
    ReleaseIconRef(icon);
    fuzzcheck(!IsValidIconRef(icon));
    return 0;
  }
  Handle raw = NewHandle(Size(bytes.size()));
  if (!raw) return 0;
  std::copy(bytes.begin(), bytes.end(), reinterpret_cast<UInt8*>(*raw));
  CIconHandle icon = nullptr;
  const SInt16 made = handtocicon(raw, &icon);
  fuzzcheck((made != 0) == (icon != nullptr));
  fuzzcheck(!made || bytes.size() <= 14000);
  DisposeCIcon(icon);
  DisposeHandle(raw);
  return 0;
}

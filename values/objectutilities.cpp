// Object utilities.
#include "values/objectutilities.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <span>
#include <vector>

#include "platform/core/memory.h"
#include "platform/gui/draw/port.h"
#include "platform/core/draw/qdtypes.h"
#include "shell/globals.h"
#include "store/cardindex.h"
#include "store/memoryguard.h"
#include "store/objectcache.h"
#include "store/objectrecords.h"
#include "values/objectpredicates.h"

namespace {

constexpr short kNoMemory = 37;
constexpr short kBackgroundNotUsed = 60;

using colourmap = std::array<UInt8, 256>;

std::span<const ColorSpec> entriesof(CTabHandle table) {
  if (table == nullptr || *table == nullptr) return {};
  return {(*table)->ctTable, size_t((*table)->ctSize) + 1};
}

long distance(const RGBColor& a, const RGBColor& b) {
  return std::labs(long(a.red) - b.red) + std::labs(long(a.green) - b.green) + std::labs(long(a.blue) - b.blue);
}

colourmap buildmap(CTabHandle source, CTabHandle target) {
  colourmap map{};
  const auto from = entriesof(source);
  const auto to = entriesof(target);
  for (size_t i = 0; i < from.size() && i < map.size(); ++i) {
    long best = 3 * 65536L;
    for (size_t j = 0; j < to.size(); ++j) {
      const long d = distance(from[i].rgb, to[j].rgb);
      if (d < best) {
        best = d;
        map[i] = UInt8(j);
      }
      if (d == 0) break;
    }
  }
  return map;
}

void remap(Handle spots, long first, long end, const colourmap& map) {
  if (spots == nullptr) return;
  const long count = countof<spot>(spots);
  for (long i = std::max(first, 0L); i < end && i < count; ++i) {
    spot s = recordsof<spot>(spots)[i];
    if (s.type == stylegroup) {
      remap(s.data, 0, countof<spot>(s.data), map);
    } else if (s.type == stylebitmap && s.textfont != 0 && s.data != nullptr) {
      for (UInt8& pixel : std::span(reinterpret_cast<UInt8*>(*s.data), size_t(GetHandleSize(s.data)))) pixel = map[pixel];
    } else {
      for (size_t at : kColourIndexBytes) s.display[at] = map[s.display[at]];
    }
    recordsof<spot>(spots)[i] = s;
  }
}

CTabHandle targettable() {
  if (mainglobals.targetclut != nullptr) return reinterpret_cast<CTabHandle>(mainglobals.targetclut);
  GrafPtr port = nullptr;
  GetPort(&port);
  return port != nullptr && port->portPixMap != nullptr ? (*port->portPixMap)->pmTable : nullptr;
}

}  // namespace

void changecolor(Handle spots, long first, long end, Handle sourceclut) {
  remap(spots, first, end, buildmap(reinterpret_cast<CTabHandle>(sourceclut), targettable()));
}

short backidtobacknum(file* f, Handle window, SInt32 backstoreid, SInt32* number) {
  const windowobject* w = recordsof<windowobject>(window);
  const UInt32 backgrounds = w->backgrounds;
  const UInt32 cards = w->cards;
  if (nomemory(Size(backgrounds) * 4) != 0) return kNoMemory;
  std::vector<UInt32> seen;
  seen.reserve(backgrounds);
  UInt32 previous = 0;
  for (UInt32 n = 1; n <= cards; ++n) {
    cardentry entry{};
    if (getword(f, window, SInt32(n), &entry) != 0) break;
    if (n > 1 && entry.backstoreid == previous) continue;
    previous = entry.backstoreid;
    if (std::find(seen.begin(), seen.end(), entry.backstoreid) != seen.end() || seen.size() >= backgrounds) continue;
    seen.push_back(entry.backstoreid);
    if (entry.backstoreid == UInt32(backstoreid)) {
      *number = SInt32(seen.size());
      return 0;
    }
  }
  return kBackgroundNotUsed;
}

void purgeold(file* f) {
  while (killold(f) != 0) {
  }
}

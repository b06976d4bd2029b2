// Fuzz entry of pictures turned into objects and back: any bytes as a picture gathered into
// graphic objects, the objects drawn into a picture again and that picture gathered once more.
// Checks that every gathered object is a graphic of a gathered style whose handles fit it
// (polygons their points, bitmaps their rows, text graphics their packed runs, groups a nested
// list of the same kind), that the picture of the objects is framed by their bounds, and that a
// second run leaves nothing behind once the lists are freed.
//
// Input: the picture's bytes. Built as a libFuzzer target with -DKV_FUZZ=ON under clang; the
// suite replays its corpus.
#include <cstddef>
#include <cstdint>

#include "exchange/clipboard/objectscrap.h"
#include "exchange/pictures/objectpicture.h"
#include "exchange/pictures/picturegather.h"
#include "platform/core/bigendian.h"
#include "platform/core/draw/region.h"
#include "platform/core/memory.h"
#include "platform/gui/draw/picture.h"
#include "render/spotgeometry.h"
#include "shell/globals.h"
#include "shell/windowkinds.h"
#include "store/objectrecords.h"
#include "store/packedlists.h"
#include "tests/fuzz/fuzzentries.h"
#include "tests/fuzz/fuzzrecord.h"
#include "tests/fuzz/fuzzsupport.h"

namespace {

constexpr SInt64 kLargestWorld = 1 << 20;

void checklist(Handle list, int depth) {
  fuzzcheck(list != nullptr && depth < 64);
  const long n = countof<spot>(list);
  fuzzcheck(GetHandleSize(list) == Size(n) * Size(sizeof(spot)));
  for (long i = 0; i < n; ++i) {
    const spot& s = recordsof<spot>(list)[i];
    fuzzcheck(s.spotclass == classgraphic && s.type >= 100 && s.type <= 108);
    switch (s.type) {
      case 104: {
        fuzzcheck(s.data != nullptr && GetHandleSize(s.data) >= 10 && GetHandleSize(s.data) <= 32767);
        fuzzcheck((**reinterpret_cast<PolyHandle>(s.data)).polySize <= GetHandleSize(s.data));
        break;
      }
      case 105: {
        UInt32 size = 0;
        SInt16 rowbytes = 0;
        calcsizewidth(8, &s.rect, &size, &rowbytes);
        fuzzcheck(s.data != nullptr && GetHandleSize(s.data) == Size(size));
        break;
      }
      case 106: {
        fuzzcheck(s.data != nullptr && GetHandleSize(s.data) >= 2 + 20 + 14);
        const long runs = getbe16s(*s.data);
        fuzzcheck(runs >= 1 && 2 + 20 * runs + 14 <= GetHandleSize(s.data));
        break;
      }
      case 108: checklist(s.data, depth + 1); break;
      default: break;
    }
  }
}

Handle gathered(PicHandle picture) {
  Handle list = pictospot(picture);
  checklist(list, 0);
  return list;
}

void release(Handle list) {
  dumpspot(list, spotsall);
  DisposeHandle(list);
}

void gatherandback(const std::uint8_t* data, std::size_t size) {
  Handle bytes = nullptr;
  if (PtrToHand(data, &bytes, Size(size)) != noErr) return;
  Handle first = gathered(reinterpret_cast<PicHandle>(bytes));
  DisposeHandle(bytes);
  Rect bounds{};
  const bool some = countof<spot>(first) > 0;
  if (some) calcbounds(first, &bounds, 2);
  // The picture of the objects is drawn through a world of their bounds: kept to a megapixel, so
  // that a run stays quick.
  if (some && SInt64(bounds.right - bounds.left) * (bounds.bottom - bounds.top) <= kLargestWorld) {
    if (PicHandle again = spotopic(first)) {
      Rect frame{};
      QDGetPictureBounds(again, &frame);
      fuzzcheck(EqualRect(&frame, &bounds));
      release(gathered(again));
      KillPicture(again);
    }
  }
  release(first);
  SetHandleSize(objectscrapclut(), 0);
}

}  // namespace

int fuzzpicturegather(const std::uint8_t* data, std::size_t size) {
  fuzzstartonce("picturegather");
  for (Handle& h : mainglobals.objectscrap)
    if (h == nullptr) h = NewHandle(0);
  // The first run warms the caches gathering fills (the default colour table's resource, fonts);
  // the second must leave no handle behind.
  gatherandback(data, size);
  handlebalance balance;
  gatherandback(data, size);
  return 0;
}

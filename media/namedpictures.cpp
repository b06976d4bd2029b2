// Named pictures of the project store.
#include "media/namedpictures.h"

#include "platform/core/memory.h"
#include "platform/core/bigendian.h"
#include "store/memoryguard.h"
#include "store/resourcebook.h"
#include "values/conversions.h"
#include "values/namekeys.h"

namespace {

// Fetches a 'PICT' resource by id or name as a handle the caller owns, and straightens its frame
// before handing it out. The frame repair also stands alone for pictures from elsewhere. The
// constant is the 2-byte size plus four 2-byte edges.
constexpr Size kFrameEnd = 10;

}  // namespace

short lowpict(file* project, ConstStr255Param nameorid, Handle* picture) {
  *picture = nullptr;
  SInt32 number = 0;
  const bool numeric = stringtolong(nameorid, &number) == 0;
  UInt32 keyornumber = UInt32(number);
  // Text that is no whole number is looked up by name, together with a key made from it.
  if (!numeric) getkey(nameorid, &keyornumber);
  SInt32 id = 0;
  Handle data = nullptr;
  if (!lowrez(project, fourcc("PICT"), numeric ? nullptr : nameorid, keyornumber, &id, &data) || data == nullptr)
    return 0;
  // The picture is drawn from a copy of its own: twice its size must be there.
  if (nomemory(2 * GetHandleSize(data)) != 0) {
    DisposeHandle(data);
    return 0;
  }
  normalisepictureframe(data);
  *picture = data;
  return 1;
}

void normalisepictureframe(Handle picture) {
  if (picture == nullptr || GetHandleSize(picture) < kFrameEnd) return;
  UInt8* frame = reinterpret_cast<UInt8*>(*picture) + 2;
  const SInt16 top = getbe16s(frame), left = getbe16s(frame + 2);
  const SInt16 bottom = getbe16s(frame + 4), right = getbe16s(frame + 6);
  // Only left and top are changed: left 50 with right 20 becomes left 20, a frame of width 0.
  if (left > right) putbe16(frame + 2, UInt16(right));
  if (top > bottom) putbe16(frame, UInt16(bottom));
}

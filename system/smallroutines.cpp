// Small system routines: data preferences, picture frames, the translation test.
#include "system/smallroutines.h"

#include "platform/core/memory.h"
#include "platform/core/preferences.h"
#include "system/handletext.h"

namespace {

constexpr Size kFrameOffset = 2;
constexpr Size kFrameEnd = 10;

void putbe16(char* at, SInt16 value) {
  at[0] = char(UInt16(value) >> 8);
  at[1] = char(UInt16(value) & 0xFF);
}

SInt16 getbe16(const char* at) { return SInt16((UInt8(at[0]) << 8) | UInt8(at[1])); }

}  // namespace

Handle CFPreferencesGetAppHandleValue(std::string_view key, std::string_view applicationid) {
  auto value = PrefRead(applicationid, key);
  if (!value || value->type != PrefType::data) return nullptr;
  return newhandlewith(value->data);
}

void QDSetPictureBounds(Handle picture, const Rect* bounds) {
  if (picture == nullptr || bounds == nullptr || GetHandleSize(picture) < kFrameEnd) return;
  char* frame = *picture + kFrameOffset;
  putbe16(frame, bounds->top);
  putbe16(frame + 2, bounds->left);
  putbe16(frame + 4, bounds->bottom);
  putbe16(frame + 6, bounds->right);
}

void QDGetPictureBounds(Handle picture, Rect* bounds) {
  *bounds = Rect{0, 0, 0, 0};
  if (picture == nullptr || GetHandleSize(picture) < kFrameEnd) return;
  const char* frame = *picture + kFrameOffset;
  *bounds = Rect{getbe16(frame), getbe16(frame + 2), getbe16(frame + 4), getbe16(frame + 6)};
}

short RunningInRosetta() {
  // The engine is built for the processor it runs on; no Linux system translates it, so the
  // answer, kept from the first call, is 0.
  static const short translated = 0;
  return translated;
}

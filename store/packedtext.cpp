// Packed field text: layout checks, the tail, the colour word.
#include "store/packedtext.h"

#include <array>

#include "platform/core/bigendian.h"
#include "platform/core/memory.h"
#include "shell/shellroutes.h"

bool packedtextlayout(Handle packed, packedlayout* layout) {
  if (packed == nullptr) return false;
  const Size size = GetHandleSize(packed);
  if (size < kPackedTextMinimum) return false;
  const SInt16 n = getbe16s(*packed);
  const SInt32 runs = n < 1 ? 0 : n;
  const Size textoffset = 2 + kStyleElementBytes * runs;
  if (textoffset + kPackedTailBytes > size) return false;
  *layout = {runs, textoffset, size - kPackedTailBytes - textoffset, size - kPackedTailBytes};
  return true;
}

void appendstyleelement(std::string* out, const styleelement& e) {
  appendbe32(out, UInt32(e.offset));
  appendbe16(out, UInt16(e.height));
  appendbe16(out, UInt16(e.ascent));
  appendbe16(out, UInt16(e.font));
  out->push_back(char(e.face));
  out->push_back(0);
  appendbe16(out, UInt16(e.size));
  appendbe16(out, e.colour.red);
  appendbe16(out, e.colour.green);
  appendbe16(out, e.colour.blue);
}

styleelement readstyleelement(const UInt8* at) {
  return {getbe32s(at),     getbe16s(at + 4), getbe16s(at + 6),
          getbe16s(at + 8), at[10],           getbe16s(at + 12),
          {getbe16(at + 14), getbe16(at + 16), getbe16(at + 18)}};
}

packedtail readtail(const UInt8* at) {
  return {getbe16s(at), getbe16s(at + 2), getbe16s(at + 4), getbe16s(at + 6), getbe16s(at + 8), getbe32(at + 10)};
}

void writetail(UInt8* at, const packedtail& tail) {
  putbe16(at, UInt16(tail.alignment));
  putbe16(at + 2, UInt16(tail.options));
  putbe16(at + 4, UInt16(tail.font));
  putbe16(at + 6, UInt16(tail.size));
  putbe16(at + 8, UInt16(tail.face));
  putbe32(at + 10, tail.colour);
}

void unpackreserve(const UInt32* colour, RGBColor* rgb) {
  rgb->red = UInt16((*colour & 0x3FF) << 6);
  rgb->green = UInt16(((*colour >> 10) & 0x3FF) << 6);
  rgb->blue = UInt16(((*colour >> 20) & 0x3FF) << 6);
}

UInt32 packreserve(const RGBColor& rgb) {
  return UInt32(rgb.red >> 6) | (UInt32(rgb.green >> 6) << 10) | (UInt32(rgb.blue >> 6) << 20);
}

OSErr makepackedtext(Handle out, std::string_view runs, std::string_view text, const packedtail& tail) {
  const Size size = Size(runs.size() + text.size()) + kPackedTailBytes;
  SetHandleSize(out, size);
  if (const OSErr err = MemError(); err != noErr) return err;
  BlockMove(runs.data(), *out, Size(runs.size()));
  BlockMove(text.data(), *out + runs.size(), Size(text.size()));
  writetail(reinterpret_cast<UInt8*>(*out) + size - kPackedTailBytes, tail);
  return noErr;
}

OSErr emptypackedtext(Handle out) {
  std::array<UInt8, kPackedTailBytes> tail{};
  writetail(tail.data(), {-2, -1, 0, 0, 0, 0});
  if (shellhooks.setdefaultail != nullptr) shellhooks.setdefaultail(tail.data());
  constexpr char kNoRuns[2] = {0, 0};
  return makepackedtext(out, {kNoRuns, 2}, {}, readtail(tail.data()));
}

// Fuzz entry of the paint-image codec: any stream decoded at any small size and depth; what
// decodes encodes and decodes back to itself.
//
// Input: a byte whose low bit is the depth (1 colour), a byte of height, a word of width, then
// the packed stream.
#include "platform/core/memory.h"
#include "store/bitmapcodec.h"
#include "tests/fuzz/fuzzentries.h"
#include "tests/fuzz/fuzzsupport.h"

int fuzzbitmap(const std::uint8_t* data, std::size_t size) {
  fuzzinput in(data, size);
  const SInt16 colour = SInt16(in.byte() & 1);
  const SInt16 height = SInt16(in.byte() % 96);
  const SInt16 width = SInt16(in.word() % 720);
  const Rect rect{0, 0, height, width};
  handlebalance balance;
  Handle packed = handleof(in.rest());
  Handle bits = nullptr;
  fuzzcheck(unpackbits(packed, rect, colour, &bits) == noErr);
  fuzzcheck(GetHandleSize(bits) == height * (colour ? colorrowbytes(width) : imagerowbytes(width)));
  Handle again = nullptr;
  fuzzcheck(packbits(bits, rect, colour, &again) == noErr);
  Handle back = nullptr;
  fuzzcheck(unpackbits(again, rect, colour, &back) == noErr);
  fuzzcheck(handlebytes(back) == handlebytes(bits));
  for (Handle h : {packed, bits, again, back}) DisposeHandle(h);
  return 0;
}

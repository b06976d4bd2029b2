// Running a picture object's filter list over its cached bits, and the one-source filters.
#include "render/pictures/picturefilters.h"

#include "platform/core/memory.h"
#include "platform/gui/draw/copybits.h"
#include "platform/gui/draw/gworld.h"
#include "platform/core/draw/region.h"
#include "platform/gui/effects/effectpixels.h"
#include "platform/gui/effects/effectrenderers.h"
#include "render/pictures/filterlist.h"
#include "render/pictures/pictinfo.h"
#include "store/objectrecords.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

constexpr OSType kWhat = fourcc("what");
constexpr OSType kSource = fourcc("src ");

struct Kernel {
  std::array<int, 9> weights;
  int divisor;
  int bias;  // added to every channel, 0-255
};

constexpr Kernel kBlur{{1, 1, 1, 1, 1, 1, 1, 1, 1}, 9, 0};
constexpr Kernel kEdge{{-1, -1, -1, -1, 8, -1, -1, -1, -1}, 1, 0};
constexpr Kernel kEmboss{{-2, -1, 0, -1, 1, 1, 0, 1, 2}, 1, 128};
constexpr Kernel kSharpen{{0, -1, 0, -1, 5, -1, 0, -1, 0}, 1, 0};

// One 3 x 3 convolution from a into dest over the rectangle; edge pixels repeat outwards and the
// alpha byte of each pixel stays.
OSErr convolve(const Kernel& k, const EffectFrame& frame) {
  if (const OSErr err = CheckEffectFrame(frame, false)) return err;
  const Rect& r = frame.rect;
  auto at = [&](int h, int v) {
    return *EffectPixel(frame.a, std::clamp(h, int(r.left), r.right - 1), std::clamp(v, int(r.top), r.bottom - 1));
  };
  for (int v = r.top; v < r.bottom; ++v)
    for (int h = r.left; h < r.right; ++h) {
      int sum[3] = {0, 0, 0};
      for (int i = 0; i < 9; ++i) {
        const UInt32 p = at(h + i % 3 - 1, v + i / 3 - 1);
        for (int c = 0; c < 3; ++c) sum[c] += k.weights[std::size_t(i)] * int((p >> (16 - 8 * c)) & 0xFF);
      }
      UInt32 out = at(h, v) & 0xFF000000u;
      for (int c = 0; c < 3; ++c) out |= UInt32(std::clamp(sum[c] / k.divisor + k.bias, 0, 255)) << (16 - 8 * c);
      *EffectPixel(frame.dest, h, v) = out;
    }
  return 0;
}

OSErr RenderBlur(const EffectFrame& frame) { return convolve(kBlur, frame); }
OSErr RenderEdge(const EffectFrame& frame) { return convolve(kEdge, frame); }
OSErr RenderEmboss(const EffectFrame& frame) { return convolve(kEmboss, frame); }
OSErr RenderSharpen(const EffectFrame& frame) { return convolve(kSharpen, frame); }

// A 32-bit world over the rectangle holding a copy of the pixels; null when it cannot be had.
GWorldPtr copyat32(const PixMap* bits, const Rect& rect) {
  GWorldPtr world = nullptr;
  if (NewGWorld(&world, 32, &rect, nullptr, nullptr, 0) != noErr) return nullptr;
  CopyBits(bits, GetPortBitMapForCopyBits(world), &rect, &rect, srcCopy, nullptr);
  return world;
}

// The description of an entry: a 'what' atom of its code and 'src ' naming the source, the
// stored container's 'what' in place of the first, the rest of its atoms after them.
bool describe(OSType effect, Handle data, AtomList* description) {
  AtomList stored;
  if (UnflattenAtomContainer(std::string_view(*data, std::size_t(GetHandleSize(data))), &stored) != noErr) return false;
  const AtomNode* what = FindAtom(stored, kWhat);
  description->clear();
  description->push_back(what ? *what : LongAtom(kWhat, 1, effect));
  description->push_back(LongAtom(kSource, 1, fourcc("srca")));
  for (const AtomNode& atom : stored)
    if (&atom != what) description->push_back(atom);
  return true;
}

}  // namespace

void installpicturefilters() {
  RegisterEffectRenderer(fourcc("blur"), RenderBlur);
  RegisterEffectRenderer(fourcc("edge"), RenderEdge);
  RegisterEffectRenderer(fourcc("embs"), RenderEmboss);
  RegisterEffectRenderer(fourcc("shrp"), RenderSharpen);
}

bool applypicturefilter(const AtomList& description, PixMap* bits, const Rect& rect) {
  const EffectRenderer render = FindEffectRenderer(OSType(AtomLong(description, kWhat, 0)));
  Rect r;
  SectRect(&rect, &bits->bounds, &r);
  if (!render || EmptyRect(&r)) return false;
  GWorldPtr source = copyat32(bits, r);
  GWorldPtr target = bits->pixelSize == 32 ? nullptr : copyat32(bits, r);
  if (!source || (bits->pixelSize != 32 && !target)) {
    if (source) DisposeGWorld(source);
    return false;
  }
  EffectFrame frame;
  frame.a = *GetGWorldPixMap(source);
  frame.dest = target ? *GetGWorldPixMap(target) : bits;
  frame.rect = r;
  frame.params = &description;
  const bool rendered = render(frame) == noErr;
  if (rendered && target) CopyBits(GetPortBitMapForCopyBits(target), bits, &r, &r, srcCopy, nullptr);
  DisposeGWorld(source);
  if (target) DisposeGWorld(target);
  return rendered;
}

void runfilters(spot* s, PixMap* bits, const Rect& rect) {
  Handle list = s ? GetPictFilterHandle(s->alts) : nullptr;
  for (filterwalk walk(list); walk.atentry();) {
    Handle entry = nullptr;
    if (PtrToHand(*list + walk.offset(), &entry, walk.length()) != noErr) {
      walk.next();
      continue;
    }
    OSType effect;
    UInt8 reserved;
    SInt16 enabled;
    Str255 name;
    SInt32 length;
    Handle data = nullptr;
    const short ok = unFlattenFilterInfo(entry, &effect, &reserved, &enabled, name, &length, &data);
    DisposeHandle(entry);
    if (!ok) {
      // The next entry moves into its place; should memory run out, it stays and is passed.
      if (walk.remove() != 0) walk.next();
      continue;
    }
    AtomList description;
    if (enabled && effect != 0 && describe(effect, data, &description)) applypicturefilter(description, bits, rect);
    DisposeHandle(data);
    walk.next();
  }
}

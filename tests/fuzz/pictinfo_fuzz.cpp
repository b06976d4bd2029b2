// Fuzz entry of the picture info record: any bytes as a picture object's stored record (alt 1)
// and as a change record, read through the getters, applied, fitted to a moved spot, listed as
// text and drawn. A stored record of 102 bytes packs back to the same bytes; applied fields keep
// their ranges; the text never ends in a return; every handle is given back.
//
// Input: a byte choosing the object's style, a word its ink, 8 bytes the rectangle it moves to,
// then the stored record (102 bytes, or what is left) and the change record (102 bytes or none).
#include <cmath>
#include <cstring>
#include <string>

#include "platform/core/memory.h"
#include "platform/gui/draw/gworld.h"
#include "platform/core/draw/pictwriter.h"
#include "platform/gui/draw/quickdraw.h"
#include "render/pictures/picturecache.h"
#include "render/pictures/picturedraw.h"
#include "render/pictures/picturegeometry.h"
#include "render/pictures/pictinfo.h"
#include "render/pictures/picturetext.h"
#include "script/tokens.h"
#include "shell/globals.h"
#include "store/altlists.h"
#include "store/objectrecords.h"
#include "tests/fuzz/fuzzentries.h"
#include "tests/fuzz/fuzzrecord.h"
#include "tests/fuzz/fuzzsupport.h"

namespace {

constexpr SInt16 kStyles[] = {100, 101, 102, 104, 106, 107, 211};
constexpr SInt16 kInks[] = {0, 36, 255, 256, 257, 258};

// A 6 x 4 picture of direct bits in four colours.
const std::string& smallpicture() {
  static const std::string bytes = [] {
    UInt32 pixels[4][6];
    for (int v = 0; v < 4; ++v)
      for (int h = 0; h < 6; ++h) pixels[v][h] = 0xFF000000u | UInt32(h * 40) << 16 | UInt32(v * 60);
    PixMap map{};
    map.baseAddr = reinterpret_cast<Ptr>(pixels);
    map.rowBytes = SInt16(6 * 4 | kPixMapFlag);
    map.bounds = Rect{0, 0, 4, 6};
    map.pixelType = 16, map.pixelSize = 32, map.cmpCount = 4, map.cmpSize = 8;
    std::string out;
    BeginPictureBytes(map.bounds, &out);
    AppendPictBits(&map, map.bounds, map.bounds, srcCopy, nullptr, true, &out);
    EndPictureBytes(&out);
    return out;
  }();
  return bytes;
}

void checkapplied(Handle alts, const PictInfo& change) {
  PictInfo after;
  if (!readpictinfo(alts, &after)) return;
  if (change.changeMask & pictchangerotation) fuzzcheck(after.rotation > -360 && after.rotation < 360);
  if (change.changeMask & pictchangeclicklevel) fuzzcheck(after.clickThroughLevel >= 0 && after.clickThroughLevel <= 255);
  if (change.changeMask & pictchangeopacity) fuzzcheck(after.transparency >= 0 && after.transparency <= 100);
  if ((change.changeMask & pictchangemagnify) && !std::isnan(after.magnify)) fuzzcheck(after.magnify >= 1.0f);
}

void run(const std::uint8_t* data, std::size_t size) {
  fuzzinput in(data, size);
  const SInt16 style = kStyles[in.byte() % std::size(kStyles)];
  const SInt16 ink = kInks[in.word() % std::size(kInks)];
  Rect moved;
  moved.top = SInt16(in.word()), moved.left = SInt16(in.word()), moved.bottom = SInt16(in.word()), moved.right = SInt16(in.word());
  const auto stored = in.take(kPictInfoSize);
  const auto changebytes = in.take(kPictInfoSize);

  spot s{};
  s.type = style;
  s.spotclass = style == 211 ? classbutton : classgraphic;
  s.id = 3;
  s.word54 = ink;
  s.rect = Rect{2, 2, 42, 62};
  s.alts = NewHandle(0);
  setaltdata(s.alts, handleof(stored), altpictinfo);
  setaltdata(s.alts, handleof(smallpicture()), altpicture);
  if (stored.size() == std::size_t(kPictInfoSize)) {
    PictInfo info;
    unpackpictinfo(stored.data(), &info);
    UInt8 again[kPictInfoSize];
    packpictinfo(info, again);
    fuzzcheck(std::memcmp(again, stored.data(), std::size_t(kPictInfoSize)) == 0);
  }

  Rect r;
  RGBColor c;
  Point p, quad[4] = {};
  MatrixRecord m;
  GetImageRect(s.alts, &r), GetSourceRect(s.alts, &r), GetDestRect(s.alts, &r);
  GetOpColor(s.alts, &c), GetOffset(s.alts, &p), GetQuad(s.alts, quad);
  (void)GetAspectMode(s.alts), (void)GetZoom(s.alts), (void)GetMag(s.alts), (void)GetOpacity(s.alts);
  (void)GetClickThrough(s.alts), (void)GetClickThroughThreshold(s.alts), (void)GetDontCacheMode(s.alts);
  (void)GetPictMatrix(s.alts, &m), (void)getStorageMode(s.alts);

  PictInfo change;
  SetPictInfo_NotValid(&change);
  if (changebytes.size() == std::size_t(kPictInfoSize)) unpackpictinfo(changebytes.data(), &change);
  change.changeMask &= ~UInt32(pictchangereset);
  SetAltToPicInfo(&s, &change);
  checkapplied(s.alts, change);
  offsetpicturerects(&s, &moved);
  calcdestrect(&s, &r);

  Handle text = NewHandle(0);
  fuzzcheck(GetPictureInfo(&s, text, tkpictureinfo) == 0);
  const Size length = GetHandleSize(text);
  fuzzcheck(length > 0 && (*text)[length - 1] != '\r');
  DisposeHandle(text);

  GWorldPtr world = nullptr;
  const Rect bounds{0, 0, 48, 64};
  fuzzcheck(NewGWorld(&world, 32, &bounds, nullptr, nullptr, 0) == noErr);
  CGrafPtr saved = nullptr;
  GDHandle device = nullptr;
  GetGWorld(&saved, &device);
  SetGWorld(world, nullptr);
  const SInt16 portdrawing = mainglobals.portdrawing;
  mainglobals.portdrawing = 1;  // no card window: rotated drawing clips to the destination
  DrawPictureInfo(&s);
  mainglobals.portdrawing = portdrawing;
  SetGWorld(saved, device);
  DisposeGWorld(world);
  killpictbuffer(&s);
  clearalt(s);
}

}  // namespace

// The first run may fill caches of the drawing layer that live on; the second must leave every
// handle as it found it.
int fuzzpictinfo(const std::uint8_t* data, std::size_t size) {
  fuzzstartonce("pictinfo");
  if (mainglobals.maindepth == 0) mainglobals.maindepth = 32;
  if (size > 1024) return 0;
  run(data, size);
  const handlebalance balance;
  run(data, size);
  return 0;
}

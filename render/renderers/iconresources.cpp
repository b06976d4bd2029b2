// Icon lookups in the project resources and the making of colour icons from 'cicn' data.
#include "render/renderers/iconresources.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

#include "platform/core/bigendian.h"
#include "platform/core/memory.h"
#include "platform/core/resourcefile.h"
#include "platform/core/draw/colortable.h"
#include "platform/gui/icons.h"
#include "render/popupmenus.h"
#include "shell/globals.h"
#include "store/resourcebook.h"

namespace {

// Fetches icons by id and turns raw 'cicn' data into colour icons. The low functions look in one
// given project through findin; the get functions try the current project and then the shared
// file, and some go on to system icons or open resource files. Colour icons pass through
// handtocicon, which copies the data, and buildcicon, which checks every size before reading what
// depends on it. Functions return 1 or 0, and handles passed out belong to the caller.
constexpr OSType kicon = fourcc("ICON"), kicns = fourcc("icns"), kcicn = fourcc("cicn");
constexpr Size kciconheader = 82, kciconlimit = 14000;

// A null project or a lookup that yields no handle counts as not found. A handle that is found has
// to be disposed of by the caller.
bool findin(file* project, OSType type, SInt32 id, Handle* data) {
  SInt32 found = 0;
  return project && lowrez(project, type, nullptr, UInt32(id), &found, data) && *data;
}

Rect rectat(const UInt8* p) { return Rect{getbe16s(p), getbe16s(p + 2), getbe16s(p + 4), getbe16s(p + 6)}; }
SInt32 widthof(const Rect& r) { return SInt32(r.right) - r.left; }
SInt32 heightof(const Rect& r) { return SInt32(r.bottom) - r.top; }

// The rows of a bitmap of that row length cover its bounds' width at the depth.
bool rowsfit(SInt32 rowbytes, const Rect& bounds, SInt32 depth) {
  return widthof(bounds) >= 0 && heightof(bounds) >= 0 && rowbytes * 8 >= widthof(bounds) * depth;
}

// Expects a zeroed icon. On failure it may leave some handles filled in, which handtocicon
// disposes of.
bool buildcicon(const UInt8* p, Size size, CIcon* icon) {
  if (size < kciconheader) return false;
  // The top bits of a row bytes word are flags, not length, and are masked off before any
  // arithmetic.
  const SInt32 maskrow = getbe16(p + 54) & kRowBytesMask, bmrow = getbe16(p + 68) & kRowBytesMask;
  const Rect maskbounds = rectat(p + 56), bmbounds = rectat(p + 70), pmbounds = rectat(p + 6);
  if (maskrow == 0 || maskrow > 8 * SInt32(maskbounds.right) + 64) return false;
  const SInt32 height = heightof(maskbounds);
  // The icon bitmap may be shorter than the mask, yet its bits are stored for the mask's full
  // height.
  if (height <= 0 || !rowsfit(maskrow, maskbounds, 1) || !rowsfit(bmrow, bmbounds, 1) || heightof(bmbounds) > height)
    return false;
  // Mask and icon rows of 4 bytes at height 32 take 256 bytes, which puts the colour table at 338.
  const Size bits = Size(maskrow + bmrow) * height;
  const Size tableat = kciconheader + bits;
  // The table's 8 header bytes must lie inside the data before the count in them is read.
  if (tableat + 8 > size) return false;
  // Stored less one: 255 means 256 entries, while -1 gives 0 and is refused.
  const SInt32 count = SInt32(getbe16s(p + tableat + 6)) + 1;
  if (count < 1 || count > 256) return false;
  const Size tablesize = Size(count) * 8 + 8;
  const SInt32 pmrow = getbe16(p + 4) & kRowBytesMask, depth = getbe16s(p + 32);
  if (depth != 1 && depth != 2 && depth != 4 && depth != 8) return false;
  if (heightof(pmbounds) != height || !rowsfit(pmrow, pmbounds, depth)) return false;
  const Size pixelsat = tableat + tablesize, pixelsize = Size(pmrow) * height;
  if (pixelsat + pixelsize > size) return false;
  CTabHandle table = ClutDataToCTab(p + tableat, tablesize);
  if (!table) return false;
  if (mainglobals.colourdrawing) CTabChanged(table);
  Handle pixels = NewHandle(pixelsize);
  if (!pixels) {
    // The table is not yet in the icon, so the caller could not find it to dispose of it.
    DisposeCTable(table);
    return false;
  }
  std::memcpy(*pixels, p + pixelsat, size_t(pixelsize));
  icon->iconPMap = PixMap{};
  icon->iconPMap.rowBytes = SInt16(kPixMapFlag | pmrow);
  icon->iconPMap.bounds = pmbounds;
  icon->iconPMap.pixelSize = SInt16(depth);
  icon->iconPMap.cmpCount = 1;
  icon->iconPMap.cmpSize = SInt16(depth);
  icon->iconPMap.pmTable = table;
  icon->iconData = pixels;
  icon->maskbits = NewHandle(Size(maskrow) * height);
  icon->bitmapbits = NewHandle(Size(bmrow) * height);
  // The handles already stand in the icon, so the caller's cleanup frees whichever were made.
  if (!icon->maskbits || !icon->bitmapbits) return false;
  std::memcpy(*icon->maskbits, p + kciconheader, size_t(maskrow * height));
  std::memcpy(*icon->bitmapbits, p + kciconheader + maskrow * height, size_t(bmrow * height));
  icon->iconMask = BitMap{nullptr, SInt16(maskrow), maskbounds};
  icon->iconBMap = BitMap{nullptr, SInt16(bmrow), bmbounds};
  return true;
}

// The member from the projects (a block of its own), else a copy of the resource, which stays
// its file's.
Handle suitemember(OSType type, SInt16 id) {
  Handle data = nullptr;
  for (file* f : {mainglobals.current.project, mainglobals.sharedfile})
    if (findin(f, type, id, &data)) return data;
  Handle resource = GetResource(type, id);
  if (!resource) return nullptr;
  data = resource;
  DetachSuiteMembers(type, &data, nullptr);
  // Released only after DetachSuiteMembers has worked from it; the returned handle is then
  // independent of the resource file.
  ReleaseResource(resource);
  return data;
}

// Separates type codes from plain numbers: 128 has zero in its top byte and fails, while the four
// bytes of 'ICON' pass.
bool alnum4(SInt32 id) {
  for (int shift = 24; shift >= 0; shift -= 8) {
    const int c = (UInt32(id) >> shift) & 0xFF;
    if (c == 0 || c > 127 || !std::isalnum(c)) return false;
  }
  return true;
}

}  // namespace

void DisposeCIcon(CIconHandle icon) {
  if (!icon) return;
  DisposeCTable((**icon).iconPMap.pmTable);
  DisposeHandle((**icon).iconData);
  DisposeHandle((**icon).maskbits);
  DisposeHandle((**icon).bitmapbits);
  // The record goes last, since the other handles are read out of it.
  DisposeHandle(reinterpret_cast<Handle>(icon));
}

SInt16 handtocicon(Handle data, CIconHandle* icon) {
  *icon = nullptr;
  const Size size = data ? GetHandleSize(data) : 0;
  if (size < 1 || size > kciconlimit) return 0;
  // Building allocates memory, which can move an unlocked handle's block, so the parser reads from
  // a fixed copy.
  const std::vector<UInt8> copy(*data, *data + size);
  // Zeroed so that after a failure the cleanup sees null for each part not yet made.
  CIcon made{};
  Handle record = NewHandleClear(sizeof(CIcon));
  if (!record || !buildcicon(copy.data(), size, &made)) {
    DisposeCTable(made.iconPMap.pmTable);
    DisposeHandle(made.iconData);
    DisposeHandle(made.maskbits);
    DisposeHandle(made.bitmapbits);
    DisposeHandle(record);
    return 0;
  }
  std::memcpy(*record, &made, sizeof made);
  *icon = reinterpret_cast<CIconHandle>(record);
  return 1;
}

SInt16 lowicon(file* project, SInt32 id, UInt8* icon128) {
  Handle data = nullptr;
  if (!findin(project, kicon, id, &data)) return 0;
  // A black-and-white icon is 32 rows of 4 bytes. Shorter data counts as missing and leaves the
  // buffer untouched; anything beyond 128 bytes is ignored.
  const bool whole = GetHandleSize(data) >= 128;
  if (whole) std::memcpy(icon128, *data, 128);
  DisposeHandle(data);
  return whole ? 1 : 0;
}

SInt16 lowicns(file* project, SInt32 id, Handle* data) {
  *data = nullptr;
  return findin(project, kicns, id, data) ? 1 : 0;
}

SInt16 lowcicon(file* project, SInt32 id, CIconHandle* icon) {
  *icon = nullptr;
  Handle data = nullptr;
  if (!findin(project, kcicn, id, &data)) return 0;
  // Damaged data gives 0 just as a missing icon does, so getcicon goes on to the shared file.
  const SInt16 made = handtocicon(data, icon);
  DisposeHandle(data);
  return made;
}

SInt16 geticon(SInt32 id, UInt8* icon128) {
  for (file* f : {mainglobals.current.project, mainglobals.sharedfile})
    if (lowicon(f, id, icon128)) return 1;
  std::fill_n(icon128, 128, UInt8(0));
  return 0;
}

void grayicon(UInt8* icon128) {
  // Alternating masks make a checkerboard: a solid byte FF becomes AA on even rows and 55 on odd
  // ones.
  for (std::size_t row = 0; row < 32; ++row)
    for (std::size_t b = 0; b < 4; ++b) icon128[row * 4 + b] &= (row % 2 == 0) ? 0xAA : 0x55;
}

SInt16 getcicon(SInt32 id, CIconHandle* icon) {
  for (file* f : {mainglobals.current.project, mainglobals.sharedfile})
    if (lowcicon(f, id, icon)) return 1;
  return 0;
}

SInt16 geticns(SInt32 id, IconFamily** icon) {
  *icon = nullptr;
  for (file* f : {mainglobals.current.project, mainglobals.sharedfile}) {
    Handle data = nullptr;
    if (!lowicns(f, id, &data)) continue;
    *icon = GetIconRefFromIconFamilyPtr(*data, GetHandleSize(data));
    DisposeHandle(data);
    // The first project holding the id decides, even when its data makes no valid icon; neither
    // the shared file nor the system icons are tried then.
    return IsValidIconRef(*icon) ? 1 : 0;
  }
  if (alnum4(id)) *icon = GetSystemIconRef(OSType(id));
  return *icon ? 1 : 0;
}

SInt16 geticonsuite(SInt16 id, IconSuiteRef* suite) {
  *suite = nullptr;
  IconSuiteRef made = nullptr;
  if (NewIconSuite(&made) != noErr) return 0;
  bool found = false;
  for (OSType type : kIconSuiteMemberTypes) {
    Handle data = suitemember(type, id);
    if (!data) continue;
    // On success the suite holds the handle, so only a refused one is disposed of here.
    if (AddIconToSuite(data, made, type) == noErr) found = true;
    else DisposeHandle(data);
  }
  if (!found) {
    // False leaves icon data alone; the suite is empty at this point and has none.
    DisposeIconSuite(made, false);
    return 0;
  }
  *suite = made;
  return 1;
}

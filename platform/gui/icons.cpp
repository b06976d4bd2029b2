// Icon families over our own decoder of the classic members and Qt's PNG reader.
#include "platform/gui/icons.h"

#include <QApplication>
#include <QBuffer>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QStyle>

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <set>
#include <vector>

#include "platform/core/bigendian.h"
#include "platform/gui/application.h"
#include "platform/core/draw/colortable.h"
#include "platform/gui/draw/imagepixmap.h"

struct IconFamily {
  struct member {
    OSType type;
    std::vector<UInt8> data;
  };
  std::vector<member> members;
};

namespace {

std::set<IconFamily*>& liveicons() {
  static std::set<IconFamily*> live;
  return live;
}

const std::vector<UInt8>* memberdata(const IconFamily& f, OSType type) {
  for (const auto& m : f.members)
    if (m.type == type) return &m.data;
  return nullptr;
}

struct pngmember {
  OSType type;
  int side;
};
constexpr std::array<pngmember, 11> kpngmembers{{{fourcc("icp4"), 16}, {fourcc("ic11"), 32}, {fourcc("icp5"), 32},
                                                  {fourcc("icp6"), 64}, {fourcc("ic12"), 64}, {fourcc("ic07"), 128},
                                                  {fourcc("ic08"), 256}, {fourcc("ic13"), 256}, {fourcc("ic09"), 512},
                                                  {fourcc("ic14"), 512}, {fourcc("ic10"), 1024}}};

// One classic size: its 1-bit pair, indexed members and packed RGB member with its alpha.
struct classicsize {
  int width, height;
  OSType onebit, eightbit, fourbit, rgb, alpha;
  int rgbskip;  // leading zero bytes of the RGB member
};
constexpr std::array<classicsize, 4> kclassic{{
    {16, 12, fourcc("icm#"), fourcc("icm8"), fourcc("icm4"), 0, 0, 0},
    {16, 16, fourcc("ics#"), fourcc("ics8"), fourcc("ics4"), fourcc("is32"), fourcc("s8mk"), 0},
    {32, 32, fourcc("ICN#"), fourcc("icl8"), fourcc("icl4"), fourcc("il32"), fourcc("l8mk"), 0},
    {128, 128, 0, 0, 0, fourcc("it32"), fourcc("t8mk"), 4},
}};

bool bit(const std::vector<UInt8>& d, size_t offset, int rowbytes, int x, int y) {
  return (d[offset + size_t(y * rowbytes + x / 8)] >> (7 - x % 8)) & 1;
}

// One plane of packed RGB data: runs until `count` bytes came out; false when the data ends first.
bool unpackplane(const std::vector<UInt8>& d, size_t* at, std::vector<UInt8>* out, size_t count) {
  out->clear();
  while (out->size() < count) {
    if (*at >= d.size()) return false;
    const UInt8 n = d[(*at)++];
    if (n < 0x80) {
      const size_t run = std::min<size_t>(n + 1, count - out->size());
      if (*at + run > d.size()) return false;
      out->insert(out->end(), d.begin() + long(*at), d.begin() + long(*at + run));
      *at += run;
    } else {
      if (*at >= d.size()) return false;
      const size_t run = std::min<size_t>(n - 125, count - out->size());
      out->insert(out->end(), run, d[(*at)++]);
    }
  }
  return true;
}

std::optional<QImage> rgbimage(const IconFamily& f, const classicsize& c) {
  const std::vector<UInt8>* d = c.rgb ? memberdata(f, c.rgb) : nullptr;
  if (!d) return std::nullopt;
  const size_t pixels = size_t(c.width * c.height);
  std::array<std::vector<UInt8>, 3> planes;
  if (d->size() == pixels * 4 && c.rgbskip == 0) {  // unpacked: ARGB per pixel
    for (int p = 0; p < 3; ++p)
      for (size_t i = 0; i < pixels; ++i) planes[size_t(p)].push_back((*d)[i * 4 + size_t(p) + 1]);
  } else {
    size_t at = size_t(c.rgbskip);
    for (auto& plane : planes)
      if (!unpackplane(*d, &at, &plane, pixels)) return std::nullopt;
  }
  const std::vector<UInt8>* alpha = memberdata(f, c.alpha);
  if (alpha && alpha->size() != pixels) alpha = nullptr;
  const std::vector<UInt8>* onebit = c.onebit ? memberdata(f, c.onebit) : nullptr;
  const int rowbytes = c.width / 8;
  if (onebit && onebit->size() != size_t(2 * rowbytes * c.height)) onebit = nullptr;
  QImage image(c.width, c.height, QImage::Format_ARGB32);
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x) {
      const size_t i = size_t(y * c.width + x);
      const int a = alpha ? (*alpha)[i] : onebit ? (bit(*onebit, size_t(rowbytes * c.height), rowbytes, x, y) ? 255 : 0) : 255;
      image.setPixel(x, y, qRgba(planes[0][i], planes[1][i], planes[2][i], a));
    }
  return image;
}

std::optional<QImage> indexedimage(const IconFamily& f, const classicsize& c) {
  const std::vector<UInt8>* onebit = c.onebit ? memberdata(f, c.onebit) : nullptr;
  const int rowbytes = c.width / 8;
  if (!onebit || onebit->size() != size_t(2 * rowbytes * c.height)) return std::nullopt;
  const size_t pixels = size_t(c.width * c.height);
  const std::vector<UInt8>* eight = c.eightbit ? memberdata(f, c.eightbit) : nullptr;
  const std::vector<UInt8>* four = c.fourbit ? memberdata(f, c.fourbit) : nullptr;
  if (eight && eight->size() != pixels) eight = nullptr;
  if (four && four->size() != pixels / 2) four = nullptr;
  CTabHandle table = eight ? GetCTable(8) : four ? GetCTable(4) : nullptr;
  QImage image(c.width, c.height, QImage::Format_ARGB32);
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x) {
      const size_t i = size_t(y * c.width + x);
      RGBColor rgb{0, 0, 0};
      if (eight) rgb = ColorOfIndex(table, (*eight)[i]);
      else if (four) rgb = ColorOfIndex(table, (i % 2 == 0) ? (*four)[i / 2] >> 4 : (*four)[i / 2] & 0xF);
      else if (!bit(*onebit, 0, rowbytes, x, y)) rgb = RGBColor{0xFFFF, 0xFFFF, 0xFFFF};
      const bool opaque = bit(*onebit, size_t(rowbytes * c.height), rowbytes, x, y);
      image.setPixel(x, y, qRgba(rgb.red >> 8, rgb.green >> 8, rgb.blue >> 8, opaque ? 255 : 0));
    }
  if (table) DisposeCTable(table);
  return image;
}

std::optional<QImage> pngimage(const IconFamily& f, const pngmember& m) {
  const std::vector<UInt8>* d = memberdata(f, m.type);
  if (!d || d->size() < 8 || std::memcmp(d->data(), "\x89PNG", 4) != 0) return std::nullopt;
  QImage image;
  if (!image.loadFromData(d->data(), int(std::min<size_t>(d->size(), 0x7FFFFFFF)), "PNG") || image.isNull())
    return std::nullopt;
  return image.convertToFormat(QImage::Format_ARGB32);
}

// The member closest to the side: the smallest at least that big, else the biggest.
std::optional<QImage> bestimage(const IconFamily& f, int side) {
  struct candidate {
    int side;
    std::optional<QImage> (*make)(const IconFamily&, size_t);
    size_t which;
  };
  std::vector<candidate> all;
  for (size_t i = 0; i < kpngmembers.size(); ++i)
    if (memberdata(f, kpngmembers[i].type))
      all.push_back({kpngmembers[i].side, [](const IconFamily& g, size_t w) { return pngimage(g, kpngmembers[w]); }, i});
  for (size_t i = 0; i < kclassic.size(); ++i) {
    const classicsize& c = kclassic[i];
    if (c.rgb && memberdata(f, c.rgb))
      all.push_back({c.width, [](const IconFamily& g, size_t w) { return rgbimage(g, kclassic[w]); }, i});
    else if (c.onebit && memberdata(f, c.onebit))
      all.push_back({c.width, [](const IconFamily& g, size_t w) { return indexedimage(g, kclassic[w]); }, i});
  }
  std::stable_sort(all.begin(), all.end(), [side](const candidate& a, const candidate& b) {
    const bool abig = a.side >= side, bbig = b.side >= side;
    if (abig != bbig) return abig;
    return abig ? a.side < b.side : a.side > b.side;
  });
  for (const candidate& c : all)
    if (auto image = c.make(f, c.which)) return image;
  return std::nullopt;
}

// The icon as it is plotted into r: scaled into the square, placed by the alignment, transformed.
std::optional<QImage> plotted(IconRef icon, const Rect& r, SInt16 align, SInt16 transform, QPoint* at) {
  const int width = r.right - r.left, height = r.bottom - r.top;
  if (!IsValidIconRef(icon) || width <= 0 || height <= 0) return std::nullopt;
  // No member is bigger than 1024; larger rectangles get the icon at that size.
  const int side = std::min({width, height, 1024});
  std::optional<QImage> image = bestimage(*icon, side);
  if (!image) return std::nullopt;
  QImage scaled = image->scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                      .convertToFormat(QImage::Format_ARGB32);
  *at = QPoint(r.left, r.top);
  if (align == kAlignAbsoluteCenter) *at += QPoint((width - scaled.width()) / 2, (height - scaled.height()) / 2);
  if (transform & (kTransformSelected | kTransformDisabled))
    for (int y = 0; y < scaled.height(); ++y) {
      auto* row = reinterpret_cast<QRgb*>(scaled.scanLine(y));
      for (int x = 0; x < scaled.width(); ++x) {
        int red = qRed(row[x]), green = qGreen(row[x]), blue = qBlue(row[x]), a = qAlpha(row[x]);
        if (transform & kTransformSelected) red = red * 2 / 3, green = green * 2 / 3, blue = blue * 2 / 3;
        if (transform & kTransformDisabled) a /= 2;
        row[x] = qRgba(red, green, blue, a);
      }
    }
  return scaled;
}

// Type codes of the engine's icons, the desktop theme's names for them and the toolkit style's
// own icon where a theme may lack one (NoIcon: none).
struct systemicon {
  OSType type;
  const char* name;
  QStyle::StandardPixmap fallback;
};
constexpr std::array<systemicon, 8> ksystemicons{{{fourcc("fldr"), "folder", QStyle::SP_DirIcon},
                                                   {fourcc("trsh"), "user-trash", QStyle::SP_TrashIcon},
                                                   {fourcc("docu"), "text-x-generic", QStyle::SP_FileIcon},
                                                   {fourcc("APPL"), "application-x-executable", QStyle::SP_DesktopIcon},
                                                   {fourcc("hdsk"), "drive-harddisk", QStyle::SP_DriveHDIcon},
                                                   {fourcc("caut"), "dialog-warning", QStyle::SP_MessageBoxWarning},
                                                   {fourcc("note"), "dialog-information", QStyle::SP_MessageBoxInformation},
                                                   {fourcc("stop"), "dialog-error", QStyle::SP_MessageBoxCritical}}};

}  // namespace

IconRef GetIconRefFromIconFamilyPtr(const void* data, Size size) {
  const auto* bytes = static_cast<const UInt8*>(data);
  if (!bytes || size < 8 || getbe32(bytes) != fourcc("icns")) return nullptr;
  const Size length = Size(getbe32(bytes + 4));
  if (length < 8 || length > size) return nullptr;
  IconFamily family;
  for (Size at = 8; at + 8 <= length;) {
    const Size memberlength = Size(getbe32(bytes + at + 4));
    if (memberlength < 8 || memberlength > length - at) break;
    family.members.push_back({getbe32(bytes + at), std::vector<UInt8>(bytes + at + 8, bytes + at + memberlength)});
    at += memberlength;
  }
  if (family.members.empty()) return nullptr;
  auto* icon = new IconFamily(std::move(family));
  liveicons().insert(icon);
  return icon;
}

IconRef GetSystemIconRef(OSType type) {
  if (!guiondisplay()) return nullptr;
  const auto found = std::find_if(ksystemicons.begin(), ksystemicons.end(), [type](const systemicon& s) { return s.type == type; });
  if (found == ksystemicons.end()) return nullptr;
  QIcon theme = QIcon::fromTheme(QString::fromLatin1(found->name));
  if (theme.isNull() && qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr)
    theme = QApplication::style()->standardIcon(found->fallback);
  if (theme.isNull()) return nullptr;
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!theme.pixmap(256, 256).toImage().save(&buffer, "PNG")) return nullptr;
  auto* icon = new IconFamily;
  icon->members.push_back({fourcc("ic08"), std::vector<UInt8>(png.begin(), png.end())});
  liveicons().insert(icon);
  return icon;
}

void ReleaseIconRef(IconRef icon) {
  if (liveicons().erase(icon)) delete icon;
}

Boolean IsValidIconRef(IconRef icon) { return icon && liveicons().count(icon) != 0; }

Boolean IsDataAvailableInIconRef(OSType member, IconRef icon) {
  return IsValidIconRef(icon) && memberdata(*icon, member) != nullptr;
}

OSErr PlotIconRef(const Rect* r, SInt16 align, SInt16 transform, IconRef icon) {
  if (!r) return paramErr;
  QPoint at;
  std::optional<QImage> image = plotted(icon, *r, align, transform, &at);
  if (!image) return paramErr;
  return plotimage(*image, SInt16(at.x()), SInt16(at.y()));
}

Boolean IconRefContainsPoint(const Point* pt, const Rect* r, SInt16 align, IconRef icon) {
  if (!pt || !r) return false;
  QPoint at;
  std::optional<QImage> image = plotted(icon, *r, align, kTransformNone, &at);
  if (!image) return false;
  const QPoint inside = QPoint(pt->h, pt->v) - at;
  return image->valid(inside) && qAlpha(image->pixel(inside)) > 0;
}

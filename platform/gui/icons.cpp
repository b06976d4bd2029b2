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
#include <span>
#include <vector>

#include "platform/core/bigendian.h"
#include "platform/gui/application.h"
#include "platform/core/draw/colortable.h"
#include "platform/gui/draw/imagepixmap.h"

// Turns icon family data, or a desktop theme's icon, into a list of typed members, then picks,
// decodes and scales one of them for drawing and for hit testing. Both makers put a new family
// into the liveicons set, and a reference counts as valid just while it is in that set, until
// ReleaseIconRef takes it out and frees it. Members stay in their raw form: bestimage ranks them
// by size and decodes anew at each plot. PlotIconRef and IconRefContainsPoint both go through
// plotted, so a hit is judged on the same scaled and aligned image that is drawn.
struct IconFamily {
  struct member {
    OSType type;
    std::vector<UInt8> data;
  };
  std::vector<member> members;
};

namespace {

// The set holds bare pointers and does not own them: an icon is added right after its new and
// leaves just before its delete in ReleaseIconRef. Looking up a pointer here never dereferences
// it, so an already released reference can be tested.
std::set<IconFamily*>& liveicons() {
  static std::set<IconFamily*> live;
  return live;
}

// Returns a pointer into the family, good as long as its member list stays unchanged. When a type
// occurs twice the first one wins. A member that is present but empty gives a non-null pointer to
// an empty vector, so callers check sizes themselves.
const std::vector<UInt8>* memberdata(const IconFamily& f, OSType type) {
  for (const auto& m : f.members)
    if (m.type == type) return &m.data;
  return nullptr;
}

// The side is used just for ranking in bestimage; the true dimensions come from the decoded PNG,
// and plotted scales whatever comes out.
struct pngmember {
  OSType type;
  int side;
};
// Where two types share a side, the order here decides which is tried first, because bestimage
// sorts stably: for side 32, ic11 goes before icp5.
constexpr std::array<pngmember, 11> kpngmembers{{{fourcc("icp4"), 16}, {fourcc("ic11"), 32}, {fourcc("icp5"), 32},
                                                  {fourcc("icp6"), 64}, {fourcc("ic12"), 64}, {fourcc("ic07"), 128},
                                                  {fourcc("ic08"), 256}, {fourcc("ic13"), 256}, {fourcc("ic09"), 512},
                                                  {fourcc("ic14"), 512}, {fourcc("ic10"), 1024}}};

// One classic size: its 1-bit pair, indexed members and packed RGB member with its alpha.
struct classicsize {
  // The width also serves as the size for ranking, so the 16 by 12 entry competes as 16. Widths
  // are multiples of 8, which the rowbytes computations (width / 8) rely on.
  int width, height;
  // A zero marks a kind of member that this size does not have; the lookups test for it first,
  // except for alpha, which is read only once an RGB member was found.
  OSType onebit, eightbit, fourbit, rgb, alpha;
  int rgbskip;  // leading zero bytes of the RGB member
};
// Order matters for equal widths, since the stable sort in bestimage keeps it. Each row also fixes
// the byte counts that the decoders demand: for 32 by 32 the 1-bit member must have 2 * 4 * 32 =
// 256 bytes, the 8-bit one 1024 and the 4-bit one 512.
constexpr std::array<classicsize, 4> kclassic{{
    {16, 12, fourcc("icm#"), fourcc("icm8"), fourcc("icm4"), 0, 0, 0},
    {16, 16, fourcc("ics#"), fourcc("ics8"), fourcc("ics4"), fourcc("is32"), fourcc("s8mk"), 0},
    {32, 32, fourcc("ICN#"), fourcc("icl8"), fourcc("icl4"), fourcc("il32"), fourcc("l8mk"), 0},
    {128, 128, 0, 0, 0, fourcc("it32"), fourcc("t8mk"), 4},
}};

// Bits run from the high end of each byte. With rowbytes 2, x 10 and y 1 the byte is offset + 2 +
// 1 and the shift 7 - 2 = 5. There is no range check here: callers have compared the member's size
// with the full bitmap pair before.
bool bit(const std::vector<UInt8>& d, size_t offset, int rowbytes, int x, int y) {
  return (d[offset + size_t(y * rowbytes + x / 8)] >> (7 - x % 8)) & 1;
}

// One plane of packed RGB data: runs until `count` bytes came out; false when the data ends first.
bool unpackplane(const std::vector<UInt8>& d, size_t* at, std::vector<UInt8>* out, size_t count) {
  // The caller's position is moved on but never reset, so the next plane is read from where this
  // one ended.
  out->clear();
  while (out->size() < count) {
    if (*at >= d.size()) return false;
    // A lead byte below 0x80 announces n + 1 literal bytes; any other repeats the following byte n
    // - 125 times, thus 3 to 130 times. The bytes 02 0A 0B 0C 81 FF unpack to 0A 0B 0C and then
    // four FF, since 0x81 is 129.
    const UInt8 n = d[(*at)++];
    if (n < 0x80) {
      // Both kinds of run are cut to what the plane still needs, so a plane that unpacks has
      // exactly count bytes and rgbimage can index it by pixel without further checks.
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

// Colour comes from the RGB member, transparency from the best mask at hand. An absent RGB member
// or one that ends too soon gives nothing, and bestimage goes on to its next candidate.
std::optional<QImage> rgbimage(const IconFamily& f, const classicsize& c) {
  const std::vector<UInt8>* d = c.rgb ? memberdata(f, c.rgb) : nullptr;
  if (!d) return std::nullopt;
  const size_t pixels = size_t(c.width * c.height);
  std::array<std::vector<UInt8>, 3> planes;
  // The exact size tells the two layouts apart: a 16 by 16 member of 1024 bytes is taken as plain
  // four-byte pixels. The leading byte of each pixel is skipped, hence the + 1; transparency is
  // still taken from the mask members below.
  if (d->size() == pixels * 4 && c.rgbskip == 0) {  // unpacked: ARGB per pixel
    for (int p = 0; p < 3; ++p)
      for (size_t i = 0; i < pixels; ++i) planes[size_t(p)].push_back((*d)[i * 4 + size_t(p) + 1]);
  } else {
    // The packed planes follow one another as red, green and blue, so one position runs through
    // all three.
    size_t at = size_t(c.rgbskip);
    for (auto& plane : planes)
      if (!unpackplane(*d, &at, &plane, pixels)) return std::nullopt;
  }
  // The 8-bit mask is preferred, then the mask half of the 1-bit member, and with neither the icon
  // is opaque. A mask of the wrong size is treated as absent, which keeps the indexing in the loop
  // within bounds.
  const std::vector<UInt8>* alpha = memberdata(f, c.alpha);
  if (alpha && alpha->size() != pixels) alpha = nullptr;
  const std::vector<UInt8>* onebit = c.onebit ? memberdata(f, c.onebit) : nullptr;
  const int rowbytes = c.width / 8;
  if (onebit && onebit->size() != size_t(2 * rowbytes * c.height)) onebit = nullptr;
  QImage image(c.width, c.height, QImage::Format_ARGB32);
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x) {
      const size_t i = size_t(y * c.width + x);
      // The 1-bit member holds the black and white picture first and the mask after it, so the
      // mask starts at rowbytes * height: byte 128 of 256 for a 32 by 32 icon.
      const int a = alpha ? (*alpha)[i] : onebit ? (bit(*onebit, size_t(rowbytes * c.height), rowbytes, x, y) ? 255 : 0) : 255;
      image.setPixel(x, y, qRgba(planes[0][i], planes[1][i], planes[2][i], a));
    }
  return image;
}

// The 1-bit member is required even when colour members exist, because it alone supplies the mask
// here. Colours come from the 8-bit member, else the 4-bit one, else from the black and white
// picture itself.
std::optional<QImage> indexedimage(const IconFamily& f, const classicsize& c) {
  const std::vector<UInt8>* onebit = c.onebit ? memberdata(f, c.onebit) : nullptr;
  const int rowbytes = c.width / 8;
  if (!onebit || onebit->size() != size_t(2 * rowbytes * c.height)) return std::nullopt;
  const size_t pixels = size_t(c.width * c.height);
  const std::vector<UInt8>* eight = c.eightbit ? memberdata(f, c.eightbit) : nullptr;
  const std::vector<UInt8>* four = c.fourbit ? memberdata(f, c.fourbit) : nullptr;
  // A colour member of the wrong size is dropped rather than failing the icon, so the next lower
  // depth is used. This has to come before the colour table is chosen, as the table must match the
  // depth that is left.
  if (eight && eight->size() != pixels) eight = nullptr;
  if (four && four->size() != pixels / 2) four = nullptr;
  // The table belongs to this function and is disposed of after the loop; an early return added in
  // between would have to dispose of it too.
  CTabHandle table = eight ? GetCTable(8) : four ? GetCTable(4) : nullptr;
  QImage image(c.width, c.height, QImage::Format_ARGB32);
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x) {
      const size_t i = size_t(y * c.width + x);
      RGBColor rgb{0, 0, 0};
      if (eight) rgb = ColorOfIndex(table, (*eight)[i]);
      else if (four) rgb = ColorOfIndex(table, (i % 2 == 0) ? (*four)[i / 2] >> 4 : (*four)[i / 2] & 0xF);
      else if (!bit(*onebit, 0, rowbytes, x, y)) rgb = RGBColor{0xFFFF, 0xFFFF, 0xFFFF};
      // Colour components have 16 bits and the image 8, so the high byte is kept: 0xFFFF becomes
      // 255. A pixel outside the mask gets alpha 0 whatever its colour.
      const bool opaque = bit(*onebit, size_t(rowbytes * c.height), rowbytes, x, y);
      image.setPixel(x, y, qRgba(rgb.red >> 8, rgb.green >> 8, rgb.blue >> 8, opaque ? 255 : 0));
    }
  if (table) DisposeCTable(table);
  return image;
}

// The signature is compared first because these member types can hold other formats than PNG; such
// data gives nothing and bestimage tries the next candidate.
std::optional<QImage> pngimage(const IconFamily& f, const pngmember& m) {
  const std::vector<UInt8>* d = memberdata(f, m.type);
  if (!d || d->size() < 8 || std::memcmp(d->data(), "\x89PNG", 4) != 0) return std::nullopt;
  QImage image;
  // The length is capped so that the conversion to int cannot overflow.
  if (!image.loadFromData(d->data(), int(std::min<size_t>(d->size(), 0x7FFFFFFF)), "PNG") || image.isNull())
    return std::nullopt;
  return image.convertToFormat(QImage::Format_ARGB32);
}

// The member closest to the side: the smallest at least that big, else the biggest.
std::optional<QImage> bestimage(const IconFamily& f, int side) {
  // A candidate is only a recipe: its nominal side, a decoder and an index into the decoder's
  // table. The index is passed as an argument because a lambda that captured it could not convert
  // to a plain function pointer.
  struct candidate {
    int side;
    std::optional<QImage> (*make)(const IconFamily&, size_t);
    size_t which;
  };
  // Candidates are listed without decoding them. PNG members go in ahead of the classic ones and
  // therefore win a tie in size.
  std::vector<candidate> all;
  for (size_t i = 0; i < kpngmembers.size(); ++i)
    if (memberdata(f, kpngmembers[i].type))
      all.push_back({kpngmembers[i].side, [](const IconFamily& g, size_t w) { return pngimage(g, kpngmembers[w]); }, i});
  // A classic size gives at most one candidate: the RGB member if present, otherwise the 1-bit
  // member with its indexed colours.
  for (size_t i = 0; i < kclassic.size(); ++i) {
    const classicsize& c = kclassic[i];
    if (c.rgb && memberdata(f, c.rgb))
      all.push_back({c.width, [](const IconFamily& g, size_t w) { return rgbimage(g, kclassic[w]); }, i});
    else if (c.onebit && memberdata(f, c.onebit))
      all.push_back({c.width, [](const IconFamily& g, size_t w) { return indexedimage(g, kclassic[w]); }, i});
  }
  // Sides that are big enough come first in rising order, then the smaller ones in falling order.
  // For side 48 and members of 16, 32, 128 and 256 the order is 128, 256, 32, 16, so shrinking is
  // preferred to enlarging.
  std::stable_sort(all.begin(), all.end(), [side](const candidate& a, const candidate& b) {
    const bool abig = a.side >= side, bbig = b.side >= side;
    if (abig != bbig) return abig;
    return abig ? a.side < b.side : a.side > b.side;
  });
  // Decoding happens here, one candidate at a time, so a damaged or unreadable member costs only a
  // step to the next best size.
  for (const candidate& c : all)
    if (auto image = c.make(f, c.which)) return image;
  return std::nullopt;
}

// The icon as it is plotted into r: scaled into the square, placed by the alignment, transformed.
std::optional<QImage> plotted(IconRef icon, const Rect& r, SInt16 align, SInt16 transform, QPoint* at) {
  // An empty or inverted rectangle and a released icon give nothing, and the position is left
  // unset; callers may read it only when an image came back.
  const int width = r.right - r.left, height = r.bottom - r.top;
  if (!IsValidIconRef(icon) || width <= 0 || height <= 0) return std::nullopt;
  // No member is bigger than 1024; larger rectangles get the icon at that size.
  const int side = std::min({width, height, 1024});
  std::optional<QImage> image = bestimage(*icon, side);
  if (!image) return std::nullopt;
  // The aspect ratio is kept, so a 16 by 12 icon fills 32 by 24 of a 32 square. The conversion
  // back to ARGB32 matters because the transform loop below reads and writes the rows as
  // unpremultiplied QRgb values.
  QImage scaled = image->scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                      .convertToFormat(QImage::Format_ARGB32);
  *at = QPoint(r.left, r.top);
  // Any other alignment leaves the icon at the top left. In a 48 by 40 rectangle a square icon is
  // scaled to 40 and centred with an offset of 4 across and 0 down.
  if (align == kAlignAbsoluteCenter) *at += QPoint((width - scaled.width()) / 2, (height - scaled.height()) / 2);
  if (transform & (kTransformSelected | kTransformDisabled))
    for (int y = 0; y < scaled.height(); ++y) {
      auto* row = reinterpret_cast<QRgb*>(scaled.scanLine(y));
      for (int x = 0; x < scaled.width(); ++x) {
        int red = qRed(row[x]), green = qGreen(row[x]), blue = qBlue(row[x]), a = qAlpha(row[x]);
        // Both transforms may apply at once: selected darkens to two thirds (255 becomes 170) and
        // leaves alpha alone, disabled halves alpha (255 becomes 127) and leaves the colours
        // alone.
        if (transform & kTransformSelected) red = red * 2 / 3, green = green * 2 / 3, blue = blue * 2 / 3;
        if (transform & kTransformDisabled) a /= 2;
        row[x] = qRgba(red, green, blue, a);
      }
    }
  return scaled;
}

// The system's standard icons (creator 'macs') in the order the icon chooser shows them, the
// desktop theme's names for them and the toolkit style's own icon for a theme that lacks one.
struct systemicon {
  OSType type;
  const char* name;
  QStyle::StandardPixmap fallback;
};
// The array size is spelled out and must grow with the rows. A size above the number of rows would
// compile and leave zeroed entries, which SystemIconTypes would hand out as type 0.
constexpr std::array<systemicon, 134> ksystemicons{{
    {fourcc("unfs"), "drive-removable-media", QStyle::SP_FileIcon},
    {fourcc("clpu"), "edit-paste", QStyle::SP_FileIcon},
    {fourcc("clpp"), "image-x-generic", QStyle::SP_FileIcon},
    {fourcc("clpt"), "text-x-generic", QStyle::SP_FileIcon},
    {fourcc("clps"), "audio-x-generic", QStyle::SP_FileIcon},
    {fourcc("FNDR"), "system-file-manager", QStyle::SP_FileIcon},
    {fourcc("root"), "computer", QStyle::SP_ComputerIcon},
    {fourcc("ufld"), "user-home", QStyle::SP_DirIcon},
    {fourcc("APPL"), "application-x-executable", QStyle::SP_DesktopIcon},
    {fourcc("gurl"), "text-html", QStyle::SP_FileIcon},
    {fourcc("cddr"), "media-optical", QStyle::SP_DriveCDIcon},
    {fourcc("srvr"), "network-server", QStyle::SP_DriveNetIcon},
    {fourcc("flpy"), "media-floppy", QStyle::SP_DriveFDIcon},
    {fourcc("hdsk"), "drive-harddisk", QStyle::SP_DriveHDIcon},
    {fourcc("idsk"), "folder-remote", QStyle::SP_DirIcon},
    {fourcc("rmov"), "drive-removable-media", QStyle::SP_FileIcon},
    {fourcc("udsk"), "folder-remote", QStyle::SP_DirIcon},
    {fourcc("ramd"), "media-flash", QStyle::SP_FileIcon},
    {fourcc("trsh"), "user-trash", QStyle::SP_TrashIcon},
    {fourcc("ftrh"), "user-trash-full", QStyle::SP_FileIcon},
    {fourcc("ilht"), "text-html", QStyle::SP_FileIcon},
    {fourcc("ilft"), "folder-remote", QStyle::SP_DirIcon},
    {fourcc("ilaf"), "folder-remote", QStyle::SP_DirIcon},
    {fourcc("ilfi"), "text-x-generic", QStyle::SP_FileIcon},
    {fourcc("ilma"), "mail-unread", QStyle::SP_FileIcon},
    {fourcc("ilnw"), "text-html", QStyle::SP_FileIcon},
    {fourcc("ilge"), "text-html", QStyle::SP_FileIcon},
    {fourcc("docu"), "text-x-generic", QStyle::SP_FileIcon},
    {fourcc("sdoc"), "x-office-document-template", QStyle::SP_FileIcon},
    {fourcc("FFIL"), "font-x-generic", QStyle::SP_FileIcon},
    {fourcc("fldr"), "folder", QStyle::SP_DirIcon},
    {fourcc("ofld"), "folder-open", QStyle::SP_DirOpenIcon},
    {fourcc("dbox"), "folder-publicshare", QStyle::SP_DirIcon},
    {fourcc("prvf"), "folder", QStyle::SP_DirIcon},
    {fourcc("apps"), "folder", QStyle::SP_DirIcon},
    {fourcc("desk"), "user-desktop", QStyle::SP_DesktopIcon},
    {fourcc("devf"), "folder", QStyle::SP_DirIcon},
    {fourcc("docs"), "folder-documents", QStyle::SP_DirIcon},
    {fourcc("dwnf"), "folder-download", QStyle::SP_DirIcon},
    {fourcc("\xC4lib"), "folder", QStyle::SP_DirIcon},
    {fourcc("fvoc"), "folder", QStyle::SP_DirIcon},
    {fourcc("spki"), "audio-input-microphone", QStyle::SP_FileIcon},
    {fourcc("mor\xC4"), "folder", QStyle::SP_DirIcon},
    {fourcc("pubf"), "folder-publicshare", QStyle::SP_DirIcon},
    {fourcc("issf"), "folder", QStyle::SP_DirIcon},
    {fourcc("macs"), "folder", QStyle::SP_DirIcon},
    {fourcc("wfld"), "folder", QStyle::SP_DirIcon},
    {fourcc("uti\xC4"), "folder", QStyle::SP_DirIcon},
    {fourcc("favs"), "starred", QStyle::SP_FileIcon},
    {fourcc("tfav"), "starred", QStyle::SP_FileIcon},
    {fourcc("note"), "dialog-information", QStyle::SP_MessageBoxInformation},
    {fourcc("caut"), "dialog-warning", QStyle::SP_MessageBoxWarning},
    {fourcc("stop"), "dialog-error", QStyle::SP_MessageBoxCritical},
    {fourcc("burn"), "media-optical", QStyle::SP_FileIcon},
    {fourcc("gnet"), "network-workgroup", QStyle::SP_FileIcon},
    {fourcc("cnct"), "network-wired", QStyle::SP_FileIcon},
    {fourcc("ques"), "dialog-question", QStyle::SP_MessageBoxQuestion},
    {fourcc("gusr"), "avatar-default", QStyle::SP_FileIcon},
    {fourcc("user"), "avatar-default", QStyle::SP_FileIcon},
    {fourcc("grup"), "system-users", QStyle::SP_FileIcon},
    {fourcc("dali"), "emblem-symbolic-link", QStyle::SP_FileIcon},
    {fourcc("ejec"), "media-eject", QStyle::SP_FileIcon},
    {fourcc("tcus"), "preferences-system", QStyle::SP_FileIcon},
    {fourcc("tdel"), "edit-delete", QStyle::SP_FileIcon},
    {fourcc("pref"), "preferences-system", QStyle::SP_FileIcon},
    {fourcc("edtf"), "text-x-generic", QStyle::SP_FileIcon},
    {fourcc("ownd"), "folder", QStyle::SP_DirIcon},
    {fourcc("mntd"), "folder-remote", QStyle::SP_DirIcon},
    {fourcc("shfl"), "folder-publicshare", QStyle::SP_DirIcon},
    {fourcc("appr"), "folder", QStyle::SP_DirIcon},
    {fourcc("amnu"), "folder", QStyle::SP_DirIcon},
    {fourcc("asup"), "folder", QStyle::SP_DirIcon},
    {fourcc("ast\xC4"), "folder", QStyle::SP_DirIcon},
    {fourcc("prof"), "folder", QStyle::SP_DirIcon},
    {fourcc("cmnu"), "folder", QStyle::SP_DirIcon},
    {fourcc("ctrD"), "folder", QStyle::SP_DirIcon},
    {fourcc("ctrl"), "folder", QStyle::SP_DirIcon},
    {fourcc("extD"), "folder", QStyle::SP_DirIcon},
    {fourcc("font"), "font-x-generic", QStyle::SP_FileIcon},
    {fourcc("\xC4hlp"), "folder", QStyle::SP_DirIcon},
    {fourcc("int\xC4"), "folder", QStyle::SP_DirIcon},
    {fourcc("\xC4loc"), "folder", QStyle::SP_DirIcon},
    {fourcc("prf\xC4"), "folder", QStyle::SP_DirIcon},
    {fourcc("ppdf"), "folder", QStyle::SP_DirIcon},
    {fourcc("\xC4prd"), "folder", QStyle::SP_DirIcon},
    {fourcc("prnt"), "printer", QStyle::SP_FileIcon},
    {fourcc("rapp"), "folder", QStyle::SP_DirIcon},
    {fourcc("rdoc"), "folder", QStyle::SP_DirIcon},
    {fourcc("rsrv"), "folder", QStyle::SP_DirIcon},
    {fourcc("\xC4scr"), "folder", QStyle::SP_DirIcon},
    {fourcc("scr\xC4"), "folder", QStyle::SP_DirIcon},
    {fourcc("shdD"), "folder", QStyle::SP_DirIcon},
    {fourcc("shdf"), "folder", QStyle::SP_DirIcon},
    {fourcc("macD"), "folder", QStyle::SP_DirIcon},
    {fourcc("\xC4tex"), "folder", QStyle::SP_DirIcon},
    {fourcc("papp"), "application-x-executable", QStyle::SP_FileIcon},
    {fourcc("psys"), "application-x-executable", QStyle::SP_FileIcon},
    {fourcc("atzn"), "network-workgroup", QStyle::SP_FileIcon},
    {fourcc("shlb"), "application-x-sharedlib", QStyle::SP_FileIcon},
    {fourcc("isrv"), "network-server", QStyle::SP_FileIcon},
    {fourcc("afps"), "network-server", QStyle::SP_FileIcon},
    {fourcc("ftps"), "network-server", QStyle::SP_FileIcon},
    {fourcc("htps"), "network-server", QStyle::SP_FileIcon},
    {fourcc("atlk"), "network-wired", QStyle::SP_FileIcon},
    {fourcc("shna"), "emblem-shared", QStyle::SP_FileIcon},
    {fourcc("shro"), "emblem-readonly", QStyle::SP_FileIcon},
    {fourcc("shrw"), "emblem-shared", QStyle::SP_FileIcon},
    {fourcc("shuk"), "emblem-shared", QStyle::SP_FileIcon},
    {fourcc("writ"), "emblem-readonly", QStyle::SP_FileIcon},
    {fourcc("shrt"), "emblem-symbolic-link", QStyle::SP_FileIcon},
    {fourcc("susr"), "avatar-default", QStyle::SP_FileIcon},
    {fourcc("mbdg"), "emblem-default", QStyle::SP_FileIcon},
    {fourcc("scrp"), "text-x-script", QStyle::SP_FileIcon},
    {fourcc("nfil"), "action-unavailable", QStyle::SP_FileIcon},
    {fourcc("nfld"), "action-unavailable", QStyle::SP_FileIcon},
    {fourcc("capl"), "application-x-executable", QStyle::SP_FileIcon},
    {fourcc("sapl"), "application-x-executable", QStyle::SP_FileIcon},
    {fourcc("sbdg"), "emblem-shared", QStyle::SP_FileIcon},
    {fourcc("cbdg"), "emblem-default", QStyle::SP_FileIcon},
    {fourcc("abdg"), "emblem-symbolic-link", QStyle::SP_FileIcon},
    {fourcc("baro"), "go-previous", QStyle::SP_FileIcon},
    {fourcc("faro"), "go-next", QStyle::SP_FileIcon},
    {fourcc("help"), "help-browser", QStyle::SP_DialogHelpButton},
    {fourcc("grid"), "view-grid", QStyle::SP_FileIcon},
    {fourcc("arng"), "view-sort-ascending", QStyle::SP_FileIcon},
    {fourcc("lbdg"), "changes-prevent", QStyle::SP_FileIcon},
    {fourcc("lock"), "changes-prevent", QStyle::SP_FileIcon},
    {fourcc("ulck"), "changes-allow", QStyle::SP_FileIcon},
    {fourcc("nwrt"), "emblem-readonly", QStyle::SP_FileIcon},
    {fourcc("rcnt"), "document-open-recent", QStyle::SP_FileIcon},
    {fourcc("asnd"), "audio-volume-high", QStyle::SP_FileIcon},
    {fourcc("dsnd"), "audio-volume-high", QStyle::SP_FileIcon},
    {fourcc("rcar"), "folder", QStyle::SP_DirIcon},
    {fourcc("gwin"), "window-new", QStyle::SP_FileIcon},
}};

// What a theme lacking the code's own icon shows: the generic file.
constexpr const char* kGenericFile = "text-x-generic";

// The theme's icon of that name, the generic file's, or else the style's own; a desktop theme
// that lacks a name falls back on the default theme's.
QIcon themeicon(const systemicon& s) {
  // The fallback theme is a setting of the whole process, so it is set only where none is chosen
  // yet, and before the first lookup so that the lookup can use it.
  if (QIcon::fallbackThemeName().isEmpty()) QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
  QIcon icon = QIcon::fromTheme(QString::fromLatin1(s.name));
  if (icon.isNull()) icon = QIcon::fromTheme(QString::fromLatin1(kGenericFile));
  // Widget styles need a QApplication; under a plainer application object this step is skipped and
  // the icon may stay null, which GetSystemIconRef answers with a null reference.
  if (icon.isNull() && qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr)
    icon = QApplication::style()->standardIcon(s.fallback);
  return icon;
}

}  // namespace

// The data is copied member by member, so the caller may free it afterwards. The result is a new
// icon that the caller gives back with ReleaseIconRef.
IconRef GetIconRefFromIconFamilyPtr(const void* data, Size size) {
  const auto* bytes = static_cast<const UInt8*>(data);
  if (!bytes || size < 8 || getbe32(bytes) != fourcc("icns")) return nullptr;
  const Size length = Size(getbe32(bytes + 4));
  // The length in the header counts the header itself and may be shorter than the buffer; bytes
  // past it are ignored.
  if (length < 8 || length > size) return nullptr;
  IconFamily family;
  // Each member has a type, a length that includes these 8 bytes, and its data: one with 256 data
  // bytes has length 264 and moves the position from 8 to 272.
  for (Size at = 8; at + 8 <= length;) {
    const Size memberlength = Size(getbe32(bytes + at + 4));
    // A length below 8 would keep the loop from moving on properly, and one past the end would
    // read outside the data. Either ends the scan, but the members read so far are kept.
    if (memberlength < 8 || memberlength > length - at) break;
    family.members.push_back({getbe32(bytes + at), std::vector<UInt8>(bytes + at + 8, bytes + at + memberlength)});
    at += memberlength;
  }
  if (family.members.empty()) return nullptr;
  auto* icon = new IconFamily(std::move(family));
  liveicons().insert(icon);
  return icon;
}

// Each call renders the theme icon afresh and returns a separate icon to be released. An unknown
// type, or a theme and style without any picture, gives null.
IconRef GetSystemIconRef(OSType type) {
  if (!guihasapplication()) return nullptr;
  const auto found = std::find_if(ksystemicons.begin(), ksystemicons.end(), [type](const systemicon& s) { return s.type == type; });
  if (found == ksystemicons.end()) return nullptr;
  const QIcon theme = themeicon(*found);
  if (theme.isNull()) return nullptr;
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  // The picture is stored as PNG under ic08, the type that kpngmembers lists with side 256, so
  // system icons take the same path through bestimage as icons read from a file. An empty pixmap
  // cannot be saved and ends here.
  if (!theme.pixmap(256, 256).toImage().save(&buffer, "PNG")) return nullptr;
  auto* icon = new IconFamily;
  icon->members.push_back({fourcc("ic08"), std::vector<UInt8>(png.begin(), png.end())});
  liveicons().insert(icon);
  return icon;
}

std::span<const OSType> SystemIconTypes() {
  // Built once on the first call and kept for the life of the process, which is what lets the
  // returned span stay valid. It follows the order of ksystemicons.
  static const std::array<OSType, ksystemicons.size()> types = [] {
    std::array<OSType, ksystemicons.size()> all{};
    std::transform(ksystemicons.begin(), ksystemicons.end(), all.begin(), [](const systemicon& s) { return s.type; });
    return all;
  }();
  return types;
}

void ReleaseIconRef(IconRef icon) {
  // References are not counted: the first release frees the icon. Null or an already released
  // reference is not found in the set, so nothing is deleted twice.
  if (liveicons().erase(icon)) delete icon;
}

// Validity is decided by membership alone, without touching the icon's memory, so this test has to
// precede any dereference.
Boolean IsValidIconRef(IconRef icon) { return icon && liveicons().count(icon) != 0; }

// Tells only that the member is present, not that it can be decoded.
Boolean IsDataAvailableInIconRef(OSType member, IconRef icon) {
  return IsValidIconRef(icon) && memberdata(*icon, member) != nullptr;
}

// A null rectangle, an invalid icon, an empty rectangle and a family without a decodable member
// all give paramErr; otherwise the result is that of plotimage.
OSErr PlotIconRef(const Rect* r, SInt16 align, SInt16 transform, IconRef icon) {
  if (!r) return paramErr;
  QPoint at;
  std::optional<QImage> image = plotted(icon, *r, align, transform, &at);
  if (!image) return paramErr;
  return plotimage(*image, SInt16(at.x()), SInt16(at.y()));
}

// The hit test follows the icon's shape rather than its rectangle. For an icon plotted at (100,
// 100), the point h 110, v 105 tests pixel (10, 5).
Boolean IconRefContainsPoint(const Point* pt, const Rect* r, SInt16 align, IconRef icon) {
  if (!pt || !r) return false;
  QPoint at;
  std::optional<QImage> image = plotted(icon, *r, align, kTransformNone, &at);
  if (!image) return false;
  const QPoint inside = QPoint(pt->h, pt->v) - at;
  // The bounds check must come first, since the point may lie outside the image. Any alpha above 0
  // counts as a hit, so soft edges belong to the icon.
  return image->valid(inside) && qAlpha(image->pixel(inside)) > 0;
}

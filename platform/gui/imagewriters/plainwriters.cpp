// The uncompressed formats written by our own code, as Qt writes none of them: Photoshop, Targa
// and the QuickTime image file.
//
// Photoshop (big-endian): "8BPS", version 1, 6 zero bytes, 3 channels, height and width (u32),
//   8 bits a channel, colour mode 3 (RGB); empty colour-mode, resource and layer sections (each a
//   u32 length 0); compression 0, then the red plane, the green plane and the blue plane.
// Targa (little-endian by its definition): an 18-byte header (no id, no colour map, image type 2
//   true colour, origin 0,0, width and height u16, 24 bits a pixel, descriptor 0x20: top row
//   first), blue-green-red pixels, and the 26-byte version 2 footer (no extension, no developer
//   area, "TRUEVISION-XFILE." and a zero byte).
// QuickTime image (big-endian atoms of u32 size and type): 'idsc', an 86-byte image description
//   (its size, codec 'raw ', zero reserved fields, data reference 0, version and revision 0,
//   vendor 0, qualities 0, width and height u16, resolution 72.0 both ways (16.16), data size,
//   frame count 1, an empty 32-byte name, depth 24, colour table id -1); then 'idat', the rows of
//   red-green-blue pixels.
#include "platform/core/bigendian.h"
#include "platform/core/mactypes.h"
#include "platform/gui/imagewriters/rgbimage.h"

namespace {

void putle16(std::string* out, std::uint16_t v) {
  out->push_back(char(v & 0xFF));
  out->push_back(char(v >> 8));
}

void putzeros(std::string* out, std::size_t n) { out->append(n, '\0'); }

constexpr int kPhotoshopLimit = 30000;
constexpr int kTargaLimit = 65535;
constexpr std::uint32_t kDescriptionSize = 86;
constexpr std::uint32_t kSeventyTwoDpi = 72u << 16;

}  // namespace

bool WritePhotoshop(const rgbimage& image, std::string* bytes) {
  if (image.width <= 0 || image.height <= 0 || image.width > kPhotoshopLimit || image.height > kPhotoshopLimit)
    return false;
  std::string& out = *bytes;
  out = "8BPS";
  appendbe16(&out, 1);
  putzeros(&out, 6);
  appendbe16(&out, 3);
  appendbe32(&out, std::uint32_t(image.height));
  appendbe32(&out, std::uint32_t(image.width));
  appendbe16(&out, 8);
  appendbe16(&out, 3);
  for (int section = 0; section < 3; ++section) appendbe32(&out, 0);
  appendbe16(&out, 0);
  const std::size_t pixels = std::size_t(image.width) * std::size_t(image.height);
  for (std::size_t channel = 0; channel < 3; ++channel)
    for (std::size_t i = 0; i < pixels; ++i) out.push_back(char(image.rgb[3 * i + channel]));
  return true;
}

bool WriteTarga(const rgbimage& image, std::string* bytes) {
  if (image.width <= 0 || image.height <= 0 || image.width > kTargaLimit || image.height > kTargaLimit) return false;
  std::string& out = *bytes;
  out.clear();
  out.push_back(0);  // no image id
  out.push_back(0);  // no colour map
  out.push_back(2);  // uncompressed true colour
  putzeros(&out, 5);
  putle16(&out, 0);
  putle16(&out, 0);
  putle16(&out, std::uint16_t(image.width));
  putle16(&out, std::uint16_t(image.height));
  out.push_back(24);
  out.push_back(0x20);
  const std::size_t pixels = std::size_t(image.width) * std::size_t(image.height);
  for (std::size_t i = 0; i < pixels; ++i) {
    out.push_back(char(image.rgb[3 * i + 2]));
    out.push_back(char(image.rgb[3 * i + 1]));
    out.push_back(char(image.rgb[3 * i]));
  }
  putzeros(&out, 8);
  out.append("TRUEVISION-XFILE.", 17);
  out.push_back(0);
  return true;
}

bool WriteQuickTimeImage(const rgbimage& image, std::string* bytes) {
  if (image.width <= 0 || image.height <= 0 || image.width > 65535 || image.height > 65535) return false;
  const std::uint32_t datasize = std::uint32_t(image.rgb.size());
  std::string& out = *bytes;
  out.clear();
  appendbe32(&out, 8 + kDescriptionSize);
  appendbe32(&out, fourcc("idsc"));
  appendbe32(&out, kDescriptionSize);
  appendbe32(&out, fourcc("raw "));
  putzeros(&out, 4 + 2 + 2);  // reserved, reserved, data reference index
  putzeros(&out, 2 + 2 + 4);  // version, revision, vendor
  putzeros(&out, 4 + 4);      // temporal and spatial quality
  appendbe16(&out, std::uint16_t(image.width));
  appendbe16(&out, std::uint16_t(image.height));
  appendbe32(&out, kSeventyTwoDpi);
  appendbe32(&out, kSeventyTwoDpi);
  appendbe32(&out, datasize);
  appendbe16(&out, 1);
  putzeros(&out, 32);
  appendbe16(&out, 24);
  appendbe16(&out, 0xFFFF);
  appendbe32(&out, 8 + datasize);
  appendbe32(&out, fourcc("idat"));
  out.append(reinterpret_cast<const char*>(image.rgb.data()), image.rgb.size());
  return true;
}

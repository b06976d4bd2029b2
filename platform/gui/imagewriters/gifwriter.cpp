// GIF by giflib: one image, one global colour map of at most 256 colours. An image of 256
// colours or fewer keeps them exactly; a richer one is reduced by giflib's median cut.
#include "platform/gui/imagewriters/rgbimage.h"

#include <gif_lib.h>

#include <unordered_map>

namespace {

int append(GifFileType* gif, const GifByteType* data, int length) {
  static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(data), std::size_t(length));
  return length;
}

// The image's own colours as a map and indexes; false when it has more than 256.
bool exactpalette(const rgbimage& image, std::vector<GifColorType>* colours, std::vector<GifByteType>* indexes) {
  std::unordered_map<std::uint32_t, GifByteType> seen;
  indexes->resize(std::size_t(image.width) * std::size_t(image.height));
  for (std::size_t i = 0; i < indexes->size(); ++i) {
    const std::uint8_t* p = image.rgb.data() + 3 * i;
    const std::uint32_t key = (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
    auto found = seen.find(key);
    if (found == seen.end()) {
      if (seen.size() == 256) return false;
      found = seen.emplace(key, GifByteType(seen.size())).first;
      colours->push_back(GifColorType{p[0], p[1], p[2]});
    }
    (*indexes)[i] = found->second;
  }
  return true;
}

bool reducedpalette(const rgbimage& image, std::vector<GifColorType>* colours, std::vector<GifByteType>* indexes) {
  const std::size_t count = std::size_t(image.width) * std::size_t(image.height);
  std::vector<GifByteType> red(count), green(count), blue(count);
  for (std::size_t i = 0; i < count; ++i) {
    red[i] = image.rgb[3 * i];
    green[i] = image.rgb[3 * i + 1];
    blue[i] = image.rgb[3 * i + 2];
  }
  int size = 256;
  colours->assign(256, GifColorType{0, 0, 0});
  indexes->assign(count, 0);
  if (GifQuantizeBuffer(unsigned(image.width), unsigned(image.height), &size, red.data(), green.data(),
                        blue.data(), indexes->data(), colours->data()) != GIF_OK)
    return false;
  colours->resize(std::size_t(size));
  return true;
}

}  // namespace

bool WriteGIF(const rgbimage& image, std::string* bytes) {
  if (image.width <= 0 || image.height <= 0 || image.width > 65535 || image.height > 65535) return false;
  std::vector<GifColorType> colours;
  std::vector<GifByteType> indexes;
  if (!exactpalette(image, &colours, &indexes)) {
    colours.clear();
    if (!reducedpalette(image, &colours, &indexes)) return false;
  }
  // A colour map holds a power of two entries, at least two.
  int mapsize = 2;
  while (mapsize < int(colours.size())) mapsize *= 2;
  colours.resize(std::size_t(mapsize), GifColorType{0, 0, 0});
  ColorMapObject* map = GifMakeMapObject(mapsize, colours.data());
  if (map == nullptr) return false;
  int error = 0;
  GifFileType* gif = EGifOpen(bytes, append, &error);
  if (gif == nullptr) {
    GifFreeMapObject(map);
    return false;
  }
  bool ok = EGifPutScreenDesc(gif, image.width, image.height, 8, 0, map) == GIF_OK &&
            EGifPutImageDesc(gif, 0, 0, image.width, image.height, false, nullptr) == GIF_OK;
  for (int y = 0; ok && y < image.height; ++y)
    ok = EGifPutLine(gif, indexes.data() + std::size_t(y) * std::size_t(image.width), image.width) == GIF_OK;
  ok = EGifCloseFile(gif, &error) == GIF_OK && ok;
  GifFreeMapObject(map);
  return ok;
}

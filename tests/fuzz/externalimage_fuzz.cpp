// Fuzz entry of the external-code check: any bytes offered as a shared library, or an image built
// from the input. The check answers only 0 or 231, takes nothing that is not a 64-bit
// little-endian ELF shared object of this machine, and refuses every image in which the dynamic
// linker would find a search path of its own: the linker reads the last dynamic segment at its
// address, mapped through the load segments.
//
// Input: a byte; odd: the rest is the image. Even: an image is built of one load segment over the
// whole file at the address of a u16, then up to four dynamic segments, each three u16s (file
// offset, address, size), and the rest as the bytes after the headers.
#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "externals/imagecheck.h"
#include "tests/fuzz/fuzzentries.h"
#include "tests/fuzz/fuzzsupport.h"

namespace {

constexpr std::size_t kHeader = 64, kSegment = 56;
constexpr std::int64_t kRpath = 15, kRunpath = 29;

template <typename T>
T field(const std::string& bytes, std::size_t at) {
  T value{};
  if (at <= bytes.size() && sizeof value <= bytes.size() - at) std::memcpy(&value, bytes.data() + at, sizeof value);
  return value;
}

template <typename T>
void put(std::string& bytes, std::size_t at, T value) {
  std::memcpy(bytes.data() + at, &value, sizeof value);
}

std::string builtimage(fuzzinput& input) {
  const std::uint64_t loadaddress = input.word();
  const std::size_t dynamics = input.byte() % 5;
  std::vector<std::array<std::uint64_t, 3>> segments;
  for (std::size_t i = 0; i < dynamics; ++i) segments.push_back({input.word(), input.word(), input.word()});
  const std::size_t headers = kHeader + kSegment * (1 + dynamics);
  std::string image(headers, '\0');
  image += textof(input.rest());
  std::memcpy(image.data(), "\x7F" "ELF\x02\x01\x01", 7);
  put<std::uint16_t>(image, 16, 3);
  put<std::uint16_t>(image, 18, 62);
  put<std::uint64_t>(image, 32, kHeader);
  put<std::uint16_t>(image, 54, kSegment);
  put<std::uint16_t>(image, 56, std::uint16_t(1 + dynamics));
  put<std::uint32_t>(image, kHeader, 1);
  put<std::uint64_t>(image, kHeader + 16, loadaddress);
  put<std::uint64_t>(image, kHeader + 32, image.size());
  for (std::size_t i = 0; i < dynamics; ++i) {
    const std::size_t at = kHeader + kSegment * (1 + i);
    put<std::uint32_t>(image, at, 2);
    put<std::uint64_t>(image, at + 8, segments[i][0]);
    put<std::uint64_t>(image, at + 16, segments[i][1]);
    put<std::uint64_t>(image, at + 32, segments[i][2]);
  }
  return image;
}

// Whether the dynamic linker would take a search path from the image: the last dynamic segment,
// read at its address in the load segments' file bytes, up to its end entry.
bool linkerfindssearchpath(const std::string& image) {
  const auto phoff = field<std::uint64_t>(image, 32);
  const auto phentsize = field<std::uint16_t>(image, 54), phnum = field<std::uint16_t>(image, 56);
  std::optional<std::uint64_t> address;
  for (std::size_t i = 0; i < phnum; ++i)
    if (field<std::uint32_t>(image, phoff + i * phentsize) == 2) address = field<std::uint64_t>(image, phoff + i * phentsize + 16);
  if (!address) return false;
  for (std::size_t i = 0; i < phnum; ++i) {
    const std::size_t h = phoff + i * phentsize;
    const auto vaddr = field<std::uint64_t>(image, h + 16), filesz = field<std::uint64_t>(image, h + 32);
    if (field<std::uint32_t>(image, h) != 1 || *address < vaddr || *address - vaddr >= filesz) continue;
    for (std::uint64_t at = field<std::uint64_t>(image, h + 8) + (*address - vaddr); at + 16 <= image.size(); at += 16) {
      const auto tag = field<std::int64_t>(image, at);
      if (tag == 0) return false;
      if (tag == kRpath || tag == kRunpath) return true;
    }
    return false;
  }
  return false;
}

}  // namespace

int fuzzexternalimage(const std::uint8_t* data, std::size_t size) {
  fuzzinput input(data, size);
  const bool raw = (input.byte() & 1) != 0;
  const std::string image = raw ? std::string(textof(input.rest())) : builtimage(input);
  const short result = imagecheck(reinterpret_cast<const unsigned char*>(image.data()), image.size());
  fuzzcheck(result == 0 || result == 231);
  if (result == 0) {
    fuzzcheck(image.size() >= 64 && std::memcmp(image.data(), "\x7F" "ELF\x02\x01", 6) == 0);
    fuzzcheck(image[16] == 3 && image[17] == 0 && image[18] == 62 && image[19] == 0);
    fuzzcheck(!linkerfindssearchpath(image));
  }
  return 0;
}

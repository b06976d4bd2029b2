// The plain image every writer starts from: rows of 8-bit red, green and blue, top row first.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct rgbimage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;  // width × height × 3
  const std::uint8_t* row(int y) const { return rgb.data() + std::size_t(y) * std::size_t(width) * 3; }
};

// Each writer answers false when it cannot encode the image.
bool WritePNG(const rgbimage& image, bool interlaced, std::string* bytes);
bool WriteGIF(const rgbimage& image, std::string* bytes);
bool WriteTIFF(const rgbimage& image, bool packbits, std::string* bytes);
bool WritePhotoshop(const rgbimage& image, std::string* bytes);
bool WriteTarga(const rgbimage& image, std::string* bytes);
bool WriteQuickTimeImage(const rgbimage& image, std::string* bytes);

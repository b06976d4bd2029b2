// Frames compressed with the run-length 'rle ' codec at 32 bits a pixel, lossless.
#pragma once

#include <cstdint>
#include <string>

// One whole frame of width x height pixels (0x00RRGGBB words, rowwords apart) as one sample.
std::string rleframe(const std::uint32_t* pixels, int width, int height, int rowwords);

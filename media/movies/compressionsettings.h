// How recorded frames are compressed: the codec, its quality and the frames a second, as the
// compression dialog sets them.
#pragma once

#include <cstdint>

#include "platform/media/mediaplatform.h"

struct compression {
  std::uint32_t codec = kCodecRle;  // lossless runs; kCodecPng the other choice
  int quality = 512;                 // normal quality (0..1023)
  double framerate = 15;
};

// The compression dialog (on the console without a person): false when cancelled.
bool askcompression(compression* settings);
// A frame's duration in 1/600 s: 600 over the whole frames a second, at least one a second.
int framesduration(const compression& settings);

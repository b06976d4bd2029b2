// The gray pattern of editing outlines: the one-pixel frame a tool shows around an object whose
// edges are otherwise invisible.
#pragma once

#include "platform/core/draw/qdtypes.h"

inline constexpr Pattern kOutlinePattern{{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}};

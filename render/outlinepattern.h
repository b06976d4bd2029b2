// The patterns of editing outlines: the gray one-pixel frame a tool shows around an object whose
// edges are otherwise invisible, and the marching one of selections and the open text graphic.
#pragma once

#include "platform/core/draw/qdtypes.h"

inline constexpr Pattern kOutlinePattern{{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}};

// The marching outline of selections and of the open text graphic, at phase k (taken modulo 8):
// row r is 0xF8 rotated left by (k + r) mod 8, so that each step moves its dashes one pixel on.
Pattern antsphase(unsigned phase);

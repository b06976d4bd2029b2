// Tunes rendered with FluidSynth and the General MIDI sound bank.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/media/mediaplatform.h"

bool hastone(int instrument);
std::string instrumentname(int instrument);
std::vector<bankinstrument> instruments();
int rendertune(const std::vector<tunenote>& notes, std::uint32_t length, int instrument, pcmbuffer* out);

// MACE 3:1 and 6:1 sound data decoded through libavcodec.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

bool decodemace(int kind, const std::string& bytes, int channels, std::vector<std::int16_t>* out);

// The movie compression dialog on a display: codec, quality and frames a second.
#pragma once

#include <cstdint>

// true with the settings changed when the person chose OK.
bool compressiondialog(std::uint32_t* codec, int* quality, double* framerate);

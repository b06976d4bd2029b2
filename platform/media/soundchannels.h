// Sound output channels: each a stream of its own that plays its buffers one after another.
#pragma once

#include <cstdint>

#include "platform/media/mediaplatform.h"

bool hasoutput();
void channelqueue(int channel, pcmbuffer buffer, channeldone done, void* reference);
void channelloop(int channel, pcmbuffer buffer);
void channelclose(int channel);
void channelfinish(int channel);
int channelpending(int channel);
std::uint32_t outputvolume();
void setoutputvolume(std::uint32_t volume);

// Speech synthesis: espeak-ng speaking into samples, its voices and phonemes.
#pragma once

#include <string>
#include <vector>

#include "platform/media/mediaplatform.h"

std::vector<voiceinfo> voices();
int speak(const std::string& utf8, const std::string& voice, int rate, int pitch, bool phonemes, pcmbuffer* out);
int texttophonemes(const std::string& utf8, std::string* out);
int slowestrate();
int fastestrate();

// How recorded frames are compressed: the codec, its quality and the frames a second, as the
// compression dialog sets them.
#include "media/movies/compressionsettings.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

#include "dialogs/console.h"
#include "dialogs/personpresent.h"
#include "platform/media/mediaplatform.h"

namespace {

constexpr int kScale = 600;

bool askconsole(compression* settings) {
  const std::array<std::string, 3> buttons{"Cancel", "Animation", "PNG"};
  const int chosen = consolebuttons("compression", "Compress the movie's frames with", buttons, 2, 1);
  if (chosen == 1) return false;
  if (chosen == 3) settings->codec = kCodecPng;
  std::string rate = std::to_string(int(settings->framerate));
  if (consoletext("compression", "Frames a second", &rate, false, true) != 1) return false;
  // A reply that is no number keeps the rate.
  char* end = nullptr;
  const double read = std::strtod(rate.c_str(), &end);
  if (end != rate.c_str()) settings->framerate = std::clamp(read, 1.0, 60.0);
  return true;
}

}  // namespace

bool askcompression(compression* settings) {
  const mediaplatform* m = personpresent() ? media() : nullptr;
  if (m == nullptr) return askconsole(settings);
  return m->compressiondialog(&settings->codec, &settings->quality, &settings->framerate);
}

int framesduration(const compression& settings) { return kScale / std::max(1, int(settings.framerate)); }

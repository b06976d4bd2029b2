// Line ends of incoming text made the engine's own: CR.
#pragma once

#include <cstddef>

// Each CR LF pair becomes one CR, then every other LF a CR; for any string of characters.
template <typename String>
String withcrlineends(const String& text) {
  String out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    out.push_back(text[i] == '\n' ? '\r' : text[i]);
  }
  return out;
}

// Seeded mutations of a sound input for the fuzz entries' replay tests: bytes changed, cut out
// and put in.
#pragma once

#include <random>
#include <string>

// The seed with one to `most` edits.
inline std::string mutated(const std::string& seed, std::mt19937& rng, int most) {
  std::string bytes = seed;
  const int changes = 1 + int(rng() % unsigned(most));
  for (int c = 0; c < changes && !bytes.empty(); ++c) {
    const size_t at = rng() % bytes.size();
    switch (rng() % 3) {
      case 0: bytes[at] = char(rng()); break;
      case 1: bytes.erase(at, 1 + rng() % 8); break;
      default: bytes.insert(at, std::string(1 + rng() % 8, char(rng()))); break;
    }
  }
  return bytes;
}

// Preference domain names for tests that give each run a config folder of its own.
#pragma once

#include <string>
#include <string_view>

// A domain stays open for the whole process, read from the config folder of its first use: each
// call names a domain that no earlier test (or earlier repeat of the same test) has opened.
inline std::string freshdomain(std::string_view name) {
  static int made = 0;
  return "org.kestravox.test." + std::string(name) + "." + std::to_string(++made);
}

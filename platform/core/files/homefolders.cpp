#include "platform/core/files/homefolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

std::string UserHomeFolder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
  if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) return entry->pw_dir;
  return {};
}

std::string UserConfigFolder() {
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && config[0] == '/') return config;
  const std::string home = UserHomeFolder();
  return home.starts_with('/') ? home + "/.config" : std::string();
}

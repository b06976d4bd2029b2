// The words and order of the user's locale that dates and times are written with.
#pragma once

#include <string>

// Texts in Mac Roman (a name Mac Roman cannot hold keeps '?' for what it lacks).
struct datewords {
  std::string months[12];       // January first
  std::string shortmonths[12];
  std::string days[7];          // Sunday first
  std::string shortdays[7];
  std::string am, pm;
  char order[3];                // 'd', 'm' and 'y' in the order of the locale's short date
};

// The words of the user's locale (the C locale answers as en_US), read once per process.
const datewords& systemdatewords();

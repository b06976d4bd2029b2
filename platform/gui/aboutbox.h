// The standard about box: the application's icon, name, version and description in a small window
// of its own, which stays until its close box is clicked.
#pragma once

#include <string>

#include "platform/core/mactypes.h"

// The window kind of the about box as it opens.
inline constexpr SInt16 kAboutBoxWindowKind = 8;

// The box's texts (UTF-8), as the keys "HIAboutBoxName", "HIAboutBoxVersion" and
// "HIAboutBoxDescription" give them; an empty text leaves its line out.
struct AboutBoxTexts {
  std::string name;
  std::string version;
  std::string description;
};

// Opens the box in front, centred on the main screen, its content drawn once into its port: the
// application's icon (when it has one), the name in bold, the version and the description wrapped
// to the box's width. paramErr without a name; the window's error when none can be made.
OSStatus HIAboutBox(const AboutBoxTexts& texts);

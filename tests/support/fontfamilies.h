// Tests that measure or name the families of one installed font package skip, naming the family and
// the package, where it is missing (scripts/install-deps installs every one).
#pragma once

bool FontFamilyInstalled(const char* family);

// In a test body, once the GUI application runs.
#define KV_REQUIRE_FONT_FAMILY(family, package)                                                      \
  if (!FontFamilyInstalled(family))                                                                  \
  GTEST_SKIP() << "the font family " << (family) << " is not installed (the package " << (package) \
               << " installs it)"

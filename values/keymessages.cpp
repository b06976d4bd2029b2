// The texts of the keyStroke and keyInField messages.
#include "values/keymessages.h"

#include <cstdio>

#include "values/chunks.h"

namespace {

// The lead bytes held between key events, 0 when none.
unsigned char firstchar = 0;
unsigned char firstcharf = 0;

short keytext(char* out, unsigned char key, const char* message, unsigned char* held) {
  constexpr int kSize = 20;
  if (!twobytetext()) {
    std::snprintf(out, kSize, "%s \"%c\"", message, key);
    return 1;
  }
  if (key >= 64 && key <= 252 && *held > 128) {
    std::snprintf(out, kSize, "%s \"%c%c\"", message, *held, key);
    *held = 0;
    return 1;
  }
  if ((key >= 129 && key <= 159) || (key >= 224 && key <= 234)) {
    *held = key;
    return 0;
  }
  *held = 0;
  std::snprintf(out, kSize, "%s \"%c\"", message, key);
  return 1;
}

}  // namespace

short keystrokestr(char* out, unsigned char key) { return keytext(out, key, "keyStroke", &firstchar); }

short keyinfieldstr(char* out, unsigned char key) { return keytext(out, key, "keyInField", &firstcharf); }

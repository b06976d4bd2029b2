// The texts of the keyStroke and keyInField messages.
#include "values/keymessages.h"

#include <cstdio>

#include "values/chunks.h"

namespace {

// The lead bytes held between key events, 0 when none.
unsigned char firstchar = 0;
unsigned char firstcharf = 0;

// F1 to F19 in order.
constexpr unsigned char kFunctionKeyCodes[19] = {0x7A, 0x78, 0x63, 0x76, 0x60, 0x61, 0x62, 0x64, 0x65, 0x6D,
                                                 0x67, 0x6F, 0x69, 0x6B, 0x71, 0x6A, 0x40, 0x4F, 0x50};

void onekey(char* out, unsigned char key, const char* message) {
  if (key == '"')
    std::snprintf(out, kKeyTextSize, "%s quote", message);
  else if (key == 0)
    std::snprintf(out, kKeyTextSize, "%s numToChar(0)", message);
  else
    std::snprintf(out, kKeyTextSize, "%s \"%c\"", message, key);
}

short keytext(char* out, unsigned char key, const char* message, unsigned char* held) {
  if (!twobytetext()) {
    onekey(out, key, message);
    return 1;
  }
  if (key >= 64 && key <= 252 && *held > 128) {
    std::snprintf(out, kKeyTextSize, "%s \"%c%c\"", message, *held, key);
    *held = 0;
    return 1;
  }
  if ((key >= 129 && key <= 159) || (key >= 224 && key <= 234)) {
    *held = key;
    return 0;
  }
  *held = 0;
  onekey(out, key, message);
  return 1;
}

}  // namespace

short keystrokestr(char* out, unsigned char key) { return keytext(out, key, "keyStroke", &firstchar); }

short keyinfieldstr(char* out, unsigned char key) { return keytext(out, key, "keyInField", &firstcharf); }

short functionkeynumber(unsigned char keycode) {
  for (short n = 0; n < 19; ++n)
    if (kFunctionKeyCodes[n] == keycode) return short(n + 1);
  return 0;
}

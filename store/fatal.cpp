// The fatal path of store and cache errors.
#include "store/fatal.h"

#include <array>
#include <cstdlib>
#include <utility>

#include "dialogs/message.h"
#include "platform/core/pstring.h"
#include "platform/gui/paramtext.h"
#include "store/projectservices.h"

namespace {

constexpr short kUnnamedCode = 13;
constexpr std::array<std::pair<SInt32, short>, 16> kFatalTable{{
    {100, 1}, {101, 2}, {102, 3}, {103, 4}, {104, 5}, {105, 6}, {116, 116}, {1006, 24}, {1007, 30},
    {-41, 7}, {-108, 7}, {-43, 12}, {-192, 8}, {-36, 10}, {-33, 9}, {-39, 11},
}};

}  // namespace

short fatalstring(SInt32 code) {
  for (const auto& [known, n] : kFatalTable)
    if (known == code) return n;
  return kUnnamedCode;
}

SInt32 checkerr(SInt32 code) {
  if (code == 0) return 0;
  if (projecthooks.disposeoffscreen != nullptr) projecthooks.disposeoffscreen();
  const short n = fatalstring(code);
  if (n == kUnnamedCode) {
    Str255 number;
    NumToString(code, number);
    ParamText(number, nullptr, nullptr, nullptr);
  }
  dofatal(n);
}

void dofatal(short n) {
  alertstring(kFatalStrings, n, "Quit");
  if (projecthooks.dumpglobs != nullptr) projecthooks.dumpglobs(1);
  std::exit(EXIT_FAILURE);
}

// Script values read from and written to an application's preferences.
#include "values/preferencevalues.h"

#include <cmath>
#include <string>

#include "platform/core/macroman.h"
#include "platform/core/memory.h"
#include "platform/core/preferences.h"
#include "values/fred.h"
#include "values/fredtext.h"
#include "values/guardedalloc.h"

namespace {

// A number kept without its kind reads back as an integer when it is a whole 32-bit number.
bool iswholelong(double x) { return std::trunc(x) == x && x >= -2147483648.0 && x <= 2147483647.0; }

short handtext(const std::string& bytes, fred* f) {
  return adopttexthand(guardedptrtohand(bytes.data(), Size(bytes.size())), f);
}

}  // namespace

short CFPreferencesGetAppFredValue(std::string_view key, std::string_view applicationid, fred* value) {
  if (value == nullptr) return 1;
  disposfred(value);
  const std::optional<PrefValue> stored = PrefRead(applicationid, key);
  if (!stored) return 0;
  switch (stored->type) {
    case PrefType::data:
      return handtext(stored->data, value);
    case PrefType::string:
      return handtext(UTF8ToMacRomanLossy(stored->text), value);
    case PrefType::number:
      if (iswholelong(stored->number)) {
        longtonewfred(SInt32(stored->number), value);
      } else {
        doubletonewfred(stored->number, value);
      }
      return 0;
    case PrefType::boolean:
      booltonewfred(stored->flag, value);
      return 0;
  }
  return 0;
}

Boolean CFPreferencesSetAppFredValue(std::string_view key, fred* value, std::string_view applicationid,
                                     short asdata) {
  if (value == nullptr) return 1;
  PrefValue stored{PrefType::data, {}, 0, false, {}};
  if (asdata != 0) {
    formatfred(value, kFredHand);
    if (value->format != kFredHand) return false;
    stored.data = fredtextview(value);
  } else {
    switch (value->format) {
      case kFredLong:
        stored.type = PrefType::number;
        stored.number = value->number;
        break;
      case kFredDouble:
        stored.type = PrefType::number;
        stored.number = value->real;
        break;
      case kFredBool:
      case kFredUpDown:
        stored.type = PrefType::boolean;
        stored.flag = value->number != 0;
        break;
      default:
        stored.type = PrefType::string;
        stored.text = MacRomanToUTF8(fredtextview(value));
        break;
    }
  }
  if (!PrefWrite(applicationid, key, stored)) return false;
  return PrefSynchronize(applicationid);
}

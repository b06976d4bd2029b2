// The text that says why a project could not be opened.
#include "store/openfailure.h"

#include "platform/core/pstring.h"
#include "platform/core/resourcefile.h"
#include "store/fatal.h"

namespace {

constexpr short kMessageList = 1000;
constexpr short kCannotOpen = 12;
constexpr short kErrorTexts = 1002;
constexpr short kLastErrorText = 237;
constexpr short kGenericErrorText = 118;

}  // namespace

std::string cannotopentext(short n) {
  Str255 format;
  GetIndString(format, kMessageList, kCannotOpen);
  Str255 reason;
  // A system code the fatal list names (a missing file, a full disk …) says so rather than the
  // generic text.
  if (n >= 1 && n <= kLastErrorText)
    GetIndString(reason, kErrorTexts, n);
  else if (const short fatal = fatalstring(n); n < 0 && fatal != kUnnamedFatal)
    GetIndString(reason, kFatalStrings, fatal);
  else
    GetIndString(reason, kErrorTexts, kGenericErrorText);
  std::string message(PascalView(format));
  if (const size_t at = message.find("^0"); at != std::string::npos) message.replace(at, 2, PascalView(reason));
  return message;
}

// The result text: file-system errors and tolerated version errors reported through `the result`.
#include "values/resulttext.h"

#include <cstring>
#include <string>
#include <string_view>

#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "shell/globals.h"
#include "values/guardedalloc.h"
#include "values/stringlists.h"

namespace {

constexpr short kFileSystemErrorText = 110;
constexpr short kTolerated = 82;

// The format's first integer placeholder ("%d", "%ld" or "%i") receives the number and "%%" is a
// percent sign; any other text, other conversions included, is copied as it stands, so a text of
// the string list can never make the formatter read arguments that are not there.
std::string formatwithnumber(std::string_view format, long number) {
  std::string out;
  bool filled = false;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '%' && i + 1 < format.size()) {
      const std::string_view rest = format.substr(i + 1);
      if (rest.front() == '%') {
        out.push_back('%');
        ++i;
        continue;
      }
      const size_t length = rest.starts_with("ld") ? 2 : (rest.front() == 'd' || rest.front() == 'i') ? 1 : 0;
      if (length > 0 && !filled) {
        out.append(std::to_string(number));
        filled = true;
        i += length;
        continue;
      }
    }
    out.push_back(format[i]);
  }
  return out;
}

}  // namespace

short setresult(std::string_view text) {
  Handle h = mainglobals.resulttext;
  if (h == nullptr) return 1;
  if (!guardedsethandlesize(h, Size(text.size()))) return kErrNoMemory;
  if (!text.empty()) std::memcpy(*h, text.data(), text.size());
  return 0;
}

short resultfilesystemerr(OSErr code) {
  if (mainglobals.resulttext == nullptr) return 1;
  return setresult(formatwithnumber(PascalView(resultstr(kFileSystemErrorText)), code));
}

OSErr maskBadOSVersionErr(OSErr code) {
  if (code != -30873 && code != 124) return code;
  setresult(PascalView(resultstr(kTolerated)));  // skipped without a result handle or memory
  return 0;
}

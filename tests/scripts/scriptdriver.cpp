// Golden script driver: runs the `test` handlers of a Murmelant script headless through the real
// runner and command dispatch, and compares what they did with the expected text beside it.
//
// Usage: scriptdriver <script.mur> <script.expected>
//
// The script's command handlers whose names begin with "test" run in the order they appear, each
// as a message sent to the script with fresh variables, an empty message box and an empty result.
// Handlers whose names begin with "testRestricted" run with the current window restricted (the
// `plugin` property). For each handler the driver writes:
//
//   == <handler name>
//   msg: <text>          one line each time putMessage shows the message box's text
//   result: <text>       `the result` when the handler ended
//   error: <n>           the handler's result; for an error also: at line <l> "<word>", where it
//                        was recorded
//
// Texts are written with a return as \r and other control bytes as \xNN. Script files may end
// their lines with LF or CR; lines are CR-ended inside the engine.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "properties/windowrestriction.h"
#include "shell/globals.h"
#include "tests/scripts/scriptsession.h"

namespace {

std::string escaped(std::string_view text) {
  std::string out;
  for (const unsigned char c : text) {
    if (c == 13) {
      out += "\\r";
    } else if (c < 32 || c == 127) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    } else {
      out += char(c);
    }
  }
  return out;
}

// Line number and word at a text offset of the script.
std::string position(std::string_view text, long offset) {
  const long size = long(text.size());
  const long line = 1 + long(std::count(text.begin(), text.begin() + std::min(offset, size), '\r'));
  long end = offset;
  while (end < size && text[end] != ' ' && text[end] != '\r' && text[end] != '\t' && text[end] != 0) ++end;
  return "at line " + std::to_string(line) + " \"" + std::string(text.substr(size_t(offset), size_t(end - offset))) + "\"";
}

std::string readfile(const char* path, bool* ok) {
  std::ifstream in(path, std::ios::binary);
  *ok = bool(in);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: scriptdriver <script> <expected>\n";
    return 2;
  }
  bool ok = false;
  const std::string script = readfile(argv[1], &ok);
  if (!ok) {
    std::cerr << "cannot read " << argv[1] << "\n";
    return 2;
  }

  std::ostringstream out;
  scriptsession session(script);
  session.onputmessage = [&](const std::string& text) { out << "msg: " << escaped(text) << "\n"; };
  for (const std::string& name : session.handlers()) {
    if (name.rfind("test", 0) != 0) continue;
    setwindowrestricted(name.rfind("testRestricted", 0) == 0 ? 1 : 0);
    out << "== " << name << "\n";
    const short result = session.send(name);
    out << "result: " << escaped(session.result()) << "\n";
    out << "error: " << result;
    if (result > 0 && mainglobals.errortokenoffset >= 0) out << " " << position(session.text(), mainglobals.errortokenoffset);
    out << "\n";
  }

  const std::string actual = out.str();
  const std::string expected = readfile(argv[2], &ok);
  if (ok && expected == actual) return 0;
  std::cout << (ok ? "Output differs from " : "No expected file ") << argv[2] << ". Actual output:\n" << actual;
  if (ok) std::cout << "Expected:\n" << expected;
  return 1;
}

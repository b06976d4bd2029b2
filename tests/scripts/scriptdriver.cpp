// Golden script driver: runs the `test` handlers of a Murmelant script headless through the real
// runner and command dispatch, and compares what they did with the expected text beside it.
//
// Usage: scriptdriver <script.mur> <script.expected>
//
// The script's command handlers whose names begin with "test" run in the order they appear, each
// as a message sent to the shared file with fresh variables, an empty message box and an empty result.
// Each handler starts from the global defaults of start-up (initparameters) and the default
// settings record. Handlers whose names begin with "testRestricted" run with the current window restricted (the
// `plugin` property). For each handler the driver writes:
//
//   == <handler name>
//   msg: <text>          one line each time putMessage shows the message box's text
//   result: <text>       `the result` when the handler ended
//   error: <n>           the handler's result; for an error also: at line <l> "<word>", where it
//                        was recorded
//   quit                 each time the engine ended the program (the quit goes no further here)
//
// The script is the project script of "driver.kv45", opened as the shared file, and each test
// handler is sent to the shared file, so every message path ends in the script. Each script runs
// in a fresh working folder, the default and remembered folder, holding the driver project and
// the reference fixture as "fixture.kv45"; the folder's path is written as <dir>.
//
// Texts are written with a return as \r and other control bytes as \xNN. Script files may end
// their lines with LF or CR; lines are CR-ended inside the engine.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "platform/core/files/catalog.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "properties/windowrestriction.h"
#include "shell/globals.h"
#include "shell/initglobs.h"
#include "store/lifecycleseams.h"
#include "store/startupproject.h"
#include "store/windowclose.h"
#include "tests/scripts/scriptsession.h"
#include "system/locate.h"
#include "system/pathforms.h"
#include "tests/support/fixtureproject.h"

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

std::ostringstream* transcript = nullptr;

std::string handletext(Handle h) { return h ? std::string(*h, size_t(GetHandleSize(h))) : std::string(); }

// Makes the folder the default and remembered one and writes the fixture into it; its path, or
// an empty text when that failed.
std::string preparefolder(const std::string& folder) {
  FSRef ref{};
  Boolean isfolder = false;
  if (FSPathMakeRef(reinterpret_cast<const UInt8*>(folder.c_str()), &ref, &isfolder) != noErr) return {};
  mainglobals.defaultvolume = ref.volume;
  mainglobals.defaultfolder = SInt32(ref.node);
  rememberfolder(ref.volume, SInt32(ref.node));
  Str255 name;
  SetPascal(name, "fixture.kv45");
  if (writefixtureproject(referencefixture(), ref.volume, SInt32(ref.node), name, nullptr) != noErr) return {};
  Handle path = nullptr;
  if (FSRefMakeHFSPath(&ref, &path) != 0) return {};
  std::string text = handletext(path);
  DisposeHandle(path);
  while (!text.empty() && text.back() == ':') text.pop_back();
  return text;
}

void replaceall(std::string* text, const std::string& from, const std::string& to) {
  for (size_t at = text->find(from); !from.empty() && at != std::string::npos; at = text->find(from, at + to.size()))
    text->replace(at, from.size(), to);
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
  const std::string dir = session.ready() ? preparefolder(session.folder()) : std::string();
  if (dir.empty()) {
    std::cerr << "cannot write the driver project or the fixture into " << session.folder() << "\n";
    return 2;
  }
  session.onputmessage = [&](const std::string& text) { out << "msg: " << escaped(text) << "\n"; };
  transcript = &out;
  lifecyclehooks.quitfile = [] { *transcript << "quit\n"; };
  for (const std::string& name : session.handlers()) {
    if (name.rfind("test", 0) != 0) continue;
    initparameters();
    setwindowrestricted(name.rfind("testRestricted", 0) == 0 ? 1 : 0);
    out << "== " << name << "\n";
    const short result = session.send(name);
    out << "result: " << escaped(session.result()) << "\n";
    out << "error: " << result;
    if (result > 0 && mainglobals.errortokenoffset >= 0) out << " " << position(session.text(), mainglobals.errortokenoffset);
    out << "\n";
  }

  std::string actual = out.str();
  replaceall(&actual, dir, "<dir>");
  const std::string expected = readfile(argv[2], &ok);
  if (ok && expected == actual) return 0;
  std::cout << (ok ? "Output differs from " : "No expected file ") << argv[2] << ". Actual output:\n" << actual;
  if (ok) std::cout << "Expected:\n" << expected;
  return 1;
}

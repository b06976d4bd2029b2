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
// Each script runs in a fresh working folder, the default and remembered folder, holding the
// reference fixture as "fixture.kv45"; the folder's path is written as <dir>.
//
// Texts are written with a return as \r and other control bytes as \xNN. Script files may end
// their lines with LF or CR; lines are CR-ended inside the engine.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "commands/functions.h"
#include "platform/core/files/catalog.h"
#include "commands/syscom.h"
#include "platform/core/bundle.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "properties/propertyget.h"
#include "properties/windowrestriction.h"
#include "script/atom.h"
#include "script/evalservices.h"
#include "script/exprstack.h"
#include "script/hier.h"
#include "script/keywords.h"
#include "script/levels.h"
#include "script/messagesend.h"
#include "script/repeatstack.h"
#include "script/scripterrors.h"
#include "script/scriptservices.h"
#include "script/sendmes.h"
#include "script/tokenizer.h"
#include "shell/globals.h"
#include "store/objref.h"
#include "system/locate.h"
#include "system/pathforms.h"
#include "tests/support/fixtureproject.h"
#include "tests/support/scripttesting.h"
#include "tests/support/tempdir.h"
#include "values/numberformat.h"
#include "values/strings.h"
#include "values/variables.h"

namespace {

constexpr int kPathLength = 2;  // the script, then the end of the path

struct runstate {
  std::vector<hier> path;
  Handle messagebox = nullptr;
  std::ostringstream out;
};
runstate* state = nullptr;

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

std::string handletext(Handle h) { return h ? std::string(*h, size_t(GetHandleSize(h))) : std::string(); }

// Sends the message text to the script's path with fresh variables.
short send(std::string_view message) {
  Handle text = nullptr;
  PtrToHand(message.data(), &text, Size(message.size()));
  Handle tokens = nullptr;
  tokenize(text, &tokens);
  Handle vars = NewHandle(0);
  const short result = sendmes(state->path.data(), atoms(tokens), *text, vars, nullptr, kSendEngine);
  dumpvars(vars);
  DisposeHandle(tokens);
  DisposeHandle(text);
  return result;
}

// Messages for the current card travel the script's path; putMessage is where the message box
// shows its text.
short cardsend(ConstStr255Param message, short) {
  const std::string name(PascalView(message));
  if (name == "putMessage") state->out << "msg: " << escaped(handletext(state->messagebox)) << "\n";
  return send(name);
}

// Line number and word at a text offset of the script.
std::string position(const char* text, long size, long offset) {
  const long line = 1 + long(std::count(text, text + std::min(offset, size), '\r'));
  long end = offset;
  while (end < size && text[end] != ' ' && text[end] != '\r' && text[end] != '\t' && text[end] != 0) ++end;
  return "at line " + std::to_string(line) + " \"" + std::string(text + offset, size_t(end - offset)) + "\"";
}

void setup() {
  resetevaluatorstate();
  initlevels();
  initrepeatstacks();
  OpenApplicationResources();
  mainglobals.resulttext = NewHandle(0);
  mainglobals.globalvars = NewHandle(0);
  installpropertyhooks();
  installmessagesender();
  installfunctionhooks();
  evalhooks.messageboxtext = [] { return state->messagebox; };
  scripthooks = scriptservices{};
  installcommandhooks();
  installreferencehooks();
  errorhooks = errorservices{};
  errorhooks.cardsend = cardsend;
}

hier compile(const std::string& text) {
  hier h{};
  h.kind = 2;
  h.uses = 1;
  h.firston = -1;
  h.firstfun = -1;
  PtrToHand(text.data(), &h.script, Size(text.size()));
  appendstop(h.script);
  h.tokens = NewHandle(0);
  atomize(h.script, h.tokens, &h);
  h.textptr = *h.script;
  h.tokenptr = atoms(h.tokens);
  return h;
}

// The names of the script's test handlers in text order.
std::vector<std::string> testhandlers(const hier& script) {
  std::vector<std::pair<long, std::string>> found;
  const long count = long(atomcount(script.tokens));
  for (long index = script.firston; index > 0 && index < count;) {
    const atom& name = script.tokenptr[index];
    const std::string word(script.textptr + name.offset, size_t(name.length));
    if (word.rfind("test", 0) == 0) found.emplace_back(name.offset, word);
    if (name.link <= index) break;
    index = name.link;
  }
  std::sort(found.begin(), found.end());
  std::vector<std::string> names;
  for (auto& f : found) names.push_back(f.second);
  return names;
}

// Makes the folder the default and remembered one and writes the fixture into it; its path, or
// an empty text when that failed.
std::string preparefolder(const TempDir& folder) {
  FSRef ref{};
  Boolean isfolder = false;
  if (FSPathMakeRef(reinterpret_cast<const UInt8*>(folder.path().c_str()), &ref, &isfolder) != noErr) return {};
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
  std::string script = readfile(argv[1], &ok);
  if (!ok) {
    std::cerr << "cannot read " << argv[1] << "\n";
    return 2;
  }
  std::replace(script.begin(), script.end(), '\n', '\r');

  runstate run;
  state = &run;
  setup();
  const TempDir folder;
  const std::string dir = preparefolder(folder);
  if (dir.empty()) {
    std::cerr << "cannot write the fixture into " << folder.path() << "\n";
    return 2;
  }
  run.path.resize(kPathLength);
  run.path[0] = compile(script);
  run.path[1] = compile("");
  run.path[1].kind = 7;
  run.messagebox = NewHandle(0);

  for (const std::string& name : testhandlers(run.path[0])) {
    SetHandleSize(run.messagebox, 0);
    SetHandleSize(mainglobals.resulttext, 0);
    clearscripterror();
    setwindowrestricted(name.rfind("testRestricted", 0) == 0 ? 1 : 0);
    run.out << "== " << name << "\n";
    const short result = send(name);
    run.out << "result: " << escaped(handletext(mainglobals.resulttext)) << "\n";
    run.out << "error: " << result;
    if (result > 0 && mainglobals.errortokenoffset >= 0) {
      run.out << " " << position(run.path[0].textptr, GetHandleSize(run.path[0].script), mainglobals.errortokenoffset);
    }
    run.out << "\n";
  }

  std::string actual = run.out.str();
  replaceall(&actual, dir, "<dir>");
  const std::string expected = readfile(argv[2], &ok);
  if (ok && expected == actual) return 0;
  std::cout << (ok ? "Output differs from " : "No expected file ") << argv[2] << ". Actual output:\n" << actual;
  if (ok) std::cout << "Expected:\n" << expected;
  return 1;
}

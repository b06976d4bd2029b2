// Makes an example project the way a person would with the engine: starts the engine headless as
// the program does, makes the project file new and empty (one window, background and card), opens
// it as the launch document and sends each statement of the builder script to the current card, as
// launch messages are sent. The first statement that fails ends the build with exit code 1; after
// the last one the engine quits as the quit command does, with messages locked: each window closes,
// writing its objects and its project (the project's script with it) back.
//
// Usage: kvexamplebuilder <builder script> <project path>
//
// The builder script holds one statement a line; empty lines and lines beginning with "--" are
// skipped. Each line runs as a message of its own, so a local variable ends with its line; a value
// that later lines need goes in a global (`global n` on each line that uses it). An existing
// project path is refused: the builder makes new projects only.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "commands/quit.h"
#include "platform/core/console.h"
#include "platform/core/files/catalog.h"
#include "platform/core/files/nametext.h"
#include "platform/core/macroman.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "script/errorroutes.h"
#include "shell/enginehooks.h"
#include "shell/globals.h"
#include "shell/startup.h"
#include "shell/startuproutes.h"
#include "store/newproject.h"

namespace {

constexpr short kUnlockedMessage = 2;

struct builderscript {
  std::string path;
  std::vector<std::string> statements;  // UTF-8, as written
  std::vector<int> lines;               // each statement's line number
};

builderscript script;
std::string projectpath;
short (*openstartupproject)() = nullptr;
bool failed = false;

bool readscript(const char* path) {
  std::ifstream in(path);
  if (!in) return false;
  script.path = path;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line.compare(start, 2, "--") == 0) continue;
    script.statements.push_back(line.substr(start));
    script.lines.push_back(number);
  }
  return true;
}

// The launch document made new and empty once the engine has started, before the launch opens
// it.
short makeproject() {
  if (openstartupproject == nullptr) return -43;
  const std::filesystem::path project(projectpath);
  const std::string folder = project.parent_path().string();
  FSRef ref{};
  Boolean isfolder = false;
  if (const OSStatus err = FSPathMakeRef(reinterpret_cast<const UInt8*>(folder.c_str()), &ref, &isfolder); err != noErr) {
    WriteConsoleLine("kvexamplebuilder: no folder " + folder);
    failed = true;
    return short(err);
  }
  Str255 name;
  CopyCStringToPascal(MacRomanFileText(project.filename().string()).c_str(), name);
  if (const short err = makeprojectfile(ref.volume, SInt32(ref.node), name, 0); err != 0) {
    WriteConsoleLine("kvexamplebuilder: cannot make " + project.string() + " (error " + std::to_string(err) + ")");
    failed = true;
    return err;
  }
  return openstartupproject();
}

// In place of the main loop: the statements in order, then the quit. A quit that returns was
// refused (by an external) or could not close a window: the project is not whole, and the build
// fails.
void runstatements() {
  Handle message = NewHandle(0);
  for (size_t i = 0; i < script.statements.size() && !failed; ++i) {
    const std::string bytes = UTF8ToMacRomanLossy(script.statements[i]);
    const bool sent = message != nullptr && PtrToXHand(bytes.data(), message, Size(bytes.size())) == noErr &&
                      errorhooks.cardsendlong != nullptr && errorhooks.cardsendlong(message, kUnlockedMessage) == 0;
    if (!sent) {
      WriteConsoleLine("kvexamplebuilder: " + script.path + ":" + std::to_string(script.lines[i]) +
                       ": the statement failed: " + script.statements[i]);
      failed = true;
    }
  }
  DisposeHandle(message);
  if (failed) return;
  // The closing messages are the project's to hear when it is used, not while it is made.
  mainglobals.lockmessages = 1;
  const short err = shutdown(0);
  WriteConsoleLine("kvexamplebuilder: the project was not written back: the quit " +
                   (err != 0 ? "failed (error " + std::to_string(err) + ")" : std::string("was refused")));
  failed = true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: kvexamplebuilder <builder script> <project path>\n", stderr);
    return 2;
  }
  if (!readscript(argv[1])) {
    WriteConsoleLine(std::string("kvexamplebuilder: cannot read ") + argv[1]);
    return 2;
  }
  projectpath = std::filesystem::absolute(argv[2]).string();
  std::error_code failure;
  if (std::filesystem::exists(std::filesystem::symlink_status(projectpath, failure))) {
    WriteConsoleLine("kvexamplebuilder: " + projectpath + " exists; the builder makes a new project only, so remove it first");
    return 2;
  }
  installenginehooks();
  openstartupproject = startuphooks.finderfile;
  startuphooks.finderfile = makeproject;
  startuphooks.mainloop = runstatements;
  std::vector<char*> engineargs{argv[0], const_cast<char*>("--headless"), argv[2], nullptr};
  const int result = kestravoxmain(int(engineargs.size()) - 1, engineargs.data());
  return failed || result != 0 ? 1 : 0;
}

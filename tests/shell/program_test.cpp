// The program as a whole process, headless: a project opens at card 1 after its opening messages,
// launch messages go to the next card with the closing and opening messages or click a button,
// and quit ends it; missing launch documents and a standalone's own project at start-up.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <sstream>
#include <string>
#include <tuple>

#include <csignal>
#include <cstdlib>

#include <sys/wait.h>

#include "platform/core/bigendian.h"
#include "platform/core/files/catalog.h"
#include "platform/core/files/hfspaths.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "platform/core/resourcefile.h"
#include "tests/support/fixtureproject.h"
#include "tests/support/tempdir.h"

namespace {

// Standard output of the command, and its exit status.
std::string run(const std::string& command, int* status) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  std::array<char, 256> chunk{};
  while (fgets(chunk.data(), int(chunk.size()), pipe) != nullptr) out += chunk.data();
  *status = pclose(pipe);
  return out;
}

// Standard output of the program run headless in the folder with the arguments (already quoted
// for the shell), standard error dropped; a run that hangs is ended after 20 seconds.
std::string runheadless(const TempDir& folder, const std::string& arguments, int* status) {
  return run("cd '" + folder.path() + "' && timeout 20 '" KV_KESTRAVOX "' --headless " + arguments + " 2>/dev/null",
             status);
}

// The whole text of a file; empty when it cannot be read.
std::string readtext(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes the project into the folder under the name.
void writeproject(const fixtureproject& p, const TempDir& folder, const char* filename) {
  FSRef ref{};
  Boolean isfolder = false;
  ASSERT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(folder.path().c_str()), &ref, &isfolder), noErr);
  Str255 name;
  SetPascal(name, filename);
  ASSERT_EQ(writefixtureproject(p, ref.volume, SInt32(ref.node), name, nullptr), noErr);
}

// A copy of the Welcome example the build makes, with its sidecar, so that a run changes only the
// copy (writable: the build leaves its own file read-only).
void copywelcome(const TempDir& folder) {
  namespace fs = std::filesystem;
  const fs::path examples = fs::path(KV_KESTRAVOX).parent_path() / "Resources" / "Examples";
  for (const char* name : {"Welcome.kv45", "._Welcome.kv45"}) {
    const fs::path copy = fs::path(folder.path()) / name;
    ASSERT_TRUE(fs::copy_file(examples / name, copy)) << examples / name;
    fs::permissions(copy, fs::perms::owner_write, fs::perm_options::add);
  }
}

TEST(Program, OpensCardOneAfterTheOpeningMessagesAndGoesToTheNextCard) {
  fixtureproject p = referencefixture();
  p.script =
      "on openProject\r  put \"openProject\"\rend openProject\r"
      "on openBackground\r  put \"openBackground\"\rend openBackground\r"
      "on openCard\r  put \"openCard\"\rend openCard\r"
      "on closeCard\r  put \"closeCard\"\rend closeCard";
  const TempDir folder;
  writeproject(p, folder, "fixture.kv45");
  int status = -1;
  const std::string out = run("cd '" + folder.path() + "' && '" KV_KESTRAVOX
                              "' --headless fixture.kv45 'go next card' quit 2>/dev/null",
                              &status);
  EXPECT_EQ(out, "openProject\nopenBackground\nopenCard\ncloseCard\nopenCard\ncloseCard\n");
  EXPECT_EQ(status, 0);
}

// A project whose only handler marks the first idle of the main loop and ends the program there:
// everything before it ran before the loop, and the loop ran.
fixtureproject idlingproject() {
  fixtureproject p;
  fixturewindow& w = addwindow(p, "Main");
  addcard(w, addbackground(w, "Plain"), "One");
  p.script = "on idle\r  put \"idle\"\r  quit\rend idle";
  return p;
}

TEST(Program, LaunchMessagesRunInOrderBeforeTheLoopIdles) {
  const TempDir folder;
  writeproject(idlingproject(), folder, "p.kv45");
  int status = -1;
  const std::string out = runheadless(folder, "p.kv45 'put 1' '' 'put 2'", &status);
  EXPECT_EQ(out, "1\n2\nidle\n");
  EXPECT_EQ(status, 0);
}

TEST(Program, LoadsAnExternalBundleAndCallsIt) {
  const TempDir folder;
  writeproject(idlingproject(), folder, "p.kv45");
  int status = -1;
  const std::string out = run("cd '" + folder.path() + "' && '" KV_KESTRAVOX "' --headless p.kv45 'load external \"" +
                                  std::string(KV_EXTERNALS_DIR) + "/echo.kvx\"' 'echo 1,2' 'put the result' 2>/dev/null",
                              &status);
  EXPECT_EQ(out, "2:1,2\nidle\n");
  EXPECT_EQ(status, 0);
}

TEST(Program, RunsTheProjectsOwnCodeAndImportsWhatItsForkLists) {
  const TempDir folder;
  fixtureproject p = idlingproject();
  p.flags = 1;
  p.forkresources = {{fourcc("STR#"), 998, "", fixturestringlist({"XCmdimported"})},
                     {fourcc("XCmd"), 128, "imported", fixturefilebytes(std::string(KV_EXTERNALS_DIR) + "/echo.kvx/echo.so")}};
  addresource(p, fourcc("XCmd"), 128, "own", fixturefilebytes(std::string(KV_EXTERNALS_DIR) + "/upper.kvx/upper.so"));
  writeproject(p, folder, "p.kv45");
  int status = -1;
  const std::string out = runheadless(folder, "p.kv45 'own \"a\"' 'put the result' 'imported 1,2' 'put the result'", &status);
  EXPECT_EQ(out, "A\n2:1,2\nidle\n");
  EXPECT_EQ(status, 0);
}

// The exit status of a run that ended on its own, -1 when it did not.
int exitcode(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

// Headless nobody answers the alert: it goes to standard error, its default (Cancel) stops the
// handler at once, and the next launch message is sent.
TEST(Program, AFailingLaunchMessageShowsItsAlertOnStandardErrorAndTheNextOneIsSent) {
  const TempDir folder;
  writeproject(idlingproject(), folder, "p.kv45");
  int status = -1;
  const std::string out = run("cd '" + folder.path() + "' && timeout 20 '" KV_KESTRAVOX
                              "' --headless p.kv45 'put 1' 'zz yy' 'put 2' 2>errors.txt",
                              &status);
  EXPECT_EQ(out, "1\n2\nidle\n");
  EXPECT_EQ(exitcode(status), 1);
  // "zz" is no command: error 1, reported once.
  const std::string errors = readtext(folder.file("errors.txt"));
  const std::string alert = "alert: Murmelant Error Number 1: / The number is out of range, or the operation failed.";
  const size_t at = errors.find(alert);
  EXPECT_NE(at, std::string::npos) << errors;
  EXPECT_EQ(errors.find(alert, at + 1), std::string::npos) << errors;
}

// A visual effect's name of two words is one expression, so it goes in quotes; left bare, its second
// word is left over, and the alert of error 2 says to quote it.
TEST(Program, AnEffectNameOfTwoWordsGoesInQuotesAndErrorTwoSaysSo) {
  const TempDir folder;
  copywelcome(folder);
  int status = -1;
  EXPECT_EQ(runheadless(folder, "Welcome.kv45 'visual effect \"wipe left\"' 'go next card' 'put \"ok\"' quit", &status),
            "ok\n");
  EXPECT_EQ(exitcode(status), 0);
  run("cd '" + folder.path() + "' && timeout 20 '" KV_KESTRAVOX
      "' --headless Welcome.kv45 'visual effect wipe left' quit 2>errors.txt",
      &status);
  EXPECT_EQ(exitcode(status), 1);
  const std::string errors = readtext(folder.file("errors.txt"));
  EXPECT_NE(errors.find("alert: Murmelant Error Number 2: / Unexpected word, or an object of the wrong kind. A name of "
                        "several words, such as a visual effect's, goes in quotes."),
            std::string::npos)
      << errors;
}

// 0; 1 when a launch message ended in a script error; 2 when a named document could not be
// opened, whatever else happened.
TEST(Program, TheExitStatusSaysWhatWentWrongAtLaunch) {
  const TempDir folder;
  writeproject(idlingproject(), folder, "p.kv45");
  const struct {
    const char* arguments;
    int status;
  } cases[] = {
      {"p.kv45 quit", 0},
      {"p.kv45 fooBar 'put 2' quit", 1},
      {"p.kv45 fooBar", 1},  // the project's idle handler quits
      {"missing.kv45 p.kv45 fooBar quit", 2},
  };
  for (const auto& c : cases) {
    int status = -1;
    runheadless(folder, c.arguments, &status);
    EXPECT_EQ(exitcode(status), c.status) << c.arguments;
  }
}

// --print: the documents are handed over as print documents: each opened, printed through the
// page setup and print dialogs (headless on standard error, their defaults taken) and closed; the
// last close ends the run before any launch message.
TEST(Program, PrintOpensPrintsAndQuits) {
  const TempDir folder;
  writeproject(idlingproject(), folder, "p.kv45");
  int status = -1;
  const std::string out = run("cd '" + folder.path() + "' && timeout 20 '" KV_KESTRAVOX
                              "' --headless --print p.kv45 'put 1' 2>errors.txt </dev/null",
                              &status);
  EXPECT_EQ(out, "");
  EXPECT_EQ(exitcode(status), 0);
  const std::string errors = readtext(folder.file("errors.txt"));
  EXPECT_NE(errors.find("Print: Main"), std::string::npos) << errors;
}

TEST(Program, PutWritesEveryLineOfItsValue) {
  const TempDir folder;
  writeproject(idlingproject(), folder, "p.kv45");
  int status = -1;
  const std::string out = runheadless(folder, "p.kv45 'put \"a\" & return & \"b\"' 'put \"\"' 'put \"c\"' quit", &status);
  EXPECT_EQ(out, "a\nb\n\nc\n");
  EXPECT_EQ(status, 0);
}

// Only the engine's own diagnostics reach standard error: the platform's notes on what an
// offscreen window cannot do are not among them.
TEST(Program, AHeadlessRunWithoutTroubleWritesNothingOnStandardError) {
  const TempDir folder;
  copywelcome(folder);
  int status = -1;
  for (const char* environment : {"", "env -u XDG_RUNTIME_DIR "})
    EXPECT_EQ(run("cd '" + folder.path() + "' && " + environment + "timeout 20 '" KV_KESTRAVOX
                  "' --headless Welcome.kv45 'go next card' quit 2>&1",
                  &status),
              "")
        << environment;
  EXPECT_EQ(status, 0);
}

// A system icon is drawn headless too, and the run still ends cleanly (the toolkit's icons go
// before the application does).
TEST(Program, ASystemIconDrawnHeadlessLeavesACleanExit) {
  const TempDir folder;
  copywelcome(folder);
  int status = -1;
  const std::string icon = "'set the icon of card button 1 to \"trsh\"' 'put the icon of card button 1'";
  EXPECT_EQ(runheadless(folder, "Welcome.kv45 " + icon + " quit", &status), "1953657704\n");
  EXPECT_EQ(status, 0);
}

// Headless nobody can choose from a menu: a popped-up menu closes without a choice and the run
// goes on.
TEST(Program, AHeadlessPopUpMenuClosesWithoutAChoice) {
  fixtureproject p = idlingproject();
  addmenu(p, "Edit", {"Copy", "Paste"});
  const TempDir folder;
  writeproject(p, folder, "p.kv45");
  int status = -1;
  const std::string out =
      runheadless(folder, "p.kv45 'popUp menu \"Edit\" at 10,10' 'put \"chosen:\" & the result' quit", &status);
  EXPECT_EQ(out, "chosen:\n");
  EXPECT_EQ(status, 0);
}

// A field typed into, left open, and the program asked to end by a signal: what was typed is in
// the project when it is opened again, whether the program idled or ran a script that never ends
// and does not let a person interrupt it.
TEST(Program, ASignalEndsTheRunWithWhatWasTypedWrittenBack) {
  fixtureproject p;
  fixturewindow& w = addwindow(p, "Main");
  addcard(w, addbackground(w, "Plain"), "One", {textfield("Notes", "Kept")});
  p.script = "on spin\r  set allowInterrupts to false\r  put \"ready\"\r  repeat forever\r    add 1 to x\r"
             "  end repeat\rend spin";
  const struct {
    int signal;
    const char* last;  // the last launch message
  } cases[] = {{SIGTERM, "put \"ready\""}, {SIGINT, "put \"ready\""}, {SIGHUP, "put \"ready\""}, {SIGTERM, "spin"}};
  for (const auto& c : cases) {
    const TempDir folder;
    writeproject(p, folder, "p.kv45");
    const std::string command = "cd '" + folder.path() + "' && echo $$ && exec '" KV_KESTRAVOX
                                "' --headless p.kv45 'click at the loc of card field 1' 'type \" Zq\"' '" +
                                c.last + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::array<char, 256> line{};
    const pid_t program = fgets(line.data(), int(line.size()), pipe) != nullptr ? pid_t(std::atoi(line.data())) : 0;
    // "ready" once the text is typed, the handlers installed and the last message under way.
    const bool ready = fgets(line.data(), int(line.size()), pipe) != nullptr && std::string(line.data()) == "ready\n";
    if (program > 0 && ready) kill(program, c.signal);
    const int status = pclose(pipe);
    ASSERT_TRUE(ready) << c.last;
    EXPECT_EQ(exitcode(status), 128 + c.signal) << c.last;
    int reread = -1;
    EXPECT_EQ(runheadless(folder, "p.kv45 'put card field 1' quit", &reread), "Kept Zq\n")
        << c.signal << " " << c.last;
  }
}

// Headless nobody presses the mouse: SIGINT is the user's abort, which ends a wait for the mouse
// (the handler goes no further) and then the run.
TEST(Program, SIGINTEndsAWaitForTheMouse) {
  fixtureproject p = idlingproject();
  p.script = "on waitmouse\r  put \"ready\"\r  wait until the mouse is down\r  put \"after\"\rend waitmouse";
  const TempDir folder;
  writeproject(p, folder, "p.kv45");
  const std::string command = "cd '" + folder.path() + "' && echo $$ && exec '" KV_KESTRAVOX
                              "' --headless p.kv45 waitmouse 'put \"went on\"' quit 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::array<char, 256> line{};
  const pid_t program = fgets(line.data(), int(line.size()), pipe) != nullptr ? pid_t(std::atoi(line.data())) : 0;
  const bool ready = fgets(line.data(), int(line.size()), pipe) != nullptr && std::string(line.data()) == "ready\n";
  if (program > 0 && ready) kill(program, SIGINT);
  std::string rest;
  while (fgets(line.data(), int(line.size()), pipe) != nullptr) rest += line.data();
  const int status = pclose(pipe);
  ASSERT_TRUE(ready);
  EXPECT_EQ(rest, "");
  EXPECT_EQ(exitcode(status), 128 + SIGINT);
}

// A copy of the program's resources, beside it, whose settings STAT 0 (the 22-byte form: the
// defaults, then the offscreen width at offset 18) asks for an offscreen of that width.
void resourceswithoffscreenwidth(const TempDir& folder, SInt16 width) {
  const std::string program = KV_KESTRAVOX;
  const std::string resources = program.substr(0, program.rfind('/')) + "/Resources";
  for (const char* name : {"Info.plist", "Kestravox.rsrc"}) {
    std::ifstream in(resources + "/" + name, std::ios::binary);
    std::ofstream(folder.file(name), std::ios::binary) << in.rdbuf();
  }
  const short file = FSOpenResFile(folder.file("Kestravox.rsrc"), fsRdWrPerm);
  ASSERT_NE(file, -1);
  const short previous = CurResFile();
  UseResFile(file);
  if (Handle old = Get1Resource(fourcc("STAT"), 0)) RemoveResource(old);
  const std::array<SInt16, 11> words{0, 0, 4, 9, 2, 4, 3, 22, 0, width, 0};
  Handle settings = NewHandleClear(Size(words.size() * 2));
  for (size_t i = 0; i < words.size(); ++i) putbe16(*settings + 2 * i, UInt16(words[i]));
  const unsigned char none[1] = {0};
  AddResource(settings, fourcc("STAT"), 0, none);
  CloseResFile(file);
  UseResFile(previous);
}

// A 700-pixel window (and card): a narrower offscreen buffer narrows it as it opens.
TEST(Program, TheSettingsWidthBoundsTheOffscreenAndTheWindows) {
  fixtureproject p;
  fixturewindow& w = addwindow(p, "Wide");
  w.rect = Rect{60, 40, 260, 740};
  const size_t wide = addbackground(w, "Wide");
  w.backgrounds[wide].cardwidth = 700;
  w.backgrounds[wide].cardheight = 200;
  addcard(w, wide, "One");
  p.script = "on openCard\r  put the windowSize of window 1\rend openCard";
  const TempDir folder;
  writeproject(p, folder, "wide.kv45");
  const TempDir resources;
  resourceswithoffscreenwidth(resources, 640);
  int status = -1;
  const std::string as = "cd '" + folder.path() + "' && ";
  EXPECT_EQ(run(as + "'" KV_KESTRAVOX "' --headless wide.kv45 quit 2>/dev/null", &status), "700,200\n");
  EXPECT_EQ(run(as + "KV_RESOURCES_DIR='" + resources.path() + "' '" KV_KESTRAVOX
                "' --headless wide.kv45 quit 2>/dev/null",
                &status),
            "640,200\n");
  EXPECT_EQ(status, 0);
}

TEST(Program, AClickOnAButtonRunsItsMouseUp) {
  fixtureproject p;
  fixturewindow& w = addwindow(p, "Main");
  addcard(w, addbackground(w, "Plain"), "One",
          {button("Hello", "on mouseDown\r  put \"mouseDown\"\rend mouseDown\ron mouseUp\r  put \"mouseUp\"\rend mouseUp")});
  const TempDir folder;
  writeproject(p, folder, "click.kv45");
  int status = -1;
  const std::string out =
      run("cd '" + folder.path() + "' && '" KV_KESTRAVOX "' --headless click.kv45 'click at 50,25' quit 2>/dev/null", &status);
  EXPECT_EQ(out, "mouseDown\nmouseUp\n");
  EXPECT_EQ(status, 0);
}

// Handlers that put "<message> <label>".
std::string putting(std::initializer_list<const char*> messages, const std::string& label) {
  std::string script;
  for (const char* m : messages)
    script += std::string("on ") + m + "\r  put \"" + m + (label.empty() ? "" : " " + label) + "\"\rend " + m + "\r";
  return script;
}

// p: cards 1 and 2 on background A; each level puts the messages it handles.
TEST(Program, TheMilestoneShowsCardOneThenGoesToCardTwo) {
  fixtureproject p;
  p.script = putting({"startUp", "openProject"}, "");
  fixturewindow& w = addwindow(p, "Main", putting({"openWindow"}, ""));
  w.rect = Rect{100, 100, 300, 400};
  const size_t a = addbackground(w, "A");
  w.backgrounds[a].script = putting({"openBackground"}, "A");
  addcard(w, a, "").script = putting({"openCard", "closeCard"}, "1");
  addcard(w, a, "").script = putting({"openCard", "closeCard"}, "2");
  const TempDir folder;
  writeproject(p, folder, "p.kv45");
  int status = -1;
  const std::string out =
      run("cd '" + folder.path() + "' && '" KV_KESTRAVOX "' --headless p.kv45 'go next card' quit 2>/dev/null", &status);
  // The quit closes card 2 last.
  EXPECT_EQ(out,
            "startUp\nopenProject\nopenWindow\nopenBackground A\nopenCard 1\ncloseCard 1\nopenCard 2\ncloseCard 2\n");
  EXPECT_EQ(status, 0);
}

TEST(Program, OfTwoLaunchDocumentsTheOneThatExistsOpens) {
  fixtureproject p;
  p.script = "on openCard\r  put \"openCard\"\rend openCard\r";
  fixturewindow& w = addwindow(p, "Main");
  addcard(w, addbackground(w, "Plain"), "One");
  const TempDir folder;
  writeproject(p, folder, "here.kv45");
  int status = -1;
  const std::string cd = "cd '" + folder.path() + "' && '" KV_KESTRAVOX "' --headless ";
  const std::string errors = folder.path() + "/errors.txt";
  EXPECT_EQ(run(cd + "missing.kv45 here.kv45 quit 2>'" + errors + "'", &status), "openCard\n");
  EXPECT_EQ(exitcode(status), 2);
  const std::string missing = "missing.kv45: The project could not be opened: A file could not be found.";
  EXPECT_NE(readtext(errors).find(missing), std::string::npos) << readtext(errors);
  EXPECT_EQ(run(cd + "missing.kv45 quit 2>'" + errors + "'", &status), "");
  EXPECT_EQ(exitcode(status), 2);
  EXPECT_NE(readtext(errors).find(missing), std::string::npos) << readtext(errors);
}

// Names outside ASCII, as documents on the command line and as the current folder: é and ü have
// Mac Roman forms, 日本 and an emoji their escaped ones.
TEST(Program, OpensProjectsWhoseNamesOrFoldersAreOutsideASCII) {
  const TempDir folder;
  writeproject(idlingproject(), folder, "plain.kv45");
  const std::filesystem::path root(folder.path());
  struct {
    const char* name;  // UTF-8, a folder and a project file
    const char* shown;
  } cases[] = {{"\xC3\xA9", "\xC3\xA9"},
               {"\xC3\xBC", "\xC3\xBC"},
               {"\xE6\x97\xA5\xE6\x9C\xAC", "%E6%97%A5%E6%9C%AC"},
               {"\xF0\x9F\x98\x80", "%F0%9F%98%80"},
               {"T\xC3\xA9l\xC3\xA9" "chargements", "T\xC3\xA9l\xC3\xA9" "chargements"}};
  const std::string program = "'" KV_KESTRAVOX "' --headless ";
  const std::string shortname = " 'put the short name of this project' quit 2>/dev/null";
  for (const auto& c : cases) {
    std::filesystem::create_directory(root / c.name);
    std::filesystem::copy_file(root / "plain.kv45", root / c.name / "plain.kv45");
    std::filesystem::copy_file(root / "plain.kv45", root / (std::string(c.name) + ".kv45"));
    int status = -1;
    const std::string cd = "cd '" + folder.path() + "' && ";
    EXPECT_EQ(run(cd + program + "'" + c.name + "/plain.kv45'" + shortname, &status), "plain.kv45\n") << c.name;
    EXPECT_EQ(status, 0);
    EXPECT_EQ(run(cd + program + "'" + c.name + ".kv45'" + shortname, &status), std::string(c.shown) + ".kv45\n");
    // The current folder itself, and a path through it named in a launch message.
    const std::string inside = "cd '" + folder.path() + "/" + c.name + "' && ";
    EXPECT_EQ(run(inside + program + "plain.kv45 'put the long name of this project'" + shortname, &status),
              "project \"" + *PosixPathToHFS(folder.path()) + ":" + c.shown + ":plain.kv45\"\nplain.kv45\n");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(run(cd + program + "plain.kv45 'go card 1 of project \"" + folder.path() + "/" + c.name +
                      ".kv45\"'" + shortname,
                  &status),
              std::string(c.shown) + ".kv45\n");
  }
}

// A file named relative to the project, by a path beginning with a colon or by its bare name, is
// looked for in the project's folder, whatever folder the program was started in.
TEST(Program, FilesNamedRelativeToTheProjectAreFoundFromAnyFolder) {
  fixtureproject p;
  fixturewindow& w = addwindow(p, "Main");
  addcard(w, addbackground(w, "Plain"), "One", {graphic(100, "Pane")});
  p.forkresources.push_back({fourcc("PICT"), 128, "dot", fixturepicturebytes(4, 4, 0xFF0000)});
  const TempDir folder;
  writeproject(p, folder, "p.kv45");
  std::filesystem::create_directory(std::filesystem::path(folder.path()) / "elsewhere");
  for (const char* name : {":p.kv45", "p.kv45"}) {
    int status = -1;
    const std::string statement = std::string("set the pictData of graphic \"Pane\" to resource \"dot\" of file \"") +
                                  name + "\"";
    const std::string out = run("cd '" + folder.path() + "/elsewhere' && timeout 20 '" KV_KESTRAVOX "' --headless '" +
                                    folder.path() + "/p.kv45' '" + statement + "' 'put \"[\" & the result & \"]\"' quit 2>/dev/null",
                                &status);
    EXPECT_EQ(out, "[]\n") << name;
  }
}

// Scripts name projects by POSIX paths: a new project there, found again by the same path.
TEST(Program, ScriptsNameProjectsByPosixPaths) {
  const TempDir folder;
  writeproject(idlingproject(), folder, "plain.kv45");
  const std::string made = folder.path() + "/\xE6\x97\xA5/p.kv45";
  std::filesystem::create_directory(folder.path() + "/\xE6\x97\xA5");
  int status = -1;
  const std::string out = run("cd '" + folder.path() + "' && '" KV_KESTRAVOX "' --headless plain.kv45 'new project \"" +
                                  made + "\"' 'put there is a card 1 of project \"" + made +
                                  "\"' 'put there is a card 1 of project \"/no/such/p.kv45\"' quit 2>/dev/null",
                              &status);
  EXPECT_EQ(out, "true\nfalse\n");
  EXPECT_TRUE(std::filesystem::is_regular_file(made));
}

#ifdef KV_XVFB_RUN
// On a virtual X11 display the project's window is a real one: the opening messages run with it
// shown, and a quit from "openCard" ends the program cleanly.
TEST(Program, OnX11TheWindowOpensAndTheOpeningMessagesRun) {
  fixtureproject p;
  fixturewindow& w = addwindow(p, "Main");
  addcard(w, addbackground(w, "Plain"), "One", {button("Hello")});
  p.script = "on openCard\r  quit\rend openCard";
  const TempDir folder;
  writeproject(p, folder, "shown.kv45");
  int status = -1;
  run("cd '" + folder.path() + "' && env -u QT_QPA_PLATFORM timeout 60 '" KV_XVFB_RUN
      "' -a -s '-screen 0 800x600x24' '" KV_KESTRAVOX "' shown.kv45 >/dev/null 2>&1",
      &status);
  EXPECT_EQ(status, 0);
}
#endif

TEST(Program, CountsWithoutOfAreOfTheCurrentCardWindowAndProject) {
  fixtureproject p = referencefixture();
  p.script =
      "on openCard\r  put the number of cards\r  put the number of bkgnds\r  put the number of buttons\r"
      "  put the number of card fields\r  put the number of fields\r  put the number of windows\rend openCard";
  const TempDir folder;
  writeproject(p, folder, "counts.kv45");
  int status = -1;
  const std::string out =
      run("cd '" + folder.path() + "' && '" KV_KESTRAVOX "' --headless counts.kv45 quit 2>/dev/null", &status);
  EXPECT_EQ(out, "5\n2\n2\n2\n1\n2\n");  // card "Index" of window "Main"; the project has two windows
  EXPECT_EQ(status, 0);
}

// The Welcome example, copied: it opens at card 1, and its Next and Previous buttons go to the next
// and previous card with the closing and opening messages, here put by a project script the run
// sets first.
TEST(Program, TheWelcomeExampleOpensAtCardOneAndItsButtonsChangeCards) {
  const TempDir folder;
  copywelcome(folder);
  const std::string body = "put param(0) && the number of this card";
  const std::string handlers = "'set the script of this project to \"on openCard\" & return & \"" + body +
                               "\" & return & \"end openCard\" & return & \"on closeCard\" & return & \"" +
                               body + "\" & return & \"end closeCard\"'";
  int status = -1;
  const std::string out = run("cd '" + folder.path() + "' && '" KV_KESTRAVOX "' --headless Welcome.kv45 "
                              "'put the number of this card && the number of cards && the number of bkgnds' " +
                                  handlers +
                                  " 'click at the loc of button \"Next\"' 'send \"mouseUp\" to button \"Previous\"' "
                                  "'put the number of this card' quit 2>/dev/null",
                              &status);
  // The quit closes card 1 last.
  EXPECT_EQ(out, "1 3 2\ncloseCard 1\nopenCard 2\ncloseCard 2\nopenCard 1\n1\ncloseCard 1\n");
  EXPECT_EQ(status, 0);
}

// The Welcome example's File and Edit menus, inserted when it opens: each item's name and command
// key, and the Edit items' handlers acting on the open field; its arrow keys move the caret.
TEST(Program, TheWelcomeExampleHasFileAndEditMenusAndItsArrowsMoveTheCaret) {
  const TempDir folder;
  copywelcome(folder);
  struct menuitem {
    const char* menu;
    int item;
    const char* shown;  // name and command key (none for Clear)
  };
  const menuitem items[] = {{"File", 1, "Print Card P"}, {"File", 2, "Close W"}, {"Edit", 1, "Undo Z"},
                            {"Edit", 3, "Cut X"},        {"Edit", 4, "Copy C"},  {"Edit", 5, "Paste V"},
                            {"Edit", 6, "Clear "},        {"Edit", 8, "Select All A"}};
  std::string messages = "'put the menus' ";
  std::string expected = "menu \"File\" of project \"" + *PosixPathToHFS(folder.path()) + ":Welcome.kv45\"\n" +
                         "menu \"Edit\" of project \"" + *PosixPathToHFS(folder.path()) + ":Welcome.kv45\"\n";
  for (const menuitem& i : items) {
    const std::string item = "item " + std::to_string(i.item) + " of menu \"" + i.menu + "\"";
    messages += "'put the short name of " + item + " && the cmdChar of " + item + "' ";
    expected += std::string(i.shown) + "\n";
  }
  const auto choose = [](int item) { return "'send \"itemSelect\" to item " + std::to_string(item) + " of menu \"Edit\"' "; };
  // Two Lefts from after "Welco|me", then Q; Copy of the first word, Paste at the end, Undo; Select All.
  messages += "'select after char 7 of card field 1' 'type numToChar(28)' 'type numToChar(28)' 'type \"Q\"' "
              "'put char 1 to 10 of card field 1' 'select word 1 of card field 1' " +
              choose(4) + "'select after last char of card field 1' " + choose(5) + "'put last word of card field 1' " +
              choose(1) + "'put last word of card field 1' " + choose(8) +
              "'put the selectedText is card field 1' quit";
  expected += "WelcoQme t\ncopy.WelcoQme\ncopy.\ntrue\n";
  int status = -1;
  EXPECT_EQ(runheadless(folder, "Welcome.kv45 " + messages, &status), expected);
  EXPECT_EQ(status, 0);
}

// The example builder: what every statement did is in the project it writes, the project's
// script too, so a menu that openProject inserts is in the bar at the next opening; it finds the
// resources of its own build, and it refuses, in words, a project path that exists.
TEST(Program, TheExampleBuilderKeepsEveryStatementsWorkAndRefusesAnExistingProject) {
  const TempDir folder;
  std::ofstream(folder.path() + "/m.mur")
      << "new field\n"
         "new menu\n"
         "set the name of menu 1 to \"Edit\"\n"
         "insert item after menu \"Edit\"\n"
         "set the name of item 1 of menu \"Edit\" to \"Copy\"\n"
         "set the cmdChar of item 1 of menu \"Edit\" to \"C\"\n"
         "set the script of this project to \"on openProject\" & return & \"  insert menu \" & quote & "
         "\"Edit\" & quote & return & \"end openProject\"\n"
         "set the script of this card to \"on closeCard\" & return & \"  put 1 into card field 1\" & return & "
         "\"end closeCard\"\n";
  const std::string build = "cd '" + folder.path() + "' && env -u KV_RESOURCES_DIR '" KV_BUILDER "' m.mur m.kv45 2>&1";
  int status = -1;
  const std::string built = run(build, &status);
  ASSERT_EQ(status, 0) << built;
  const std::string out = runheadless(
      folder,
      "m.kv45 'put the script of this project' 'put the menus' 'put the cmdChar of item 1 of menu \"Edit\"' "
      "'put \"[\" & card field 1 & \"]\"' quit",
      &status);
  // The builder's quit closed the card without its closeCard message.
  EXPECT_EQ(out, "on openProject\n  insert menu \"Edit\"\nend openProject\nmenu \"Edit\" of project \"" +
                     *PosixPathToHFS(folder.path()) + ":m.kv45\"\nC\n[]\n");
  const std::string project = readtext(folder.path() + "/m.kv45");
  const std::string again = run(build, &status);
  EXPECT_NE(status, 0);
  EXPECT_NE(again.find(folder.path() + "/m.kv45 exists"), std::string::npos) << again;
  EXPECT_EQ(readtext(folder.path() + "/m.kv45"), project) << "the refused run left the project as it was";
}

// A standalone: a copy of the program with its Resources folder beside it, whose Info.plist marks
// it as a standalone; main.kv45 is written there when given.
class Standalone : public testing::Test {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    const fs::path program(KV_KESTRAVOX);
    const fs::path resources = fs::path(folder_.path()) / "Resources";
    fs::create_directory(resources);
    fs::copy_file(program, fs::path(folder_.path()) / "kestravox");
    fs::copy_file(program.parent_path() / "Resources" / "Kestravox.rsrc", resources / "Kestravox.rsrc");
    std::ifstream in(program.parent_path() / "Resources" / "Info.plist");
    std::stringstream info;
    info << in.rdbuf();
    std::string text = info.str();
    const std::string flag = "<key>IsKestravoxStandalone</key>";
    const size_t at = text.find(flag);
    ASSERT_NE(at, std::string::npos);
    const size_t value = text.find("<false/>", at);
    ASSERT_NE(value, std::string::npos);
    text.replace(value, 8, "<true/>");
    std::ofstream(resources / "Info.plist") << text;
  }
  // Standard output of the copy run headless with the arguments; standard error into errors_.
  std::string launch(const std::string& arguments, int* status) {
    const std::string errors = folder_.path() + "/errors.txt";
    const std::string out = run("cd '" + folder_.path() + "' && env -u KV_RESOURCES_DIR ./kestravox --headless " +
                                    arguments + " 2>'" + errors + "'",
                                &status_);
    *status = status_;
    std::ifstream in(errors);
    std::stringstream text;
    text << in.rdbuf();
    errors_ = text.str();
    return out;
  }
  TempDir folder_;
  std::string errors_;
  int status_ = -1;
};

TEST_F(Standalone, OpensMainBesideTheProgramAtStartUp) {
  fixtureproject p;
  p.script = "on startUp\r  put \"startUp\"\rend startUp\ron openCard\r  put \"openCard\" && the short name of this card\r"
             "end openCard\r";
  fixturewindow& w = addwindow(p, "Main");
  addcard(w, addbackground(w, "Plain"), "First");
  FSRef ref{};
  Boolean isfolder = false;
  const std::string resources = folder_.path() + "/Resources";
  ASSERT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(resources.c_str()), &ref, &isfolder), noErr);
  Str255 name;
  SetPascal(name, "main.kv45");
  ASSERT_EQ(writefixtureproject(p, ref.volume, SInt32(ref.node), name, nullptr), noErr);
  int status = -1;
  EXPECT_EQ(launch("quit", &status), "startUp\nopenCard First\n") << errors_;
  EXPECT_EQ(status, 0);
}

// The launch reaches the standalone's scripts as the event the engine sends itself: open
// documents with the documents named, open application without.
TEST_F(Standalone, TheLaunchReachesItsScriptsAsAnAppleEvent) {
  fixtureproject p;
  p.script = "on appleEvent c, i\r  put \"appleEvent\" && c && i\r  pass appleEvent\rend appleEvent\r";
  fixturewindow& w = addwindow(p, "Main");
  addcard(w, addbackground(w, "Plain"), "First");
  fixtureproject doc;
  doc.script = "on openCard\r  put \"openCard\" && the short name of this card\rend openCard\r";
  fixturewindow& d = addwindow(doc, "Doc");
  addcard(d, addbackground(d, "Plain"), "Second");
  FSRef ref{};
  Boolean isfolder = false;
  for (const auto& [project, folder, filename] :
       {std::tuple{&p, folder_.path() + "/Resources", "main.kv45"}, std::tuple{&doc, folder_.path(), "d.kv45"}}) {
    ASSERT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(folder.c_str()), &ref, &isfolder), noErr);
    Str255 name;
    SetPascal(name, filename);
    ASSERT_EQ(writefixtureproject(*project, ref.volume, SInt32(ref.node), name, nullptr), noErr);
  }
  int status = -1;
  EXPECT_EQ(launch("d.kv45 quit", &status), "appleEvent aevt odoc\nopenCard Second\n") << errors_;
  EXPECT_EQ(status, 0);
  EXPECT_EQ(launch("quit", &status), "appleEvent aevt oapp\n") << errors_;
  EXPECT_EQ(status, 0);
}

TEST_F(Standalone, WithoutItsProjectEndsWithTheStartUpError) {
  int status = -1;
  EXPECT_EQ(launch("quit", &status), "");
  EXPECT_NE(status, 0);
  EXPECT_NE(errors_.find("The project could not be opened: The project file cannot be found"), std::string::npos)
      << errors_;
}

}  // namespace

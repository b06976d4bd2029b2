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

#include <sys/wait.h>

#include "platform/core/bigendian.h"
#include "platform/core/files/catalog.h"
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
  const std::string out = run("cd '" + folder.path() + "' && '" KV_KESTRAVOX
                              "' --headless p.kv45 'put 1' '' 'put 2' 2>/dev/null",
                              &status);
  EXPECT_EQ(out, "1\n2\nidle\n");
  EXPECT_EQ(status, 0);
}

TEST(Program, AFailingLaunchMessageShowsItsAlertAndEndsTheWalk) {
  const TempDir folder;
  writeproject(idlingproject(), folder, "p.kv45");
  int status = -1;
  const std::string out = run("cd '" + folder.path() + "' && '" KV_KESTRAVOX
                              "' --headless p.kv45 'put 1' 'zz yy' 'put 2' 2>errors.txt",
                              &status);
  EXPECT_EQ(out, "1\nidle\n");
  EXPECT_EQ(status, 0);
  // "zz" is no command: error 1, reported once.
  const std::string errors = readtext(folder.file("errors.txt"));
  const std::string alert = "Murmelant Error Number 1: The number is out of range, or the operation failed.";
  const size_t at = errors.find(alert);
  EXPECT_NE(at, std::string::npos) << errors;
  EXPECT_EQ(errors.find(alert, at + 1), std::string::npos) << errors;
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
  EXPECT_EQ(run(cd + "missing.kv45 here.kv45 quit 2>/dev/null", &status), "openCard\n");
  EXPECT_EQ(status, 0);
  const std::string errors = folder.path() + "/errors.txt";
  EXPECT_EQ(run(cd + "missing.kv45 quit 2>'" + errors + "'", &status), "");
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
  std::ifstream in(errors);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("The project could not be opened"), std::string::npos) << text.str();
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

// The Welcome example the build makes, copied (with its sidecar) so that the run changes only
// the copy: it opens at card 1, and its Next and Previous buttons go to the next and previous card
// with the closing and opening messages, here put by a project script the run sets first.
TEST(Program, TheWelcomeExampleOpensAtCardOneAndItsButtonsChangeCards) {
  namespace fs = std::filesystem;
  const fs::path examples = fs::path(KV_KESTRAVOX).parent_path() / "Resources" / "Examples";
  const TempDir folder;
  for (const char* name : {"Welcome.kv45", "._Welcome.kv45"})
    ASSERT_TRUE(fs::copy_file(examples / name, fs::path(folder.path()) / name)) << examples / name;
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

TEST_F(Standalone, WithoutItsProjectEndsWithTheStartUpError) {
  int status = -1;
  EXPECT_EQ(launch("quit", &status), "");
  EXPECT_NE(status, 0);
  EXPECT_NE(errors_.find("The project could not be opened: The project file cannot be found"), std::string::npos)
      << errors_;
}

}  // namespace

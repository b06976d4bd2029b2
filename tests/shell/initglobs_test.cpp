// Tests of the global defaults and of the shell utilities that build scripts, names and patterns.
#include "platform/core/bundle.h"
#include "platform/core/files/items.h"
#include "platform/core/mediabackend.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "platform/core/resourcefile.h"
#include "platform/core/draw/colortable.h"
#include "platform/gui/draw/gworld.h"
#include "script/errorroutes.h"
#include "shell/dumpglobs.h"
#include "shell/globals.h"
#include "shell/initglobs.h"
#include "shell/settings.h"
#include "shell/shellutils.h"
#include "shell/startuproutes.h"
#include "system/capabilityprobes.h"
#include "tests/support/tempdir.h"
#include "values/handlearrays.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::string text(Handle h) { return h ? std::string(*h, size_t(GetHandleSize(h))) : std::string("<none>"); }

// Each byte passes through unsigned char, so 0xEC comes out as 236 and not as a negative number. A
// start at or past the end gives an empty vector.
std::vector<int> bytes(Handle h, size_t from) {
  std::vector<int> out;
  for (size_t i = from; i < size_t(GetHandleSize(h)); ++i) out.push_back((unsigned char)(*h)[i]);
  return out;
}

// Gives each test a record freshly filled by initglobs. The resource file is opened and the record
// and start-up hooks are cleared before that call, so what a test reads was set by start-up and
// not left by an earlier test. If the open fails, the fatal assertion keeps the test body from
// running.
class InitGlobs : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(OpenApplicationResources(), noErr);
    mainglobals = globalrecord{};
    startuphooks = startuproutes{};
    initglobs();
  }
  // Start-up fills in error hooks as well, and tests may add their own; clearing them keeps both
  // out of the next test.
  void TearDown() override { errorhooks = errorroutes{}; }
};

TEST_F(InitGlobs, Defaults) {
  const auto& g = mainglobals;
  // Widening every value to long long lets fields of different sizes share one table. Signedness
  // still counts: the 0xFFFFFFFF expected for aetimeout is 4294967295, which a signed 32-bit field
  // holding -1 would not equal.
  const std::pair<const char*, long long> words[] = {
      {"itemdelimiter", g.itemdelimiter},     {"worddelimiter", g.worddelimiter},
      {"linedelimiter", g.linedelimiter},     {"sleepbackground", g.sleepbackground},
      {"sleepforeground", g.sleepforeground}, {"scriptcachelimit", g.scriptcachelimit},
      {"objectcachelimit", g.objectcachelimit}, {"pictcachelimit", g.pictcachelimit},
      {"userlevel", g.userlevel},             {"tabsize", g.tabsize},
      {"serialcontrol", g.serialcontrol},     {"translucentdraglimit", g.translucentdraglimit},
      {"aetimeout", g.aetimeout},             {"startupphase", g.startupphase},
      {"fgscripttime", g.fgscripttime},       {"bgscripttime", g.bgscripttime},
      {"levelcapacity", g.levelcapacity},     {"levelindex", g.levelindex},
      {"errortokenoffset", g.errortokenoffset}, {"openfield", g.openfield},
      {"dontlimitwindows", g.dontlimitwindows}, {"allowtsm", g.allowtsm},
      {"hastsm", g.hastsm},                   {"hasappearancemgr", g.hasappearancemgr},
      {"hasdragmgr", g.hasdragmgr},           {"hascontextualmenus", g.hascontextualmenus},
      {"otcontext", g.otcontext},             {"menubarvisible", g.menubarvisible},
      {"allowlaunchargs", g.allowlaunchargs}, {"streambuffer", g.streambuffer},
      {"dialingtime", g.dialingtime},         {"progressticks", g.progressticks},
      {"lockmenus", g.lockmenus},             {"speechok", g.speechok},
      {"tracerTextSize", settingsword(kSettingsTracerTextSize)},
  };
  // Matched to the table above by position alone, so a new entry must go at the same index in
  // both. The first three are character codes: comma, space and return.
  const long long expected[] = {44, 32, 13, 50, 2, 31, 40, 20, 5, 36, 0x00014C01, 1048576, 0xFFFFFFFF, 1, 90, 5, 30,
                                -1, -1, -1, 1, 0, 0, 0, 0, 1, 0, 1, 1, 8192, 400, 3, 1, 0, 9};
  // Catches an entry added to one table only; two entries swapped within a table show up only as
  // failed comparisons.
  static_assert(std::size(words) == std::size(expected));
  for (size_t i = 0; i < std::size(words); ++i) EXPECT_EQ(words[i].second, expected[i]) << words[i].first;
  EXPECT_EQ(text(g.numberformat), "0.######");
  EXPECT_EQ(text(g.filetype), "ttxtTEXT");
  EXPECT_EQ(text(g.resulttext), "");
  EXPECT_EQ(GetHandleSize(g.gluetable), 432);
  EXPECT_EQ(GetHandleSize(g.emptyscript), kScriptTrailerSize);
  // With top at the highest 16-bit value and right at the lowest, the rectangle starts out holding
  // no point.
  EXPECT_EQ(g.foundrect.top, 32767);
  EXPECT_EQ(g.foundrect.right, -32768);
  EXPECT_EQ(std::vector<int>(g.antspattern, g.antspattern + 8),
            std::vector<int>({0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}));
  EXPECT_EQ(g.rtfsizescale, 1.0f);
  EXPECT_EQ(g.pasteformatted, 1);
  EXPECT_NE(errorhooks.optionkey, nullptr);
  EXPECT_NE(errorhooks.arrowcursor, nullptr);
}

// Quit in the script-error alert is the life cycle's, installed before start-up fills the
// defaults: that quit writes every window back, which freeing the globals alone would lose.
TEST_F(InitGlobs, TheErrorAlertsQuitInstalledBeforeStaysInPlace) {
  // Static, so that the lambda can set it without a capture.
  static bool quitted = false;
  errorhooks.quit = [] { quitted = true; };
  initglobs();
  ASSERT_NE(errorhooks.quit, nullptr);
  // Calling the hook shows that it is still this test's function; a default put in its place would
  // also pass the null check.
  errorhooks.quit();
  EXPECT_TRUE(quitted);
}

// The probes load libraries: start-up leaves them to the first ask, which leaves the global
// record as a probe at start-up did; a new start-up forgets the answers.
TEST_F(InitGlobs, CapabilitiesAreProbedWhenFirstAskedFor) {
  const auto& g = mainglobals;
  const short speech = SpeechSynthesisPresent() ? 1 : 0, recognition = SpeechRecognitionPresent() ? 1 : 0;
  const short media = MediaBackendPresent() ? 1 : 0;
  // The expectations below are fixed at 1, so they hold only where all three are present; with one
  // missing the sum is at most 2 and the test is skipped.
  if (speech + recognition + media != 3)
    GTEST_SKIP() << "needs speech synthesis, speech recognition and the media layer (scripts/install-deps installs them)";
  // The second start begins with the answers of the first in the record, so its zeros prove that
  // initglobs clears them. The inner loop asks twice because a repeated ask must answer like the
  // first.
  for (int start = 0; start < 2; ++start) {
    initglobs();
    EXPECT_EQ(std::vector<int>({g.speechok, g.hasspeechrecog, g.hasfileplay, g.quicktimeok}),
              std::vector<int>({0, 0, 0, 0}));
    EXPECT_EQ(g.soundversion, 0u);
    for (int ask = 0; ask < 2; ++ask) {
      EXPECT_EQ(speechpresent(), 1);
      EXPECT_EQ(recognitionpresent(), 1);
      EXPECT_EQ(fileplaypresent(), 1);
      EXPECT_EQ(moviespresent(), 1);
      // Panoramas are answered with 0 even where movies are present, so hasqtvr stays 0 below.
      EXPECT_EQ(panoramaspresent(), 0);
    }
    EXPECT_EQ(std::vector<int>({g.speechok, g.hasspeechrecog, g.hasfileplay, g.quicktimeok, g.hasqtvr}),
              std::vector<int>({1, 1, 1, 1, 0}));
    EXPECT_NE(g.soundversion, 0u);
  }
}

TEST_F(InitGlobs, InitParametersRestoresWhatScriptsChanged) {
  mainglobals.itemdelimiter = '/';
  mainglobals.userlevel = 1;
  mainglobals.lockmessages = 1;
  mainglobals.paint.textsize = 40;
  // Cuts the eight bytes "ttxtTEXT" to "ttx", so initparameters has to restore the handle's size
  // as well as its contents.
  SetHandleSize(mainglobals.filetype, 3);
  initparameters();
  EXPECT_EQ(mainglobals.itemdelimiter, 44);
  EXPECT_EQ(mainglobals.userlevel, 5);
  EXPECT_EQ(mainglobals.lockmessages, 0);
  EXPECT_EQ(mainglobals.paint.textsize, 12);
  EXPECT_EQ(text(mainglobals.filetype), "ttxtTEXT");
}

// The desktop, the default folder and the first use in the directory list; the user folders exist.
TEST_F(InitGlobs, FoldersAreFoundAndCreated) {
  const std::string home = std::getenv("HOME");
  std::string desktop;
  ASSERT_EQ(FolderPath(mainglobals.desktopfolder.vref, mainglobals.desktopfolder.dirid, &desktop), noErr);
  EXPECT_EQ(desktop, home + "/Desktop");
  EXPECT_EQ(mainglobals.defaultvolume, mainglobals.desktopfolder.vref);
  EXPECT_EQ(mainglobals.defaultfolder, mainglobals.desktopfolder.dirid);
  // The size is checked before the block is read as an entry. Exactly one entry is expected.
  ASSERT_EQ(GetHandleSize(mainglobals.dirlist), Size(sizeof(dirlistentry)));
  const auto* entry = reinterpret_cast<const dirlistentry*>(*mainglobals.dirlist);
  EXPECT_EQ(entry->dirid, mainglobals.defaultfolder);
  EXPECT_EQ(entry->uses, 1);
  // The first element spells out std::pair so that the list's type can be deduced; the other
  // braces convert to it. The movies folder is the one called "Videos" on disk.
  for (auto [folder, name] : {std::pair{mainglobals.documentsfolder, "Documents"}, {mainglobals.musicfolder, "Music"},
                              {mainglobals.picturesfolder, "Pictures"}, {mainglobals.moviesfolder, "Videos"}}) {
    std::string path;
    EXPECT_EQ(FolderPath(folder.vref, folder.dirid, &path), noErr) << name;
    EXPECT_EQ(path, home + "/" + name);
  }
  EXPECT_NE(mainglobals.tempfolder.dirid, 0);
  EXPECT_NE(mainglobals.appdirid, 0);
}

TEST_F(InitGlobs, NewScriptsAndNames) {
  Handle mouseup = newscript(1);
  const std::string script = "on mouseUp\r\rend mouseUp";
  // The handle holds the script text, here 10 + 2 + 11 = 23 characters, followed directly by the
  // trailer.
  ASSERT_EQ(GetHandleSize(mouseup), Size(script.size()) + kScriptTrailerSize);
  EXPECT_EQ(std::string(*mouseup, script.size()), script);
  EXPECT_EQ(bytes(mouseup, script.size()),
            std::vector<int>({0x0D, 0, 0, 4, 0, 9, 0, 2, 0, 11, 0, 0, 0, 0, 0, 0, 0, 0x3C, 0, 0x14, 1, 0x42, 1, 0xEC}));
  DisposeHandle(mouseup);
  Handle itemselect = newscript(2);
  EXPECT_EQ(std::string(*itemselect, 13), "on itemSelect");
  // Reads the trailer from its offset 8, so index 1 is its byte 9. That byte varies with the
  // message name: 11 for the 7 letters of mouseUp above, 14 for the 10 of itemSelect.
  EXPECT_EQ(bytes(itemselect, size_t(GetHandleSize(itemselect)) - kScriptTrailerSize + 8)[1], 14);
  DisposeHandle(itemselect);

  // A zeroed Pascal string has length 0, so it counts as an empty name and gets the default; a
  // name with text comes back as it was.
  Str255 name{};
  EXPECT_EQ(PascalView(checkname(name)), "Untitled");
  CopyCStringToPascal("Mine", name);
  EXPECT_EQ(PascalView(checkname(name)), "Mine");
}

TEST(ShellUtilities, PatternsAndTheTextTrailer) {
  unsigned char a[8];
  unsigned char b[8];
  // Each long is laid down high byte first, so 0x01020304 becomes 1, 2, 3, 4 whatever the
  // machine's byte order.
  initpat(0x01020304, 0x05060708, a);
  EXPECT_EQ(std::vector<int>(a, a + 8), std::vector<int>({1, 2, 3, 4, 5, 6, 7, 8}));
  copypat(a, b);
  EXPECT_EQ(compat(a, b), 1);
  // Changing only the last byte shows that the comparison reaches the end of the pattern.
  b[7] = 0;
  EXPECT_EQ(compat(a, b), 0);

  // Six different byte values make position and byte order visible: font, size and style land high
  // byte first at offsets 4, 6 and 8 of the trailer.
  mainglobals.paint.textfont = 0x0102;
  mainglobals.paint.textsize = 0x0304;
  mainglobals.paint.textstyle = 0x0506;
  unsigned char trailer[14] = {};
  setdefaultail(trailer);
  EXPECT_EQ(std::vector<int>(trailer, trailer + 14), std::vector<int>({0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 0, 0, 0, 0}));
}

// The temporary device lives over the current port's pixels with a copy of the program's table.
TEST(ShellUtilities, SearchDevicePairs) {
  GWorldPtr world = nullptr;
  const Rect bounds{0, 0, 8, 8};
  ASSERT_EQ(NewGWorld(&world, 8, &bounds, nullptr, nullptr, 0), noErr);
  SetGWorld(world, nullptr);
  mainglobals.colourdrawing = 1;
  mainglobals.currentclut = GetCTable(8);
  const RGBColor red{0xFFFF, 0, 0};
  // A red foreground is set first, so the red component of 0 checked later can only come from
  // addsearch resetting the colours.
  RGBForeColor(&red);
  // The device current before, whatever an earlier test left: the search device goes over it.
  GDHandle before = nullptr;
  GetGWorld(nullptr, &before);
  addsearch(0);
  GDHandle device = nullptr;
  GetGWorld(nullptr, &device);
  EXPECT_EQ(device, before) << "no flag, no device";
  addsearch(1);
  GetGWorld(nullptr, &device);
  ASSERT_NE(device, nullptr);
  ASSERT_NE(device, before);
  const PixMap& pixels = **(**device).gdPMap;
  EXPECT_EQ(pixels.pixelSize, 8);
  EXPECT_EQ(pixels.baseAddr, (**world->portPixMap).baseAddr);
  // A different handle of the same size: the device has its own table, and currentclut remains the
  // test's to dispose of.
  ASSERT_NE(pixels.pmTable, mainglobals.currentclut);
  EXPECT_EQ((**pixels.pmTable).ctSize, (**mainglobals.currentclut).ctSize);
  EXPECT_EQ(world->rgbFgColor.red, 0) << "black on white";
  EXPECT_EQ(world->rgbBkColor.green, 0xFFFF);
  delsearch(1);
  GetGWorld(nullptr, &device);
  EXPECT_EQ(device, before);
  DisposeCTable(mainglobals.currentclut);
  // The record outlives this test, so the disposed table must not stay reachable through it.
  mainglobals.currentclut = nullptr;
  DisposeGWorld(world);
}

TEST(DumpGlobs, ReleasesTheSettingsAndTheDirectoryListAndClosesResourceFiles) {
  ASSERT_EQ(OpenApplicationResources(), noErr);
  TempDir folder;
  const std::string path = folder.file("extra.rsrc");
  FSCreateResFile(path);
  const short extra = FSOpenResFile(path, fsRdWrPerm);
  ASSERT_NE(extra, -1);
  // Once added, the handle belongs to the resource file, so the test does not dispose of it.
  // Nothing here writes the file explicitly; the data reaches the disk only through the close in
  // dumpglobs.
  Handle data = NewHandleClear(4);
  AddResource(data, fourcc("TEST"), 128, reinterpret_cast<const unsigned char*>("\0"));
  mainglobals.settings = NewHandleClear(36);
  addir(-1, 2);
  dumpglobs(1);
  EXPECT_EQ(mainglobals.settings, nullptr);
  EXPECT_EQ(mainglobals.dirlist, nullptr);
  short top = -1;
  ASSERT_EQ(GetTopResourceFile(&top), noErr);
  // Files opened above the application's own are closed, while that one stays open and is on top
  // again.
  EXPECT_EQ(top, ApplicationResourceFile());
  const short reopened = FSOpenResFile(path, fsRdPerm);
  ASSERT_NE(reopened, -1);
  // Get1Resource searches only the current file, the one just reopened, so a resource of the same
  // type and number elsewhere could not satisfy this.
  EXPECT_NE(Get1Resource(fourcc("TEST"), 128), nullptr) << "the change was written when the file closed";
  CloseResFile(reopened);
}

}  // namespace

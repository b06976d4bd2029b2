// Tests of the start-up sequence: its steps in order, the offscreen buffer's size and depths, the
// command line as documents and messages, the launch's event to ourselves, the wait for a window
// and the hand-over to an engine already running.
#include "platform/core/appleevents/eventmanager.h"
#include "platform/core/bigendian.h"
#include "platform/core/bundle.h"
#include "platform/core/memory.h"
#include "platform/gui/events.h"
#include "platform/gui/menus.h"
#include "script/errorroutes.h"
#include "script/scripterrors.h"
#include "shell/globals.h"
#include "shell/launchargs.h"
#include "shell/settings.h"
#include "shell/startengine.h"
#include "shell/startuproutes.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Drives startengine, makeoffscreen and the launch-argument functions against doubles that append
// their names to one shared list, so a test can compare the order of calls as plain text. The
// fixture puts fresh doubles into startuphooks and errorhooks before a test and empties both
// afterwards; a test then replaces or removes single services before it calls run. The doubles
// also set mainglobals.windcount where the real service would open a window, since start-up
// reaches its messages and main loop only with a window open. The later tests follow the launch
// from finderfile onwards.
std::vector<std::string> calls;
std::set<SInt32> workingdepths;
Rect offscreenbounds;
std::string failingmessage;

void record(const std::string& call) { calls.push_back(call); }

// A 1024 x 768 screen at 32 bits, as the window layer would describe it.
PixMap screenpixels{};
GDevice screen{};
// A GDHandle is a pointer to a pointer, so screendevice needs this middle link to stay in place
// after it returns; pixelspointer does the same for the pixel map.
GDPtr screenpointer = &screen;
PixMap* pixelspointer = &screenpixels;

GDHandle screendevice() {
  screenpixels.pixelSize = 32;
  screen.gdPMap = &pixelspointer;
  screen.gdRect = Rect{0, 0, 768, 1024};
  return &screenpointer;
}

// Every service start-up calls, recording its call.
startuproutes recordingservices() {
  // Value-initialised, so a service not set below stays null: sendlaunchevent,
  // handtorunningengine, eventscanarrive and resumedeferredevents exist only in the tests that set
  // them.
  startuproutes s{};
  s.initcarbonprocs = [] { record("initcarbonprocs"); };
  s.initxrtns = [] { record("initxrtns"); };
  s.initxcmdinfo = [] { record("initxcmdinfo"); };
  s.inithiers = [] { record("inithiers"); };
  s.initface = [] { record("initface"); };
  s.initmenusets = [] { record("initmenusets"); };
  s.initmes = [] { record("initmes"); return short(0); };
  s.readesk = [] { record("readesk"); };
  s.installscrapflippers = [] { record("installscrapflippers"); };
  s.inithandlers = [] { record("inithandlers"); };
  s.buildvolumelist = [] { record("buildvolumelist"); };
  s.GetMainDevice = [] { record("GetMainDevice"); return screendevice(); };
  s.GetGDevice = [] { record("GetGDevice"); return screendevice(); };
  s.GetMBarHeight = [] { record("GetMBarHeight"); return SInt16(22); };
  s.flushevents = [] { record("flushevents"); };
  s.frontprocessdiffers = [] { record("frontprocessdiffers"); return short(0); };
  s.installapplicationhandlers = [] { record("installapplicationhandlers"); };
  s.SetOffScreenBounds = [](const Rect* r) {
    record("SetOffScreenBounds");
    offscreenbounds = *r;
  };
  // Succeeds only for a depth listed in workingdepths, which lets a test decide where the search
  // for a usable depth stops.
  s.CreateOffScreen = [](SInt32 depth) {
    record("CreateOffScreen " + std::to_string(depth));
    return Boolean(workingdepths.count(depth) != 0);
  };
  // Opens the standalone's window, as the project life cycle does.
  s.finderfile = [] {
    record("finderfile");
    // Without the standalone setting no window opens here, so the launch then depends on a
    // document or an event to open one.
    if (settingsword(kSettingsStandalone) != 0) mainglobals.windcount = 1;
    return short(0);
  };
  // Used for the documents when no sendlaunchevent service is set. It records one line per path,
  // so their order shows in the list as well.
  s.opendocs = [](const char* const* paths, int count) {
    for (int i = 0; i < count; ++i) record(std::string("opendocs ") + paths[i]);
    mainglobals.windcount = 1;
    return short(0);
  };
  s.mainloop = [] { record("mainloop"); };
  return s;
}

short recordingcardsend(Handle message, short kind) {
  // The length comes from the handle's size, because the message is not read as zero-terminated
  // text.
  const std::string text(*message, size_t(GetHandleSize(message)));
  record("cardsendlong " + text + " kind " + std::to_string(kind));
  // Only the one text in failingmessage fails, and the call is recorded before that, so a failed
  // send still shows in the list.
  if (text != failingmessage) return 0;
  doerror(5);  // as the outermost send reports its error
  return 5;
}

class StartEngine : public ::testing::Test {
 protected:
  void SetUp() override {
    calls.clear();
    // With all four depths working, the first one tried, 32, is taken unless a test narrows the
    // set.
    workingdepths = {32, 16, 8, 1};
    failingmessage.clear();
    clearscripterror();  // an error reported by an earlier test is not reported twice
    startuphooks = recordingservices();
    // Emptied first, so that cardsendlong is the only error route set during a test.
    errorhooks = errorroutes{};
    errorhooks.cardsendlong = recordingcardsend;
  }
  void TearDown() override {
    startuphooks = startuproutes{};
    errorhooks = errorroutes{};
  }

  // Adds the program name as argument 0, as a real command line has it. The pointers in argv_
  // refer to this call's own strings, so they are good only until run returns.
  int run(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "kestravox");
    argv_.clear();
    for (std::string& a : arguments) argv_.push_back(a.data());
    return startengine(int(argv_.size()), argv_.data());
  }

  std::vector<char*> argv_;
};

TEST_F(StartEngine, RunsItsStepsInOrder) {
  ASSERT_EQ(run({"--headless", "p.kv45", "put 1", "", "put 2"}), 0);
  // GetMainDevice is asked for twice, once for the global defaults and again just before the
  // offscreen bounds are set. The empty argument leaves no trace between the two messages.
  const std::vector<std::string> expected = {
      "flushevents", "initcarbonprocs",
      // the global defaults
      "GetMBarHeight", "GetMainDevice", "inithiers", "initxrtns", "initmenusets", "readesk", "inithandlers",
      "buildvolumelist", "initxcmdinfo",
      // the rest of start-up
      "initface", "initmes", "GetGDevice", "GetMainDevice", "SetOffScreenBounds", "CreateOffScreen 32",
      "installapplicationhandlers", "installscrapflippers", "frontprocessdiffers", "finderfile", "opendocs p.kv45",
      "cardsendlong put 1 kind 2", "cardsendlong put 2 kind 2", "mainloop"};
  EXPECT_EQ(calls, expected);
  EXPECT_EQ(mainglobals.maindepth, 32);
  EXPECT_EQ(mainglobals.ownersignature, fourcc("JOVr"));
  // The count takes in the program name, the option and the empty argument: 1 + 5 = 6.
  EXPECT_EQ(mainglobals.argc, 6);
  EXPECT_GT(mainglobals.stackbudget, 0);
  EXPECT_NE(mainglobals.workbuffer, nullptr);
  // The 1024 x 768 screen less the 22-pixel menu bar and a margin of 4 on each side: top 22 + 4 =
  // 26, left 4, bottom 768 - 4 = 764, right 1024 - 4 = 1020.
  const Rect screen{26, 4, 764, 1020};
  EXPECT_EQ(std::vector<int>({mainglobals.screenrect.top, mainglobals.screenrect.left, mainglobals.screenrect.bottom,
                              mainglobals.screenrect.right}),
            std::vector<int>({screen.top, screen.left, screen.bottom, screen.right}));
  EXPECT_EQ(mainglobals.growlimit.top, 20);
  EXPECT_EQ(mainglobals.growlimit.right, 1020);
}

// Start-up takes the menu bar's visibility from the system rather than the global default.
TEST_F(StartEngine, TheMenuBarsVisibilityIsTheSystems) {
  HideMenuBar();
  // The status is kept and checked only after ShowMenuBar, because a failed ASSERT_EQ leaves the
  // test at once and would leave the bar hidden for the tests that follow.
  const int status = run({"--headless", "p.kv45"});
  ShowMenuBar();
  ASSERT_EQ(status, 0);
  EXPECT_EQ(mainglobals.menubarvisible, 0);
}

// Nobody answers the alert headless: the walk goes on with the next message.
TEST_F(StartEngine, AFailingLaunchMessageShowsTheErrorAlertAndTheWalkGoesOn) {
  failingmessage = "zz yy";
  ::testing::internal::CaptureStderr();
  ASSERT_EQ(run({"p.kv45", "put 1", "zz yy", "put 2"}), 0);
  const std::string errors = ::testing::internal::GetCapturedStderr();
  // Exactly one send each: the failing message is not tried again, and the one after it is not
  // skipped.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "cardsendlong put 2 kind 2"), 1);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "cardsendlong zz yy kind 2"), 1);
  // The number is the one recordingcardsend passed to doerror, so the alert's text comes from the
  // reported error.
  EXPECT_NE(errors.find("Murmelant Error Number 5:"), std::string::npos) << errors;
  EXPECT_EQ(calls.back(), "mainloop");
}

TEST_F(StartEngine, NoProjectToOpenEndsWithAStampedMessage) {
  ::testing::internal::CaptureStderr();
  // The settings are not a standalone's and no document is named, so finderfile opens nothing and
  // the status is 1.
  EXPECT_EQ(run({"--headless"}), 1);
  const std::string errors = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(errors.find("has no project to open"), std::string::npos) << errors;
  // Searching backwards from position 0 can match only at the front of the text, so this asks
  // whether the call starts with the word.
  for (const std::string& call : calls) EXPECT_EQ(call.rfind("cardsendlong", 0), std::string::npos) << call;
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "mainloop"), 0);
}

TEST_F(StartEngine, WithoutAnyDepthStartUpFails) {
  workingdepths.clear();
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(run({"p.kv45", "put 1"}), 1);
  const std::string errors = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(errors.find("There is not enough memory to start Kestravox."), std::string::npos) << errors;
  // Runs from the first attempt to the end of the list, so the comparison also proves that nothing
  // is called after the last depth fails. Had no attempt been made, the list would be empty and
  // the check would fail.
  const std::vector<std::string> tried(std::find(calls.begin(), calls.end(), "CreateOffScreen 32"), calls.end());
  EXPECT_EQ(tried, std::vector<std::string>({"CreateOffScreen 32", "CreateOffScreen 16", "CreateOffScreen 8",
                                             "CreateOffScreen 1"}));
}

TEST_F(StartEngine, WithoutTheOffscreenServiceStartUpFails) {
  // A missing service has to end like one that fails at every depth, with the same message and
  // status 1.
  startuphooks.CreateOffScreen = nullptr;
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(run({"p.kv45"}), 1);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("not enough memory"), std::string::npos);
}

// The settings' depth, width and height over a 1024 x 768 screen of 32 bits.
TEST_F(StartEngine, OffscreenSizeAndDepthChain) {
  // One search: the depth in the settings, the depths that work, the attempts expected in order,
  // and the depth that results.
  struct depthcase {
    SInt16 statdepth;
    std::set<SInt32> working;
    std::vector<SInt32> tried;
    SInt16 made;  // 0: none
  };
  // A setting of 0 starts at the screen's 32 and goes on to 16, 8 and 1. A setting of 24, 16 or 4
  // is tried first and followed by 8 and 1, so 24 skips 16, and 4 is followed by the larger 8.
  const depthcase cases[] = {
      {0, {32}, {32}, 32},         {16, {16}, {16}, 16},         {16, {1}, {16, 8, 1}, 1},
      {24, {1}, {24, 8, 1}, 1},    {4, {}, {4, 8, 1}, 0},        {0, {8}, {32, 16, 8}, 8},
  };
  for (const depthcase& c : cases) {
    mainglobals.settings = NewHandleClear(kSettingsSize);
    putbe16(*mainglobals.settings + kSettingsOffscreenDepth, UInt16(c.statdepth));
    // Only the width is set. The height stays 0 from NewHandleClear, so the buffer takes the
    // screen's 768.
    putbe16(*mainglobals.settings + kSettingsOffscreenWidth, 640);
    // Right, at 1000, lies beyond the 640-wide buffer and must come down to 640; bottom, at 700,
    // is already within 768 and must stay.
    mainglobals.growlimit = Rect{20, 20, 700, 1000};
    workingdepths = c.working;
    calls.clear();
    EXPECT_EQ(makeoffscreen(), c.made != 0) << c.statdepth;
    std::vector<std::string> expected;
    for (SInt32 depth : c.tried) expected.push_back("CreateOffScreen " + std::to_string(depth));
    // Drops the screen and bounds calls, so that only the attempts at a depth are compared.
    calls.erase(std::remove_if(calls.begin(), calls.end(),
                               [](const std::string& s) { return s.rfind("CreateOffScreen", 0) != 0; }),
                calls.end());
    EXPECT_EQ(calls, expected) << c.statdepth;
    // When no depth works, maindepth is left unchecked, as it may still hold an earlier case's
    // value.
    if (c.made) {
      EXPECT_EQ(mainglobals.maindepth, c.made) << c.statdepth;
    }
    EXPECT_EQ(offscreenbounds.right - offscreenbounds.left, 640);
    EXPECT_EQ(offscreenbounds.bottom, 768);
    EXPECT_EQ(mainglobals.growlimit.right, 640);
    EXPECT_EQ(mainglobals.growlimit.bottom, 700);
    DisposeHandle(mainglobals.settings);
    // Cleared so that the global does not keep pointing at the disposed handle once the loop is
    // over.
    mainglobals.settings = nullptr;
  }
}

// A standalone's Info.plist: a Resources folder of its own holding only the plist (the resource
// file stays the one already open); a new folder each time, since a folder's plist is read once.
class Standalone : public StartEngine {
 protected:
  void useplist(const std::string& value) {
    // Has to come before the variable changes below, since the new folder has no resource file. A
    // failed assertion here leaves only this helper; the test itself goes on.
    ASSERT_EQ(OpenApplicationResources(), noErr) << "opened from the build's Resources folder";
    // The fixture owns the folders until the test ends, so the newest one is still there when run
    // reads its plist, and folders_.back() can supply its path.
    folders_.push_back(std::make_unique<TempDir>());
    std::ofstream(folders_.back()->file("Info.plist"))
        << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>CFBundleName</key><string>Kestravox</string>"
        << "<key>IsKestravoxStandalone</key><string>" << value << "</string></dict></plist>";
    setenv("KV_RESOURCES_DIR", folders_.back()->path().c_str(), 1);
  }
  void TearDown() override {
    setenv("KV_RESOURCES_DIR", saved_.c_str(), 1);
    StartEngine::TearDown();
  }
  std::vector<std::unique_ptr<TempDir>> folders_;
  // Read while the fixture is constructed, before useplist points the variable at another folder.
  std::string saved_ = std::getenv("KV_RESOURCES_DIR");
};

TEST_F(Standalone, OpensItsOwnProjectOnlyForTheExactYes) {
  useplist("Yes");
  ASSERT_EQ(run({"put 1"}), 0);
  const auto front = std::find(calls.begin(), calls.end(), "frontprocessdiffers");
  // Stops the test here if the call is missing, because front + 1 would then lie beyond the end of
  // the list.
  ASSERT_NE(front, calls.end());
  EXPECT_EQ(std::vector<std::string>(front + 1, calls.end()),
            std::vector<std::string>({"finderfile", "cardsendlong put 1 kind 2", "mainloop"}));

  // The second pass differs only in the case of the value. finderfile is still called but opens no
  // window, so the message is not sent either.
  useplist("yes");
  calls.clear();
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(run({"put 1"}), 1);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("has no project to open"), std::string::npos);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "cardsendlong put 1 kind 2"), 0);
}

TEST_F(Standalone, WithoutTheProjectServiceTheMainProjectCannotOpen) {
  // The plist still makes this a standalone, so the missing service is reported as a project that
  // failed to open, with the path of main.kv45 in the plist's folder.
  startuphooks.finderfile = nullptr;
  useplist("Yes");
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(run({}), 1);
  const std::string errors = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(errors.find("The project could not be opened: " + folders_.back()->path() + "/main.kv45"), std::string::npos)
      << errors;
}

// The launch as the event the engine sends itself, recorded; a document opens a window.
OSErr recordinglaunchevent(UInt32 id, const char* const* paths, int count) {
  // Spells the event's four-character code from its highest byte down, so the list shows odoc,
  // pdoc or oapp instead of a number.
  std::string call = "sendlaunchevent " + std::string{char(id >> 24), char(id >> 16), char(id >> 8), char(id)};
  for (int i = 0; i < count; ++i) call += std::string(" ") + paths[i];
  record(call);
  // An event without documents opens nothing, which leaves the oapp cases dependent on finderfile
  // or on a later event.
  if (count > 0) mainglobals.windcount = 1;
  return noErr;
}

// The calls from the standalone's project on.
std::vector<std::string> afterproject() {
  // Starts after the first finderfile. If that call was never recorded the result is empty, so a
  // comparison with expected calls fails instead of reading past the end.
  const auto at = std::find(calls.begin(), calls.end(), "finderfile");
  return at == calls.end() ? std::vector<std::string>{} : std::vector<std::string>(at + 1, calls.end());
}

TEST_F(StartEngine, TheLaunchIsTheEventItSendsItself) {
  startuphooks.sendlaunchevent = recordinglaunchevent;
  // Documents travel together in one odoc event, or pdoc with --print. Without a document the
  // event is oapp, even when --print is given.
  const struct {
    std::vector<std::string> arguments;
    std::string event;
  } cases[] = {
      {{"p.kv45", "q.kv45", "put 1"}, "sendlaunchevent odoc p.kv45 q.kv45"},
      {{"--print", "p.kv45", "put 1"}, "sendlaunchevent pdoc p.kv45"},
      {{"put 1"}, "sendlaunchevent oapp"},
      {{"--print", "put 1"}, "sendlaunchevent oapp"},
  };
  for (const auto& c : cases) {
    calls.clear();
    // All cases share the same globals, so a window counted by the previous run must not stand in
    // for one opened by this run.
    mainglobals.windcount = 0;
    // Without a document nothing opens a window unless the standalone did.
    startuphooks.finderfile = [] {
      record("finderfile");
      mainglobals.windcount = 1;
      return short(0);
    };
    ASSERT_EQ(run(c.arguments), 0) << c.event;
    EXPECT_EQ(afterproject(), std::vector<std::string>({c.event, "cardsendlong put 1 kind 2", "mainloop"})) << c.event;
  }
}

// Nothing can open a window when no other program can reach the engine.
TEST_F(StartEngine, OpenApplicationThatOpensNoWindowEndsWithTheNoProjectMessage) {
  startuphooks.sendlaunchevent = recordinglaunchevent;
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(run({"--headless", "put 1"}), 1);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("has no project to open"), std::string::npos);
  // With no eventscanarrive service there is nothing to wait for: the launch ends after its own
  // event and the message is never sent.
  EXPECT_EQ(afterproject(), std::vector<std::string>({"sendlaunchevent oapp"}));
}

// An event held while a dialog of the start-up project was up is handled before the launch
// messages, even with a window open by then.
TEST_F(StartEngine, DeferredEventsAreHandledBeforeTheLaunchMessages) {
  startuphooks.sendlaunchevent = recordinglaunchevent;
  startuphooks.finderfile = [] {
    record("finderfile");
    mainglobals.windcount = 1;
    // This flag, not the lack of a window, is what makes start-up go through the wait here.
    mainglobals.appleeventsuspended = 1;
    return short(0);
  };
  startuphooks.resumedeferredevents = [] {
    record("resumedeferredevents");
    // The double clears the flag itself, so the check after the run shows that the service was
    // really called.
    mainglobals.appleeventsuspended = 0;
  };
  ASSERT_EQ(run({"put 1"}), 0);
  const std::vector<std::string> expected = {"sendlaunchevent oapp", "frontprocessdiffers", "resumedeferredevents",
                                             "cardsendlong put 1 kind 2", "mainloop"};
  EXPECT_EQ(afterproject(), expected);
  EXPECT_EQ(mainglobals.appleeventsuspended, 0);
  EXPECT_EQ(mainglobals.mainlooprunning, 0);
}

// Without a window the wait hands events from other programs to their handlers until one opens a
// window: here an open-documents event from another process, answered once handled.
TEST_F(StartEngine, TheWaitHandlesEventsFromOtherProgramsUntilAWindowOpens) {
  startuphooks.sendlaunchevent = recordinglaunchevent;
  // Keeps start-up waiting without a window, where the test above, lacking this service, ends with
  // status 1.
  startuphooks.eventscanarrive = [] { return Boolean(true); };
  const auto opener = [](const AppleEvent*, AppleEvent*, SRefCon) -> OSErr {
    record("odoc from another program");
    mainglobals.windcount = 1;
    return noErr;
  };
  ASSERT_EQ(AEInstallEventHandler(fourcc("aevt"), fourcc("odoc"), opener, 0, false), noErr);
  // The two halves of a process serial number, which mark the event as coming from another
  // process.
  const UInt32 other[2] = {0, 4242};
  AEAddressDesc address{typeNull, nullptr};
  AppleEvent event{typeNull, nullptr};
  ASSERT_EQ(AECreateDesc(typeProcessSerialNumber, other, sizeof other, &address), noErr);
  ASSERT_EQ(AECreateAppleEvent(fourcc("aevt"), fourcc("odoc"), &address, kAutoGenerateReturnID, kAnyTransactionID,
                               &event),
            noErr);
  // The returned number stands for the event in the queue: PostEvent passes it on as the message
  // of a high-level event. The callback runs once the event has been answered.
  const std::uintptr_t number = AEReceiveEvent(event, [](const AppleEvent&) { record("answered"); });
  AEDisposeDesc(&event);
  AEDisposeDesc(&address);
  ASSERT_EQ(PostEvent(kHighLevelEvent, number), noErr);
  ASSERT_EQ(run({"put 1"}), 0);
  // Handlers are installed for the whole process, so this one is taken out again before a later
  // test can receive the same kind of event.
  AERemoveEventHandler(fourcc("aevt"), fourcc("odoc"), opener, false);
  EXPECT_EQ(afterproject(), std::vector<std::string>({"sendlaunchevent oapp", "odoc from another program", "answered",
                                                      "cardsendlong put 1 kind 2", "mainloop"}));
}

// A launch handed to the engine already running ends with that status before anything starts.
TEST_F(StartEngine, ALaunchHandedToTheRunningEngineEndsAtOnce) {
  // Static, so that a lambda without captures can store the request where the test can read it.
  static launchrequest handed;
  startuphooks.handtorunningengine = [](const launchrequest& launch) {
    handed = launch;
    return 2;
  };
  EXPECT_EQ(run({"p.kv45", "put 1"}), 2);
  // The text after << is evaluated only when the check fails, so calls.front() is not reached
  // while the list is empty.
  EXPECT_TRUE(calls.empty()) << calls.front();
  EXPECT_EQ(handed.documents, std::vector<std::string>{"p.kv45"});
  EXPECT_EQ(handed.messages, std::vector<std::string>{"put 1"});
  // -1 means that no running engine took the launch, so start-up goes on in this process.
  startuphooks.handtorunningengine = [](const launchrequest&) { return -1; };
  calls.clear();
  ASSERT_EQ(run({"p.kv45"}), 0);
  EXPECT_EQ(calls.back(), "mainloop");
}

TEST(LaunchArguments, FilesAreDocumentsAndOtherArgumentsMessages) {
  TempDir folder;
  // The .txt ending is not a project's, so this argument counts as a document only because the
  // file exists.
  const std::string existing = folder.file("notes.txt");
  std::ofstream(existing) << "text";
  struct argcase {
    std::vector<std::string> arguments;
    std::vector<std::string> documents;
    std::vector<std::string> messages;
  };
  // A -psn_ argument is dropped ahead of the messages but kept once one has come before it.
  // Project endings match in either case and need no existing file, while .kv4 and a folder become
  // messages. In a file address %20 turns into a space, + stays as it is and localhost is removed.
  const argcase cases[] = {
      {{"-psn_0_1234", "put 1"}, {}, {"put 1"}},
      {{"put 1", "-psn_0_1234"}, {}, {"put 1", "-psn_0_1234"}},
      {{"--headless", "-psn_0_1", "", "go next"}, {}, {"go next"}},
      {{"a.kv45", "B.KP45", "c.proj", "d.project", "e.kv4"}, {"a.kv45", "B.KP45", "c.proj", "d.project"}, {"e.kv4"}},
      {{existing, "put 2"}, {existing}, {"put 2"}},
      {{folder.path()}, {}, {folder.path()}},
      {{"file:///tmp/my%20stack+1", "file://localhost/x.kv45"}, {"/tmp/my stack+1", "/x.kv45"}, {}},
      {{"--version"}, {}, {}},
      {{"--print", "-psn_0_1", "a.kv45", "--new-instance"}, {"a.kv45"}, {}},
  };
  for (const argcase& c : cases) {
    std::vector<const char*> argv = {"kestravox"};
    for (const std::string& a : c.arguments) argv.push_back(a.c_str());
    const launchrequest request = readlaunchargs(int(argv.size()), argv.data());
    EXPECT_EQ(request.documents, c.documents) << c.arguments.front();
    EXPECT_EQ(request.messages, c.messages) << c.arguments.front();
  }
  const char* plain[] = {"kestravox", "a.kv45"};
  // One option stands before the document and one after it, so both positions have to be
  // recognised.
  const char* both[] = {"kestravox", "--new-instance", "a.kv45", "--print"};
  EXPECT_FALSE(readlaunchargs(2, plain).print);
  EXPECT_FALSE(readlaunchargs(2, plain).newinstance);
  EXPECT_TRUE(readlaunchargs(4, both).print);
  EXPECT_TRUE(readlaunchargs(4, both).newinstance);
}

TEST(LaunchArguments, AllowLaunchArgsFalseSendsNothing) {
  // This test runs without the StartEngine fixture, so it clears the list and sets and resets the
  // error route by itself.
  calls.clear();
  errorhooks.cardsendlong = recordingcardsend;
  mainglobals.allowlaunchargs = 0;
  sendlaunchmessages({"put 1"});
  EXPECT_TRUE(calls.empty());
  mainglobals.allowlaunchargs = 1;
  sendlaunchmessages({"put 1"});
  EXPECT_EQ(calls, std::vector<std::string>({"cardsendlong put 1 kind 2"}));
  errorhooks = errorroutes{};
}

}  // namespace

// The colour depth of display devices through a double of the device list, and the command line.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/bundle.h"
#include "platform/core/draw/qdtypes.h"
#include "platform/gui/eventroutes.h"
#include "properties/propertyget.h"
#include "properties/propertyset.h"
#include "statement.h"

namespace {

// Two screens: millions of colours, then thousands; each shows only its own depth.
struct screen {
  // Each record sits beside a pointer to itself, so the address of that pointer serves as a
  // handle. A copied screen would still point into the one it was copied from, so use these in
  // place.
  PixMap pixmap{};
  PixMap* pixmapptr = &pixmap;
  GDevice device{};
  GDevice* deviceptr = &device;
};
// Kept at namespace scope, as is the count below, because the hooks are lambdas without captures.
screen screens[2];
int switched = 0;

class Screens : public StatementTest {
 protected:
  void SetUp() override {
    StatementTest::SetUp();
    installpropertyhooks();
    OpenApplicationResources();
    mainglobals.resulttext = NewHandle(0);
    for (int i = 0; i < 2; ++i) {
      screens[i].pixmap.pixelSize = i == 0 ? 32 : 16;
      screens[i].device.gdPMap = &screens[i].pixmapptr;
    }
    switched = 0;
    // Clears every route first, so only the four set below are in place during a test.
    eventhooks = eventroutes{};
    eventhooks.GetDeviceList = [] { return &screens[0].deviceptr; };
    // The list ends with null after the second screen, which is why monitors 3 and 9 are not
    // found.
    eventhooks.GetNextDevice = [](GDHandle d) -> GDHandle { return d == &screens[0].deviceptr ? &screens[1].deviceptr : nullptr; };
    eventhooks.HasDepth = [](GDHandle d, SInt16 depth, SInt16, SInt16) -> SInt16 {
      // Answers the depth itself when the screen has it and 0 when it does not, so a nonzero
      // answer means yes.
      return (**(**d).gdPMap).pixelSize == depth ? depth : 0;
    };
    // Only counts the call. The screen's pixelSize stays as it was, so reading colorMode after a
    // change would still give the old depth.
    eventhooks.SetDepth = [](GDHandle, SInt16, SInt16, SInt16) -> OSErr {
      ++switched;
      return noErr;
    };
  }
  void TearDown() override {
    eventhooks = eventroutes{};
    DisposeHandle(mainglobals.resulttext);
    mainglobals.resulttext = nullptr;
    StatementTest::TearDown();
  }
  std::string get(std::string_view phrase) {
    tokenizedscript s(phrase);
    long used = 0;
    fred value{};
    if (const short err = property(nullptr, s.token(0), s.chars(), vars, &used, &value)) return "error " + std::to_string(err);
    std::string text = valuetext(value);
    disposfred(&value);
    return text;
  }
  short set(std::string_view statement) {
    tokenizedscript s(statement);
    return comset(nullptr, s.token(0), s.chars(), vars);
  }
};

TEST_F(Screens, ColorModeReadsEachDevice) {
  EXPECT_EQ(get("the colorMode of monitor 1"), "millions");
  EXPECT_EQ(get("the colorMode of monitor 2"), "thousands");
  EXPECT_EQ(get("colorMode 2"), "thousands");
  // The parentheses make the sum a single factor, 2, which is the second screen. Without them the
  // factor ends at 1 and the first screen answers.
  EXPECT_EQ(get("the colorMode of (1 + 1)"), "thousands");
  EXPECT_EQ(get("the colorMode of 1 + 1"), "millions");  // one factor names the device
  EXPECT_EQ(get("the colorMode of monitor 9"), "error 2");
  EXPECT_EQ(get("the colorMode of monitor 0"), "error 2");
}

TEST_F(Screens, ColorModeChangesOnlyToADepthTheDeviceShows) {
  EXPECT_EQ(set("set the colorMode of monitor 2 to thousands"), 0);
  EXPECT_EQ(switched, 1);
  EXPECT_EQ(GetHandleSize(mainglobals.resulttext), 0);
  // Screen 1 has only 32 bits, so the depth is refused. The statement still returns 0: the refusal
  // shows in the result text, and SetDepth is not called.
  EXPECT_EQ(set("set colorMode of monitor 1 to 256"), 0);
  EXPECT_EQ(switched, 1);
  EXPECT_GT(GetHandleSize(mainglobals.resulttext), 0);
  // These four do return errors: no such monitor, a missing to, words left over after the value,
  // and an unknown mode name.
  EXPECT_EQ(set("set colorMode of monitor 3 to millions"), 2);
  EXPECT_EQ(set("set colorMode of monitor 1 millions"), 7);
  EXPECT_EQ(set("set colorMode of monitor 1 to millions now"), 19);
  EXPECT_EQ(set("set colorMode of monitor 1 to purple"), 2);
}

TEST_F(Screens, LaunchArgumentsStartWithTheProgramPath) {
  char program[] = "/opt/kv/kestravox";
  char document[] = "notes.kvx";
  char* argv[] = {program, document};
  mainglobals.argv = argv;
  mainglobals.argc = 1;
  // The array already holds the document, but argc is 1, so only the program path is given.
  EXPECT_EQ(get("the launchArguments"), program);
  mainglobals.argc = 2;
  EXPECT_EQ(get("the launchArguments"), std::string(program) + "\r" + document);
  EXPECT_EQ(set("set launchArguments to 1"), 43);
  // The arrays are local to this test, so the globals must drop them before it returns. The checks
  // above are EXPECTs, so a failure still reaches these lines.
  mainglobals.argv = nullptr;
  mainglobals.argc = 0;
}

}  // namespace

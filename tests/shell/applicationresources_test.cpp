// Tests of the engine's compiled resources and Info.plist, as the program finds them.
#include "platform/core/bundle.h"
#include "platform/core/memory.h"
#include "platform/core/preferences.h"
#include "platform/core/pstring.h"
#include "platform/core/resourcefile.h"
#include "shell/startup.h"
#include "shell/version.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace {

// Checks the compiled resources and the property list against the numbers and texts the engine
// asks for, so that a missing or shifted entry fails here. The resource file is opened once for
// the whole suite, before any test reads from it. Texts are then read by list and index through
// indString, and binary resources as 16-bit words through word. The handles from GetResource
// belong to the resource file, so the tests do not dispose of them.
class ApplicationResources : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(OpenApplicationResources(), noErr) << BundleResourcesFolder(); }

  // An index past the end of a list gives an empty string, as does an empty entry, so emptiness
  // alone does not tell the two apart.
  static std::string indString(short list, short index) {
    Str255 text;
    GetIndString(text, list, index);
    return std::string(PascalView(text));
  }

  // Resource data is big-endian, so the word is put together byte by byte and does not depend on
  // the host: bytes 0x01 and 0xEC give 492. The offset is not checked against the handle's size;
  // the tests of fixed layouts assert that size first.
  static int word(Handle h, int offset) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(*h);
    return SInt16(UInt16(bytes[offset] << 8 | bytes[offset + 1]));
  }
};

TEST_F(ApplicationResources, ScriptErrorTextsCoverEveryNumber) {
  EXPECT_EQ(indString(1002, 37), "Out of memory.");
  EXPECT_EQ(indString(1002, 50), "Out of stack space: handlers or expressions are nested too deeply.");
  EXPECT_EQ(indString(1002, 118), "An unexpected error occurred.");
  Handle list = GetResource(fourcc("STR#"), 1002);
  ASSERT_NE(list, nullptr);
  // A string list begins with its count. When a text is added, this number, the loop's bound and
  // the empty index after it have to change together.
  EXPECT_EQ(word(list, 0), 237);
  for (short n = 1; n <= 237; ++n) EXPECT_FALSE(indString(1002, n).empty()) << "error " << n;
  EXPECT_EQ(indString(1002, 238), "");
}

TEST_F(ApplicationResources, SettingsDefaultsAndTheEmptyProjectScript) {
  Handle settings = GetResource(fourcc("STAT"), 0);
  ASSERT_NE(settings, nullptr);
  ASSERT_EQ(GetHandleSize(settings), 36);
  const std::pair<int, int> defaults[] = {{0, 0}, {2, 0}, {4, 4}, {6, 9}, {8, 2}, {12, 3}, {24, 0}, {28, 256}, {30, 9}};
  for (auto [offset, value] : defaults) EXPECT_EQ(word(settings, offset), value) << "offset " << offset;

  Handle script = GetResource(fourcc("BOOT"), 1);
  ASSERT_NE(script, nullptr);
  ASSERT_EQ(GetHandleSize(script), 24) << "no text, then the script trailer";
  // The script's first byte is a carriage return and its second is zero.
  EXPECT_EQ(word(script, 0), 0x0D00);
  // The script's trailer repeats three of the default settings two bytes earlier than the settings
  // hold them: offsets 2, 4 and 6 must hold 4, 9 and 2, the settings' words at 4, 6 and 8. A
  // default changed in only one resource fails here.
  for (int offset : {2, 4, 6}) EXPECT_EQ(word(script, offset), word(settings, offset + 2)) << "offset " << offset;
  EXPECT_EQ(word(script, 16), 60);
  EXPECT_EQ(word(script, 22), 492);
}

TEST_F(ApplicationResources, FatalAndStartUpTexts) {
  for (short n : {1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 18, 20, 23, 24, 30, 116})
    EXPECT_FALSE(indString(1001, n).empty()) << "fatal text " << n;
  for (short n : {1, 2, 4, 9, 10, 11, 12, 13, 22}) EXPECT_FALSE(indString(1000, n).empty()) << "message " << n;
  // The handler template uses carriage returns, the line ends of scripts inside the engine, with
  // an empty line between its two lines.
  EXPECT_EQ(indString(1000, 7), "on mouseUp\r\rend mouseUp");
}

// An empty result text reads as success to a script, so every text a command reports must exist;
// the two formats get one number each, and instrument names must be unique to be found by name.
TEST_F(ApplicationResources, LabelsResultTextsAndInstrumentNames) {
  EXPECT_EQ(indString(1005, 1), "OK");
  for (short n : {2, 3, 4, 12}) EXPECT_FALSE(indString(1005, n).empty()) << "label " << n;
  EXPECT_EQ(indString(1007, 1), "Cancel");
  for (short n = 1; n <= 117; ++n) {
    const bool unused = n == 6 || n == 16 || n == 19 || (n >= 25 && n <= 27) || n == 32 || n == 33 || n == 38 ||
                        n == 41 || n == 45 || n == 47 || n == 50 || (n >= 52 && n <= 54) || n == 59 ||
                        (n >= 72 && n <= 75) || (n >= 84 && n <= 86) || n == 111 || n == 112;
    // The check works both ways: the 26 unused numbers must stay empty and the other 91 must have
    // text. Giving an unused number a text means taking it out of the list above.
    EXPECT_EQ(indString(1007, n).empty(), unused) << "result text " << n;
  }
  for (short n : {31, 110}) {
    const std::string format = indString(1007, n);
    // One number is supplied to each format, so a second percent sign, even an escaped one, is
    // refused.
    EXPECT_EQ(std::count(format.begin(), format.end(), '%'), 1) << format;
    EXPECT_NE(format.find("%d"), std::string::npos) << format;
  }
  for (short n : {1, 2, 3, 5, 6, 7, 8, 9}) EXPECT_FALSE(indString(1008, n).empty()) << "state " << n;
  EXPECT_FALSE(indString(1017, 1).empty());
  std::set<std::string> instruments;
  for (short n = 1; n <= 135; ++n) {
    const std::string name = indString(2000, n);
    EXPECT_FALSE(name.empty()) << "instrument " << n;
    // insert reports false for a name already in the set. The comparison is exact, so names
    // differing only in case count as different.
    EXPECT_TRUE(instruments.insert(name).second) << "instrument " << n << " repeats " << name;
  }
}

TEST_F(ApplicationResources, InfoPlistNamesTheEngineAndItsVersion) {
  std::string message;
  // The application is loaded before the property list is queried, and a failure shows the
  // loader's own message.
  ASSERT_EQ(loadapplication(&message), 0) << message;
  EXPECT_EQ(BundleInfoString("CFBundleName"), "Kestravox");
  EXPECT_EQ(BundleInfoString("CFBundleShortVersionString"), kvversion());
  EXPECT_EQ(BundleInfoString("CFBundleVersion"), kvversion());
  EXPECT_EQ(BundleInfoBool("IsKestravoxStandalone"), false);
  EXPECT_EQ(BundleInfoString("CFBundleIdentifier"), EnginePreferenceDomain());
  // The banner's first version follows kvversion(), but the one in brackets is written out here,
  // so it must be edited by hand if the version function's answer changes.
  EXPECT_EQ(applicationbanner(), std::string("Kestravox ") + kvversion() + " (the version function: Kestravox 4.72 Player)");
}

}  // namespace

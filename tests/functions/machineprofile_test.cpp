// The machine profile: values picked from the two reports, and the helper run once per form.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <filesystem>
#include <string>

#include "commands/machineprofile.h"
#include "platform/core/bundle.h"
#include "platform/core/memory.h"
#include "shell/globals.h"
#include "tests/support/tempdir.h"

namespace {

const char* kReport = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><array>
<dict><key>section</key><string>software</string><key>_items</key><array><dict><key>processor</key><string>wrong</string></dict></array></dict>
<dict><key>section</key><string>hardware</string><key>_items</key><array><dict>
<key>machine</key><string>Test Machine</string><key>processor</key><string>Test Processor</string>
<key>processor count</key><integer>4</integer></dict></array></dict>
</array></plist>)";

class MachineProfile : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(OpenApplicationResources(), noErr); }
  void TearDown() override { forget(); }
  static void forget() {
    DisposeHandle(mainglobals.profiletext);
    DisposeHandle(mainglobals.profilexml);
    mainglobals.profiletext = mainglobals.profilexml = nullptr;
  }
  static Handle handleof(const std::string& bytes) {
    Handle h = NewHandle(Size(bytes.size()));
    std::copy(bytes.begin(), bytes.end(), *h);
    return h;
  }
  static void reports(const std::string& text, const std::string& xml) {
    forget();
    mainglobals.profiletext = handleof(text + std::string(1, '\0'));
    mainglobals.profilexml = handleof(xml);
  }
  static std::string value(short kind, const std::string& fallback) {
    Str255 text{};
    text[0] = UInt8(fallback.size());
    std::copy(fallback.begin(), fallback.end(), text + 1);
    EXPECT_EQ(hardware_profiler(kind, text), 0);
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
  }
};

TEST_F(MachineProfile, ValuesComeFromTheHardwareSection) {
  reports("Hardware:\r\r    Machine:\t Test Machine 2\r    Processor: x", kReport);
  const struct {
    short kind;
    const char* fallback;
    const char* expected;
  } cases[] = {
      {3, "Unknown", "Test Machine 2"},
      {4, "Unknown", "Test Machine"},
      {6, "Unknown", "Test Processor"},
      {7, "1", "4"},                  // a number, written as text
      {8, "Unknown", "Unknown"},      // a key the section lacks
      {12, "N/A", "Unknown"},         // likewise, whatever the default
      {13, "kept", "kept"},           // no such kind
  };
  for (const auto& c : cases) EXPECT_EQ(value(c.kind, c.fallback), c.expected) << "kind " << c.kind;
}

TEST_F(MachineProfile, DefaultsStandWithoutTheLabelOrTheSection) {
  reports("Hardware:\r    Model: none", "<plist version=\"1.0\"><array><dict><key>section</key><string>other</string></dict></array></plist>");
  EXPECT_EQ(value(3, "Unknown"), "Unknown");
  EXPECT_EQ(value(12, "N/A"), "N/A");
  // A value at the very end of the report runs to its end.
  reports("Machine: Last", "<plist version=\"1.0\"><array/></plist>");
  EXPECT_EQ(value(3, "Unknown"), "Last");
}

TEST_F(MachineProfile, ADamagedReportPutsItsReasonIntoTheResult) {
  mainglobals.resulttext = NewHandle(0);
  reports("", "<plist><array><dict><key>machine</key></array>");
  EXPECT_EQ(value(4, "Unknown"), "Unknown");
  EXPECT_GT(GetHandleSize(mainglobals.resulttext), 0);
  DisposeHandle(mainglobals.resulttext);
  mainglobals.resulttext = nullptr;
}

TEST_F(MachineProfile, TheHelperRunsOncePerFormWithFixedArguments) {
  // A stand-in beside a Resources folder of its own: it counts its runs and reports its arguments.
  TempDir dir;
  std::filesystem::create_directory(dir.file("Resources"));
  const std::string runs = dir.file("runs");
  {
    std::ofstream helper(dir.file("kestravox-profile"));
    helper << "#!/bin/sh\necho \"$@\" >> '" << runs << "'\n"
           << "if [ \"$2\" = -xml ]; then cat <<'END'\n" << kReport << "\nEND\n"
           << "else printf 'Hardware:\\n\\n    Machine: From Text\\n'; fi\n";
  }
  std::filesystem::permissions(dir.file("kestravox-profile"), std::filesystem::perms::owner_all);
  const std::string saved = BundleResourcesFolder();
  setenv("KV_RESOURCES_DIR", dir.file("Resources").c_str(), 1);
  forget();
  EXPECT_EQ(value(6, "Unknown"), "Test Processor");
  EXPECT_EQ(value(4, "Unknown"), "Test Machine");
  EXPECT_EQ(value(3, "Unknown"), "From Text");
  EXPECT_EQ(value(3, "Unknown"), "From Text");
  setenv("KV_RESOURCES_DIR", saved.c_str(), 1);
  std::ifstream in(runs);
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(all, "hardware -xml\nhardware\n");
}

TEST_F(MachineProfile, NoHelperIsAnErrorOnlyForTheTextForm) {
  TempDir dir;
  const std::string saved = BundleResourcesFolder();
  setenv("KV_RESOURCES_DIR", dir.file("Resources").c_str(), 1);
  forget();
  Str255 text = "\007Unknown";
  EXPECT_EQ(hardware_profiler(3, text), 212);
  EXPECT_EQ(value(6, "Unknown"), "Unknown");
  setenv("KV_RESOURCES_DIR", saved.c_str(), 1);
}

TEST_F(MachineProfile, TheRealHelperReportsThisMachine) {
  forget();
  EXPECT_NE(value(6, "none"), "none");
  EXPECT_NE(value(7, "none"), "none");
  EXPECT_NE(mainglobals.profilexml, nullptr);
}

}  // namespace

// Tests of the preference domains: typed values, removal, refused names, and persistence
// across processes.
#include "platform/core/files/wholefile.h"
#include "platform/core/preferences.h"

#include "tests/support/tempdir.h"
#include "tests/support/freshdomain.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Points XDG_CONFIG_HOME at a fresh folder for one test; the domains used are unique per test,
// since a process keeps each domain it opened.
class PreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* old = std::getenv("XDG_CONFIG_HOME");
    if (old != nullptr) saved_ = old, hadSaved_ = true;
    setenv("XDG_CONFIG_HOME", folder_.path().c_str(), 1);
  }
  void TearDown() override {
    if (hadSaved_) setenv("XDG_CONFIG_HOME", saved_.c_str(), 1);
    else unsetenv("XDG_CONFIG_HOME");
  }

  // Runs the probe program and returns what it printed, without the final line feed.
  std::string probe(const std::string& arguments) {
    std::string command = std::string(KV_PREFERENCES_PROBE) + " " + arguments;
    FILE* pipe = popen(command.c_str(), "r");
    EXPECT_NE(pipe, nullptr);
    if (pipe == nullptr) return {};
    std::string output;
    std::array<char, 256> buffer;
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), n);
    EXPECT_EQ(pclose(pipe), 0) << command;
    if (!output.empty() && output.back() == '\n') output.pop_back();
    return output;
  }

  TempDir folder_;
  std::string saved_;
  bool hadSaved_ = false;
};

PrefValue makeValue(PrefType type, std::string text = {}, double number = 0, bool flag = false) {
  PrefValue value{};
  value.type = type;
  if (type == PrefType::data) value.data = text;
  else value.text = text;
  value.number = number;
  value.flag = flag;
  return value;
}

TEST_F(PreferencesTest, ValuesKeepTheirTypes) {
  const std::string domain = freshdomain("types");
  struct Case {
    const char* key;
    PrefValue value;
  };
  const Case cases[] = {
      {"Runtime Editor Name", makeValue(PrefType::string, "Caf\xC3\xA9 editor")},
      {"looks like a number", makeValue(PrefType::string, "1234")},
      {"tagged text", makeValue(PrefType::string, "number:5")},
      {"trantime", makeValue(PrefType::number, {}, 3849178512.0)},
      {"fraction", makeValue(PrefType::number, {}, -0.1)},
      {"flag", makeValue(PrefType::boolean, {}, 0, true)},
      {"off", makeValue(PrefType::boolean, {}, 0, false)},
      {"tranfile", makeValue(PrefType::data, std::string("\x00\x01\xFF=\r\n", 6))},
      {"empty data", makeValue(PrefType::data, "")},
  };
  for (const Case& c : cases) ASSERT_TRUE(PrefWrite(domain, c.key, c.value)) << c.key;
  ASSERT_TRUE(PrefSynchronize(domain));
  for (const Case& c : cases) {
    std::optional<PrefValue> back = PrefRead(domain, c.key);
    ASSERT_TRUE(back.has_value()) << c.key;
    EXPECT_EQ(back->type, c.value.type) << c.key;
    EXPECT_EQ(back->text, c.value.text) << c.key;
    EXPECT_EQ(back->number, c.value.number) << c.key;
    EXPECT_EQ(back->flag, c.value.flag) << c.key;
    EXPECT_EQ(back->data, c.value.data) << c.key;
  }
  EXPECT_FALSE(PrefRead(domain, "never written").has_value());
  EXPECT_EQ(PrefDomainFile(domain), folder_.path() + "/kestravox/" + domain + ".conf");
  EXPECT_TRUE(std::ifstream(PrefDomainFile(domain)).good());
}

TEST_F(PreferencesTest, RemovedKeysAreGoneAfterSynchronising) {
  const std::string domain = freshdomain("remove");
  ASSERT_TRUE(PrefWrite(domain, "tranfile", makeValue(PrefType::data, "alias")));
  ASSERT_TRUE(PrefSynchronize(domain));
  EXPECT_TRUE(PrefRemove(domain, "tranfile"));
  EXPECT_FALSE(PrefRead(domain, "tranfile").has_value());
  EXPECT_TRUE(PrefRemove(domain, "tranfile")) << "removing an absent key succeeds";
  ASSERT_TRUE(PrefSynchronize(domain));
  EXPECT_EQ(probe("read " + domain + " tranfile"), "absent");
}

TEST_F(PreferencesTest, RefusesDomainsOutsideThePreferenceFolder) {
  for (const char* domain : {"", "../escape", "a/b", ".hidden", "back\\slash", "line\nfeed"}) {
    EXPECT_FALSE(PrefWrite(domain, "key", makeValue(PrefType::boolean))) << domain;
    EXPECT_FALSE(PrefRead(domain, "key").has_value()) << domain;
    EXPECT_FALSE(PrefSynchronize(domain)) << domain;
    EXPECT_EQ(PrefDomainFile(domain), "") << domain;
  }
  EXPECT_FALSE(PrefWrite("org.kestravox.test.refuse", "", makeValue(PrefType::boolean)));
}

TEST_F(PreferencesTest, AValueSetInOneRunReadsBackInTheNext) {
  const std::string domain = freshdomain("runs");
  ASSERT_TRUE(PrefWrite(domain, "trancard", makeValue(PrefType::number, {}, 12)));
  ASSERT_TRUE(PrefWrite(domain, "Runtime Editor Name", makeValue(PrefType::string, "Maker 4.5")));
  ASSERT_TRUE(PrefSynchronize(domain));
  EXPECT_EQ(probe("read " + domain + " trancard"), "number:12");
  EXPECT_EQ(probe("read " + domain + " \"Runtime Editor Name\""), "string:Maker 4.5");

  probe("write " + domain + " tranwind number 3");
  probe("write " + domain + " trandata data AB");
  ASSERT_TRUE(PrefSynchronize(domain)) << "synchronising takes in another process's changes";
  std::optional<PrefValue> wind = PrefRead(domain, "tranwind");
  ASSERT_TRUE(wind.has_value());
  EXPECT_EQ(wind->type, PrefType::number);
  EXPECT_EQ(wind->number, 3);
  EXPECT_EQ(probe("read " + domain + " trandata"), "data:4142");
  EXPECT_EQ(PrefRead(domain, "trancard")->number, 12) << "our own keys stay";
}

TEST_F(PreferencesTest, HandWrittenValuesReadAsStrings) {
  const std::string domain = freshdomain("hand");
  std::string file = PrefDomainFile(domain);
  std::filesystem::create_directories(folder_.path() + "/kestravox");
  std::ofstream(file) << "[General]\nplain=hello\nbytes=@ByteArray(xyz)\nbadnumber=number:12abc\n";
  EXPECT_EQ(PrefRead(domain, "plain")->text, "hello");
  EXPECT_EQ(PrefRead(domain, "bytes")->type, PrefType::data);
  EXPECT_EQ(PrefRead(domain, "bytes")->data, "xyz");
  EXPECT_EQ(PrefRead(domain, "badnumber")->type, PrefType::string);
  EXPECT_EQ(PrefRead(domain, "badnumber")->text, "number:12abc");
}

std::string fileText(const std::string& path) {
  std::string text;
  ReadWholeFile(path, &text);
  return text;
}

TEST_F(PreferencesTest, SynchronisingWithoutChangesWritesNothing) {
  const std::string domain = freshdomain("unchanged");
  std::filesystem::create_directories(folder_.path() + "/kestravox");
  std::ofstream(PrefDomainFile(domain)) << "[General]\na = 1\n";
  EXPECT_TRUE(PrefRemove(domain, "absent"));
  EXPECT_TRUE(PrefSynchronize(domain));
  EXPECT_EQ(fileText(PrefDomainFile(domain)), "[General]\na = 1\n") << "not even rewritten";

  const std::string fresh = freshdomain("nofile");
  ASSERT_TRUE(PrefWrite(fresh, "k", makeValue(PrefType::boolean, {}, 0, true)));
  EXPECT_TRUE(PrefRemove(fresh, "k"));
  EXPECT_TRUE(PrefSynchronize(fresh));
  EXPECT_FALSE(std::filesystem::exists(PrefDomainFile(fresh))) << "no empty file where there was none";
}

TEST_F(PreferencesTest, WritesReplaceTheFileWhole) {
  const std::string domain = freshdomain("replace");
  ASSERT_TRUE(PrefWrite(domain, "k", makeValue(PrefType::string, "one")));
  ASSERT_TRUE(PrefSynchronize(domain)) << "the folder is made";
  std::filesystem::permissions(PrefDomainFile(domain), std::filesystem::perms(0640));
  ASSERT_TRUE(PrefWrite(domain, "k", makeValue(PrefType::string, "two")));
  ASSERT_TRUE(PrefSynchronize(domain));
  EXPECT_EQ(std::filesystem::status(PrefDomainFile(domain)).permissions(), std::filesystem::perms(0640));
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder_.path() + "/kestravox"))
    names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{domain + ".conf"}) << "no temporary file left";
  EXPECT_EQ(probe("read " + domain + " k"), "string:two");
}

TEST_F(PreferencesTest, RemovingAKeyRemovesTheKeysOfItsGroup) {
  const std::string domain = freshdomain("group");
  for (const char* key : {"grp", "grp/sub", "grp/sub/deeper", "grp2", "grp sub"})
    ASSERT_TRUE(PrefWrite(domain, key, makeValue(PrefType::string, key)));
  EXPECT_TRUE(PrefRemove(domain, "/grp/"));
  for (const char* key : {"grp", "grp/sub", "grp/sub/deeper"}) EXPECT_FALSE(PrefRead(domain, key).has_value()) << key;
  for (const char* key : {"grp2", "grp sub"}) EXPECT_EQ(PrefRead(domain, key)->text, key);
  EXPECT_EQ(PrefRead(domain, "grp2//")->text, "grp2") << "keys are read in normal form";
}

// A failed write, or a damaged file, makes the domain answer false from then on; changes are
// still kept, and written when writing works again.
TEST_F(PreferencesTest, FailuresStayReported) {
  const std::string blocker = folder_.file("blocker");
  std::ofstream(blocker) << "a file where the folder should be";
  setenv("XDG_CONFIG_HOME", blocker.c_str(), 1);
  const std::string domain = freshdomain("blocked");
  ASSERT_TRUE(PrefWrite(domain, "k", makeValue(PrefType::string, "kept")));
  EXPECT_FALSE(PrefSynchronize(domain));
  EXPECT_EQ(PrefRead(domain, "k")->text, "kept");
  std::filesystem::remove(blocker);
  EXPECT_FALSE(PrefSynchronize(domain));
  EXPECT_NE(fileText(PrefDomainFile(domain)).find("k=string:kept"), std::string::npos);

  setenv("XDG_CONFIG_HOME", folder_.path().c_str(), 1);
  const std::string damaged = freshdomain("damaged");
  std::filesystem::create_directories(folder_.path() + "/kestravox");
  std::ofstream(PrefDomainFile(damaged)) << "a=1\n[unclosed\nj=1\n";
  EXPECT_EQ(PrefRead(damaged, "unclosed/j")->text, "1");
  ASSERT_TRUE(PrefWrite(damaged, "b", makeValue(PrefType::boolean, {}, 0, true)));
  EXPECT_FALSE(PrefSynchronize(damaged));
  EXPECT_EQ(fileText(PrefDomainFile(damaged)), "[General]\na=1\nb=boolean:true\n\n[unclosed]\nj=1\n");
}

}  // namespace

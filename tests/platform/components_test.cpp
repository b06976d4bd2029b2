// Scripting components over real interpreters: the rows and which are installed, running and
// checking a script with its result and errors, the stored form, and a script that must be ended.
#include "platform/core/components.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/core/memory.h"
#include "tests/support/tempdir.h"

namespace {

class Components : public ::testing::Test {
 protected:
  void SetUp() override {
    keep("KV_RESOURCES_DIR"), keep("XDG_CONFIG_HOME");
    setenv("KV_RESOURCES_DIR", dir_.path().c_str(), 1);
    setenv("XDG_CONFIG_HOME", dir_.file("config").c_str(), 1);
    std::ofstream(dir_.file("ScriptComponents.ini"))
        << "[2]\nname=Missing\nsubtype=miss\nrun=no-such-interpreter-anywhere\n"
           "[1]\nname=Shell\nsubtype=\"sh  \"\nrun=sh -s\ncheck=sh -n\nerrorline=^sh: (\\\\d+):\n"
           "[10]\nname=Later\nsubtype=late\nrun=/bin/sh -s\n"
           "[x]\nname=Not a row\nsubtype=notr\nrun=sh\n[3]\nname=No program\nsubtype=none\n";
  }
  void TearDown() override {
    for (const auto& [name, value] : saved_) {
      if (value.empty()) unsetenv(name.c_str());
      else setenv(name.c_str(), value.c_str(), 1);
    }
    if (shell_ != nullptr) CloseComponent(shell_);
  }
  void keep(const char* name) {
    const char* value = std::getenv(name);
    saved_.emplace_back(name, value != nullptr ? value : "");
  }

  std::vector<std::string> names() {
    std::vector<std::string> found;
    ComponentDescription looking{kOSAComponentType, 0, 0, kOSASupportsCompiling, kOSASupportsCompiling};
    Handle name = NewHandle(0);
    for (Component c = FindNextComponent(nullptr, &looking); c != nullptr; c = FindNextComponent(c, &looking)) {
      EXPECT_EQ(GetComponentInfo(c, nullptr, name, nullptr, nullptr), noErr);
      found.emplace_back(*name + 1, size_t(UInt8(**name)));
    }
    DisposeHandle(name);
    return found;
  }

  ComponentInstance shell() {
    if (shell_ == nullptr) shell_ = OpenComponent(FindNextComponent(nullptr, nullptr));
    return shell_;
  }

  static std::string text(const AEDesc& d) {
    std::string t(size_t(AEGetDescDataSize(&d)), '\0');
    AEGetDescData(&d, t.data(), Size(t.size()));
    return t;
  }

  OSAError compile(const std::string& source, OSAID* id) {
    AEDesc desc{};
    AECreateDesc(typeChar, source.data(), Size(source.size()), &desc);
    const OSAError err = OSACompile(shell(), &desc, 0, id);
    AEDisposeDesc(&desc);
    return err;
  }

  // The result of running the source, or "error N: message".
  std::string run(const std::string& source) {
    OSAID id = 0, result = 0;
    if (const OSAError err = compile(source, &id)) return "compile " + std::to_string(err);
    const OSAError err = OSAExecute(shell(), id, kOSANullScript, 0, &result);
    OSADispose(shell(), id);
    AEDesc out{};
    if (err != noErr) {
      OSAScriptError(shell(), kOSAErrorMessage, typeChar, &out);
      const std::string message = "error " + std::to_string(err) + ": " + text(out);
      AEDisposeDesc(&out);
      return message;
    }
    EXPECT_EQ(OSADisplay(shell(), result, typeChar, 0, &out), noErr);
    const std::string value = text(out);
    AEDisposeDesc(&out);
    OSADispose(shell(), result);
    return value;
  }

  TempDir dir_;
  std::vector<std::pair<std::string, std::string>> saved_;
  ComponentInstance shell_ = nullptr;
};

TEST_F(Components, AreTheRowsWhoseProgramIsFoundInTheirNumberedOrder) {
  EXPECT_EQ(names(), (std::vector<std::string>{"Shell", "Later"}));
  // The user's rows replace a shipped one by name and add theirs behind.
  mkdir(dir_.file("config").c_str(), 0755);
  mkdir(dir_.file("config/kestravox").c_str(), 0755);
  std::ofstream(dir_.file("config/kestravox/ScriptComponents.ini"))
      << "[1]\nname=Own\nsubtype=own \nrun=sh\n[2]\nname=Later\nsubtype=late\nrun=no-such-interpreter-anywhere\n";
  EXPECT_EQ(names(), (std::vector<std::string>{"Shell", "Own"}));
  ComponentDescription own{kOSAComponentType, fourcc("own "), 0, 0, 0};
  ComponentDescription d{};
  ASSERT_EQ(GetComponentInfo(FindNextComponent(nullptr, &own), &d, nullptr, nullptr, nullptr), noErr);
  EXPECT_EQ(d.componentSubType, fourcc("own "));
  // No program along PATH: none.
  const std::string path = std::getenv("PATH");
  setenv("PATH", "", 1);
  EXPECT_TRUE(names().empty());
  setenv("PATH", path.c_str(), 1);
}

TEST_F(Components, RunAScriptAsTheirInterpreterWithItsOutputAsTheResult) {
  ASSERT_NE(shell(), nullptr);
  EXPECT_EQ(run("echo hi"), "hi");
  EXPECT_EQ(run("printf 'a\\nb\\n\\n'"), "a\rb\r");
  EXPECT_EQ(run("printf '\\303\\251t\\303\\251'"), "\x8Et\x8E");  // UTF-8 to Mac Roman
  EXPECT_EQ(run("echo \"\x8E\" | od -An -tx1 | tr -d ' '"), "c3a90a");
  EXPECT_EQ(run("echo oops >&2; exit 3"), "error -1753: oops");
  EXPECT_EQ(run("echo a\rfi"), "compile -1753");  // the engine's returns end the interpreter's lines
  OSAID result = 0;
  EXPECT_EQ(OSAExecute(shell(), 999, kOSANullScript, 0, &result), errOSAInvalidID);
  EXPECT_EQ(OSAExecute(nullptr, 1, kOSANullScript, 0, &result), badComponentInstance);
}

TEST_F(Components, ACheckThatFailsNamesTheLineOfTheError) {
  OSAID id = 0;
  ASSERT_EQ(compile("echo ok\rfi\recho after", &id), errOSAScriptError);
  AEDesc message{}, range{};
  ASSERT_EQ(OSAScriptError(shell(), kOSAErrorMessage, typeChar, &message), noErr);
  EXPECT_EQ(text(message), "sh: 2: Syntax error: \"fi\" unexpected");
  ASSERT_EQ(OSAScriptError(shell(), kOSAErrorRange, typeAERecord, &range), noErr);
  long count = 0;
  ASSERT_EQ(AECountItems(&range, &count), noErr);
  ASSERT_EQ(count, 2);
  for (long i = 1; i <= 2; ++i) {
    AEKeyword key = 0;
    AEDesc item{};
    ASSERT_EQ(AEGetNthDesc(&range, i, typeSInt32, &key, &item), noErr);
    SInt32 offset = 0;
    AEGetDescData(&item, &offset, sizeof offset);
    EXPECT_EQ(offset, key == keyOSASourceStart ? 8 : 10);
    AEDisposeDesc(&item);
  }
  AEDisposeDesc(&message);
  AEDisposeDesc(&range);
}

TEST_F(Components, StoreTheSourceInTheirOwnFormAndLoadItBack) {
  OSAID id = 0;
  ASSERT_EQ(compile("echo \x8E", &id), noErr);
  AEDesc stored{};
  ASSERT_EQ(OSAStore(shell(), id, typeOSAGenericStorage, 0, &stored), noErr);
  const std::string bytes = text(stored);
  EXPECT_EQ(bytes, std::string("KVscsh  echo \xC3\xA9"));
  Handle data = NewHandle(Size(bytes.size()));
  std::copy(bytes.begin(), bytes.end(), *data);
  DescType type = 0;
  EXPECT_EQ(OSAGetStorageType(data, &type), noErr);
  EXPECT_EQ(type, fourcc("sh  "));
  OSAID loaded = 0;
  ASSERT_EQ(OSALoad(shell(), &stored, 0, &loaded), noErr);
  AEDesc source{};
  ASSERT_EQ(OSAGetSource(shell(), loaded, typeChar, &source), noErr);
  EXPECT_EQ(text(source), "echo \x8E");
  AEDisposeDesc(&source);
  AEDisposeDesc(&stored);
  for (const std::string& foreign : {std::string("Fasd"), std::string("KVscpyth print(1)"), std::string()}) {
    SetHandleSize(data, Size(foreign.size()));
    std::copy(foreign.begin(), foreign.end(), *data);
    EXPECT_EQ(OSAGetStorageType(data, &type), foreign.size() > 8 ? OSAError(noErr) : OSAError(errOSABadStorageType)) << foreign;
    AEDesc desc{};
    AECreateDesc(typeOSAGenericStorage, foreign.data(), Size(foreign.size()), &desc);
    EXPECT_EQ(OSALoad(shell(), &desc, 0, &loaded), errOSABadStorageType) << foreign;  // not a Shell script
    AEDisposeDesc(&desc);
  }
  DisposeHandle(data);
}

OSErr stopafterafew(SRefCon refcon) {
  int* polls = reinterpret_cast<int*>(refcon);
  return ++*polls > 5 ? OSErr(userCanceledErr) : OSErr(noErr);
}

TEST_F(Components, EndAScriptThatIsAbortedOrWritesWithoutEnd) {
  int polls = 0;
  ASSERT_EQ(OSASetActiveProc(shell(), stopafterafew, reinterpret_cast<SRefCon>(&polls)), noErr);
  EXPECT_EQ(run("sleep 60"), "error -128: ");
  ASSERT_EQ(OSASetActiveProc(shell(), nullptr, 0), noErr);
  EXPECT_EQ(run("yes"), "error -108: ");
}

}  // namespace

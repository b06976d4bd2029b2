// Runtime probes: keys out of range, the guarded-probe flag, the result from a system string and
// glue libraries by plain name only.
#include "values/runtimeprobes.h"

#include "platform/core/memory.h"
#include "shell/globals.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string resulttext() {
  return std::string(*mainglobals.resulttext, size_t(GetHandleSize(mainglobals.resulttext)));
}

TEST(RuntimeProbes, KeysOutsideTheMapAreNeverPressed) {
  for (short code : {-1, 128, 32767}) EXPECT_EQ(isPressed(code), 0) << code;
  EXPECT_EQ(isPressed(56), 0);  // nothing held in a test without input
}

TEST(RuntimeProbes, TheGuardedProbeFlagNeedsValidateUserProps) {
  const SInt16 saved = mainglobals.validateuserprops;
  mainglobals.validateuserprops = 0;
  EXPECT_EQ(installsigcatchers(1), 0);
  mainglobals.validateuserprops = 1;
  EXPECT_EQ(installsigcatchers(1), 0) << "the flag was still off";
  EXPECT_EQ(installsigcatchers(0), 1);
  EXPECT_EQ(installsigcatchers(0), 0);
  mainglobals.validateuserprops = saved;
}

TEST(RuntimeProbes, TheResultTakesTheMacRomanText) {
  if (mainglobals.resulttext == nullptr) mainglobals.resulttext = NewHandle(0);
  const std::u16string accented = u"caf\u00e9";
  cfSetResult(&accented);
  EXPECT_EQ(resulttext(), "caf\x8E");
  const std::u16string unconvertible = u"\u4e2d";
  cfSetResult(&unconvertible);
  EXPECT_EQ(resulttext(), "");
}

TEST(RuntimeProbes, GlueLibrariesAreLoadedByPlainNameOnly) {
  for (const std::u16string name : {u"", u"..", u".", u"../glue", u"/usr/lib/x86_64-linux-gnu/libc", u"nosuchglue"}) {
    CFBundleRef bundle = reinterpret_cast<CFBundleRef>(1);
    LoadPrivateFrameworkBundle(&name, &bundle);
    EXPECT_EQ(bundle, nullptr) << std::string(name.begin(), name.end());
  }
}

}  // namespace

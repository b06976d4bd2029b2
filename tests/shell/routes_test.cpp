// The route walk over the program's routes: once the program filled them, only the entries listed
// as optional, with their reason, are empty, and an entry left empty is named.
#include "dialogs/dialogshellroutes.h"
#include "shell/enginehooks.h"
#include "shell/initglobs.h"
#include "shell/routewalk.h"
#include "shell/startup.h"
#include "store/projectroutes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += name + "\n";
  return text;
}

class Routes : public ::testing::Test {
 protected:
  void SetUp() override {
    installenginehooks();
    installscriptengineroutes();
    installscreenhooks();
  }
};

TEST_F(Routes, TheProgramFillsEveryRouteThatIsNotOptional) {
  const std::vector<std::string> empty = emptyengineroutes();
  EXPECT_TRUE(empty.empty()) << "empty routes:\n" << joined(empty);
}

TEST_F(Routes, AnEntryLeftEmptyIsNamed) {
  const auto checkscrap = dialogshell.checkscrap;
  const auto dumpglobs = projecthooks.dumpglobs;
  dialogshell.checkscrap = nullptr;
  projecthooks.dumpglobs = nullptr;
  const std::vector<std::string> empty = emptyengineroutes();
  dialogshell.checkscrap = checkscrap;
  projecthooks.dumpglobs = dumpglobs;
  EXPECT_EQ(empty, (std::vector<std::string>{"dialogshell.checkscrap", "projecthooks.dumpglobs"}));
}

}  // namespace

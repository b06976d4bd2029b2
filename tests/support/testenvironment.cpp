#include "tests/support/testenvironment.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

void EnterTestEnvironment(char** argv) {
  if (std::getenv("KV_TEST_ENVIRONMENT") != nullptr) return;
  std::vector<char*> command{const_cast<char*>(KV_TESTENV)};
  for (char** arg = argv; *arg != nullptr; ++arg) command.push_back(*arg);
  command.push_back(nullptr);
  execv(KV_TESTENV, command.data());
  std::perror(KV_TESTENV);
  std::exit(1);
}

// A tokenized statement for the property and command tests, with a variable table and the global
// state the evaluator reads.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/core/memory.h"
#include "script/atom.h"
#include "script/evalroutes.h"
#include "script/exprstack.h"
#include "script/keywords.h"
#include "script/tokenizer.h"
#include "shell/globals.h"
#include "tests/support/scripttesting.h"
#include "values/fred.h"
#include "values/numberformat.h"
#include "values/variables.h"

inline std::string pascaltext(const unsigned char* s) { return std::string(reinterpret_cast<const char*>(s + 1), s[0]); }

// The engine state the statements read: keywords, number format, delimiters, the slot stack.
class StatementTest : public ::testing::Test {
 protected:
  Handle vars = nullptr;
  void SetUp() override {
    ASSERT_EQ(resetevaluatorstate(), 0);
    vars = NewHandle(0);
  }
  void TearDown() override {
    dumpvars(vars);
    evalhooks = evalroutes{};
  }
  // The text of a variable ("" when it does not exist).
  std::string variable(std::string_view name) {
    tokenizedscript s(name);
    varentry entry{};
    if (findvars(s.token(0), s.chars(), vars, &entry) != 0) return "";
    return valuetext(*reinterpret_cast<fred*>(*entry.value));
  }
};

// Test fixture of the evaluator: a variable table, the slot stack, and test doubles for the
// services the evaluator reaches (constants, the message sender with offset and a few user
// functions).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "script/atom.h"
#include "script/evalroutes.h"
#include "script/evaluator.h"
#include "script/exprstack.h"
#include "script/keywords.h"
#include "script/tokenizer.h"
#include "shell/globals.h"
#include "tests/support/scripttesting.h"
#include "values/fred.h"
#include "values/numberformat.h"
#include "values/offsetfunctions.h"
#include "values/variables.h"

// The names of the user functions the message sender double was asked to run.
inline std::vector<std::string>& sentcalls() {
  // Being static in an inline function, this is one list for the whole program; SetUp empties it,
  // so a test sees only its own calls.
  static std::vector<std::string> calls;
  return calls;
}

namespace evaldoubles {

inline std::string tokenstring(const atom* t, const char* text) { return std::string(text + t->offset, size_t(t->length)); }

// The token count is set before the switch, so even the 42 answer reports one token used.
inline short constant(const atom* token, long* used, fred* value) {
  *used = 1;
  switch (token->token) {
    case 5001: return booltonewfred(1, value);
    case 5002: return booltonewfred(0, value);
    case 5005: return charstonewfred("", 0, value);
    case 5007: return charstonewfred("\r", 1, value);
    case 5008: return charstonewfred(" ", 1, value);
    case 5024: return charstonewfred(",", 1, value);
    default: return 42;
  }
}

// offset and lineOffset go to their function; f() gives true, g() gives G, bad() fails with 77.
inline short sendmes(hier* path, atom* message, const char* text, Handle vars, fred* slot, short kind) {
  EXPECT_EQ(kind, 6);
  const std::string name = tokenstring(message, text);
  // The name is recorded before the dispatch, so calls that fail, such as bad(), are listed too.
  sentcalls().push_back(name);
  long used = 0;
  // These two are told by token number, not by name, and the count funoffs writes to used is
  // dropped here.
  if (message->token == 3106 || message->token == 3077) return funoffs(path, message, text, vars, &used, slot);
  if (name == "f") return booltonewfred(1, slot);
  if (name == "g") return charstonewfred("G", 1, slot);
  if (name == "bad") return 77;
  // A name without a case here succeeds with empty text, so a misspelt function in a test gives no
  // error by itself.
  return charstonewfred("", 0, slot);
}

}  // namespace evaldoubles

// On an error text stays empty. count is the tokens consumed, which can be fewer than the text
// holds: "hello + 1" gives 1.
struct evalresult {
  short err;
  std::string text;
  long count;
};

class EvalTest : public ::testing::Test {
 protected:
  Handle vars = nullptr;

  void SetUp() override {
    ASSERT_EQ(resetevaluatorstate(), 0);
    vars = NewHandle(0);
    evalhooks.constant = evaldoubles::constant;
    evalhooks.sendmes = evaldoubles::sendmes;
    sentcalls().clear();
  }
  void TearDown() override {
    dumpvars(vars);
    // The routes are global, so they go back to their defaults lest a test's own hook reach the
    // next one.
    evalhooks = evalroutes{};
    EXPECT_EQ(mainglobals.exprdepth, -1);
  }

  // The text is built in a temporary record, passed to the entry's record by fredtofred and only
  // then disposed. The entry joins the table last, once its value is in place.
  void setvar(std::string_view name, std::string_view text) {
    Str255 n;
    SetPascal(n, name);
    varentry entry{};
    ASSERT_EQ(lowcreate(n, &entry), 0);
    fred temp{};
    charstonewfred(text.data(), long(text.size()), &temp);
    fredtofred(&temp, reinterpret_cast<fred*>(*entry.value));
    disposfred(&temp);
    addvars(vars, &entry);
  }

  std::string varvalue(std::string_view name) {
    tokenizedscript s(name);
    varentry entry{};
    if (findvars(s.token(0), s.chars(), vars, &entry) != 0) return "<none>";
    return valuetext(*reinterpret_cast<fred*>(*entry.value));
  }

  evalresult eval(std::string_view text) {
    tokenizedscript s(text);
    fred value{};
    long count = 0;
    const short err = expression(nullptr, s.token(0), s.chars(), vars, &count, &value);
    evalresult r{err, "", count};
    if (err == 0) {
      // A successful result must be a temporary, which the caller disposes; after an error nothing
      // is disposed here.
      EXPECT_EQ(value.fclass, kFredTemp) << text;
      r.text = valuetext(value);
      disposfred(&value);
    }
    return r;
  }
};

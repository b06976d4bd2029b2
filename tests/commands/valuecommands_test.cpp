// get, put, the arithmetic commands and delete.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>

#include "commandfixture.h"
#include "tests/support/tempdir.h"
#include "system/pathforms.h"

namespace {

class ValueCommands : public CommandTest {
 protected:
  // Runs the tokens of a statement as a handler runs its lines: a word is known as a variable from
  // the first run on. With `shortage`, every allocation fails.
  short runtokens(tokenizedscript& s, bool shortage = false) {
    hier context{};
    context.textptr = const_cast<char*>(s.chars());
    context.tokenptr = s.token(0);
    clearscripterror();
    if (shortage) SimulateMemoryShortage(0);
    const short result = syscom(&context, s.token(0), s.chars(), vars);
    SimulateMemoryShortage(-1);
    return result;
  }
};

struct step {
  const char* statement;
  short err;
  const char* variable;  // checked after the statement when not null
  const char* expected;
};


TEST_F(ValueCommands, StatementsAndTheirEffects) {
  const step steps[] = {
      {"get 2 + 3", 0, "it", "5"},
      {"get 2 + 3 * 2", 0, "it", "8"},
      {"get 1 1", 19, "it", "8"},
      {"put \"abc\" into v", 0, "v", "abc"},
      {"add 1 to v", 12, "v", "abc"},
      {"put \"a\" & return & \"b\" into v", 0, "v", "a\rb"},
      {"delete line 1 of v", 0, "v", "b"},
      {"put \"x,y,z\" into w", 0, "w", "x,y,z"},
      {"delete item 2 of w", 0, "w", "x,z"},
      {"delete last item of w", 0, "w", "x"},
      {"delete char 1 of w junk", 19, "w", "x"},
      {"put x foo", 2, nullptr, nullptr},
      {"put 5 into n", 0, "n", "5"},
      {"put 1 after n", 0, "n", "51"},
      {"put 0 before n", 0, "n", "051"},
      {"put \"-\" into char 2 of n", 0, "n", "0-1"},
      {"put 4 into c", 0, "c", "4"},
      {"add 3 to c", 0, "c", "7"},
      {"subtract 10 from c", 0, "c", "-3"},
      {"multiply c by c", 0, "c", "9"},
      {"divide c by 2", 0, "c", "4.5"},
      {"add 1 c", 7, "c", "4.5"},
      {"subtract 1 to c", 7, "c", "4.5"},
      {"multiply c 2", 47, "c", "4.5"},
      {"add 1 to c now", 19, "c", "4.5"},
      {"add x to c", 9, "c", "4.5"},  // a word that is no number, as a text in a handle
      {"put \"1\" & return & \"4\" into f", 0, "f", "1\r4"},
      {"add 3 to line 2 of f", 0, "f", "1\r7"},
      {"multiply c by 0", 0, "c", "0"},
      {"add 1 to fresh", 0, "fresh", "1"},
      {"put \"q\" into line 3 of g", 0, "g", "\r\rq"},
  };
  for (const auto& s : steps) {
    EXPECT_EQ(run(s.statement), s.err) << s.statement;
    if (s.variable) {
      EXPECT_EQ(variable(s.variable), s.expected) << s.statement;
    }
  }
}

TEST_F(ValueCommands, NothingLeaksOnSuccessOrError) {
  const char* statements[] = {"put \"a,b\" into item 2 of line 3 of v", "delete item 1 of line 3 of v",
                              "add 2 to x", "multiply x by 3", "put x foo", "put 1 foo", "add 1 to v",
                              "get 1 1", "get \"ab\"", "get 1 + 2", "add 1 to line 5 of v", "put 1 into w junk", "divide x by \"q\""};
  // The first pass makes the variables and whatever the engine keeps for good.
  for (const char* statement : statements) run(statement);
  const long before = LiveHandleCount();
  for (const char* statement : statements) run(statement);
  EXPECT_EQ(LiveHandleCount(), before);
}

// `put a & b … after|before t` joins plain operands straight into t's handle; in parentheses the
// same join is a value made first. Both must leave the same text and answer alike under a shortage.
TEST_F(ValueCommands, PlainJoinsPutWhatTheFullReadingPuts) {
  // Computed, so that they hold numbers (a literal is first read as written).
  const char* setup[] = {"put 3 + 4 into n", "put 5 / 2 into r", "put \"a text long enough to need a handle\" into h",
                         "put \"ab\" into s", "put 1 = 1 into b", "put 0 - 3 into m"};
  for (const char* statement : setup) ASSERT_EQ(run(statement), 0) << statement;
  const std::string joins[] = {
      "\"x\"", "n", "n & \",\"", "\"line\" && n && \"of\" & return", "r && b && m", "s & h & space & quote",
      "n & n & n & n & n & n & n & n & n & n", "\"\" & empty", "comma & tab & h",
      "\"row\" & n & \",\" & (n mod 4) & return", "(n / 3) && (r * m)", "(r ^ 40) & (n div 2)", "(1 / 0) & (m - r)",
      "(n + 1)", "(0.1 + 0.2) & s & (2 ^ 0.5)", "(n - n) & n & (n - n) & n & (n - n) & n & (n - n) & n",
  };
  for (const char* format : {"0.######", "00.00"}) {
    ASSERT_EQ(run(std::string("set numberFormat to \"") + format + "\""), 0);
    const std::string n = std::string_view(format) == "00.00" ? "07.00" : "7";
    for (const std::string& join : joins) {
      for (const char* preposition : {" after ", " before "}) {
        for (const char* container : {"t", "u"}) ASSERT_EQ(run(std::string("put \"text\" into ") + container), 0);
        // The first run reads the operands' words as variables, the second puts the plain join.
        tokenizedscript plain("put " + join + preposition + "t");
        tokenizedscript full("put (" + join + ")" + preposition + "u");
        for (int round = 0; round < 2; ++round) {
          EXPECT_EQ(runtokens(plain), 0) << join;
          EXPECT_EQ(runtokens(full), 0) << join;
        }
        EXPECT_EQ(variable("t"), variable("u")) << format << ": " << join;
        if (join == "n") {
          EXPECT_EQ(variable("t"), std::string(preposition) == " after " ? "text" + n + n : n + n + "text");
        }
        const short shortage = runtokens(plain, true);
        EXPECT_EQ(shortage, runtokens(full, true)) << join;
        EXPECT_EQ(shortage, 37) << join;
        EXPECT_EQ(variable("t"), variable("u")) << format << ": " << join;
      }
    }
  }
  ASSERT_EQ(run("set numberFormat to \"0.######\""), 0);
}

// An operation in a join that the evaluator refuses leaves the whole put to the full reading,
// which answers its error.
TEST_F(ValueCommands, PlainJoinsAnswerTheErrorsOfTheirOperations) {
  ASSERT_EQ(run("put \"abc\" into w"), 0);
  ASSERT_EQ(run("put 3 + 4 into n"), 0);
  for (const std::string join : {"(w + 1)", "n & (n * w)", "(n mod w) & n", "(1 - w) && (w - 1)"}) {
    for (const char* preposition : {" after ", " before "}) {
      for (const char* container : {"t", "u"}) ASSERT_EQ(run(std::string("put \"text\" into ") + container), 0);
      tokenizedscript plain("put " + join + preposition + "t");
      tokenizedscript full("put (" + join + ")" + preposition + "u");
      for (int round = 0; round < 2; ++round) {
        const short err = runtokens(plain);
        EXPECT_NE(err, 0) << join;
        EXPECT_EQ(err, runtokens(full)) << join;
        EXPECT_EQ(variable("t"), variable("u")) << join;
      }
    }
  }
}

// Every put, whatever its container holds and wherever it puts, leaves what the same put of a
// value made first (the operand in parentheses) leaves, and a put to a whole variable leaves the
// two texts joined: the plain reading must never differ.
TEST_F(ValueCommands, PlainPutsAgreeWithTheFullReadingOnEveryContainer) {
  const std::string longtext(300, 'w');
  ASSERT_EQ(run("put 3 + 4 into n"), 0);
  ASSERT_EQ(run("put \"" + longtext + "\" into h"), 0);
  const std::string starts[] = {"empty", "\"text\"", "2 * 21", "\"a,b\" & return & \"c\"", "h"};
  const std::string operands[] = {"\"x\"", "empty", "n", "h", "\"" + longtext + "\"", "\"y\" & n", "1 = 1"};
  const std::string destinations[] = {"", "char 2 of ", "line 2 of ", "item 3 of ", "word 1 of "};
  for (const std::string& start : starts) {
    for (const std::string& operand : operands) {
      for (const std::string& destination : destinations) {
        for (const char* preposition : {" after ", " before ", " into "}) {
          const std::string label = operand + preposition + destination + "(" + start + ")";
          for (const char* container : {"t", "u"}) ASSERT_EQ(run("put " + start + " into " + container), 0) << label;
          tokenizedscript plain("put " + operand + preposition + destination + "t");
          tokenizedscript full("put (" + operand + ")" + preposition + destination + "u");
          // Twice: the second run finds its variables through what the first kept.
          for (int round = 0; round < 2; ++round) {
            EXPECT_EQ(runtokens(plain), runtokens(full)) << label;
            EXPECT_EQ(variable("t"), variable("u")) << label;
          }
          if (!destination.empty()) continue;
          ASSERT_EQ(run("put " + start + " into e"), 0) << label;
          ASSERT_EQ(run("put " + operand + " into o"), 0) << label;
          const std::string before = variable("e");
          const std::string text = variable("o");
          // Two rounds: into leaves the operand once, after and before join it twice.
          const std::string_view word = preposition;
          const std::string expected = word == " after "    ? before + text + text
                                       : word == " before " ? text + text + before
                                                            : text;
          EXPECT_EQ(variable("t"), expected) << label;
        }
      }
    }
  }
  // Ten thousand one-byte appends grow the text as one put of all of them would.
  ASSERT_EQ(run("put empty into t"), 0);
  tokenizedscript append("put \"z\" after t");
  for (int n = 0; n < 10000; ++n) ASSERT_EQ(runtokens(append), 0);
  EXPECT_EQ(variable("t"), std::string(10000, 'z'));
}

// A put of the container's own text around it joins it as a value made first would: within the
// block's room, where nothing moves, and past it, where the block would move under the texts. Put
// into itself, the variable keeps its text.
TEST_F(ValueCommands, PutsOfTheContainersOwnTextAroundItJoinIt) {
  struct selfput {
    const char* statement;
    std::string (*expected)(const std::string& t);
  };
  const selfput puts[] = {
      {"put t after t", [](const std::string& t) { return t + t; }},
      {"put t & \"-\" & t after t", [](const std::string& t) { return t + t + "-" + t; }},
      {"put t before t", [](const std::string& t) { return t + t; }},
      {"put \"<\" & t before t", [](const std::string& t) { return "<" + t + t; }},
      {"put t into t", [](const std::string& t) { return t; }},
  };
  for (const std::string& start : {std::string("ab"), std::string(200, 'w')}) {
    for (const selfput& p : puts) {
      // Put after an empty text: a handle text with room to spare, as a text grown by puts is.
      ASSERT_EQ(run("put empty into t"), 0);
      ASSERT_EQ(run("put \"" + start + "\" after t"), 0);
      tokenizedscript statement(p.statement);
      for (int round = 0; round < 2; ++round) {
        const std::string before = variable("t");
        EXPECT_EQ(runtokens(statement), 0) << p.statement;
        EXPECT_EQ(variable("t"), p.expected(before)) << p.statement << " on " << start.size() << " bytes";
      }
    }
  }
}

// The same put after, its tokens kept from run to run as a handler's lines are, leaves what the
// put of a value made first leaves whatever its container and operands hold at each run: the
// statement's shape is read once, the containers and operands at every run.
TEST_F(ValueCommands, AKeptPutAfterFollowsItsContainerFromRunToRun) {
  ASSERT_EQ(run("set numberFormat to \"0.00\""), 0);
  const std::string states[] = {
      "\"text\"", "empty", "7", "1 / 4", "1 = 1", "\"a\" & return & \"b\"",
      "\"" + std::string(300, 'w') + "\"", "\"ab\"",
  };
  // A join keeps its shape once a run read it plainly; an operation whose operand stops being a
  // number sends it to the full reading, which answers the error.
  for (const char* operand : {"\"xy\"", "h", "\"<\" & h && (h mod 3) & h"}) {
    tokenizedscript plain(std::string("put ") + operand + " after t");
    tokenizedscript full(std::string("put (") + operand + ") after u");
    for (const std::string& state : states) {
      for (const std::string& operandstate : {std::string("\"-\""), state}) {
        const std::string label = std::string(operand) + " after " + state + " (h: " + operandstate + ")";
        for (const char* container : {"t", "u"}) ASSERT_EQ(run("put " + state + " into " + container), 0) << label;
        ASSERT_EQ(run("put " + operandstate + " into h"), 0) << label;
        // An edit of a chunk of another text leaves a gap open, as a loop of chunk puts does.
        ASSERT_EQ(run("put \"a,b,c\" into g"), 0);
        ASSERT_EQ(run("put \"q\" into item 2 of g"), 0);
        EXPECT_EQ(runtokens(plain), runtokens(full)) << label;
        EXPECT_EQ(variable("t"), variable("u")) << label;
        for (int round = 0; round < 2; ++round) {
          EXPECT_EQ(runtokens(plain), runtokens(full)) << label;
          EXPECT_EQ(variable("t"), variable("u")) << label;
        }
        const short shortage = runtokens(plain, true);
        EXPECT_EQ(shortage, runtokens(full, true)) << label;
        EXPECT_EQ(variable("t"), variable("u")) << label;
      }
    }
  }
  ASSERT_EQ(run("set numberFormat to \"0.######\""), 0);
}

// A put into a chunk of a text that an edit left with too little gap for it answers 37 wherever
// an allocation of it fails, and leaves the text as it read before; with memory it goes in.
TEST_F(ValueCommands, AChunkPutShortOfMemoryForItsGapLeavesTheText) {
  tokenizedscript shrink("put empty into item 1 of line 1 of t");
  tokenizedscript grow("put \"xyz\" into item 2 of line 2 of t");
  short result = 37;
  for (long allowed = 0; result == 37 && allowed < 50; ++allowed) {
    ASSERT_EQ(run("put \"a,b\" & return & \"c,d\" & return & \"e,f\" into t"), 0);
    EXPECT_EQ(runtokens(shrink), 0);
    SimulateMemoryShortage(allowed);
    result = runtokens(grow);
    SimulateMemoryShortage(-1);
    EXPECT_EQ(variable("t"), result == 0 ? ",b\rc,xyz\re,f" : ",b\rc,d\re,f") << allowed;
  }
  EXPECT_EQ(result, 0);
}

// An operand holding digits as text is read in place; in parentheses it is a value made first.
// Both must leave the same number and answer alike.
TEST_F(ValueCommands, DigitTextOperandsCountAsTheFullReadingCounts) {
  const std::string texts[] = {
      "\"12\"", "\" 12 \"", "\"-3\"", "\"007\"", "\"1.5\"", "empty", "\"abc\"", "\"1234567890123456\"",
      "char 1 to 2 of \"345\"", "\"" + std::string(250, ' ') + "123456789\"",
  };
  const std::pair<const char*, const char*> forms[] = {
      {"add x to t", "add (x) to u"},
      {"subtract x from t", "subtract (x) from u"},
      {"multiply t by x", "multiply u by (x)"},
      {"divide t by x", "divide u by (x)"},
  };
  for (const std::string& text : texts) {
    for (const auto& [plainform, fullform] : forms) {
      ASSERT_EQ(run("put " + text + " into x"), 0) << text;
      tokenizedscript plain(plainform);
      tokenizedscript full(fullform);
      for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(run("put 5 + 5 into t"), 0);  // computed, so that t and u hold numbers
        ASSERT_EQ(run("put 5 + 5 into u"), 0);
        EXPECT_EQ(runtokens(plain), runtokens(full)) << plainform << " " << text;
        EXPECT_EQ(variable("t"), variable("u")) << plainform << " " << text;
      }
    }
  }
}

TEST_F(ValueCommands, DivisionByZeroStoresInfinity) {
  ASSERT_EQ(run("put 1 into d"), 0);
  EXPECT_EQ(run("divide d by 0"), 0);
  tokenizedscript s("d");
  varentry entry{};
  ASSERT_EQ(findvars(s.token(0), s.chars(), vars, &entry), 0);
  fred* value = reinterpret_cast<fred*>(*entry.value);
  ASSERT_EQ(value->format, kFredDouble);
  EXPECT_TRUE(std::isinf(value->real));
}

TEST_F(ValueCommands, NumbersStayNumbersInWholeVariables) {
  ASSERT_EQ(run("put 2 + 3 into n"), 0);
  tokenizedscript s("n");
  varentry entry{};
  ASSERT_EQ(findvars(s.token(0), s.chars(), vars, &entry), 0);
  EXPECT_LE(reinterpret_cast<fred*>(*entry.value)->format, kFredDouble);
}

TEST_F(ValueCommands, PutAloneFillsTheMessageBox) {
  EXPECT_EQ(run("put 2 * 21"), 0);
  EXPECT_EQ(messagebox(), "42");
  EXPECT_EQ(run("put \"hello\" into the message box"), 0);
  EXPECT_EQ(messagebox(), "hello");
  EXPECT_EQ(run("put \"more\" after msg"), 0);
  EXPECT_EQ(messagebox(), "hellomore");  // after and before join the box's text
  evalhooks.messageboxtext = nullptr;
  EXPECT_EQ(run("put 1"), 11);
}

// Without a display nobody sees the message box: its first line also goes to standard output.
TEST_F(ValueCommands, HeadlessPutWritesTheWholeValueToStandardOutput) {
  const std::pair<const char*, const char*> cases[] = {
      {"put 1", "1\n"},
      {"put \"a\" & return & \"b\"", "a\nb\n"},  // every line: the box shows the first
      {"put \"\x8A!\"", "\xC3\xA4!\n"},  // Mac Roman in the engine, UTF-8 outside
      {"put empty", "\n"},
      {"put 3 into x", ""},
  };
  for (auto [statement, out] : cases) {
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(run(statement), 0) << statement;
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), out) << statement;
  }
}

// An HFS path of a POSIX path.
std::string hfs(const std::string& posix) {
  Handle h = nullptr;
  PtrToHand(posix.data(), &h, Size(posix.size()));
  posix2hfs(h);
  std::string path(*h, size_t(GetHandleSize(h)));
  DisposeHandle(h);
  return path;
}

bool exists(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0;
}

TEST_F(ValueCommands, DeletingFilesAndFolders) {
  TempDir dir;
  const std::string file = dir.file("note.txt");
  std::ofstream(file) << "x";
  const std::string folder = dir.file("box");
  ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
  std::ofstream(folder + "/inside.txt") << "y";

  setresult("old");
  EXPECT_EQ(run("delete file \"" + hfs(file) + "\""), 0);
  EXPECT_FALSE(exists(file));
  EXPECT_EQ(result(), "");
  EXPECT_EQ(run("clear folder \"" + hfs(folder) + "\""), 0);
  EXPECT_FALSE(exists(folder));
  EXPECT_EQ(result(), "");

  // Failures go to the result, not to the script.
  EXPECT_EQ(run("delete file \"" + hfs(dir.file("missing")) + "\""), 0);
  EXPECT_NE(result(), "");
  EXPECT_EQ(run("delete folder \"Disk::tmp\""), 0);
  EXPECT_NE(result(), "");
}

TEST_F(ValueCommands, VolumeRootsAndTheHomeFolderAreNeverDeleted) {
  TempDir home;
  const std::string inside = home.file("keep.txt");
  std::ofstream(inside) << "k";
  const char* saved = std::getenv("HOME");
  const std::string savedhome = saved ? saved : "";
  setenv("HOME", home.path().c_str(), 1);
  const std::string parent = home.path().substr(0, home.path().rfind('/'));
  for (const std::string& path : {home.path(), parent, std::string("/")}) {
    for (const char* form : {"delete folder \"", "delete file \""}) {
      EXPECT_EQ(run(form + hfs(path) + "\""), 0) << form << path;
      EXPECT_NE(result(), "") << form << path;
    }
  }
  EXPECT_TRUE(exists(inside));
  // An empty home folder is not deleted as a file either.
  TempDir emptyhome;
  setenv("HOME", emptyhome.path().c_str(), 1);
  EXPECT_EQ(run("delete file \"" + hfs(emptyhome.path()) + "\""), 0);
  EXPECT_NE(result(), "");
  EXPECT_TRUE(exists(emptyhome.path()));
  if (saved) {
    setenv("HOME", savedhome.c_str(), 1);
  } else {
    unsetenv("HOME");
  }
}

}  // namespace

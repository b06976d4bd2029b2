// Script indentation: levels by block, the selection kept on its characters, the line-table form.
#include "script/indent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/memory.h"
#include "values/fieldrecords.h"

namespace {

// Lines are written with "\n" here and stored with returns.
std::string toscript(std::string text) {
  // One byte replaces one byte, so an offset found in the "\n" form of a text also holds in the
  // stored form. The selection tests rely on this when they take offsets from `script.find`.
  for (char& c : text)
    if (c == '\n') c = '\r';
  return text;
}
std::string fromscript(std::string text) {
  for (char& c : text)
    if (c == '\r') c = '\n';
  return text;
}

// The handle holds exactly the bytes of the text with no closing zero, and the caller disposes of
// it.
Handle handleof(const std::string& text) {
  Handle h = nullptr;
  EXPECT_EQ(PtrToHand(text.data(), &h, Size(text.size())), noErr);
  return h;
}

// The length comes from the handle's size, because nothing in the bytes marks their end.
std::string textof(Handle h) { return std::string(*h, size_t(GetHandleSize(h))); }

struct indented {
  std::string text;
  SInt32 start;
  SInt32 end;
};

// `start` and `end` are this function's own copies. `indent` moves them through the pointers, and
// the result hands the moved offsets back beside the new text.
indented reindent(const std::string& lines, SInt32 spaces, SInt32 start = 0, SInt32 end = 0) {
  Handle in = handleof(toscript(lines));
  Handle out = indent(in, &start, &end, spaces, 0);
  EXPECT_NE(out, nullptr);
  // A missing result becomes an empty text, so the comparison in the test fails with a message
  // instead of reading through a null handle.
  indented result{out != nullptr ? fromscript(textof(out)) : std::string(), start, end};
  DisposeHandle(in);
  DisposeHandle(out);
  return result;
}

// The leading spaces of every line.
std::vector<int> margins(const std::string& text) {
  std::vector<int> counts;
  size_t at = 0;
  // The `<=` lets a text that ends in a line break count its last, empty line: for "a\n" the
  // second round starts at 2, the text's size, and adds a margin of 0.
  while (at <= text.size()) {
    const size_t eol = text.find('\n', at);
    const std::string line = text.substr(at, eol == std::string::npos ? std::string::npos : eol - at);
    // A line made of spaces alone has no first other character, so its whole length is its margin:
    // four spaces count as 4.
    counts.push_back(int(line.find_first_not_of(' ') == std::string::npos ? line.size() : line.find_first_not_of(' ')));
    if (eol == std::string::npos) break;
    at = eol + 1;
  }
  return counts;
}

using Margins = std::vector<int>;

TEST(Indent, BlocksIndentByTheirRules) {
  struct Case {
    const char* script;
    SInt32 spaces;
    Margins expected;
  };
  // Each margin is level times `spaces`. Lines under a `case` or in a `try` stand two levels
  // inside the block's opening, while `case` and `catch` stand one level inside. A one-line `if
  // ... else` opens no block, a line continued after \xC2 goes one level deeper, and an `if`
  // outside a handler adds nothing. The widths 12 and -3 show the limits: they act as 8 and 0.
  const Case cases[] = {
      {"on mouseUp\nif x then\nbeep\nend if\nend mouseUp", 2, {0, 2, 4, 2, 0}},
      {"on a\nswitch x\ncase 1\nbeep\ncase 2\nput 1\nend switch\nend a", 2, {0, 2, 4, 6, 4, 6, 2, 0}},
      {"on a\ntry\nbeep\ncatch e\nput e\nend try\nend a", 2, {0, 2, 6, 4, 6, 2, 0}},
      {"on a\nif x then beep else put 1\nput 2\nend a", 2, {0, 2, 2, 0}},
      {"on a\nrepeat 3\nif x then\nbeep\nelse\nput 1\nend if\nend repeat\nend a", 2, {0, 2, 4, 6, 4, 6, 4, 2, 0}},
      {"on a\nif x then\nbeep\nelse if y then\nput 1\nend if\nend a", 2, {0, 2, 4, 2, 4, 2, 0}},
      {"on a\nif x\nthen beep\nelse\nput 1\nend if\nend a", 2, {0, 2, 2, 2, 4, 2, 0}},
      {"on a\nput 1 + \xC2\n2\nbeep\nend a", 2, {0, 2, 4, 2, 0}},
      {"on a\nif x and \xC2\ny then\nbeep\nend if\nend a", 2, {0, 2, 4, 4, 2, 0}},
      {"put 1\nif x then\nbeep\nend if\non a\nbeep\nend a", 2, {0, 0, 0, 0, 0, 2, 0}},
      {"function f x\nreturn x\nend f", 3, {0, 3, 0}},
      {"on a\nif x then\nbeep\nend a\nput 1", 2, {0, 2, 4, 4, 4}},
      {"on a\nput \"if\" -- if then\nbeep\nend a", 2, {0, 2, 2, 0}},
      {"on a\nbeep\nend a", 12, {0, 8, 0}},
      {"on a\n      beep\n  end a", -3, {0, 0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(margins(reindent(c.script, c.spaces).text), c.expected) << c.script;
}

TEST(Indent, AnOpenBlockIndentsTheCaretLine) {
  // The text ends in a line break, so its last line is empty. It still gets four spaces, two each
  // for the open handler and the open `if`.
  EXPECT_EQ(reindent("on a\nif x then\n", 2).text, "on a\n  if x then\n    ");
}

TEST(Indent, TheSelectionKeepsItsCharacters) {
  const std::string script = "on a\n      put 123 into x\nend a";
  // "123" starts at 15: five characters of the first line, six spaces and "put ". With a margin of
  // two spaces the selection 15 to 18 has to come back as 11 to 14.
  const SInt32 start = SInt32(script.find("123"));
  const indented r = reindent(script, 2, start, start + 3);
  EXPECT_EQ(r.text.substr(size_t(r.start), size_t(r.end - r.start)), "123");
  const SInt32 tail = SInt32(script.find("end"));
  const indented caret = reindent(script, 2, tail, tail);
  // The caret's offset may be used in `r.text` because both calls indent the same script by the
  // same width and so give the same text.
  EXPECT_EQ(r.text.substr(size_t(caret.start), 3), "end");
  // A caret inside leading spaces moves to the line's first character.
  const indented inside = reindent(script, 2, 7, 7);
  EXPECT_EQ(inside.text.substr(size_t(inside.start), 3), "put");
}

TEST(Indent, InPlaceReplacesTheText) {
  Handle h = handleof(toscript("on a\nbeep\nend a"));
  SInt32 start = 0;
  SInt32 end = 0;
  xkv4indent(h, &start, &end, 4);
  EXPECT_EQ(fromscript(textof(h)), "on a\n    beep\nend a");
  // Both offsets lie outside the text. After the call the text has 17 characters, so -5 has to
  // become 0 and 30000 has to become 17. The margin goes from four spaces to two, which shows that
  // old leading spaces are replaced, not added to.
  SInt16 s16 = -5;
  SInt16 e16 = 30000;
  xkv3indent(h, &s16, &e16, 2);
  EXPECT_EQ(fromscript(textof(h)), "on a\n  beep\nend a");
  EXPECT_EQ(s16, 0);
  EXPECT_EQ(e16, SInt16(GetHandleSize(h))) << "offsets are clamped to the text";
  DisposeHandle(h);
}

TEST(Indent, NoTextGivesNothing) {
  SInt32 start = 0;
  SInt32 end = 0;
  EXPECT_EQ(indent(nullptr, &start, &end, 2, 0), nullptr);
}

// A text record whose line table has one entry per line of the text.
struct scriptrecord {
  TXRec rec{};
  // A handle is a pointer to a pointer, so `&master` serves as a TXHandle without an allocation. A
  // copy of this struct would still point at the first one's record and would dispose of the same
  // handles again, so it must stay where it was built.
  TXRec* master = &rec;
  explicit scriptrecord(const std::string& lines) {
    const std::string text = toscript(lines);
    rec.hText = handleof(text);
    rec.textLength = SInt32(text.size());
    rec.hUserInfo = NewHandleClear(sizeof(TXUserInfoPair));  // only the end pair
    std::vector<TXLineEntry> entries;
    SInt32 at = 0;
    // Each entry starts just after a return, and the last line is entered before the search fails.
    // The entry count therefore matches the number of margins for the same text.
    for (;;) {
      entries.push_back(TXLineEntry{at, 0, 0, 0, -1, 0});
      const size_t eol = text.find('\r', size_t(at));
      if (eol == std::string::npos) break;
      at = SInt32(eol + 1);
    }
    rec.nLines = SInt32(entries.size());
    PtrToHand(entries.data(), &rec.hLines, Size(entries.size() * sizeof(TXLineEntry)));
  }
  ~scriptrecord() {
    DisposeHandle(rec.hText);
    DisposeHandle(rec.hLines);
    DisposeHandle(rec.hUserInfo);
  }
  Margins levels() const {
    Margins out;
    for (SInt32 i = 0; i < rec.nLines; ++i) out.push_back(reinterpret_cast<TXLineEntry*>(*rec.hLines)[i].lineIndentLevel);
    return out;
  }
};

TEST(Indent, TheLineTableFormStoresTheSameLevels) {
  const char* scripts[] = {
      "on mouseUp\nif x then\nbeep\nend if\nend mouseUp",
      "on a\nswitch x\ncase 1\nbeep\nend switch\nend a",
      "on a\nput 1 + \xC2\n2\nend a",
  };
  for (const char* script : scripts) {
    scriptrecord r(script);
    TXHandle handle = &r.master;
    SetAutoIndentSize(handle, 2);
    PscriRTautoindentproc(0, 0, handle);
    Margins expected;
    // Two spaces make one level, so the margins of the text form, halved, are the levels the table
    // must hold: a margin of 4 means level 2.
    for (const int m : margins(reindent(script, 2).text)) expected.push_back(m / 2);
    EXPECT_EQ(r.levels(), expected) << script;
    EXPECT_EQ(fromscript(textof(r.rec.hText)), script) << "the text itself is left alone";
  }
}

}  // namespace

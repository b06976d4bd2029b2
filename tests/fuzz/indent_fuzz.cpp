// Fuzz entry of script indentation: a byte of spaces per level and two selection words, then the
// script. Only leading spaces may change, the selection stays inside the text, in place gives the
// same text, and the line-table form stores the levels the text form wrote.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/memory.h"
#include "script/indent.h"
#include "tests/fuzz/fuzzentries.h"
#include "tests/fuzz/fuzzsupport.h"
#include "values/fieldrecords.h"

namespace {

std::vector<std::string> splitlines(std::string_view text) {
  std::vector<std::string> lines;
  size_t at = 0;
  for (;;) {
    const size_t eol = text.find('\r', at);
    lines.emplace_back(text.substr(at, eol == std::string_view::npos ? std::string_view::npos : eol - at));
    if (eol == std::string_view::npos) return lines;
    at = eol + 1;
  }
}

size_t margin(const std::string& line) {
  const size_t first = line.find_first_not_of(' ');
  return first == std::string::npos ? line.size() : first;
}

std::string_view handletext(Handle h) { return {*h, size_t(GetHandleSize(h))}; }

// The levels of the line-table form, one line entry per line.
std::vector<SInt16> tablelevels(Handle text, SInt32 spaces) {
  const std::string_view script = handletext(text);
  std::vector<TXLineEntry> entries{TXLineEntry{0, 0, 0, 0, -1, 0}};
  for (size_t i = 0; i < script.size(); ++i)
    if (script[i] == '\r') entries.push_back(TXLineEntry{SInt32(i + 1), 0, 0, 0, -1, 0});
  TXRec rec{};
  rec.hText = text;
  rec.textLength = SInt32(script.size());
  rec.nLines = SInt32(entries.size());
  rec.hUserInfo = NewHandleClear(sizeof(TXUserInfoPair));
  PtrToHand(entries.data(), &rec.hLines, Size(entries.size() * sizeof(TXLineEntry)));
  TXRec* master = &rec;
  SetAutoIndentSize(&master, spaces);
  PscriRTautoindentproc(0, 0, &master);
  std::vector<SInt16> levels;
  for (SInt32 i = 0; i < rec.nLines; ++i) levels.push_back(reinterpret_cast<TXLineEntry*>(*rec.hLines)[i].lineIndentLevel);
  DisposeHandle(rec.hLines);
  DisposeHandle(rec.hUserInfo);
  return levels;
}

}  // namespace

int fuzzindent(const std::uint8_t* data, std::size_t size) {
  const handlebalance balance;
  fuzzinput input(data, size);
  const SInt32 spaces = SInt32(input.byte() % 12) - 2;
  SInt32 start = SInt32(input.word()) - 100;
  SInt32 end = SInt32(input.word()) - 100;
  Handle text = handleof(input.rest());
  const std::string original(handletext(text));
  Handle out = indent(text, &start, &end, spaces, 0);
  fuzzcheck(out != nullptr);
  const std::string result(handletext(out));
  fuzzcheck(0 <= start && start <= SInt32(result.size()) && 0 <= end && end <= SInt32(result.size()));

  const std::vector<std::string> before = splitlines(original);
  const std::vector<std::string> after = splitlines(result);
  fuzzcheck(before.size() == after.size());
  for (size_t i = 0; i < before.size(); ++i) {
    const std::string kept = after[i].substr(margin(after[i]));
    // The last line of an open block gains the caret's spaces only.
    fuzzcheck(kept == before[i].substr(margin(before[i])) || (i + 1 == before.size() && before[i].empty() && kept.empty()));
  }
  const SInt32 step = std::clamp(spaces, SInt32(0), SInt32(8));
  if (step > 0) {
    const std::vector<SInt16> levels = tablelevels(text, spaces);
    fuzzcheck(levels.size() == after.size());
    for (size_t i = 1; i < after.size(); ++i) fuzzcheck(SInt32(margin(after[i])) == levels[i] * step);
  }

  SInt32 s = 0;
  SInt32 e = 0;
  fuzzcheck(indent(text, &s, &e, spaces, 1) == nullptr);
  fuzzcheck(handletext(text) == result);
  DisposeHandle(out);
  DisposeHandle(text);
  return 0;
}

// Reading the item texts of tabs, segmented views and data browsers.
#include "render/itemtexts.h"

#include "platform/core/bigendian.h"
#include "render/popupmenus.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cctype>

namespace {

// Cuts item texts into records in two stages: eachline walks the counted lines of a private copy
// and cuts each at its tabs, and the two parsers map field positions onto record members. A field
// missing from the end of a line leaves the record's default standing, while a field that is
// present but empty is still read, as 0, false or no match. The fields are views into the copy, so
// the parsers copy out the text they keep.
constexpr char kLineEnd[] = "\r";

bool samewordanycase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// The fields of a line cut at tabs, empty ones included.
std::vector<std::string_view> fieldsof(std::string_view line) {
  // There is at least one field even for an empty line, so the parsers may read fields[0]
  // unchecked. "a", tab, tab, "b" gives three fields, the middle one empty.
  std::vector<std::string_view> fields;
  for (;;) {
    const size_t tab = line.find('\t');
    fields.push_back(line.substr(0, tab));
    if (tab == std::string_view::npos) return fields;
    line.remove_prefix(tab + 1);
  }
}

// The decimal number the field starts with (after blanks and a sign), 0 when none; out of range
// numbers stop at the nearest end.
SInt32 decimal(std::string_view field) {
  while (!field.empty() && (field.front() == ' ' || field.front() == '\t')) field.remove_prefix(1);
  if (!field.empty() && field.front() == '+') field.remove_prefix(1);
  long long n = 0;
  const auto [at, error] = std::from_chars(field.data(), field.data() + field.size(), n);
  // After a range error n is still 0, so the sign has to come from the text itself.
  if (error == std::errc::result_out_of_range) return field.front() == '-' ? INT32_MIN : INT32_MAX;
  if (error != std::errc()) return 0;
  // A number may fit in 64 bits and still not in 32: 3000000000 becomes 2147483647.
  return SInt32(std::clamp<long long>(n, INT32_MIN, INT32_MAX));
}

SInt16 width(std::string_view field) { return SInt16(std::clamp<SInt32>(decimal(field), -32768, 32767)); }

// Every counted line of the text, cut by the engine's shared field cutter.
template <class Each>
void eachline(std::string_view text, Each each) {
  const SInt32 lines = countitemlines(text);
  std::string copy(text);  // terminated, and cut in place
  for (SInt32 i = 0; i < lines; ++i) {
    // Only the first call passes the text; the null on later calls makes the cutter go on from
    // where it stopped.
    const char* line = myStrTok(i == 0 ? copy.data() : nullptr, kLineEnd);
    if (!line) return;
    each(fieldsof(line));
  }
}

struct typeword {
  const char* word;
  OSType type;
};
constexpr typeword kTypeWords[] = {
    {"text", fourcc("text")},         {"integer", fourcc("text")},   {"float", fourcc("text")},
    {"icon", fourcc("icnr")},         {"iconandtext", fourcc("ticn")}, {"date", fourcc("date")},
    {"relativedate", fourcc("date")}, {"checkbox", fourcc("chbx")},  {"progress", fourcc("prog")},
    {"relevance", fourcc("rank")},    {"menu", fourcc("menu")},      {"slider", fourcc("sldr")},
    {"custom", fourcc("????")},
};

SInt16 justification(std::string_view word) {
  if (samewordanycase(word, "left")) return -2;
  if (samewordanycase(word, "center")) return 1;
  if (samewordanycase(word, "right")) return -1;
  return 0;
}

}  // namespace

SInt32 countitemlines(std::string_view text) {
  // Items stop at the terminator the copy of the text gets.
  text = text.substr(0, text.find('\0'));
  // Without this return, back() below would be called on an empty view.
  if (text.empty()) return 0;
  const auto ends = std::count(text.begin(), text.end(), '\r');
  // Both "a\rb" and "a\rb\r" count 2: the first has one return plus an open last line, the second
  // two returns.
  return SInt32(ends + (text.back() == '\r' ? 0 : 1));
}

std::vector<labelleditem> parselabelleditems(std::string_view text, bool filetypes) {
  std::vector<labelleditem> items;
  eachline(text, [&](const std::vector<std::string_view>& fields) {
    labelleditem item;
    item.label = std::string(fields[0].substr(0, 255));
    // Anything but "true" disables, an empty second field included.
    if (fields.size() > 1) item.enabled = samewordanycase(fields[1], "true");
    if (fields.size() > 2) {
      item.icon = decimal(fields[2]);
      // "TEXT" reads as decimal 0 and becomes 0x54455854, first character highest; "12ab" reads as
      // 12 and stays a number.
      if (item.icon == 0 && filetypes && fields[2].size() == 4) item.icon = SInt32(getbe32(fields[2].data()));
    }
    items.push_back(std::move(item));
  });
  return items;
}

std::vector<columnitem> parsecolumnitems(std::string_view text) {
  std::vector<columnitem> columns;
  eachline(text, [&](const std::vector<std::string_view>& fields) {
    // The type starts as text, so an unknown type word leaves a text column.
    columnitem column{std::string(fields[0]), fourcc("text")};
    if (fields.size() > 1) {
      for (const typeword& t : kTypeWords)
        if (samewordanycase(fields[1], t.word)) column.type = t.type;
      // "date" and "relativedate" share one type; this flag alone tells them apart.
      column.relative = samewordanycase(fields[1], "relativedate");
    }
    if (fields.size() > 2) column.minimumwidth = width(fields[2]);
    if (fields.size() > 3) column.maximumwidth = width(fields[3]);
    if (fields.size() > 4) column.justification = justification(fields[4]);
    columns.push_back(std::move(column));
  });
  return columns;
}

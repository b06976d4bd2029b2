// Texts of modes, flags, tokens and tools.
#include "values/runtimetexts.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "platform/core/pstring.h"
#include "script/atom.h"
#include "script/charclass.h"
#include "values/strings.h"

namespace {

struct depthname {
  short depth;
  std::string_view name;
};
constexpr auto depthnames = std::to_array<depthname>(
    {{1, "bw"}, {2, "4"}, {4, "16"}, {8, "256"}, {16, "thousands"}, {32, "millions"}});

// Tool names by family: the family's first tool number and its names in order ("" for a gap).
struct toolfamily {
  short first;
  std::array<std::string_view, 15> names;
};
constexpr auto toolfamilies = std::to_array<toolfamily>({
    {100, {"browse tool"}},
    {200,
     {"draw text tool", "draw straight tool", "draw line tool", "draw rectangle tool", "draw roundRect tool",
      "draw oval tool", "draw polygon tool", "draw arc tool", "draw curve tool"}},
    {300,
     {"brush tool", "bucket tool", "eraser tool", "lasso tool", "line tool", "curve tool", "oval tool",
      "pencil tool", "polygon tool", "rectangle tool", "regular polygon tool", "roundRect tool", "select tool",
      "spray tool", "paint text tool"}},
    {400,
     {"button rectangle tool", "button polygon tool", "button roundRect tool", "button radiobutton tool",
      "button checkbox tool", "button bevel tool", "button popupmenu tool", "button popuparrow tool",
      "button round tool"}},
    {410,
     {"button slider tool", "button tabs tool", "button imagewell tool", "button disclosure tool",
      "button scrollbar tool", "button progressbar tool", "button indeterminatebar tool",
      "button relevancebar tool", "button littlearrows tool", "button chasingarrows tool",
      "button disclosuretriangle tool", "button primarygroup tool", "button secondarygroup tool",
      "button placard tool"}},
    {425,
     {"button listheader tool", "button windowheader tool", "button browser tool", "button separator tool",
      "button dataBrowser tool", "button segmented tool"}},
    {500, {"field rect tool", "field scroll tool", "field list tool", "field scrollingList tool"}},
    {600,
     {"universal tool", "pointer tool", "field tool", "button tool", "graphic tool", "text tool", "paint tool"}},
});

}  // namespace

void modetostring(short depth, StringPtr dest) {
  for (const depthname& d : depthnames)
    if (d.depth == depth) SetPascal(dest, d.name);
}

void booltostring(long flag, StringPtr dest) { SetPascal(dest, flag ? "true" : "false"); }

void fooltostring(long flag, StringPtr dest) { SetPascal(dest, flag ? "down" : "up"); }

void atomtostring(const atom* token, const char* scripttext, StringPtr dest) {
  if (token->name) {
    stringtostring(token->name, dest);
    return;
  }
  SetPascal(dest, std::string_view(scripttext + token->offset, std::size_t(std::max<SInt32>(token->length, 0))));
}

void lowtooltotext(short tool, StringPtr dest) {
  dest[0] = 0;
  for (const toolfamily& family : toolfamilies) {
    const int at = tool - family.first;
    if (at >= 0 && at < int(family.names.size()) && !family.names[std::size_t(at)].empty()) {
      SetPascal(dest, family.names[std::size_t(at)]);
      return;
    }
  }
}

short isalphachar(unsigned char byte) { return tokentable[byte] == ccletter ? 1 : 0; }

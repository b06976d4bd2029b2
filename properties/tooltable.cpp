// Tool words to tool numbers: one row a tool word, one column a kind word.
#include "properties/tooltable.h"

#include <array>
#include <string_view>

#include "script/atom.h"
#include "script/vocabulary.h"

namespace {

// Turns the atoms of a tool's name into a tool number and tells how many atoms the name took. The
// words are looked up while compiling, so at run time only tokens are compared. An optional kind
// word comes first and picks the column, the tool word picks the row, and some rows take one more
// word after it. A kind word without a tool word can name a tool by itself.
constexpr short kErrBadWord = 2;

// Runs only while compiling: a spelling missing from the vocabulary reaches the throw, which is no
// constant expression, and the build stops there.
consteval SInt16 word(std::string_view spelling) {
  for (const keyword& k : vocabulary) {
    if (k.spelling == spelling) return k.token;
  }
  throw "not a word of the language";
}

// The order is that of the columns in toolword::tools. kText stands after the last column, because
// "text" as a kind has none.
enum kind : int { kNone, kPaint, kDraw, kButton, kField, kText, kKinds };

struct kindword {
  SInt16 token;
  kind which;
  SInt16 alone;  // the tool the kind word names by itself, 0 none
};
constexpr auto kinds = std::to_array<kindword>({
    {word("paint"), kPaint, 606},
    {word("draw"), kDraw, 0},
    {word("selRedraw"), kDraw, 0},
    {word("button"), kButton, 603},
    {word("field"), kField, 602},
    {word("text"), kText, 605},
});

// What a tool word may be followed by: nothing, a word taken when present, a word that must come.
enum class follow : UInt8 { none, optional, required };

// Numbers left out at the end of a row are 0 and so not allowed: "line" has 304, 304 and 202, so
// "draw line" is 202 and a button line is refused.
struct toolword {
  SInt16 token;
  std::array<SInt16, kText> tools;  // by kind: none, paint, draw, button, field (0: not allowed)
  follow then = follow::none;
  // A row with a single follower repeats it, because a slot left at 0 would match an atom whose
  // token is 0.
  std::array<SInt16, 2> next{};     // the words that may follow
};
constexpr auto tools = std::to_array<toolword>({
    {word("browse"), {100}},
    {word("universal"), {600}},
    {word("pointer"), {601}},
    {word("graphic"), {604}},
    {word("brush"), {300, 300}},
    {word("bucket"), {301, 301}},
    {word("eraser"), {302, 302}},
    {word("lasso"), {303, 303}},
    {word("line"), {304, 304, 202}},
    {word("curve"), {305, 305, 208}},
    {word("oval"), {306, 306, 205}},
    {word("pencil"), {307, 307}},
    {word("poly"), {308, 308, 206, 401}},
    {word("polygon"), {308, 308, 206, 401}},
    {word("rect"), {309, 309, 203, 400, 500}},
    {word("rectangle"), {309, 309, 203, 400, 500}},
    {word("regular"), {310, 310}, follow::required, {word("poly"), word("polygon")}},
    {word("reg"), {310, 310}, follow::required, {word("poly"), word("polygon")}},
    {word("roundRect"), {311, 311, 204, 402}},
    {word("select"), {312, 312}},
    {word("spray"), {313, 313}, follow::optional, {word("can"), word("can")}},
    {word("text"), {0, 314, 200}},
    {word("straight"), {0, 0, 201}, follow::optional, {word("line"), word("line")}},
    {word("arc"), {0, 0, 207}},
    {word("radioButton"), {0, 0, 0, 403}},
    {word("checkBox"), {0, 0, 0, 404}},
    {word("bevel"), {0, 0, 0, 405}},
    {word("popupMenu"), {0, 0, 0, 406}},
    {word("popupArrow"), {0, 0, 0, 407}},
    {word("round"), {0, 0, 0, 408}},
    {word("slider"), {0, 0, 0, 410}},
    {word("tabs"), {0, 0, 0, 411}},
    {word("imageWell"), {0, 0, 0, 412}},
    {word("disclosure"), {0, 0, 0, 413}},
    {word("scrollBar"), {0, 0, 0, 414}},
    {word("progressBar"), {0, 0, 0, 415}},
    {word("indeterminateBar"), {0, 0, 0, 416}},
    {word("relevanceBar"), {0, 0, 0, 417}},
    {word("littleArrows"), {0, 0, 0, 418}},
    {word("chasingArrows"), {0, 0, 0, 419}},
    {word("indeterminateRound"), {0, 0, 0, 419}},
    {word("disclosureTriangle"), {0, 0, 0, 420}},
    {word("primaryGroup"), {0, 0, 0, 421}},
    {word("secondaryGroup"), {0, 0, 0, 422}},
    {word("placard"), {0, 0, 0, 423}},
    {word("separator"), {0, 0, 0, 428}},
    {word("dataBrowser"), {0, 0, 0, 429}},
    {word("segmented"), {0, 0, 0, 430}},
    {word("scroll"), {0, 0, 0, 0, 501}},
    {word("list"), {0, 0, 0, 0, 502}},
    {word("scrollingList"), {0, 0, 0, 0, 503}},
});

// Returns a pointer into the table itself, or null. The cast gives the null the same type as the
// row pointer, as the deduced return type requires.
template <typename Rows>
auto findword(const Rows& rows, SInt16 token) {
  for (const auto& row : rows) {
    if (row.token == token) return &row;
  }
  return static_cast<decltype(&rows[0])>(nullptr);
}

}  // namespace

// The atoms must end with one that is no tool word, since an atom is looked at only after the one
// before it has matched. On an error *tool is left alone, but *used may already have been
// advanced.
short textotool(const atom* atoms, long* used, SInt16* tool) {
  *used = 0;
  const kindword* kindat = findword(kinds, atoms[0].token);
  if (kindat != nullptr) *used = 1;
  // "text" is both a kind and a tool: alone it is taken as the kind and gives 605, while in "paint
  // text" it is the tool word and gives 314.
  const toolword* named = findword(tools, atoms[*used].token);
  if (named == nullptr) {
    if (kindat == nullptr || kindat->alone == 0) return kErrBadWord;
    *tool = kindat->alone;
    return 0;
  }
  const kind which = kindat != nullptr ? kindat->which : kNone;
  // The kText test must come first, as that value would index one past the end of the row.
  if (which == kText || named->tools[which] == 0) return kErrBadWord;
  ++*used;
  const SInt16 after = atoms[*used].token;
  const bool follows = after == named->next[0] || after == named->next[1];
  // "regular polygon" takes two atoms and gives 310, but "regular" alone is an error. "spray" and
  // "spray can" both give 313, with one and two atoms used.
  if (named->then == follow::required && !follows) return kErrBadWord;
  // The follow test is needed as well: a row without followers holds zeros in next, and those
  // could equal the next atom's token.
  if (named->then != follow::none && follows) ++*used;
  *tool = named->tools[which];
  return 0;
}

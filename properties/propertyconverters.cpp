// Words and numbers of the script language to and from the engine's codes.
#include "properties/propertyconverters.h"

#include <array>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "script/atom.h"
#include "script/evaluator.h"
#include "script/tokenizer.h"
#include "script/tokens.h"
#include "values/chunks.h"
#include "values/conversions.h"
#include "values/fred.h"
#include "values/fredbuilders.h"
#include "values/guardedalloc.h"
#include "values/runtimetexts.h"
#include "values/strings.h"

namespace {

constexpr short kErrBadWord = 2;
constexpr short kErrIncomplete = 39;
constexpr short kErrNoProperty = 43;
constexpr short kErrNotListStyle = 83;

struct namedcode {
  std::string_view name;
  SInt32 code;
};

constexpr auto transfermodes = std::to_array<namedcode>({
    {"ditherCopy", 64}, {"mask", -1},      {"srcCopy", 0},     {"srcOr", 1},        {"srcXor", 2},
    {"srcBic", 3},      {"notSrcCopy", 4}, {"notSrcOr", 5},    {"notSrcXor", 6},    {"notSrcBic", 7},
    {"blend", 32},      {"addPin", 33},    {"addOver", 34},    {"subPin", 35},      {"addMax", 37},
    {"subOver", 38},    {"transparent", 36}, {"addMin", 39},   {"alpha", 256},      {"alphaWhite", 257},
    {"alphaBlack", 258},
});
constexpr SInt32 kMaskMode = -1;
constexpr short kBitmapStyle = 105;

constexpr UInt32 code4(const char (&c)[5]) {
  return UInt32(UInt8(c[0])) << 24 | UInt32(UInt8(c[1])) << 16 | UInt32(UInt8(c[2])) << 8 | UInt32(UInt8(c[3]));
}
struct underline {
  std::string_view name;
  UInt32 code;
};
constexpr auto underlinestyles = std::to_array<underline>({
    {"none", code4("deft")},         {"single", code4("sngl")},       {"word", code4("word")},
    {"double", code4("dubl")},       {"thick", code4("thck")},        {"dash", code4("-   ")},
    {"dot", code4(".   ")},          {"dotdash", code4(".-  ")},      {"dotdotdash", code4("..- ")},
    {"wave", code4("wave")},         {"blackwave", code4("blkw")},    {"redwave", code4("redw")},
    {"greenwave", code4("grnw")},    {"graywave", code4("gryw")},     {"red", code4("rsng")},
    {"thickred", code4("rthk")},     {"dashred", code4("rdsh")},      {"thickdashred", code4("rthd")},
    {"heavydash", code4("hdsh")},    {"heavydashred", code4("hdrd")}, {"thickheavydashred", code4("thdr")},
    {"none", 0},
});

struct stylename {
  short style;
  std::string_view name;
};
constexpr auto objectstyles = std::to_array<stylename>({
    {100, "rectangle"}, {200, "rectangle"}, {300, "rectangle"}, {101, "roundRect"}, {201, "roundRect"},
    {102, "oval"}, {103, "line"}, {104, "polygon"}, {202, "polygon"}, {105, "bitmap"}, {106, "text"},
    {107, "arc"}, {108, "group"}, {203, "radioButton"}, {204, "checkBox"}, {205, "bevel"},
    {206, "popupMenu"}, {207, "round"}, {209, "slider"}, {210, "tabs"}, {211, "imageWell"},
    {212, "disclosure"}, {213, "scrollBar"}, {214, "progressBar"}, {215, "indeterminateBar"},
    {216, "relevanceBar"}, {217, "littleArrows"}, {218, "chasingArrows"}, {219, "disclosureTriangle"},
    {220, "primaryGroup"}, {221, "secondaryGroup"}, {222, "popupArrow"}, {223, "placard"},
    {225, "windowHeader"}, {226, "listHeader"}, {228, "separator"}, {229, "dataBrowser"},
    {230, "segmented"}, {301, "scrolling"}, {302, "list"}, {303, "scrollingList"},
});

constexpr auto classnames = std::to_array<std::string_view>({"graphic", "button", "field"});
constexpr auto textstyles =
    std::to_array<std::string_view>({"bold", "italic", "underline", "outline", "shadow", "condense", "extend", "group"});

struct liststyle {
  short bit;
  std::string_view written;
  std::string_view alias;
};
constexpr auto liststyles = std::to_array<liststyle>({
    {128, "selOne", "onlyOne"},
    {64, "selExtend", "extendDrag"},
    {32, "selContig", "noDisjoint"},
    {16, "selClick", "noExtend"},
    {4, "selFlip", "useSense"},
    {2, "selFilled", "noNilHilite"},
    {256, "selRedraw", "draw"},
});
constexpr std::string_view kListReset = "selReset";
constexpr std::string_view kListPlain = "plain";

struct alignword {
  std::string_view name;
  short align;
};
constexpr auto alignments = std::to_array<alignword>({{"left", -2}, {"right", -1}, {"default", 0}, {"center", 1}, {"full", 2}});

void settext(std::string_view words, StringPtr text) { SetPascal(text, words); }

short wordtonewfred(std::string_view word, fred* value) {
  Str255 s;
  SetPascal(s, word);
  return stringtonewfred(s, value);
}

// Joins the words with commas into the length-prefixed text (cut at 255).
template <typename Words>
void joinwords(const Words& words, StringPtr text) {
  std::string joined;
  for (std::string_view w : words) {
    if (!joined.empty()) joined += ',';
    joined += w;
  }
  settext(joined, text);
}

bool isoperatortoken(SInt16 token) { return intokenrange(token, operatortokens); }

// The two forms of a point or rectangle phrase: numbers written with commas, or one operand whose
// value holds them. `reader` is lowloc or lowrect bound to its out arguments.
template <typename Reader>
short readcoordinates(hier* context, atom* atoms, const char* source, Handle variables, long* used, Reader reader) {
  fred operand{};
  long count = 0;
  if (const short err = factor(context, atoms, source, variables, &count, &operand)) return err;
  const SInt16 after = atoms[count].token;
  if (after == tkcomma || isoperatortoken(after)) {
    disposfred(&operand);
    return reader(atoms, source, used);
  }
  *used = count;
  Handle tokens = nullptr;
  short err = tokenizefred(&operand, &tokens);
  if (err == 0) {
    long inner = 0;
    err = reader(::atoms(tokens), fredaddr(&operand), &inner);
  }
  DisposeHandle(tokens);
  disposfred(&operand);
  return err;
}

}  // namespace

short readnumber(hier* context, atom* atoms, const char* source, Handle variables, long* used, SInt32* number) {
  fred value{};
  long count = 0;
  if (const short err = expression(context, atoms + *used, source, variables, &count, &value)) return err;
  const short err = fredtolong(&value, number);
  disposfred(&value);
  if (err != 0) return err;
  *used += count;
  return 0;
}

bool sameword(ConstStr255Param s, std::string_view word) {
  Str255 w;
  SetPascal(w, word);
  return myequalstring(s, w) != 0;
}

void stylelist(short bits, StringPtr text) {
  std::array<std::string_view, 8> words{};
  size_t n = 0;
  for (size_t bit = 0; bit < textstyles.size(); ++bit) {
    if (bits & (1 << bit)) words[n++] = textstyles[bit];
  }
  if (n == 0) {
    settext("plain", text);
    return;
  }
  joinwords(std::span(words.data(), n), text);
}

short modetofred(short mode, short patternform, fred* value) {
  if (patternform != 0) {
    if (mode < 0 || mode > 14) return kErrBadWord;
    const std::string word = mode <= 9 ? "shad" + std::to_string(mode + 1) : "gray" + std::to_string(mode - 9);
    return wordtonewfred(word, value);
  }
  for (const auto& m : transfermodes) {
    if (m.code == mode) return wordtonewfred(m.name, value);
  }
  return wordtonewfred("unknown", value);
}

short fredtomode(fred* value, short patternform, short style, short* mode) {
  Str255 text;
  fredtostring(value, text);
  if (patternform == 0) {
    for (const auto& m : transfermodes) {
      if (!sameword(text, m.name)) continue;
      if (m.code == kMaskMode && style != kBitmapStyle) return kErrBadWord;
      *mode = short(m.code);
      return 0;
    }
    return kErrBadWord;
  }
  if (text[0] < 4) return kErrBadWord;
  Str255 prefix;
  SetPascal(prefix, std::string_view(reinterpret_cast<const char*>(text + 1), 4));
  const bool gray = sameword(prefix, "gray");
  if (!gray && !sameword(prefix, "shad")) return kErrBadWord;
  Str255 rest;
  SetPascal(rest, std::string_view(reinterpret_cast<const char*>(text + 5), size_t(text[0] - 4)));
  SInt32 n = 0;
  if (const short err = stringtolong(rest, &n)) return err;
  if (gray && n >= 1 && n <= 5) {
    *mode = short(n + 9);
    return 0;
  }
  if (!gray && n >= 1 && n <= 10) {
    *mode = short(n - 1);
    return 0;
  }
  return kErrBadWord;
}

short spotkindstring(short objclass, StringPtr text) {
  if (objclass < 0 || objclass >= short(classnames.size())) return kErrNoProperty;
  settext(classnames[size_t(objclass)], text);
  return 0;
}

short spotstylestring(short style, StringPtr text) {
  for (const auto& s : objectstyles) {
    if (s.style == style) {
      settext(s.name, text);
      return 0;
    }
  }
  return kErrNoProperty;
}

void liststylenames(short bits, StringPtr text) {
  std::array<std::string_view, liststyles.size()> words{};
  size_t n = 0;
  for (const auto& s : liststyles) {
    if (bits & s.bit) words[n++] = s.written;
  }
  if (n == 0) {
    settext(kListReset, text);
    return;
  }
  joinwords(std::span(words.data(), n), text);
}

short getliststyles(ConstStr255Param text, short* bits) {
  *bits = 0;
  Handle copy = nullptr;
  if (stringtonewh(text, &copy) != 0) return kErrNoMemory;
  Handle tokens = nullptr;
  short err = tokenize(copy, &tokens);
  if (err == 0) {
    for (const atom* a = atoms(tokens); a->token != tkendoftext && a->token != tkendofline; ++a) {
      if (a->token == tkcomma) continue;
      Str255 word;
      atomtostring(a, *copy, word);
      if (sameword(word, kListReset) || sameword(word, kListPlain)) continue;
      short bit = 0;
      for (const auto& s : liststyles) {
        if (sameword(word, s.written) || sameword(word, s.alias)) bit = s.bit;
      }
      if (bit == 0) {
        err = kErrNotListStyle;
        break;
      }
      *bits = short(*bits | bit);
    }
  }
  DisposeHandle(tokens);
  DisposeHandle(copy);
  return err;
}

short getalign(ConstStr255Param text, short* align) {
  for (const auto& a : alignments) {
    if (sameword(text, a.name)) {
      *align = a.align;
      return 0;
    }
  }
  return kErrBadWord;
}

short ulinestyletofred(UInt32 code, fred* value) {
  for (const auto& u : underlinestyles) {
    if (u.code == code) return wordtonewfred(u.name, value);
  }
  return wordtonewfred("unknown", value);
}

short fredtoulinestyle(fred* value, UInt32* code) {
  Str255 text;
  fredtostring(value, text);
  for (const auto& u : underlinestyles) {
    if (sameword(text, u.name)) {
      *code = u.code;
      return 0;
    }
  }
  *code = 0;
  return kErrBadWord;
}

short rectoresult(SInt16 token, const Rect* r, fred* value) {
  switch (token) {
    case tkbotleft: return loctonewfred(r->left, r->bottom, value);
    case tkbotright: return loctonewfred(r->right, r->bottom, value);
    case tkbottom: return longtonewfred(r->bottom, value);
    case tkheight: return longtonewfred(r->bottom - r->top, value);
    case tkleft: return longtonewfred(r->left, value);
    case tkloc: return loctonewfred((r->left + r->right) >> 1, (r->top + r->bottom) >> 1, value);
    case tkrect: return rectonewfred(r, value);
    case tkright: return longtonewfred(r->right, value);
    case tktop: return longtonewfred(r->top, value);
    case tktopleft: return loctonewfred(r->left, r->top, value);
    case tktopright: return loctonewfred(r->right, r->top, value);
    case tkwidth: return longtonewfred(r->right - r->left, value);
    default: return 0;
  }
}

bool makearect(SInt16 token, long h, long v, long n, Rect* r) {
  // Worked out in 32 bits: an edge that leaves the 16-bit plane refuses the move instead of
  // wrapping round.
  const long height = r->bottom - r->top;
  const long width = r->right - r->left;
  long top = r->top, left = r->left, bottom = r->bottom, right = r->right;
  auto moveto = [&](long l, long t) {
    left = l;
    top = t;
    right = l + width;
    bottom = t + height;
  };
  // An arithmetic halving, as a right shift by one does it: half of -3 is -2.
  auto half = [](long x) { return x >= 0 ? x / 2 : -((-x + 1) / 2); };
  switch (token) {
    case tkloc: moveto(h - half(width), v - half(height)); break;
    case tkbottom: moveto(left, n - height); break;
    case tkbotleft: moveto(h, v - height); break;
    case tkbotright: moveto(h - width, v - height); break;
    case tkheight:
      top = half(top + bottom) - half(n);
      bottom = top + n;
      break;
    case tkleft: moveto(n, top); break;
    case tkright: moveto(n - width, top); break;
    case tktop: moveto(left, n); break;
    case tktopleft: moveto(h, v); break;
    case tktopright: moveto(h - width, v); break;
    case tkwidth:
      left = half(left + right) - half(n);
      right = left + n;
      break;
    default: break;
  }
  for (const long edge : {top, left, bottom, right})
    if (edge < -32768 || edge > 32767) return false;
  *r = Rect{short(top), short(left), short(bottom), short(right)};
  return true;
}

short lowlongloc(hier* context, atom* atoms, const char* source, Handle variables, long* used, SInt32* h,
                 SInt32* v) {
  *used = 0;
  if (const short err = readnumber(context, atoms, source, variables, used, h)) return err;
  if (atoms[*used].token != tkcomma) return kErrIncomplete;
  *used += 1;
  return readnumber(context, atoms, source, variables, used, v);
}

short lowloc(hier* context, atom* atoms, const char* source, Handle variables, long* used, short* h, short* v) {
  SInt32 wideh = 0, widev = 0;
  const short err = lowlongloc(context, atoms, source, variables, used, &wideh, &widev);
  *h = short(wideh);
  *v = short(widev);
  return err;
}

short lowrect(hier* context, atom* atoms, const char* source, Handle variables, long* used, Rect* rect) {
  *used = 0;
  std::array<short*, 4> sides = {&rect->left, &rect->top, &rect->right, &rect->bottom};
  for (size_t i = 0; i < sides.size(); ++i) {
    if (i > 0) {
      if (atoms[*used].token != tkcomma) return kErrIncomplete;
      *used += 1;
    }
    SInt32 number = 0;
    if (const short err = readnumber(context, atoms, source, variables, used, &number)) return err;
    *sides[i] = short(number);
  }
  return 0;
}

short getloc(hier* context, atom* atoms, const char* source, Handle variables, long* used, short* h, short* v) {
  return readcoordinates(context, atoms, source, variables, used, [&](atom* at, const char* text, long* count) {
    return lowloc(context, at, text, variables, count, h, v);
  });
}

short getlongloc(hier* context, atom* atoms, const char* source, Handle variables, long* used, SInt32* h,
                 SInt32* v) {
  return readcoordinates(context, atoms, source, variables, used, [&](atom* at, const char* text, long* count) {
    return lowlongloc(context, at, text, variables, count, h, v);
  });
}

short getrect(hier* context, atom* atoms, const char* source, Handle variables, long* used, Rect* rect) {
  return readcoordinates(context, atoms, source, variables, used, [&](atom* at, const char* text, long* count) {
    return lowrect(context, at, text, variables, count, rect);
  });
}

short getchardel(fred* value, SInt16* character) {
  if (value->format == kFredLong) {
    *character = SInt16(value->number);
    return 0;
  }
  if (value->format != kFredHand && value->format != kFredInline) return kErrBadWord;
  const long size = getfredsize(value);
  const auto* bytes = reinterpret_cast<const UInt8*>(fredaddr(value));
  if (twobytetext()) {
    if (size == 1) {
      *character = SInt16(bytes[0]);
      return 0;
    }
    if (size == 2) {
      *character = SInt16(UInt16(bytes[0] << 8 | bytes[1]));
      return 0;
    }
    return kErrBadWord;
  }
  if (size < 1) return kErrBadWord;
  *character = SInt16(bytes[0]);
  return 0;
}

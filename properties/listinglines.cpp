// Property listing lines: the line writers of worktext and the line texts of fixed listings.
#include "properties/listinglines.h"

#include "platform/core/memory.h"
#include "properties/propertyconverters.h"
#include "render/spotfields.h"
#include "values/fred.h"
#include "values/fredbuilders.h"

// Formats property listings and the value texts in them. The add writers go through addtext, which
// appends to the handle in worktext, while the line functions return strings; both use
// listingline, so their format stays the same. A listing built as one string becomes a value
// through listingtonewfred.
Handle worktext = nullptr;

namespace {
constexpr char kReturn = '\r';
}  // namespace

std::string listingline(std::string_view word, std::string_view value) {
  std::string line;
  // The 2 extra bytes are the comma and the return.
  line.reserve(word.size() + value.size() + 2);
  line.append(word).push_back(',');
  line.append(value).push_back(kReturn);
  return line;
}

std::string numberline(std::string_view word, long value) { return listingline(word, std::to_string(value)); }

std::string boolline(std::string_view word, bool on) { return listingline(word, on ? "true" : "false"); }

std::string pairline(std::string_view word, long a, long b) {
  return listingline(word, std::to_string(a) + "," + std::to_string(b));
}

std::string recttext(const Rect& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

bool addtext(std::string_view word, long agree, std::string_view text) {
  if (worktext == nullptr) return false;
  // Formatted whole first, so a failed append leaves no part of the line behind.
  const std::string line = listingline(word, agree != 0 ? text : std::string_view{});
  // PtrAndHand extends the same handle, so worktext stays valid for its holder. addnum, addbool
  // and addstring drop the false that a failure gives here.
  return PtrAndHand(line.data(), worktext, Size(line.size())) == noErr;
}

void addnum(const char* word, long agree, SInt32 value) { addtext(word, agree, std::to_string(value)); }

void addbool(const char* word, long agree, long flag) { addtext(word, agree, flag != 0 ? "true" : "false"); }

void addstring(const char* word, long agree, ConstStr255Param text) {
  // A Pascal string keeps its length in byte 0, so the characters start at index 1.
  addtext(word, agree, std::string_view(reinterpret_cast<const char*>(text + 1), text[0]));
}

bool pointstext(const spot& s, std::string* text) {
  if (s.type == styleline) {
    const Point a = linestart(s), b = lineend(s);
    *text = std::to_string(a.h) + "," + std::to_string(a.v) + "," + std::to_string(b.h) + "," + std::to_string(b.v);
    return true;
  }
  fred points{};
  if (buildpts(&s, &points) != 0) return false;
  // The text is copied before the disposal because fredaddr points into the value.
  text->assign(fredaddr(&points), size_t(getfredsize(&points)));
  disposfred(&points);
  return true;
}

std::string inkname(SInt16 mode, SInt16 patternform) {
  fred name{};
  if (modetofred(mode, patternform, &name) != 0) return "unknown";
  std::string text(fredaddr(&name), size_t(getfredsize(&name)));
  disposfred(&name);
  return text;
}

short listingtonewfred(const std::string& text, fred* value) {
  return charstonewfred(text.data(), long(text.size()), value);
}

std::string_view controlsizeword(SInt16 style, SInt16 code) {
  // Only code 0 depends on the style: it reads small for styles 214 and 215 and large for others.
  const bool progress = style == 214 || style == 215;
  switch (code) {
    case 0: return progress ? "small" : "large";
    case 1: return "small";
    case 2: return "large";
    default: return "unknown";
  }
}

// Unlike in controlsizeword, 0 is large for every caller and 2 is unknown, so the two functions
// cannot replace each other.
std::string_view smallsizeword(SInt16 code) {
  switch (code) {
    case 0: return "large";
    case 1: return "small";
    default: return "unknown";
  }
}

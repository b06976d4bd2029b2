// Readers and writers of the anchoring texts: "anchorData" (four letters, or up to four comma tokens, "~n"
// and "-a:b" carrying numbers) and "referenceSize" ("width,height").
#include "shell/anchoring.h"

#include "values/textcompare.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>

namespace {

constexpr std::string_view kHorizontal = "LRCSP~-", kVertical = "TBCSP~-";

bool applies(char letter, int edge) {
  return (edge % 2 == 0 ? kHorizontal : kVertical).find(letter) != std::string_view::npos;
}

SInt32 clamp16(long long n) { return SInt32(std::clamp<long long>(n, -32768, 32767)); }

// A decimal number at p, stopping at the end; the digits are consumed.
long long number(const char*& p, const char* end) {
  long long n = 0;
  while (p < end && std::isdigit(static_cast<unsigned char>(*p))) {
    n = std::min<long long>(n * 10 + (*p - '0'), 1LL << 40);
    ++p;
  }
  return n;
}

bool token(const char* p, const char* end, anchorrule* rule) {
  while (p < end && *p == ' ') ++p;
  if (p == end) return false;
  rule->letter = char(std::toupper(static_cast<unsigned char>(*p)));
  if (rule->letter != '~' && rule->letter != '-' && !std::isalpha(static_cast<unsigned char>(rule->letter)))
    return false;
  if (rule->letter == '~' || rule->letter == '-') {
    while (p < end && !std::isdigit(static_cast<unsigned char>(*p))) ++p;
    const long long a = number(p, end);
    long long b = 0;
    if (p < end && *p == ':') {
      ++p;
      b = number(p, end);
    }
    rule->id = SInt32(std::min<long long>(a, 0x7FFFFFFF));
    rule->first = SInt16(clamp16(a));
    rule->second = SInt16(clamp16(b));
  }
  return true;
}

}  // namespace

bool parseanchordata(const char* text, long length, anchorrule rules[4]) {
  if (!text || length <= 0) return false;
  for (int i = 0; i < 4; ++i) rules[i] = anchorrule{};
  const char* end = text + length;
  if (length == 4) {
    for (int i = 0; i < 4; ++i) rules[i].letter = char(std::toupper(static_cast<unsigned char>(text[i])));
  } else {
    const char* p = text;
    int count = 0;
    for (; count < 4 && p < end; ++count) {
      // The first token also ends at a blank, return or tab; the later ones only at a comma.
      const char* stop = p;
      while (stop < end && *stop != ',' && !(count == 0 && (*stop == ' ' || *stop == '\r' || *stop == '\t'))) ++stop;
      if (!token(p, stop, &rules[count])) return false;
      p = stop < end ? stop + 1 : end;
    }
    if (count < 4) return false;
  }
  for (int i = 0; i < 4; ++i)
    if (!applies(rules[i].letter, i)) return false;
  return true;
}

bool parsereferencesize(const char* text, long length, SInt16* width, SInt16* height) {
  if (!text || length <= 0 || length > 255) return false;
  const std::string plain(text, size_t(length));
  Point p{};
  // A side of zero or less could only divide by zero when objects are mapped from it.
  if (!textopoint(plain.c_str(), &p) || p.h <= 0 || p.v <= 0) return false;
  *width = p.h;
  *height = p.v;
  return true;
}

std::string referencesizetext(int width, int height) {
  char text[32];
  std::snprintf(text, sizeof text, "%d,%d", width, height);
  return text;
}

// Arithmetic over plain text: a recursive reading of sums of products of signed factors.
#include "values/arithmetictext.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

constexpr int kDeepestNesting = 64;

struct reader {
  std::string_view text;
  std::size_t at = 0;
  int depth = 0;

  void skipspaces() {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  }
  bool take(char c) {
    skipspaces();
    if (at >= text.size() || text[at] != c) return false;
    ++at;
    return true;
  }
  bool number(double* value) {
    skipspaces();
    const std::size_t start = at;
    bool digits = false;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at, digits = true;
    if (at < text.size() && text[at] == '.') {
      ++at;
      while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at, digits = true;
    }
    if (!digits) {
      at = start;
      return false;
    }
    *value = std::strtod(std::string(text.substr(start, at - start)).c_str(), nullptr);
    return true;
  }
  // Signs and parentheses nest; past the limit the text is refused rather than the stack spent.
  bool factor(double* value) {
    if (depth >= kDeepestNesting) return false;
    ++depth;
    const bool read = signedfactor(value);
    --depth;
    return read;
  }
  bool signedfactor(double* value) {
    if (take('-')) {
      if (!factor(value)) return false;
      *value = -*value;
      return true;
    }
    if (take('+')) return factor(value);
    if (take('(')) return sum(value) && take(')');
    return number(value);
  }
  bool product(double* value) {
    if (!factor(value)) return false;
    for (;;) {
      double right = 0;
      if (take('*')) {
        if (!factor(&right)) return false;
        *value *= right;
      } else if (take('/')) {
        if (!factor(&right)) return false;
        *value /= right;
      } else {
        return true;
      }
    }
  }
  bool sum(double* value) {
    if (!product(value)) return false;
    for (;;) {
      double right = 0;
      if (take('+')) {
        if (!product(&right)) return false;
        *value += right;
      } else if (take('-')) {
        if (!product(&right)) return false;
        *value -= right;
      } else {
        return true;
      }
    }
  }
};

}  // namespace

bool readarithmetic(std::string_view text, double* value, std::size_t* used) {
  reader r{text};
  double result = 0;
  if (!r.sum(&result) || !std::isfinite(result)) return false;
  r.skipspaces();
  *value = result;
  *used = r.at;
  return true;
}

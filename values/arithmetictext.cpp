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
  // Operands of the next level joined left to right by one of two operators: * and / over
  // factors, + and - over products.
  bool chain(char first, char second, bool (reader::*operand)(double*), double* value) {
    if (!(this->*operand)(value)) return false;
    for (;;) {
      const bool isfirst = take(first);
      if (!isfirst && !take(second)) return true;
      double right = 0;
      if (!(this->*operand)(&right)) return false;
      if (first == '*') *value = isfirst ? *value * right : *value / right;
      else *value = isfirst ? *value + right : *value - right;
    }
  }
  bool product(double* value) { return chain('*', '/', &reader::factor, value); }
  bool sum(double* value) { return chain('+', '-', &reader::product, value); }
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

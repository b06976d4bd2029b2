// Canonical decomposition, ordering and composition of one character cluster.
//
// Hangul syllables are left as they are: their jamo are all starters, so the marks of a cluster
// never join them and composition gives the syllable back.
#include "platform/core/unicodecompose.h"

#include "platform/core/unicodetables.h"

#include <algorithm>
#include <utility>

namespace {

struct composition {
  char32_t first;
  char32_t second;
  char32_t composite;
};

constexpr bool before(const composition& a, const composition& b) {
  return a.first != b.first ? a.first < b.first : a.second < b.second;
}

// The primary composites by their pair, for composition.
constexpr auto kCompositions = [] {
  constexpr auto count = std::count_if(kCanonicalMappings.begin(), kCanonicalMappings.end(),
                                       [](const canonicalmapping& m) { return m.composes; });
  std::array<composition, count> pairs{};
  std::size_t at = 0;
  for (const canonicalmapping& m : kCanonicalMappings)
    if (m.composes) pairs[at++] = {m.first, m.second, m.code};
  std::sort(pairs.begin(), pairs.end(), before);
  return pairs;
}();

// The lookups search both tables by halves.
static_assert(std::adjacent_find(kCombiningRanges.begin(), kCombiningRanges.end(),
                                 [](const combiningrange& a, const combiningrange& b) {
                                   return a.first > a.last || b.first <= a.last;
                                 }) == kCombiningRanges.end());
static_assert(std::adjacent_find(kCanonicalMappings.begin(), kCanonicalMappings.end(),
                                 [](const canonicalmapping& a, const canonicalmapping& b) {
                                   return b.code <= a.code;
                                 }) == kCanonicalMappings.end());

// Appends the full canonical decomposition of a code point.
void appenddecomposed(char32_t code, std::u32string* out) {
  const auto found = std::lower_bound(kCanonicalMappings.begin(), kCanonicalMappings.end(), code,
                                      [](const canonicalmapping& m, char32_t wanted) { return m.code < wanted; });
  if (found == kCanonicalMappings.end() || found->code != code) {
    out->push_back(code);
    return;
  }
  appenddecomposed(found->first, out);
  if (found->second != 0) appenddecomposed(found->second, out);
}

// The primary composite of a pair, or 0.
char32_t composite(char32_t first, char32_t second) {
  const composition wanted{first, second, 0};
  const auto found = std::lower_bound(kCompositions.begin(), kCompositions.end(), wanted, before);
  return found != kCompositions.end() && found->first == first && found->second == second ? found->composite : 0;
}

}  // namespace

int CombiningClass(char32_t code) {
  if (code < kCombiningRanges.front().first) return 0;
  const auto found = std::lower_bound(kCombiningRanges.begin(), kCombiningRanges.end(), code,
                                      [](const combiningrange& r, char32_t wanted) { return r.last < wanted; });
  return found != kCombiningRanges.end() && found->first <= code ? found->combiningclass : 0;
}

void ComposeCluster(std::u32string* cluster) {
  std::u32string codes;
  for (char32_t code : *cluster) appenddecomposed(code, &codes);
  // Canonical order: each run of marks sorted by class, marks of one class keeping their order.
  for (auto run = codes.begin(); run != codes.end();) {
    if (CombiningClass(*run) == 0) {
      ++run;
      continue;
    }
    auto end = std::find_if(run, codes.end(), [](char32_t c) { return CombiningClass(c) == 0; });
    std::stable_sort(run, end, [](char32_t a, char32_t b) { return CombiningClass(a) < CombiningClass(b); });
    run = end;
  }
  // Composition: a mark joins the last starter unless a mark of its class or higher, or a
  // starter, stands between them. A text that begins with marks has no starter to join.
  std::size_t starter = 0;
  int lastclass = CombiningClass(codes[0]) == 0 ? 0 : 256;
  std::size_t kept = 1;
  for (std::size_t i = 1; i < codes.size(); ++i) {
    const char32_t code = codes[i];
    const int cls = CombiningClass(code);
    if (lastclass < cls || lastclass == 0) {
      if (const char32_t joined = composite(codes[starter], code)) {
        codes[starter] = joined;
        continue;
      }
    }
    if (cls == 0) starter = kept;
    lastclass = cls;
    codes[kept++] = code;
  }
  codes.resize(kept);
  *cluster = std::move(codes);
}

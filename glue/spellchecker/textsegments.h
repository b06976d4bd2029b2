// Words and sentences of a text, by the Unicode boundary rules.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "glue/glueabi.h"

// Visits the words (runs holding a letter or a digit) that begin at or after `from`, in order,
// until visit answers false.
void VisitWords(std::u16string_view text, int32_t from, const std::function<bool(GlueRange)>& visit);
// All the words, in order; valid until the next call.
const std::vector<GlueRange>& WordRanges(std::u16string_view text);
// The sentences, in order, each without its trailing white space.
std::vector<GlueRange> SentenceRanges(std::u16string_view text);

// Words and sentences of a text, by the Unicode boundary rules.
#pragma once

#include <string_view>
#include <vector>

#include "glue/glueabi.h"

// The words (runs holding a letter or a digit), in order.
std::vector<GlueRange> WordRanges(std::u16string_view text);
// The sentences, in order, each without its trailing white space.
std::vector<GlueRange> SentenceRanges(std::u16string_view text);

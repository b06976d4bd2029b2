// Identifying a text's language from its letters' n-gram statistics.
#pragma once

#include <string>
#include <string_view>

// The language code of the text ("en"), or empty when it cannot be told.
std::string IdentifyLanguage(std::u16string_view text);

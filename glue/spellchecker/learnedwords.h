// The user's learned-words file of a language: UTF-8, one word per line, in the folder that the
// engine's message strings name (~ standing for $HOME), under the language's name.
#pragma once

#include <set>
#include <string>
#include <vector>

// The file's path; empty when the folder is not known (the application's resources are not open).
std::string LearnedWordsPath(const std::string& language);
std::vector<std::u16string> ReadLearnedWords(const std::string& language);
// Replaces the file through a temporary one; false when it cannot be written.
bool WriteLearnedWords(const std::string& language, const std::set<std::u16string>& words);

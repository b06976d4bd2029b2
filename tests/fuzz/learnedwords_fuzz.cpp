// Fuzz entry of the learned-words file: any bytes as the file, read by the spell checker and by
// the engine's learnedWords form; words are never empty and hold no line feeds, the form's lines
// hold none either, and bytes that are not UTF-8 read as nothing.
#include <filesystem>
#include <fstream>
#include <string>

#include "externals/gluetext.h"
#include "externals/spellcheck.h"
#include "glue/spellchecker/learnedwords.h"
#include "platform/core/utf.h"
#include "tests/fuzz/fuzzentries.h"
#include "tests/fuzz/fuzzglue.h"
#include "tests/support/scripttesting.h"

int fuzzlearnedwords(const std::uint8_t* data, std::size_t size) {
  CocoaGlueTable& t = fuzzglue();
  const fuzzhome home;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  ownedglue language(t.getlanguage());
  const std::u16string_view name(reinterpret_cast<const char16_t*>(GlueStringUnits(language.get())),
                                 size_t(GlueStringLength(language.get())));
  const std::string file = LearnedWordsPath(UTF16ToUTF8(name));
  std::filesystem::create_directories(std::filesystem::path(file).parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;

  for (const std::u16string& word : ReadLearnedWords(UTF16ToUTF8(name))) {
    fuzzcheck(!word.empty() && word.find(u'\n') == std::u16string::npos);
  }
  tokenizedscript script("spellCheck(learnedWords)");
  long used = 0;
  fred value{};
  fuzzcheck(funspellcheck(nullptr, script.token(0), script.chars(), nullptr, &used, &value) == 0);
  const std::string text = valuetext(value);
  disposfred(&value);
  fuzzcheck(text.find('\n') == std::string::npos);
  if (ReplaceBadUTF8(bytes) != bytes) fuzzcheck(text.empty());
  return 0;
}

// Grammar through the link parser's English dictionary: a sentence whose words cannot all be
// linked has a problem, at the words left unlinked. A parse is limited to two seconds, so a long
// sentence cannot stall the engine; one over the limit counts as correct.
#include "glue/spellchecker/spellchecker.h"

#include "glue/spellchecker/dictionaries.h"
#include "glue/spellchecker/textsegments.h"

#include <link-grammar/link-includes.h>

#include <QList>
#include <QString>

namespace {

constexpr int kParseSeconds = 2;

struct linkparser {
  Dictionary dictionary = nullptr;
  Parse_Options options = nullptr;
  linkparser() {
    // The parser's notes (locales, dictionary versions) are not the engine's to print.
    lg_error_set_handler([](lg_errinfo*, void*) {}, nullptr);
    dictionary = dictionary_create_lang("en");
    options = parse_options_create();
    parse_options_set_verbosity(options, 0);
    parse_options_set_max_parse_time(options, kParseSeconds);
  }
};

linkparser& parser() {
  static linkparser one;
  return one;
}

// Parses the split sentence with every word linked, then, when that finds nothing in time, with as
// many words left unlinked as it takes; the linkages found.
int parsewithnulls(Sentence parsed, Parse_Options options) {
  parse_options_set_min_null_count(options, 0);
  parse_options_set_max_null_count(options, 0);
  const int linkages = sentence_parse(parsed, options);
  if (linkages != 0 || parse_options_timer_expired(options)) return linkages;
  parse_options_set_min_null_count(options, 1);
  parse_options_set_max_null_count(options, sentence_length(parsed));
  return sentence_parse(parsed, options);
}

// The words the first linkage of the parsed sentence leaves unlinked, as UTF-16 ranges of it.
std::vector<GlueRange> nullwords(Sentence parsed, const QString& sentence, Parse_Options options) {
  std::vector<GlueRange> unlinked;
  Linkage linkage = linkage_create(0, parsed, options);
  if (linkage == nullptr) return unlinked;
  const QList<uint> codes = sentence.toUcs4();
  // Character positions of the parser count code points: UTF-16 positions of each.
  std::vector<int32_t> unitat(size_t(codes.size()) + 1, 0);
  for (qsizetype i = 0; i < codes.size(); ++i) unitat[size_t(i) + 1] = unitat[size_t(i)] + (codes[i] > 0xFFFF ? 2 : 1);
  for (WordIdx w = 0; w < WordIdx(linkage_get_num_words(linkage)); ++w) {
    const char* word = linkage_get_word(linkage, w);
    if (word == nullptr || word[0] != '[') continue;
    const int start = linkage_get_word_char_start(linkage, w);
    const int end = linkage_get_word_char_end(linkage, w);
    if (start < 0 || end < start || size_t(end) >= unitat.size()) continue;
    unlinked.push_back(GlueRange{unitat[size_t(start)], unitat[size_t(end)] - unitat[size_t(start)]});
  }
  linkage_delete(linkage);
  return unlinked;
}

// The unlinked words of one sentence as UTF-16 ranges of it, in order; none when it links.
std::vector<GlueRange> unlinkedwords(const QString& sentence) {
  linkparser& lp = parser();
  const QByteArray utf8 = sentence.toUtf8();
  Sentence parsed = sentence_create(utf8.constData(), lp.dictionary);
  if (parsed == nullptr) return {};
  std::vector<GlueRange> unlinked;
  if (sentence_split(parsed, lp.options) == 0 && parsewithnulls(parsed, lp.options) > 0 &&
      sentence_null_count(parsed) > 0 && !parse_options_timer_expired(lp.options)) {
    unlinked = nullwords(parsed, sentence, lp.options);
  }
  sentence_delete(parsed);
  return unlinked;
}

}  // namespace

GrammarProblem SpellCheckGrammar(std::u16string_view text, int32_t offset, std::u16string_view language) {
  GrammarProblem problem;
  if (offset < 0 || size_t(offset) >= text.size()) return problem;
  const std::u16string_view rest = text.substr(size_t(offset));
  const std::string dictionary = CheckLanguage(language, rest);
  if (!(dictionary == "en" || dictionary.starts_with("en_")) || parser().dictionary == nullptr) return problem;
  for (const GlueRange sentence : SentenceRanges(rest)) {
    const QString piece = QString::fromUtf16(rest.data() + sentence.location, sentence.length);
    const std::vector<GlueRange> words = unlinkedwords(piece);
    if (words.empty()) continue;
    const int32_t first = offset + sentence.location + words.front().location;
    const int32_t last = offset + sentence.location + words.back().location + words.back().length;
    problem.range = GlueRange{first, last - first};
    for (const GlueRange word : words) {
      problem.words.push_back(piece.mid(word.location, word.length).toStdU16String());
    }
    return problem;
  }
  return problem;
}

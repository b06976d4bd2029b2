// Word and sentence boundaries through the toolkit's boundary finder, over the text in place.
#include "glue/spellchecker/textsegments.h"

#include <algorithm>
#include <string>

#include <QString>
#include <QStringView>
#include <QTextBoundaryFinder>

namespace {

bool hasletterordigit(QStringView piece) {
  for (const QChar c : piece) {
    if (c.isLetterOrNumber()) return true;
  }
  return false;
}

// The segments holding a letter or a digit, each without its trailing white space.
std::vector<GlueRange> allsegments(std::u16string_view text, QTextBoundaryFinder::BoundaryType type) {
  std::vector<GlueRange> ranges;
  const QString string = QString::fromRawData(reinterpret_cast<const QChar*>(text.data()), qsizetype(text.size()));
  QTextBoundaryFinder finder(type, string);
  for (qsizetype start = 0; start < string.size();) {
    qsizetype end = finder.toNextBoundary();
    if (end < 0) end = string.size();
    const QStringView piece = QStringView(string).mid(start, end - start);
    if (hasletterordigit(piece)) {
      qsizetype length = piece.size();
      while (length > 0 && piece[length - 1].isSpace()) --length;
      ranges.push_back(GlueRange{int32_t(start), int32_t(length)});
    }
    start = end;
  }
  return ranges;
}

}  // namespace

const std::vector<GlueRange>& WordRanges(std::u16string_view text) {
  // A text is checked from one misspelling to the next: its words are found once.
  static std::u16string lasttext;
  static std::vector<GlueRange> lastwords = allsegments(lasttext, QTextBoundaryFinder::Word);
  if (text != lasttext) {
    lasttext = text;
    lastwords = allsegments(text, QTextBoundaryFinder::Word);
  }
  return lastwords;
}

void VisitWords(std::u16string_view text, int32_t from, const std::function<bool(GlueRange)>& visit) {
  const std::vector<GlueRange>& words = WordRanges(text);
  auto word = std::lower_bound(words.begin(), words.end(), from,
                               [](GlueRange range, int32_t at) { return range.location < at; });
  for (; word != words.end(); ++word) {
    if (!visit(*word)) return;
  }
}

std::vector<GlueRange> SentenceRanges(std::u16string_view text) {
  return allsegments(text, QTextBoundaryFinder::Sentence);
}

// Word and sentence boundaries through the toolkit's boundary finder.
#include "glue/spellchecker/textsegments.h"

#include <QString>
#include <QTextBoundaryFinder>

namespace {

std::vector<GlueRange> segments(std::u16string_view text, QTextBoundaryFinder::BoundaryType type,
                                bool (*keep)(const QString&)) {
  std::vector<GlueRange> ranges;
  const QString string = QString::fromUtf16(text.data(), qsizetype(text.size()));
  QTextBoundaryFinder finder(type, string);
  qsizetype start = 0;
  while (start < string.size()) {
    qsizetype end = finder.toNextBoundary();
    if (end < 0) end = string.size();
    const QString piece = string.mid(start, end - start);
    if (keep(piece)) {
      qsizetype length = piece.size();
      while (length > 0 && piece[length - 1].isSpace()) --length;
      ranges.push_back(GlueRange{int32_t(start), int32_t(length)});
    }
    start = end;
  }
  return ranges;
}

bool hasletterordigit(const QString& piece) {
  for (const QChar c : piece) {
    if (c.isLetterOrNumber()) return true;
  }
  return false;
}

}  // namespace

std::vector<GlueRange> WordRanges(std::u16string_view text) {
  return segments(text, QTextBoundaryFinder::Word, hasletterordigit);
}

std::vector<GlueRange> SentenceRanges(std::u16string_view text) {
  return segments(text, QTextBoundaryFinder::Sentence, hasletterordigit);
}

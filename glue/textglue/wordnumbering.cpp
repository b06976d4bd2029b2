// Word XML list numbers and bullets.
#include "glue/textglue/wordnumbering.h"

#include "glue/textglue/wordpackage.h"
#include "glue/textglue/wordparagraphs.h"

#include <QXmlStreamReader>

namespace {

// Both the levels and the counts of a list are held in vectors of this length, so a level checked
// against it can index either.
constexpr int kLevels = 9;

bool isword(QStringView uri) { return uri == wordml::kMainNamespace || uri == wordml::kSingleFileNamespace; }

// Takes the largest value that still fits, over and over. The subtractive pairs have their own
// rows in the table, so 1994 goes m, cm, xc, iv. Zero or less gives an empty string, and the size
// test keeps a huge w:start from growing the label without end.
QString roman(int n) {
  static const std::pair<int, const char*> kDigits[] = {{1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"},
                                                        {100, "c"},  {90, "xc"},  {50, "l"},  {40, "xl"},
                                                        {10, "x"},   {9, "ix"},   {5, "v"},   {4, "iv"},
                                                        {1, "i"}};
  QString out;
  for (const auto& [value, digits] : kDigits)
    for (; n >= value && out.size() < 20; n -= value) out += QLatin1StringView(digits);
  return out;
}

// Counts in base 26 without a zero digit, last letter first, hence the n - 1: 26 is z, 27 is aa,
// and 28 gives b, then (28 - 1) / 26 = 1 gives a, so ab. Zero or less gives an empty string.
QString letters(int n) {
  QString out;
  for (; n > 0; n = (n - 1) / 26) out.prepend(QChar(u'a' + (n - 1) % 26));
  return out;
}

// A format not listed here falls through to decimal digits.
QString counted(int n, const QString& format) {
  if (format == u"lowerLetter") return letters(n);
  if (format == u"upperLetter") return letters(n).toUpper();
  if (format == u"lowerRoman") return roman(n);
  if (format == u"upperRoman") return roman(n).toUpper();
  if (format == u"none") return {};
  return QString::number(n);
}

}  // namespace

wordnumbering::wordnumbering(const QByteArray& xml) {
  QXmlStreamReader reader(xml);
  QString abstract, num;
  int at = -1;
  // A parse error also ends the loop; the levels read before it are kept.
  while (!reader.atEnd()) {
    const QXmlStreamReader::TokenType token = reader.readNext();
    const QStringView uri = reader.namespaceUri(), name = reader.name();
    if (!isword(uri)) continue;
    if (token == QXmlStreamReader::EndElement) {
      if (name == u"abstractNum") abstract.clear();
      if (name == u"num") num.clear();
      if (name == u"lvl") at = -1;
      continue;
    }
    if (token != QXmlStreamReader::StartElement) continue;
    const QXmlStreamAttributes attributes = reader.attributes();
    const QString value = attributes.value(uri.toString(), QStringLiteral("val")).toString();
    if (name == u"abstractNum") {
      abstract = attributes.value(uri.toString(), QStringLiteral("abstractNumId")).toString();
      levels_[abstract].resize(kLevels);
    } else if (name == u"num") {
      num = attributes.value(uri.toString(), QStringLiteral("numId")).toString();
    } else if (name == u"abstractNumId" && !num.isEmpty()) {
      abstracts_.insert(num, value);
    } else if (name == u"lvl" && !abstract.isEmpty()) {
      const int level = attributes.value(uri.toString(), QStringLiteral("ilvl")).toInt();
      // A level outside 0-8 leaves at at -1, so the properties inside it are dropped.
      at = level >= 0 && level < kLevels ? level : -1;
    } else if (at >= 0 && !abstract.isEmpty()) {
      level& each = levels_[abstract][std::size_t(at)];
      if (name == u"numFmt") each.format = value;
      if (name == u"lvlText") each.text = value;
      if (name == u"start") each.start = value.toInt();
      applyparagraphproperty(each.paragraph, attributes, uri, name);
    }
  }
}

const std::vector<wordnumbering::level>* wordnumbering::levelsof(const QString& list, int at) const {
  const auto found = levels_.constFind(abstracts_.value(list));
  if (found == levels_.cend() || at < 0 || at >= kLevels) return nullptr;
  return &*found;
}

QTextBlockFormat wordnumbering::paragraph(const QString& list, int at) const {
  const std::vector<level>* levels = levelsof(list, at);
  return levels != nullptr ? (*levels)[std::size_t(at)].paragraph : QTextBlockFormat();
}

QString wordnumbering::next(const QString& list, int at) {
  const std::vector<level>* found = levelsof(list, at);
  if (found == nullptr) return {};
  const std::vector<level>& levels = *found;
  // Counts are kept by w:numId, so two lists sharing one abstract definition count separately.
  std::vector<int>& counts = counts_[list];
  if (counts.empty()) counts.assign(kLevels, 0);
  // Zero marks a level not counted since its last restart: with a start of 3 the counts run 3, 4,
  // 5.
  counts[std::size_t(at)] = counts[std::size_t(at)] == 0 ? levels[std::size_t(at)].start : counts[std::size_t(at)] + 1;
  for (int below = at + 1; below < kLevels; ++below) counts[std::size_t(below)] = 0;
  const level& own = levels[std::size_t(at)];
  // A bullet drawn from a symbol font's private characters is a plain bullet here.
  if (own.format == u"bullet")
    return own.text.isEmpty() || (own.text.front().unicode() >= 0xE000 && own.text.front().unicode() < 0xF900)
               ? QStringLiteral("\u2022")
               : own.text;
  QString label = own.text;
  for (int n = kLevels; n >= 1; --n) {
    const level& counted_level = levels[std::size_t(n - 1)];
    // A higher level that has had no paragraph yet shows its start: a list opening at level 1 with
    // the text %1.%2 and starts of 1 reads 1.1, not 0.1. Deeper levels were just cleared and count
    // as 0.
    const int count = std::max(counts[std::size_t(n - 1)], n - 1 <= at ? counted_level.start : 0);
    label.replace(u'%' + QString::number(n), counted(count, counted_level.format));
  }
  return label;
}

// Calendar colours: the stored "#rrggbb" form and the "red:green:blue" text of the exports.
#include "glue/calendarglue/colours.h"

#include <array>

#include <QStringList>

// Converts colours between the stored hex form and decimal text, with colourfromtext checking its
// input and then building the result through storedcolour. Parts must be at most 255 here: the
// width of 2 only pads, so 256 would give three digits.
QString storedcolour(unsigned red, unsigned green, unsigned blue) {
  return QStringLiteral("#%1%2%3")
      .arg(red, 2, 16, QLatin1Char('0'))
      .arg(green, 2, 16, QLatin1Char('0'))
      .arg(blue, 2, 16, QLatin1Char('0'));
}

// For example, "#ff8000" gives "255:128:0"; a wrong length or a missing # gives empty text.
QString colourtext(const QString& stored) {
  if (stored.size() != 7 || stored[0] != QLatin1Char('#')) return {};
  std::array<unsigned, 3> parts{};
  for (int i = 0; i < 3; ++i) {
    bool ok = false;
    parts[size_t(i)] = stored.mid(1 + 2 * i, 2).toUInt(&ok, 16);
    if (!ok) return {};
  }
  return QStringLiteral("%1:%2:%3").arg(parts[0]).arg(parts[1]).arg(parts[2]);
}

std::optional<QString> colourfromtext(const QString& text) {
  const QStringList parts = text.split(QLatin1Char(':'));
  if (parts.size() != 3) return std::nullopt;
  std::array<unsigned, 3> values{};
  for (int i = 0; i < 3; ++i) {
    const QString part = parts[i].trimmed();
    bool ok = !part.isEmpty() && part.size() <= 3;
    for (const QChar c : part) ok = ok && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    // 256 marks a part that is empty, too long or not all digits, so the range check below rejects
    // it too.
    values[size_t(i)] = ok ? part.toUInt() : 256;
    if (values[size_t(i)] > 255) return std::nullopt;
  }
  return storedcolour(values[0], values[1], values[2]);
}

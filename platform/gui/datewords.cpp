// The locale's month and day names, AM and PM, and short date order, from the toolkit's locale.
#include "platform/gui/datewords.h"

#include <algorithm>

#include <QLocale>
#include <QString>

#include "platform/core/macroman.h"

namespace {

std::string macroman(const QString& text) { return UTF8ToMacRomanLossy(text.toUtf8().toStdString()); }

QLocale userlocale() {
  const QLocale system = QLocale::system();
  if (system.language() == QLocale::C) return QLocale(QLocale::English, QLocale::UnitedStates);
  return system;
}

// The order of the day, month and year fields in the locale's short date pattern.
void fieldorder(const QString& pattern, char order[3]) {
  int filled = 0;
  for (const QChar c : pattern) {
    const char field = c == u'd' ? 'd' : c == u'M' ? 'm' : c == u'y' ? 'y' : 0;
    if (field == 0 || std::find(order, order + filled, field) != order + filled) continue;
    order[filled++] = field;
    if (filled == 3) return;
  }
  order[0] = 'm', order[1] = 'd', order[2] = 'y';  // a pattern without all three fields
}

datewords readwords() {
  const QLocale locale = userlocale();
  datewords words;
  for (int i = 0; i < 12; ++i) {
    words.months[i] = macroman(locale.monthName(i + 1, QLocale::LongFormat));
    words.shortmonths[i] = macroman(locale.monthName(i + 1, QLocale::ShortFormat));
  }
  for (int i = 0; i < 7; ++i) {
    const int qtday = i == 0 ? 7 : i;  // the toolkit counts from Monday
    words.days[i] = macroman(locale.dayName(qtday, QLocale::LongFormat));
    words.shortdays[i] = macroman(locale.dayName(qtday, QLocale::ShortFormat));
  }
  words.am = macroman(locale.amText());
  words.pm = macroman(locale.pmText());
  fieldorder(locale.dateFormat(QLocale::ShortFormat), words.order);
  return words;
}

}  // namespace

const datewords& systemdatewords() {
  static const datewords words = readwords();
  return words;
}

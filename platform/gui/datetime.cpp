// Locale date and time texts over QLocale's system patterns, and the locale's words for reading them.
#include "platform/gui/datetime.h"

#include <algorithm>

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>

#include "platform/core/macroman.h"
#include "platform/gui/datewords.h"

namespace {

constexpr qint64 kSecondsFrom1904To1970 = 2082844800;

QLocale userlocale() {
  const QLocale system = QLocale::system();
  return system.language() == QLocale::C ? QLocale(QLocale::English, QLocale::UnitedStates) : system;
}

QString qdatepattern(dateform form) {
  const QLocale locale = userlocale();
  if (form == dateform::shortdate) return locale.dateFormat(QLocale::ShortFormat);
  QString pattern = locale.dateFormat(QLocale::LongFormat);
  if (form == dateform::abbrdate) pattern.replace(QLatin1String("dddd"), QLatin1String("ddd")).replace(QLatin1String("MMMM"), QLatin1String("MMM"));
  return pattern;
}

QString qtimepattern(bool withseconds) {
  QString pattern = userlocale().timeFormat(QLocale::ShortFormat);
  if (withseconds && !pattern.contains(QLatin1String("ss"))) {
    const qsizetype minutes = pattern.indexOf(QLatin1String("mm"));
    if (minutes >= 0) pattern.insert(minutes + 2, QLatin1String(":ss"));
  }
  return pattern;
}

// The wall-clock time those seconds name: they already count local time, so no zone applies.
QDateTime walltime(SInt64 seconds) { return QDateTime::fromSecsSinceEpoch(seconds - kSecondsFrom1904To1970, QTimeZone::utc()); }

std::string macroman(const QString& text) { return UTF8ToMacRomanLossy(text.toStdString()); }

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

std::string formatdate(SInt64 seconds, dateform form) {
  return macroman(userlocale().toString(walltime(seconds), qdatepattern(form)));
}

std::string formattime(SInt64 seconds, bool withseconds) {
  return macroman(userlocale().toString(walltime(seconds), qtimepattern(withseconds)));
}

const datewords& systemdatewords() {
  static const datewords words = readwords();
  return words;
}

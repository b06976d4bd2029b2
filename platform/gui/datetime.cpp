// Locale date and time texts over QLocale's system patterns.
#include "platform/gui/datetime.h"

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>

#include "platform/core/macroman.h"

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

}  // namespace

std::string datepattern(dateform form) { return qdatepattern(form).toStdString(); }

std::string timepattern(bool withseconds) { return qtimepattern(withseconds).toStdString(); }

std::string formatdate(SInt64 seconds, dateform form) {
  return macroman(userlocale().toString(walltime(seconds), qdatepattern(form)));
}

std::string formattime(SInt64 seconds, bool withseconds) {
  return macroman(userlocale().toString(walltime(seconds), qtimepattern(withseconds)));
}

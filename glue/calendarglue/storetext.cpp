// Line ends between the engine's texts and the calendar files.
#include "glue/calendarglue/storetext.h"

QByteArray storetext(const QString& text) {
  QString lines = text;
  lines.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return lines.toUtf8();
}

QString enginetext(const char* text) {
  QString lines = QString::fromUtf8(text);
  lines.replace(QLatin1String("\r\n"), QLatin1String("\r")).replace(QLatin1Char('\n'), QLatin1Char('\r'));
  return lines;
}

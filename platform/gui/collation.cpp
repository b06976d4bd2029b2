// Locale collation over QCollator.
#include "platform/gui/collation.h"

#include <QCollator>
#include <QLocale>
#include <QString>

#include "platform/core/macroman.h"

namespace {

QString fromMacRoman(std::string_view text) {
  const std::u16string wide = MacRomanToUTF16(text);
  return QString::fromUtf16(wide.data(), qsizetype(wide.size()));
}

}  // namespace

int CollateMacRoman(std::string_view a, std::string_view b) {
  static const QCollator collator = [] {
    const QLocale system = QLocale::system();
    return QCollator(system.language() == QLocale::C ? QLocale(QLocale::English, QLocale::UnitedStates) : system);
  }();
  return collator.compare(fromMacRoman(a), fromMacRoman(b));
}

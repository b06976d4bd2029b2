#include "tests/support/fontfamilies.h"

#include <QFontDatabase>
#include <QString>

bool FontFamilyInstalled(const char* family) { return QFontDatabase::hasFamily(QString::fromUtf8(family)); }

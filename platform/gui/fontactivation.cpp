// Document fonts over the application font database.
#include "platform/gui/fontactivation.h"

#include <QByteArray>
#include <QFontDatabase>

// Registers font bytes with Qt under an id; empty data gives -1, the failure id that
// DeactivateFont passes over.
int ActivateFontData(std::string_view data) {
  if (data.empty()) return -1;
  return QFontDatabase::addApplicationFontFromData(QByteArray(data.data(), qsizetype(data.size())));
}

void DeactivateFont(int id) {
  if (id >= 0) QFontDatabase::removeApplicationFont(id);
}

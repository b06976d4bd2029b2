// Document types from the shared MIME database the desktop's programs read as well.
#include "platform/gui/filemimetype.h"

#include <QMimeDatabase>
#include <QString>

std::string MimeTypeOfFile(const std::string& path) {
  const QMimeDatabase database;
  return database.mimeTypeForFile(QString::fromStdString(path)).name().toStdString();
}

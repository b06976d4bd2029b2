// Another program's drags over the engine's windows.
#include "tests/support/dragdriver.h"

#include <QList>
#include <QMimeData>
#include <QUrl>

#include "platform/gui/dragevents.h"

// Fills one QMimeData with the raw formats, then the local file URLs if there are some, and plays
// it along the route. The data lives on the stack until PlayDragEvents returns its verdict.
bool sendforeigndrag(const foreigndrag& drag, const std::vector<DragRouteStep>& path, bool drop) {
  QMimeData data;
  for (const auto& [mime, bytes] : drag.formats)
    data.setData(QString::fromStdString(mime), QByteArray(bytes.data(), qsizetype(bytes.size())));
  if (!drag.files.empty()) {
    QList<QUrl> urls;
    for (const std::string& file : drag.files) urls << QUrl::fromLocalFile(QString::fromStdString(file));
    data.setUrls(urls);
  }
  return PlayDragEvents(data, path, drop);
}

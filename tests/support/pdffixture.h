// PDF documents made at test time with the toolkit's PDF writer: one page per text, the text
// drawn near the page's top left (an empty text leaves its page blank).
#pragma once

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QString>

#include <vector>

inline QByteArray PdfOfPages(const std::vector<QString>& pages) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    QPainter painter(&writer);
    for (size_t i = 0; i < pages.size(); ++i) {
      if (i > 0) writer.newPage();
      if (!pages[i].isEmpty()) painter.drawText(QPointF(500, 500), pages[i]);
    }
  }
  return buffer.data();
}

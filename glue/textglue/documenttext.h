// The plain text of a read document: paragraphs and line breaks end lines, a picture stands as
// one object character.
#pragma once

#include <QString>
#include <QTextDocument>

#include "glue/textglue/conversionframe.h"

inline QString documenttext(const QTextDocument& document) {
  QString text = document.toRawText();
  for (QChar& c : text) {
    if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator) c = u'\n';
  }
  return text;
}

inline GlueRef DocumentTextOf(const QTextDocument& document) { return GlueStringOfText(documenttext(document)); }

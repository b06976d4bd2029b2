// RTF and RTFD packages as the toolkit's text documents, read and written by the program's own RTF
// reader and writer (fields/rtfbridge.h): fonts, sizes, faces, colours, alignment, indents, links
// and pictures (kept as the document's image resources), and the page's paper and margins.
// Without the program's bridge nothing is read or written.
#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;

bool readrtfintodocument(const QByteArray& rtf, QTextDocument& into);
bool readrtfdintodocument(const QString& packagepath, QTextDocument& into);
QByteArray writedocumentasrtf(const QTextDocument& from);   // empty on failure
bool writedocumentasrtfd(const QTextDocument& from, const QString& packagepath);

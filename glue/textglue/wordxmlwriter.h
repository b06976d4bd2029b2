// A text document written as a Word XML (.docx) package.
#pragma once

#include <QByteArray>
#include <QTextDocument>

// The package of the document's text, character formats, paragraph alignment, tables (each row
// one paragraph, its cells separated by tabs), page size and margins, and its image resources as
// pictures; empty when it cannot be made.
QByteArray writewordxml(const QTextDocument& from);

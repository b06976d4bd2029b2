// Word XML read into a text document: a .docx package or a single WordprocessingML file.
#pragma once

#include <QByteArray>
#include <QTextDocument>

// Fills the empty document with the Word XML document's text, character formats, paragraph
// alignment, page size and margins, and its pictures as image resources (named by their paths in
// the package under word/, or by their names in a single file), 256 MB of them at the most; false
// (the document's content unspecified) when the bytes are no Word XML document.
bool readwordxml(const QByteArray& bytes, QTextDocument& into);

// Web archives read into and written from text documents.
#pragma once

#include <QByteArray>
#include <QTextDocument>

// Fills the empty document (an htmldocument without a base, which reads nothing by itself) with the archive's
// main page, its subresources (pictures, style sheets) added as the document's resources under
// their URLs, the page's URL its base; false when the bytes are no web archive.
bool readwebarchive(const QByteArray& bytes, QTextDocument& into);
// The binary web archive of the document: its HTML as the main page, its pictures as
// subresources; empty when it cannot be made.
QByteArray writewebarchive(const QTextDocument& from);

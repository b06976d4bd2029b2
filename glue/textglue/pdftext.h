// The text of PDF documents through poppler: each page's text in order, joined with nothing
// between them; a page without text adds nothing.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// None for bytes that are no PDF poppler can open (a locked one included).
std::optional<QString> pdfpagestext(const QByteArray& pdf);

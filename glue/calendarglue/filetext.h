// A calendar file's text as libical parses it.
#pragma once

#include <QByteArray>

// The file's text with the blanks and tabs that open or end a text value, which libical's parser
// strips, escaped.
QByteArray parseabletext(const QByteArray& file);

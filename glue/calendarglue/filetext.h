// A calendar file's text as libical parses it, and libical's text as the file is written.
#pragma once

#include <QByteArray>

// The file's text with what libical would lose made safe: a content line it cannot parse becomes
// a placeholder holding the line's bytes; the blanks and tabs that open or end a text value,
// which its parser strips, and a bare CR inside one, which its writer drops, are escaped; a
// backspace or a form feed in one, which its writer drops too, is left out.
QByteArray parseabletext(const QByteArray& file);
// The text libical writes, without its error notes, and with each placeholder back as the line
// it holds.
QByteArray writabletext(const QByteArray& written);

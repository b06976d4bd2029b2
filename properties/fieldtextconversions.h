// Field text from documents the glue converts: HTML, Word, Word XML and web archives by way of a
// temporary RTFD package, PDF by way of RTF.
#pragma once

#include "platform/core/mactypes.h"
#include "textengine/txtypes.h"

#include <string>

// Whether the content code's documents are read here.
bool convertedcontent(SInt16 code);
// Replaces the whole text of a record from fieldrecord by the document's, read once, so that the
// caller disposes of the record when the reading fails: 0, 37 memory, 191 when neither the
// conversion nor the RTF reader can read it (HTML the glue cannot convert is read as RTF, a PDF
// it cannot read is not read).
short readconvertedcontent(const std::string& bytes, SInt16 code, TXHandle rec);

// Dropped rich text collected into a text record: an item's RTF, an RTF file or an RTFD package
// read through the RTF reader at the record's selection; HTML (its pictures and style sheets from
// beside it) and PDF documents as the RTF the glue makes of them, Word and web-archive documents as
// their plain text. With the control key, RTF comes as its source text.
#pragma once

#include "platform/gui/drag.h"
#include "textengine/txtypes.h"

// Inserts item `index` (1-based) at the record's selection: its 'RTF ' flavor, else the file its
// 'hfs ' flavor names (kind by its stored type, else its name's extension). RTF files and ".rtfd"
// packages (their "TXT.rtf", the package holding the attachments) go through the RTF reader, or
// with control as their source text; without control HTML through an RTFD package made with the
// file's folder as its base (the package removed once read) and PDF as RTF with point sizes scaled
// by 4/3; Word documents, and without control web archives, as the plain text of their
// conversion. An item of any other kind inserts nothing (0).
// -1852 without either flavor, 186 when a package's catalog cannot be read, -41 when a document
// does not fit in memory, else the reader's, the file's or the conversion's error.
OSErr CollectOneRTFItemIntoTXRec(DragRef drag, UInt16 index, TXHandle rec);

// Dropped rich text collected into a text record: an item's RTF, an RTF file or an RTFD package
// read through the RTF reader at the record's selection; Word, Word XML, HTML (its pictures and
// style sheets from beside it), web-archive and PDF documents as the RTF or packages the glue makes
// of them. With the control key, RTF comes as its source text.
#pragma once

#include "platform/gui/drag.h"
#include "textengine/txtypes.h"

// Inserts item `index` (1-based) at the record's selection: its 'RTF ' flavor, else the file its
// 'hfs ' flavor names (kind by its stored type, else its name's extension). RTF files and ".rtfd"
// packages (their "TXT.rtf", the package holding the attachments) go through the RTF reader, or
// with control as their source text. Word documents (with control too) come through an RTFD
// package, Word XML through RTF; without control HTML through a package made with the file's
// folder as its base, web archives through a package, and PDF as RTF with point sizes scaled by
// 4/3; each temporary package is removed once read. An item of any other kind inserts nothing (0).
// -1852 without either flavor or, for a document to convert, without the glue; 186 when a
// package's catalog cannot be read, -41 when a document does not fit in memory, else the
// reader's, the file's or the conversion's error.
OSErr CollectOneRTFItemIntoTXRec(DragRef drag, UInt16 index, TXHandle rec);

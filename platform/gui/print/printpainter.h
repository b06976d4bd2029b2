// The painter of a document's page, for the page ports of this folder: drawn in page points with
// the printable area's top-left at 0,0.
#pragma once

#include "platform/gui/print/printsystem.h"

class QPainter;

QPainter& printpainter(printdocument* document);

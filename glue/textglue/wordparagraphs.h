// Word XML paragraph properties (the children of a w:pPr, in a paragraph, a paragraph style or a
// list level) as the toolkit's block format.
#pragma once

#include <QStringView>
#include <QTextBlockFormat>
#include <QXmlStreamAttributes>

// Applies one property of the namespace uri to the format: w:jc w:val (left, start, center, right,
// end, both, distribute) the alignment, w:ind w:left (or w:start), w:right (or w:end), w:hanging
// and w:firstLine the indents, w:spacing w:before and w:after the space around, all in twips.
// Anything else is passed over.
void applyparagraphproperty(QTextBlockFormat& format, const QXmlStreamAttributes& attributes, QStringView uri,
                            QStringView name);

// The paragraph formats of fields as properties: `rulerInfo` set from key=value lines (the form
// the getter writes) or from keys written in the statement, the single ruler properties
// (borderStyle, firstLineIndent, leftIndent, lineSpacing, rightIndent, spaceAfter, spaceBefore,
// textDirection) each run as a rulerInfo statement of one key, and the getter of all of them,
// each over a field's whole text, its open selection or a chunk.
//
// Keys, each optionally followed by `=`: textAlign (left, right, default, center, full),
// textDirection (leftToRight, rightToLeft, default), borderStyle (none, thin, dotted, thick), the
// indents and spaces (whole points, truncated, limited to -32768..32767) and lineSpacing (1
// single, 2 double: the engine keeps the number less 1, at least 0). Another key or word gives 2.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;
struct fred;
struct rulerinfochange;

// set [the] rulerInfo of field to value: 11 for an object that is not a spot, 162 for a field
// that is no text field, 210 for one that does not allow embedded objects; unchanged on errors.
short setrulerinfo(hier* context, atom* atoms, const char* source, Handle variables, SInt16 token);
// set [the] ruler property of [chunk of] field to value: 7 without `to`.
short spotfldproc(hier* context, atom* atoms, const char* source, Handle variables, SInt16 token);
// Parses keys into the change (its change mask cleared first); textmode as lowsetpictureinfo's.
short lowsetrulerinfo(hier* context, atom* atoms, const char* source, Handle variables, rulerinfochange* change,
                      SInt16 textmode);
// [the] ruler property of [chunk of] field: its text, or 11, 210.
short getrulerinfo(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value);

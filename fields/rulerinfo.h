// The paragraph formats of a field's selection or chunk as property text, and a parsed set of
// formats applied to a field or a text record.
//
// Property text: key=value lines, each ended by a return (13) except the last. `rulerInfo`
// (token 4237) gives nine lines in this order; a single property its value alone:
//   textAlign (4270)       left, center, right, full (flush left and default both left), unknown
//   textDirection (4275)   leftToRight, rightToLeft, default, unknown
//   borderStyle (4053)     none, thin, dotted, thick, unknown
//   leftIndent (4155), rightIndent (4230), firstLineIndent (4121)   whole points, rounded down
//   lineSpacing (4159)     the engine's extra spacing plus 1, "%0.4f"
//   spaceBefore (4262), spaceAfter (4261)                           whole points, rounded down
// A value that differs across the selection's paragraphs reads "mixed".
#pragma once

#include "platform/core/mactypes.h"
#include "textengine/txtypes.h"

struct objread;

// The property tokens of the paragraph formats.
enum : SInt16 {
  rulertokenborder = 4053,
  rulertokenfirst = 4121,
  rulertokenleft = 4155,
  rulertokenspacing = 4159,
  rulertokenright = 4230,
  rulertokeninfo = 4237,
  rulertokenafter = 4261,
  rulertokenbefore = 4262,
  rulertokenalign = 4270,
  rulertokendirection = 4275,
};

// A parsed set of formats: the ruler, which of its fields are not 0, and which to apply.
struct rulerinfochange {
  TXRuler ruler;
  UInt32 nonzero;
  UInt32 changemask;
};
enum : UInt32 {
  rulerchangealign = 0x1,
  rulerchangedirection = 0x2,
  rulerchangeborder = 0x8,
  rulerchangeleft = 0x10,
  rulerchangeright = 0x20,
  rulerchangefirst = 0x40,
  rulerchangespacing = 0x80,
  rulerchangebefore = 0x100,
  rulerchangeafter = 0x200,
};

// The part of a field the formats concern: a chunk's offsets in the container's text (a field
// not open counts them from its packed text's start), or without a chunk the open field's
// selection or a closed field's whole text.
struct rulerrange {
  bool chunk;
  SInt32 start;
  SInt32 end;
};

// Appends the text of `rulerInfo` or of one of its keys over the record's selection; nothing for
// another token.
void GetRulerInfoFromTXRec(TXHandle rec, SInt16 token, Handle text);
// The same over the range of the descriptor's field: 0, 11 for no object (or a chunk its packed
// text cannot hold), 210 for a field that is no text field allowing objects, 37 without memory.
short GetRulerInfoOfRead(const objread* d, rulerrange range, SInt16 token, Handle text);
// Applies the masked fields to the range of the descriptor's field; the errors as above, the
// field unchanged on each.
short ApplyRulerInfoToRead(const objread* d, rulerrange range, const rulerinfochange* change);
// Applies the masked fields to the record's selection and marks it changed; whether any was asked.
Boolean ApplyRulerInfoToTXRec(TXHandle rec, const rulerinfochange* change);

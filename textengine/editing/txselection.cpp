// Point and offset mapping, text units around an offset, the selection and arrow-key moves.
#include "textengine/editing/txselection.h"

#include "platform/core/textencoding.h"
#include "shell/globals.h"
#include "textengine/editing/txhilite.h"
#include "textengine/editing/txupdate.h"
#include "textengine/editing/txvisualarrows.h"
#include "textengine/txarrays.h"
#include "textengine/txhooks.h"
#include "textengine/txdraw.h"
#include "textengine/txfonts.h"
#include "textengine/txlayout.h"
#include "textengine/txmeasure.h"
#include "textengine/txmemory.h"
#include "textengine/txrecord.h"

#include <algorithm>

namespace {

// Two reaches make at most 32766 bytes, so a context's length and an offset within it both fit the
// SInt16 arguments of the word-break and character hooks.
constexpr SInt32 kContextReach = 16383;

bool isPunctuation(SInt16 type) { return (type & kTXCharClassMask) == kTXCharPunct; }
// The punctuation class bits are read once the type is known to be punctuation.
bool isBlank(SInt16 type) { return isPunctuation(type) && (type & kTXPunctClassMask) == kTXPunctBlank; }

// The script of a style run's font.
ScriptCode scriptOfRun(SInt32 run, TXHandle rec) {
  return _TXFontScript(TXStyles(rec)[TXStyleRuns(rec)[run].styleIndex].style.tsFont);
}

// Cuts a context to the reach on both sides of the offset and keeps the offset inside it: around
// 20000, a context of 0 to 50000 becomes 3617 to 36383.
void pinContext(SInt32 offset, SInt32* start, SInt32* end) {
  *start = std::clamp(*start, offset - kContextReach, offset);
  *end = std::clamp(*end, offset, offset + kContextReach);
}

// Carried from segment to segment along one line: width shrinks by what each segment takes up
// while pen grows by it, and offset and edge hold the best answer so far.
struct PixelSearch {
  Fixed width;  // remaining, from the segment's left edge
  Fixed pen = 0;
  SInt32 offset = 0;
  SInt8 edge = 0;
};

// Called for each segment of the line; returning true ends the walk with the answer in the search
// record, while false hands the remaining width to the next segment.
Boolean SLPixelToChar(const TXLineEntry* line, const TXStyleAttributes* style, const TXRuler* ruler,
                      const char* text, SInt32 start, SInt32 length, SInt16 position, TXHandle rec, void* data) {
  PixelSearch& s = *static_cast<PixelSearch*>(data);
  // The indent comes off once, at the line's first segment; a point inside the indent then has no
  // width left and takes the segment's start.
  if (position == kTXOnlySegment || position == kTXFirstSegment)
    s.width -= IntToFixed(_TXCalcPenIndent(line, ruler, rec));
  if (s.width <= 0) {
    s.offset = start;
    s.edge = 0;
    return true;
  }
  // An object counts as one character. With a 40-pixel object, a point 10 pixels in gives r0 = 10
  // and r1 = -30: the answer is the object's start, and edge 2 tells that its body was hit. A
  // point 45 pixels in leaves r1 = 5, so the walk goes on from start + 1 with 5 pixels remaining.
  if (style->tsObject) {
    const Fixed w = IntToFixed((**style->tsObject).size.h);
    const Fixed t = std::clamp<Fixed>(w >> 4, 8, 16);
    const Fixed r0 = s.width, r1 = r0 - w;
    if (r1 + t < 0) {
      s.offset = start;
      s.edge = r0 < t ? -1 : 2;
      return true;
    }
    s.offset = start + 1;
    s.width = r1;
    s.pen += w;
    s.edge = r1 < 0 ? 0 : -1;
    return r1 <= 0;
  }
  // A blank that ends the line is left out, so a point beyond it maps before the blank and not to
  // the next line's first offset. At the end of the text a blank other than a return stays in,
  // since the caret may stand after it.
  const bool endsLine = position == kTXOnlySegment || position == kTXLastSegment;
  const bool endsText = start + length >= (*rec)->textLength;
  if (endsLine && length > 0 && (!endsText || text[length - 1] == 13) &&
      isBlank(TXCharType(start + length - 1, rec)))
    --length;
  // The hook lowers the width to what is left over. With 50 before and 20 after, the pen moves 30;
  // a negative remainder counts as zero, so the pen moves by no more than was left.
  const Fixed before = s.width;
  s.offset = start + InvokeTXPixelToCharUPP(text, length, 0, &s.width, &s.edge, position, s.pen, rec,
                                            (*rec)->pixelToCharHook);
  s.pen += before - std::max<Fixed>(s.width, 0);
  return s.width <= 0;
}

// The walk's input and its running result: h grows from destRect's left edge by each segment
// passed.
struct PointSearch {
  SInt32 offset;
  SInt16 direction;           // 0 left to right, -1 right to left
  SInt16 paragraphDirection;  // likewise
  bool lineEnd = false;       // the offset is the line's last position on the paragraph's side
  SInt32 h = 0;
};

// What a segment of a bidirectional line hands the pixel hook for the searched offset: an offset
// in the segment, a direction, and whether the segment holds the offset (the walk stops there).
struct SegmentChoice {
  SInt32 rel;
  SInt16 direction;
  bool found;
};

// An offset where the direction changes has two places on screen, and the wanted direction picks
// one. Take a left-to-right paragraph with left-to-right text in 0 to 3 and right-to-left text in
// 3 to 6. Offset 3 with direction 0 is found at the end of the first segment. With direction -1
// the first segment adds its whole width and the walk goes on; the second then finds offset 0 in
// its own direction, which is its right edge.
SegmentChoice bidiChoice(const PointSearch& s, SInt32 start, SInt32 length, bool rightToLeft, TXHandle rec) {
  const SInt32 rel = s.offset - start;
  const SInt16 own = rightToLeft ? -1 : 0;
  // The choice that adds the full width and goes on: the right edge is the last offset of a
  // left-to-right segment, but offset 0 of a right-to-left one.
  const SegmentChoice whole{rightToLeft ? 0 : length, own, false};
  const bool leftToRightParagraph = s.paragraphDirection == 0;
  if (rel < 0 || rel > length) return whole;
  // At the line's last position no segment reports found, so the sum runs across the whole line.
  if (s.lineEnd) {
    if (leftToRightParagraph) return rightToLeft ? whole : SegmentChoice{rel, s.direction, false};
    return rightToLeft ? SegmentChoice{rel, s.direction, false} : whole;
  }
  if ((rel > 0 && rel < length) || s.direction == own) return {rel, s.direction, true};
  // Tells whether the character next to the segment runs the other way, which makes the shared
  // offset a direction boundary; outside the text there is no such neighbour.
  const auto otherDirectionAt = [&](SInt32 at) {
    return at >= 0 && at < (*rec)->textLength && (_TXGetIndDirection(TXOffsetToRun(at, rec), rec) != 0) != rightToLeft;
  };
  if (rel == 0 && otherDirectionAt(start - 1)) return leftToRightParagraph ? SegmentChoice{0, s.direction, false} : whole;
  if (rel == length && otherDirectionAt(start + length))
    return leftToRightParagraph ? whole : SegmentChoice{length, s.direction, false};
  // With no opposite neighbour the offset has one place, so the segment's own direction replaces
  // the wanted one.
  return {rel, own, true};
}

Boolean SLCharToPixel(const TXLineEntry* line, const TXStyleAttributes* style, const TXRuler* ruler,
                      const char* text, SInt32 start, SInt32 length, SInt16 position, TXHandle rec, void* data) {
  PointSearch& s = *static_cast<PointSearch*>(data);
  if (position == kTXOnlySegment || position == kTXFirstSegment) s.h += _TXCalcPenIndent(line, ruler, rec);
  const bool last = position == kTXOnlySegment || position == kTXLastSegment;
  // An offset shared by two segments belongs to the later one; the last segment also takes its own
  // end, as nothing follows it.
  const bool holds = s.offset >= start && (s.offset < start + length || last);
  // The caret stands at the object's left edge for its start, and past its width for any other
  // offset it holds.
  if (style->tsObject) {
    const SInt32 width = (**style->tsObject).size.h;
    if (holds && s.offset == start) return true;
    s.h += width;
    return holds;
  }
  if ((*rec)->flags & flagBidi) {
    const SegmentChoice c = bidiChoice(s, start, length, style->tsFlags & kTXRightToLeftFlag, rec);
    s.h += InvokeTXCharToPixelUPP(text, length, 0, c.rel, c.direction, position, s.h, rec, (*rec)->charToPixelHook);
    return c.found;
  }
  if (holds) {
    s.h += InvokeTXCharToPixelUPP(text, length, 0, s.offset - start, s.direction, position, s.h, rec,
                                  (*rec)->charToPixelHook);
    return true;
  }
  s.h += _TXMeasureCharToPixel(text, length, 0, length);
  return false;
}

const TXRuler& rulerAt(SInt32 offset, TXHandle rec) {
  return TXRulers(rec)[TXParaRuns(rec)[TXOffsetToParaRun(offset, rec)].rulerIndex].ruler;
}

SInt32 lineOf(SInt32 offset, SInt8 edge, TXHandle rec) {
  SInt32 line = TXOffsetToLine(offset, rec);
  if (line > 0 && edge == 0 && offset > 0 && offset == TXLines(rec)[line].lineStart) --line;
  return line;
}

SInt32 offsetAt(SInt32 v, SInt32 h, TXHandle rec) {
  const LongPoint p{v, h};
  return TXGetOffset(&p, nullptr, rec);
}

// Also valid for line nLines, whose entry holds the bottom of the last line.
SInt32 lineTop(SInt32 line, TXHandle rec) { return (*rec)->destRect.top + TXLines(rec)[line].lineOrigin; }

// The first press goes to the line at the view's edge; if the caret is already at that line's
// start, the move goes one page beyond.
SInt32 pageOffset(bool down, SInt32 caret, TXHandle rec) {
  const TXRec& r = **rec;
  const SInt32 viewTop = r.viewRect.top, viewBottom = r.viewRect.bottom;
  const SInt32 lastLine = r.nLines - 1;
  // A line cut by the top edge gives way to the one below it when moving up; when moving down, a
  // line that reaches below v gives way to the one above.
  auto visibleLineAt = [&](SInt32 v) {
    SInt32 line = TXOffsetToLine(offsetAt(v, r.destRect.left, rec), rec);
    if (!down && lineTop(line, rec) < v && line < lastLine) ++line;
    if (down && lineTop(line + 1, rec) > v && line > 0) --line;
    return line;
  };
  SInt32 line = visibleLineAt(down ? viewBottom - 1 : viewTop);
  SInt32 answer = TXLines(rec)[line].lineStart;
  if (answer != caret) return answer;
  // A page is the view less that line's height, which keeps some context: a view from 0 to 200
  // with 20-pixel lines has a page of 180, so the next probe is at -180 or 379.
  const SInt32 page = (viewBottom - viewTop) - (lineTop(line + 1, rec) - lineTop(line, rec));
  line = visibleLineAt(down ? viewBottom + page - 1 : viewTop - page);
  return TXLines(rec)[line].lineStart;
}

// Crosses units until one is a word or a number, so blanks and other punctuation are passed over
// on the way. Edge -1 asks for the unit after the offset, 0 for the one before. An empty unit or
// one that makes no progress ends the loop.
SInt32 wordMove(bool right, SInt32 offset, TXHandle rec) {
  for (;;) {
    SInt32 start = 0, end = 0;
    TXFindWord(offset, right ? -1 : 0, &start, &end, rec);
    if (start == end) return offset;
    const SInt32 next = right ? end : start;
    if (next == offset) return offset;
    offset = next;
    const SInt16 type = TXCharType(right ? offset - 1 : offset, rec);
    if (!isPunctuation(type) || (type & kTXPunctClassMask) == kTXPunctNumber) return offset;
  }
}

void toggleHilite(SInt32 a, SInt32 b, TXHandle rec) {
  _TXReorder(&a, &b);
  _TXHiliteRange(a, b, rec);
}

// Pixel position of an offset on its line, from destRect's left edge.
SInt32 lineOffsetToPixel(SInt32 offset, SInt16 direction, SInt32 line, const TXRuler& ruler, TXHandle rec) {
  const TXLineEntry* lines = TXLines(rec);
  const SInt16 paragraphDirection = ruler.direction == -1 ? -1 : 0;
  // Any other value, such as the 1 the arrow keys pass, means the paragraph's own direction.
  if (direction != -1 && direction != 0) direction = paragraphDirection;
  // A left-to-right line starts at the pen; a right-to-left one's start lies wherever its first
  // run is drawn, so the walk finds it.
  if (offset == lines[line].lineStart && direction == 0 && paragraphDirection == 0)
    return _TXCalcPenIndent(&lines[line], &ruler, rec);
  PointSearch search{offset, direction, paragraphDirection};
  // The line's last position: its last character when text or a return follows, else the end.
  const SInt32 length = (*rec)->textLength, next = lines[line + 1].lineStart;
  const bool lastIsCharacter = next < length || (next > 0 && TXTextPtr(rec)[next - 1] == 13);
  const SInt32 lastPosition = lastIsCharacter ? next - 1 : length;
  // In a right-to-left paragraph this holds just when the last position is also the line's start,
  // as on a line with nothing but a return.
  search.lineEnd = offset == lastPosition && (paragraphDirection == 0 ? direction == 0
                                                                       : direction == -1 && lastPosition == lines[line].lineStart);
  _TXSegmentLoop(line, line, SLCharToPixel, &search, rec);
  return search.h;
}


}  // namespace

// Callers need this because a final return puts the caret on an empty line below, which has no
// line entry of its own.
bool _TXEndsWithReturn(TXHandle rec) {
  return (*rec)->textLength > 0 && TXTextPtr(rec)[(*rec)->textLength - 1] == 13;
}

SInt32 TXGetOffset(const LongPoint* point, SInt8* edge, TXHandle rec) {
  SInt8 ignored = 0;
  if (!edge) edge = &ignored;
  const SInt32 v = point->v - (*rec)->destRect.top;
  if (v < 0) {
    *edge = 0;
    return 0;
  }
  // The entry after the last line holds the text's total height, so a point at or below it takes
  // the end of the text.
  if (v >= TXLines(rec)[(*rec)->nLines].lineOrigin) {
    *edge = -1;
    return (*rec)->textLength;
  }
  const SInt32 line = _TXPixelToLine(v, rec);
  PixelSearch search{IntToFixed(point->h - (*rec)->destRect.left)};
  // The answer if the walk meets no segment.
  search.offset = TXLines(rec)[line].lineStart;
  _TXSegmentLoop(line, line, SLPixelToChar, &search, rec);
  *edge = search.edge;
  return search.offset;
}

// Gives the top of the offset's line, not its baseline; the offset is pinned to the text first,
// and lineHeight may be null.
void TXGetPoint(SInt32 offset, SInt16 direction, LongPoint* point, SInt16* lineHeight, TXHandle rec) {
  const TXRec& r = **rec;
  offset = _TXPinInRange(offset, 0, r.textLength);
  const bool afterFinalReturn = offset == r.textLength && _TXEndsWithReturn(rec);
  const SInt32 line = afterFinalReturn ? r.nLines - 1 : TXOffsetToLine(offset, rec);
  const TXLineEntry* lines = TXLines(rec);
  const SInt32 height = lines[line + 1].lineOrigin - lines[line].lineOrigin;
  point->v = r.destRect.top + lines[line].lineOrigin;
  if (lineHeight) *lineHeight = SInt16(height);
  const TXRuler& ruler = rulerAt(offset, rec);
  if (afterFinalReturn) {
    point->v += height;
    TXLineEntry empty{};
    empty.lineAscent = kTXParagraphStartBit;
    empty.lineSlop = SInt16(std::clamp<SInt32>(FixRound(IntToFixed(r.destRect.right - r.destRect.left) -
                                                        ruler.leftIndent - ruler.rightIndent -
                                                        ruler.firstLineIndent),
                                               0, 32767));
    point->h = r.destRect.left + _TXCalcPenIndent(&empty, &ruler, rec);
  } else {
    point->h = r.destRect.left + lineOffsetToPixel(offset, direction, line, ruler, rec);
  }
  // The inner maximum keeps the bounds in order, as clamp requires, when destRect's right lies
  // left of its left.
  point->h = std::clamp(point->h, r.destRect.left, std::max(r.destRect.left, r.destRect.right));
}

void TXFindLine(SInt32 offset, SInt8 edge, SInt32* start, SInt32* end, TXHandle rec) {
  const SInt32 line = lineOf(_TXPinInRange(offset, 0, (*rec)->textLength), edge, rec);
  if (start) *start = TXLines(rec)[line].lineStart;
  if (end) *end = TXLines(rec)[line + 1].lineStart;
}

// Widens the line to the returns around it, and the closing return belongs to the paragraph. In
// "ab", return, "cd", offset 3 gives 0 to 3 with edge 0 and 3 to 5 with edge -1.
void TXFindParagraph(SInt32 offset, SInt8 edge, SInt32* start, SInt32* end, TXHandle rec) {
  SInt32 s = 0, e = 0;
  TXFindLine(offset, edge, &s, &e, rec);
  const char* text = TXTextPtr(rec);
  const SInt32 length = (*rec)->textLength;
  while (s > 0 && text[s - 1] != 13) --s;
  while (e < length && (e == 0 || text[e - 1] != 13)) ++e;
  if (start) *start = s;
  if (end) *end = e;
}

// Without several scripts the context is the whole text, taken as Roman, before it is cut to the
// reach.
ScriptCode _TXGetContext(SInt32 offset, SInt8 edge, SInt32* start, SInt32* end, TXHandle rec) {
  *start = 0;
  *end = (*rec)->textLength;
  ScriptCode script = smRoman;
  if ((*rec)->flags & flagMultiScript) {
    // The runs of the character's script around it, inside its paragraph.
    TXFindParagraph(offset, edge, start, end, rec);
    // Edge 0 looks at the character before the offset, so at a script change it picks the earlier
    // script.
    const SInt32 at = edge == 0 && offset > 0 ? offset - 1 : offset;
    const SInt32 run = TXOffsetToRun(at, rec);
    script = scriptOfRun(run, rec);
    SInt32 first = run, last = run;
    while (first > 0 && scriptOfRun(first - 1, rec) == script) --first;
    while (last + 1 < (*rec)->nStyleRuns && scriptOfRun(last + 1, rec) == script) ++last;
    *start = std::max(*start, TXStyleRuns(rec)[first].runStart);
    *end = std::min(*end, TXStyleRuns(rec)[last + 1].runStart);
  }
  pinContext(offset, start, end);
  return script;
}

// Stays within one style run, whose single font settles the script, so no neighbouring runs are
// searched.
ScriptCode _TXGetRestrictedContext(SInt32 offset, SInt32* start, SInt32* end, TXHandle rec) {
  const SInt32 run = TXOffsetToRun(offset, rec);
  TXGetRunRange(run, start, end, rec);
  pinContext(offset, start, end);
  return (*rec)->flags & flagMultiScript ? scriptOfRun(run, rec) : ScriptCode(smRoman);
}

void TXFindWord(SInt32 offset, SInt8 edge, SInt32* start, SInt32* end, TXHandle rec) {
  offset = _TXPinInRange(offset, 0, (*rec)->textLength);
  SInt32 cs = 0, ce = 0;
  const ScriptCode script = _TXGetContext(offset, edge, &cs, &ce, rec);
  TXOffsetPair pair{};
  // The hook works with offsets relative to the context, so cs is added back: with cs = 100, a
  // pair of 5 and 9 means 105 to 109.
  InvokeTXWordBreakUPP(TXTextPtr(rec) + cs, SInt16(ce - cs), SInt16(offset - cs), edge, &pair, script, rec,
                       (*rec)->wordBreakHook);
  if (start) *start = cs + pair.offFirst;
  if (end) *end = cs + pair.offSecond;
}

// Zero stands for a single-byte character, and is also the answer outside the text or when the
// record has no double-byte text; the arrow moves take any other value as part of a two-byte
// character.
SInt16 TXCharByte(SInt32 offset, TXHandle rec) {
  if (!((*rec)->flags & flagDoubleByte) || offset < 0 || offset >= (*rec)->textLength) return 0;
  SInt32 cs = 0, ce = 0;
  const ScriptCode script = _TXGetRestrictedContext(offset, &cs, &ce, rec);
  return InvokeTXCharByteUPP(TXTextPtr(rec) + cs, SInt16(offset - cs), script, rec, (*rec)->charByteHook);
}

SInt16 TXCharType(SInt32 offset, TXHandle rec) {
  if (offset < 0 || offset >= (*rec)->textLength) return 0;
  SInt32 cs = 0, ce = 0;
  const ScriptCode script = _TXGetRestrictedContext(offset, &cs, &ce, rec);
  return InvokeTXCharTypeUPP(TXTextPtr(rec) + cs, SInt16(offset - cs), script, rec, (*rec)->charTypeHook);
}

// The first argument is the anchor and the second the moving end. Passing them in descending order
// sets flagAnchorAtEnd, which later shift-arrow moves and the scrolling read.
void TXSetSelection(SInt32 start, SInt32 end, TXHandle rec) {
  const SInt32 length = (*rec)->textLength;
  start = _TXPinInRange(start, 0, length);
  end = _TXPinInRange(end, 0, length);
  if (end < start) {
    (*rec)->flags |= flagAnchorAtEnd;
    std::swap(start, end);
  } else {
    (*rec)->flags &= ~flagAnchorAtEnd;
  }
  const SInt32 oldStart = (*rec)->selStart, oldEnd = (*rec)->selEnd;
  // Comes after the flag is set, so the anchor can change sides even when the range stays the
  // same.
  if (start == oldStart && end == oldEnd) return;
  (*rec)->flags &= ~flagNullStyleValid;
  // The caret is taken down before the selection changes, while the record still holds the place
  // where it was drawn.
  if ((*rec)->flags & flagCaretVisible) _TXBlinkCaret(rec);
  (*rec)->selStart = start;
  (*rec)->selEnd = end;
  // The new selection is stored, but nothing is drawn or scrolled.
  if (featureOn(rec, featureInhibitRecal) || featureOn(rec, featureInhibitRedraw)) return;
  if ((*rec)->flags & flagActive) {
    // With text drawn through Quartz the hilite is painted with the text: draw both ranges again.
    if (mainglobals.quartztextswitch) {
      _TXRedraw(std::min(oldStart, start), std::max(oldStart, start), rec);
      _TXRedraw(std::min(oldEnd, end), std::max(oldEnd, end), rec);
    }
    // Toggles just what lies between the old and new ends, relying on a second toggle to undo the
    // first. From 5-10 to 12-20 it toggles 5-12 and 10-20: the shared 10-12 ends as it was, 5-10
    // goes off and 12-20 comes on.
    toggleHilite(oldStart, start, rec);
    toggleHilite(oldEnd, end, rec);
  } else {
    _TXHiliteRange(oldStart, oldEnd, rec);
    _TXHiliteRange(start, end, rec);
  }
  // During tracking the click count is kept and the view is not scrolled from here.
  if ((*rec)->flags & flagTracking) return;
  if (start == end && !((*rec)->flags & flagCaretVisible)) _TXBlinkCaret(rec);
  (*rec)->clickCount = 0;
  _TXScrollIntoView(((*rec)->flags & flagAnchorAtEnd) ? start : end, rec);
}

void _TXDoArrowKey(SInt16 key, UInt16 modifiers, TXHandle rec) {
  // Keys 28 to 31 give 0 to 3 for left, right, up and down; Option adds 4 and Command 8. Command
  // with right is 1 + 8 = 9, the line's end. Both modifiers together give 12 or more, which leaves
  // the offset unchanged.
  const SInt16 action = SInt16(key - 28 + ((modifiers & kTXOptionKey) ? 4 : 0) + ((modifiers & kTXCommandKey) ? 8 : 0));
  const SInt32 selStart = (*rec)->selStart, selEnd = (*rec)->selEnd;
  if (modifiers & kTXShiftKey) {
    const bool anchorAtEnd = (*rec)->flags & flagAnchorAtEnd;
    const SInt32 active = anchorAtEnd ? selStart : selEnd, other = anchorAtEnd ? selEnd : selStart;
    // The fixed end goes first so that the anchor survives. With 5-10 anchored at its end, left
    // moves 5 to 4, and the call with 10 and 4 yields 4-10, still anchored at the end.
    TXSetSelection(other, _TXArrowOffset(action, active, rec), rec);
  } else if (selStart != selEnd) {
    // Without Shift a selected range collapses to the side the key points to, whatever other
    // modifiers are held.
    const bool towardsStart = key == 28 || key == 30;
    const SInt32 caret = towardsStart ? selStart : selEnd;
    TXSetSelection(caret, caret, rec);
  } else {
    const SInt32 caret = _TXArrowOffset(action, selStart, rec);
    TXSetSelection(caret, caret, rec);
  }
}

SInt32 _TXArrowOffset(SInt16 action, SInt32 offset, TXHandle rec) {
  const SInt32 length = (*rec)->textLength;
  // In bidirectional text left and right follow the screen, not the order of the bytes.
  if ((action == 0 || action == 1) && ((*rec)->flags & flagBidi))
    return _TXVisualArrowOffset(offset, action == 1, _TXKeyboardCaretDirection(), rec);
  switch (action) {
    case 0:
      return offset > 0 ? offset - (TXCharByte(offset - 1, rec) ? 2 : 1) : 0;
    case 1:
      return offset < length ? offset + (TXCharByte(offset, rec) ? 2 : 1) : length;
    case 2:
    case 3: {
      LongPoint p{};
      SInt16 height = 0;
      TXGetPoint(offset, 1, &p, &height, rec);
      // Probes one pixel above the line or the first pixel below it, at the same horizontal place.
      // Above the first line this yields 0, and below the last one the end of the text.
      return offsetAt(action == 2 ? p.v - 1 : p.v + height, p.h, rec);
    }
    case 4:
    case 5:
      return wordMove(action == 5, offset, rec);
    case 6:
    case 7:
      return pageOffset(action == 7, offset, rec);
    case 8:
      return TXLines(rec)[TXOffsetToLine(offset, rec)].lineStart;
    case 9: {
      const SInt32 lineEnd = TXLines(rec)[TXOffsetToLine(offset, rec) + 1].lineStart;
      // A last line without a return ends at the text's end. Elsewhere the next line's start would
      // show the caret on that next line, so the answer is the start of the last character: for a
      // line from 20 to 30 that is 29, or 28 if the character takes two bytes.
      if (lineEnd >= length && !_TXEndsWithReturn(rec)) return length;
      const SInt32 last = lineEnd - 1;
      return last - (TXCharByte(last, rec) ? 1 : 0);
    }
    case 10:
      return 0;
    case 11:
      return length;
    default:
      return offset;
  }
}

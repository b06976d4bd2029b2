// Line layout of text records.
#include "textengine/txlayout.h"

#include "platform/core/memory.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/draw/text.h"
#include "platform/gui/linebreaks.h"
#include "platform/core/scriptcharacters.h"
#include "platform/core/textencoding.h"
#include "textengine/txarrays.h"
#include "textengine/txfonts.h"
#include "textengine/txinfo.h"
#include "textengine/txmeasure.h"
#include "textengine/txmemory.h"
#include "textengine/txportstate.h"
#include "textengine/txrecord.h"

#include <algorithm>
#include <limits>

namespace {

constexpr OSType kOwnerJOVR = fourcc("JOVR");
constexpr OSType kScriptFieldTag = fourcc("scri");

// Width of the widest paragraph seen so far in the current measuring pass.
UInt32 lineWidth = 0;

const TXRuler& rulerAt(SInt32 offset, TXHandle rec) {
  return TXRulers(rec)[TXParaRuns(rec)[TXOffsetToParaRun(offset, rec)].rulerIndex].ruler;
}

bool beginsParagraph(SInt32 offset, TXHandle rec) { return offset == 0 || TXTextPtr(rec)[offset - 1] == 13; }

bool endsParagraph(SInt32 lineEnd, TXHandle rec) {
  return lineEnd >= (*rec)->textLength || TXTextPtr(rec)[lineEnd - 1] == 13;
}

Fixed destWidth(TXHandle rec) { return IntToFixed((*rec)->destRect.right - (*rec)->destRect.left); }

void useStyle(const TXStyleAttributes& style) {
  TextFont(style.tsFont);
  TextFace(style.tsFace);
  TextSize(style.tsSize);
}

SInt32 userValue(OSType tag, TXHandle rec) {
  uintptr_t value = 0;
  return TXGetUserInfo(tag, &value, rec) == noErr ? SInt32(value) : 0;
}

// Automatic indentation of a script line, in pixels.
SInt32 autoIndent(const TXLineEntry& line, TXHandle rec) {
  if (!((*rec)->refCon & kTXRefConAutoIndent)) return 0;
  const SInt32 size = userValue(fourcc("TSIZ"), rec);
  return size ? size * line.lineIndentLevel * userValue(fourcc("EMSP"), rec) : 0;
}

Fixed objectWidth(TXObjectHandle object) { return IntToFixed((**object).size.h); }

// Ruler indents may each lie near the Fixed range's ends, so sums of them are taken wide.
Fixed clampedFixed(SInt64 wide) {
  return Fixed(std::clamp<SInt64>(wide, std::numeric_limits<Fixed>::min(), std::numeric_limits<Fixed>::max()));
}

// The width a line's text may fill between its indents, which may be of any size.
Fixed lineRoom(const TXRuler& ruler, bool firstLine, TXHandle rec) {
  const SInt64 room = SInt64(destWidth(rec)) - ruler.leftIndent - ruler.rightIndent -
                      (firstLine ? SInt64(ruler.firstLineIndent) : 0);
  return clampedFixed(room);
}

// Lays out one line's segments (its style-run pieces) and calls visit(style, start, end, last).
template <typename Visit>
void forEachSegment(SInt32 lineStart, SInt32 lineEnd, TXHandle rec, Visit visit) {
  SInt32 run = TXOffsetToRun(lineStart, rec);
  SInt32 at = lineStart;
  while (at < lineEnd) {
    const SInt32 runEnd = std::min(TXStyleRuns(rec)[run + 1].runStart, lineEnd);
    const TXStyleAttributes style = TXStyles(rec)[TXStyleRuns(rec)[run].styleIndex].style;
    visit(style, at, runEnd, runEnd >= lineEnd);
    at = runEnd;
    ++run;
  }
}

void removeLines(SInt32 first, SInt32 count, TXHandle rec) {
  if (count <= 0) return;
  _TXSplice((*rec)->hLines, nullptr, -SInt32(count * sizeof(TXLineEntry)), SInt32(first * sizeof(TXLineEntry)));
  (*rec)->nLines -= count;
}

}  // namespace

// ---- line entries ----

OSErr _TXInsertLine(SInt32 index, const TXLineEntry* entry, TXHandle rec) {
  if (OSErr err = _TXSplice((*rec)->hLines, entry, SInt32(sizeof(TXLineEntry)), SInt32(index * sizeof(TXLineEntry))))
    return err;
  ++(*rec)->nLines;
  return noErr;
}

void _TXRemoveLineRange(SInt32 start, SInt32 end, TXHandle rec) {
  const SInt32 first = TXOffsetToLine(start, rec);
  const SInt32 last = TXOffsetToLine(end, rec);
  removeLines(first + 1, last - first, rec);
  _TXBumpLineStart(first + 1, -(end - start), rec);
}

void _TXBumpLineStart(SInt32 firstLine, SInt32 delta, TXHandle rec) {
  for (SInt32 i = std::max(firstLine, SInt32(0)); i <= (*rec)->nLines; ++i) TXLines(rec)[i].lineStart += delta;
}

void _TXBumpOrigin(SInt32 firstLine, SInt32 delta, TXHandle rec) {
  for (SInt32 i = std::max(firstLine, SInt32(0)); i <= (*rec)->nLines; ++i) TXLines(rec)[i].lineOrigin += delta;
}

// ---- breaking ----

SInt16 _TXRomanLineBreak(const char* text, SInt32 length, SInt32 runStart, SInt32 runEnd, Fixed* width,
                         SInt32* breakOffset, TXHandle) {
  if (length <= 0) {
    *breakOffset = 0;
    return kTXBreakOverflow;
  }
  // Measured first, so that the search for the line's end reads no further than the width
  // reaches: a paragraph of megabytes is otherwise read to its end for each of its lines.
  Boolean leading = false;
  Fixed remaining = 0;
  SInt32 pos = _TXMeasurePixelToChar(text + runStart, runEnd - runStart, 0, *width, &leading, &remaining);
  const SInt32 reach = remaining >= 0 ? runEnd : std::min(runEnd, runStart + pos + 1);
  SInt16 result = kTXBreakOverflow;
  SInt32 end = runEnd;
  for (SInt32 i = runStart; i < reach; ++i) {
    if (text[i] == 13) {
      end = i + 1;
      result = kTXBreakAtWord;
      pos = _TXMeasurePixelToChar(text + runStart, end - runStart, 0, *width, &leading, &remaining);
      break;
    }
  }
  *width = remaining;
  if (remaining >= 0) {
    *breakOffset = end;
    return result;
  }
  const SInt32 candidate = runStart + pos - (leading ? 0 : 1);
  if (candidate <= 0) {
    *breakOffset = candidate;
    return kTXBreakInsideWord;
  }
  for (SInt32 p = candidate; p >= 1; --p) {
    if (p == runEnd || UInt8(text[p]) > 32) continue;
    // The blanks after the break go with the line, up to and with the first line end.
    SInt32 after = p + 1;
    while (after < end && UInt8(text[after]) <= 32) {
      if (text[after++] == 13) break;
    }
    *breakOffset = after;
    return kTXBreakAtWord;
  }
  *breakOffset = candidate;
  return kTXBreakInsideWord;
}

SInt16 _TXStdLineBreak(const char* text, SInt32 length, SInt32 runStart, SInt32 runEnd, Fixed* width,
                       SInt32* breakOffset, TXHandle rec) {
  const GrafPtr port = CurrentPort();
  const ScriptCode script = port ? _TXFontFamilyToScript(port->txFont) : ScriptCode(smRoman);
  const ScriptTable* table = ScriptTableOf(UInt32(script));
  if (script == smRoman || !table || length <= 0)
    return _TXRomanLineBreak(text, length, runStart, runEnd, width, breakOffset, rec);
  const auto* bytes = reinterpret_cast<const UInt8*>(text);
  SInt16 result = kTXBreakOverflow;
  SInt32 end = runEnd;
  for (SInt32 i = runStart; i < runEnd; i += IsScriptLeadByte(*table, bytes[i]) ? 2 : 1) {
    if (bytes[i] == 13) {
      end = i + 1;
      result = kTXBreakAtWord;
      break;
    }
  }
  end = std::min(end, runEnd);
  Boolean leading = false;
  Fixed remaining = 0;
  const SInt32 pos = _TXMeasurePixelToChar(text + runStart, end - runStart, 0, *width, &leading, &remaining);
  *width = remaining;
  if (remaining >= 0) {
    *breakOffset = end;
    return result;
  }
  SInt32 candidate = runStart + pos - (leading ? 0 : 1);
  if (candidate > runStart && ScriptByteType(*table, bytes + runStart, candidate - runStart) == 1) --candidate;
  if (candidate <= 0) {
    *breakOffset = candidate;
    return kTXBreakInsideWord;
  }
  // The last opportunity whose line, without its trailing blanks, still fits.
  SInt32 best = 0;
  for (SInt32 at : ScriptLineBreakOffsets(UInt32(script), text + runStart, end - runStart)) {
    const SInt32 offset = runStart + at;
    SInt32 visible = offset;
    while (visible > runStart && bytes[visible - 1] <= 32) --visible;
    if (visible > candidate) break;
    best = offset;
  }
  *breakOffset = best > 0 ? best : candidate;
  return best > 0 ? kTXBreakAtWord : kTXBreakInsideWord;
}

SInt16 _TXNoWrapLineBreak(const char* text, SInt32, SInt32 runStart, SInt32 runEnd, Fixed*, SInt32* breakOffset,
                          TXHandle) {
  for (SInt32 i = runStart; i < runEnd; ++i) {
    if (text[i] == 13) {
      *breakOffset = i + 1;
      return kTXBreakAtWord;
    }
  }
  *breakOffset = runEnd;
  return kTXBreakOverflow;
}

SInt32 _TXFindLineBreak(SInt32 lineStart, TXHandle rec) {
  const TXRuler& ruler = rulerAt(lineStart, rec);
  // Less than nothing breaks alike however much less; a point less lets an object's width come off.
  Fixed width = std::max(lineRoom(ruler, beginsParagraph(lineStart, rec), rec), -kFixedOne);
  const SInt32 length = (*rec)->textLength;
  // With several scripts each script's text is a segment of its own: the hook sees one script.
  const bool multiScript = (*rec)->flags & flagMultiScript;
  SInt32 segStart = lineStart;
  SInt32 breakOffset = 0;
  SInt32 run = TXOffsetToRun(lineStart, rec);
  ScriptCode previousScript = -1;
  for (;;) {
    const SInt32 runStart = std::max(TXStyleRuns(rec)[run].runStart, lineStart);
    const SInt32 runEnd = std::min(TXStyleRuns(rec)[run + 1].runStart, length);
    const TXStyleAttributes style = TXStyles(rec)[TXStyleRuns(rec)[run].styleIndex].style;
    if (multiScript) {
      const ScriptCode script = _TXFontScript(style.tsFont);
      if (previousScript >= 0 && script != previousScript && runStart > segStart) segStart = runStart;
      previousScript = script;
    }
    if (style.tsObject && runEnd > runStart) {
      width -= objectWidth(style.tsObject);
      if (width < 0) {
        breakOffset = runStart - segStart;
        break;
      }
      breakOffset = runEnd - segStart;
    } else {
      useStyle(style);
      const SInt32 remaining = std::clamp<SInt32>(length - segStart, 0, 32767);
      const SInt32 rs = std::clamp<SInt32>(runStart - segStart, 0, remaining);
      const SInt32 re = std::clamp<SInt32>(runEnd - segStart, 0, remaining);
      breakOffset = segStart == lineStart ? 1 : 0;
      if ((*rec)->lineBreakHook(TXTextPtr(rec) + segStart, remaining, rs, re, &width, &breakOffset, rec) !=
          kTXBreakOverflow)
        break;
    }
    if (runEnd >= length || run + 1 >= (*rec)->nStyleRuns) break;
    ++run;
  }
  return segStart - lineStart + breakOffset;
}

void _TXCalcHeights(SInt32 lineStart, SInt32 lineEnd, SInt16* ascent, SInt16* descent, TXHandle rec) {
  SInt32 a = 1, d = 0;
  SInt32 run = TXOffsetToRun(lineStart, rec);
  do {
    const TXStyleAttributes& s = TXStyles(rec)[TXStyleRuns(rec)[run].styleIndex].style;
    SInt32 ra, rd;
    if (s.tsObject) {
      const TXObjectDesc& object = **s.tsObject;
      ra = object.size.v + object.baseline + s.tsBaselineShift;
      rd = -s.tsBaselineShift - object.baseline;
    } else {
      ra = s.runAscent + s.tsBaselineShift;
      rd = s.runHeight - s.runAscent - s.tsBaselineShift;
    }
    a = std::max(a, ra);
    d = std::max(d, rd);
    ++run;
  } while (run < (*rec)->nStyleRuns && TXStyleRuns(rec)[run].runStart < lineEnd);
  const TXRuler& ruler = rulerAt(lineStart, rec);
  if (ruler.lineSpacing > 0) d += FixRound(Fixed(SInt64(a + d) * ruler.lineSpacing));
  if (beginsParagraph(lineStart, rec)) a += FixRound(ruler.spaceBefore);
  if (endsParagraph(lineEnd, rec)) d += FixRound(ruler.spaceAfter);
  *ascent = SInt16(a);
  *descent = SInt16(d);
}

OSErr _TXRecalBreaks(SInt32* first, SInt32* last, TXHandle rec) {
  const SInt32 length = (*rec)->textLength;
  const SInt32 lastTouched = _TXPinInRange(*last, 0, (*rec)->nLines - 1);
  const SInt32 resumeBound = TXLines(rec)[lastTouched + 1].lineStart;
  SInt32 line = _TXPinInRange(*first - 1, 0, (*rec)->nLines - 1);
  const SInt32 firstLaid = line;
  TXLineEntry working = TXLines(rec)[line];
  SInt32 start = working.lineStart, origin = working.lineOrigin;
  SInt32 lastChanged = line;
  OSErr err = noErr;
  TXPortTextState state((*rec)->port);
  for (;;) {
    SInt32 lineLength = _TXFindLineBreak(start, rec);
    if (lineLength < 1 && start < length) lineLength = 1;
    SInt16 ascent = 0, descent = 0;
    const SInt32 nextStart = std::min(start + std::max(lineLength, SInt32(0)), length);
    _TXCalcHeights(start, nextStart, &ascent, &descent, rec);
    TXLineEntry& current = TXLines(rec)[line];
    current.lineAscent = UInt16((current.lineAscent & kTXParagraphStartBit) | (ascent & 0x7FFF));
    current.lineOrigin = origin;
    const SInt32 nextOrigin = origin + ascent + descent;
    lastChanged = line;
    if (nextStart >= length) {
      removeLines(line + 1, (*rec)->nLines - line - 1, rec);
      TXLines(rec)[line + 1].lineStart = length;
      TXLines(rec)[line + 1].lineOrigin = nextOrigin;
      break;
    }
    if (line + 1 >= (*rec)->nLines || nextStart < TXLines(rec)[line + 1].lineStart) {
      TXLineEntry entry = working;
      entry.lineStart = nextStart;
      entry.lineOrigin = nextOrigin;
      if ((err = _TXInsertLine(line + 1, &entry, rec)) != noErr) break;
    } else {
      TXLineEntry& next = TXLines(rec)[line + 1];
      const SInt32 oldStart = next.lineStart, oldOrigin = next.lineOrigin;
      next.lineStart = nextStart;
      next.lineOrigin = nextOrigin;
      SInt32 swallowed = 0;
      while (line + 2 + swallowed < (*rec)->nLines && TXLines(rec)[line + 2 + swallowed].lineStart <= nextStart)
        ++swallowed;
      removeLines(line + 2, swallowed, rec);
      if (nextStart == oldStart && nextStart >= resumeBound) {
        if (nextOrigin != oldOrigin) _TXBumpOrigin(line + 2, nextOrigin - oldOrigin, rec);
        lastChanged = line + 1;
        break;
      }
    }
    ++line;
    start = nextStart;
    origin = nextOrigin;
  }
  TXLineEntry* lines = TXLines(rec);
  const SInt32 n = (*rec)->nLines;
  lines[n].lineAscent |= kTXParagraphStartBit;
  SInt32 total = lines[n].lineOrigin;
  if (length > 0 && TXTextPtr(rec)[length - 1] == 13) total += lines[n].lineOrigin - lines[n - 1].lineOrigin;
  LongRect& dest = (*rec)->destRect;
  if (dest.bottom - dest.top != total) (*rec)->flags |= flagHeightChanged;
  dest.bottom = dest.top + total;
  *first = firstLaid;
  *last = std::min(lastChanged, n - 1);
  uintptr_t indenter = 0;
  if (TXGetUserInfo(fourcc("NDNT"), &indenter, rec) == noErr && indenter)
    reinterpret_cast<TXIndentProcPtr>(indenter)(*first, *last, rec);
  return err;
}

// ---- slops ----

void _TXRecalSlops(SInt32 first, SInt32 last, TXHandle rec) {
  first = _TXPinInRange(first, 0, (*rec)->nLines - 1);
  last = _TXPinInRange(last, 0, (*rec)->nLines - 1);
  UInt32 widest = 0;
  const bool scriptField = TXGetProperty(kOwnerJOVR, kScriptFieldTag, sizeof widest, nullptr, &widest, rec) == noErr;
  const bool measuring = (*rec)->flags & flagMeasureWidth;
  TXPortTextState state((*rec)->port);
  for (SInt32 i = first; i <= last; ++i) {
    const TXLineEntry line = TXLines(rec)[i];
    const SInt32 lineStart = line.lineStart, lineEnd = TXLines(rec)[i + 1].lineStart;
    const TXRuler& ruler = rulerAt(lineStart, rec);
    const char* text = TXTextPtr(rec);
    if (scriptField) {
      UInt32 width = UInt32(autoIndent(line, rec));
      forEachSegment(lineStart, lineEnd, rec, [&](const TXStyleAttributes& style, SInt32 s, SInt32 e, bool) {
        if (style.tsObject) {
          width += UInt32((**style.tsObject).size.h);
        } else {
          useStyle(style);
          width += UInt32(FixRound(_TXMeasureWidth(text + s, e - s, e - s, 0)));
        }
      });
      if (width > widest) {
        widest = width;
        TXSetProperty(kOwnerJOVR, kScriptFieldTag, sizeof widest, &widest, rec);
      }
      TXLines(rec)[i].lineJustStep = 0;
      continue;
    }
    const bool endsPara = endsParagraph(lineEnd, rec);
    if (measuring && lineStart == 0) (*rec)->maxLineWidth = lineWidth = 0;
    const bool firstLine = beginsParagraph(lineStart, rec);
    const Fixed available = lineRoom(ruler, firstLine, rec);
    UInt16 ascent = line.lineAscent;
    if (firstLine) {
      ascent |= kTXParagraphStartBit;
    } else {
      ascent &= UInt16(~kTXParagraphStartBit);
    }
    SInt32 slop = FixRound(available);
    Fixed units = 0;
    forEachSegment(lineStart, lineEnd, rec, [&](const TXStyleAttributes& style, SInt32 s, SInt32 e, bool lastSeg) {
      if (style.tsObject) {
        slop -= (**style.tsObject).size.h;
        units += IntToFixed(e - s);
        if (measuring) lineWidth += UInt32((**style.tsObject).size.h);
        return;
      }
      useStyle(style);
      const SInt32 visible = lastSeg ? _TXMeasureVisibleLength(text + s, e - s) : e - s;
      slop -= FixRound(_TXMeasureWidth(text + s, visible, visible, 0));
      units += _TXMeasurePortionLine(text + s, visible);
      if (measuring) lineWidth += UInt32(FixRound(_TXMeasureWidth(text + s, e - s, e - s, 0)));
    });
    if (measuring && endsPara) {
      (*rec)->maxLineWidth = std::max((*rec)->maxLineWidth, lineWidth);
      lineWidth = 0;
    }
    TXLineEntry& stored = TXLines(rec)[i];
    stored.lineAscent = ascent;
    stored.lineSlop = SInt16(std::max(slop, SInt32(0)));
    stored.lineJustStep =
        (endsPara || units == 0) ? 0 : Fixed((SInt64(IntToFixed(stored.lineSlop)) << 16) / units);
  }
}

SInt32 _TXCalcPenIndent(const TXLineEntry* line, const TXRuler* ruler, TXHandle rec) {
  SInt64 x = ruler->leftIndent;
  if (line->lineAscent & kTXParagraphStartBit) x += ruler->firstLineIndent;
  const Fixed slop = IntToFixed(line->lineSlop);
  const Fixed indent = IntToFixed(autoIndent(*line, rec));
  switch (ruler->alignment) {
    case -1:
      x += slop;
      break;
    case 1:
      x += slop / 2;
      break;
    case -2:
      x += indent;
      break;
    case 2:
      if (line->lineJustStep > 0) break;
      [[fallthrough]];
    default:
      // The system direction is left to right, so only an explicit right-to-left ruler aligns right.
      x += ruler->direction == -1 ? slop : indent;
      break;
  }
  return FixRound(clampedFixed(x));
}

// ---- whole-text layout and the no-wrap hook ----

OSErr TXCalText(TXHandle rec) {
  SetHandleSize((*rec)->hLines, 2 * sizeof(TXLineEntry));
  (*rec)->nLines = 1;
  TXLines(rec)[0] = TXLineEntry{};
  TXLines(rec)[1] = TXLineEntry{};
  TXLines(rec)[1].lineStart = (*rec)->textLength;
  const UInt32 zero = 0;
  if (TXGetProperty(kOwnerJOVR, kScriptFieldTag, 0, nullptr, nullptr, rec) == noErr)
    TXSetProperty(kOwnerJOVR, kScriptFieldTag, sizeof zero, &zero, rec);
  SInt32 first = 0, last = 0x7FFFFFFF;
  const OSErr err = _TXRecalBreaks(&first, &last, rec);
  _TXRecalSlops(0, (*rec)->nLines - 1, rec);
  return err;
}

OSErr TXInstallCrOnlyHook(TXHandle rec) {
  const TXLineBreakProcPtr routine = _TXNoWrapLineBreak;
  return TXSetInfo(fourcc("lbrk"), &routine, rec);
}

OSErr TXRemoveCrOnlyHook(TXHandle rec) {
  const TXLineBreakProcPtr none = nullptr;
  return TXSetInfo(fourcc("lbrk"), &none, rec);
}

Boolean TXIsCrOnly(TXHandle rec) { return (*rec)->lineBreakHook == _TXNoWrapLineBreak; }

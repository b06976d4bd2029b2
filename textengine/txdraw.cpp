// Line drawing of text records: the segment walk in visual order, SLDraw and the standard drawing
// and erase hooks.
#include "textengine/txdraw.h"

#include "platform/core/formatorder.h"
#include "platform/gui/draw/copybits.h"
#include "platform/gui/draw/fontregistry.h"
#include "platform/gui/draw/gworld.h"
#include "platform/gui/draw/pattern.h"
#include "platform/gui/draw/port.h"
#include "platform/core/draw/region.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/text.h"
#include "platform/gui/caretstyle.h"
#include "render/renderers/pens.h"
#include "shell/globals.h"
#include "textengine/editing/txhilite.h"
#include "textengine/editing/txselection.h"
#include "textengine/objects/embeddedobjects.h"
#include "textengine/txarrays.h"
#include "textengine/txattributes.h"
#include "textengine/txfonts.h"
#include "textengine/txhooks.h"
#include "textengine/txinfo.h"
#include "textengine/txgeometry.h"
#include "textengine/txlayout.h"
#include "textengine/txmemory.h"
#include "textengine/txportstate.h"
#include "textengine/txrecord.h"
#include "textengine/txunderline.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

constexpr UInt32 kFeatureNoColor = 1u << 31;
constexpr UInt8 kStrikeFaces = 0x03;

// Runs of a line up to this many are ordered without allocating.
constexpr SInt32 kLocalOrderRuns = 32;

// A colour as the field's text shows it: lightened while the text must be shown grayed.
RGBColor shownColor(RGBColor colour) {
  if (textShouldBeGrayed()) grayTextRGB(&colour);
  return colour;
}

const TXRuler& rulerAt(SInt32 offset, TXHandle rec) {
  return TXRulers(rec)[TXParaRuns(rec)[TXOffsetToParaRun(offset, rec)].rulerIndex].ruler;
}

// State of one _TXDrawLines call.
struct DrawContext {
  GrafPtr savedPort = nullptr;
  GDHandle savedDevice = nullptr;
  Rect lineRect{};
  Rect drawRect{};
  bool useColor = false;
  bool offscreenReady = false;
  bool drawingOffscreen = false;
  bool eraseFirst = false;
  RgnHandle hiliteRgn = nullptr;  // with anti-aliased text: the selection's hilite
  RgnHandle hiliteRgnPart = nullptr;
  RGBColor hiliteColor{};
  Point segmentStart{};
};

Rect lineRectOf(const TXLineEntry* line, TXHandle rec) {
  const TXRec& r = **rec;
  const TXLineEntry* next = line + 1;
  LongRect lr{r.destRect.top + line->lineOrigin, r.destRect.left, r.destRect.top + next->lineOrigin,
              r.destRect.right};
  Rect out;
  TXLongRectToRect(&lr, &out);
  return out;
}

void beginOffscreenLine(DrawContext& ctx, TXHandle rec) {
  GWorldPtr& world = (*rec)->offscreenPort;
  Rect bounds = ctx.drawRect;
  OffsetRect(&bounds, SInt16(-bounds.left), SInt16(-bounds.top));
  if (EmptyRect(&bounds)) return;
  if (UpdateGWorld(&world, 0, &bounds, nullptr, nullptr, 0) & gwFlagErr) return;
  PixMapHandle pixels = GetGWorldPixMap(world);
  if (!LockPixels(pixels)) return;
  RGBColor back;
  GetBackColor(&back);
  const GrafPtr recordPort = (*rec)->port;
  SetGWorld(world, nullptr);
  SetOrigin(ctx.drawRect.left, ctx.drawRect.top);
  RGBBackColor(&back);
  ClipRect(&ctx.drawRect);
  if (recordPort) {
    TextFont(recordPort->txFont);
    TextFace(recordPort->txFace);
    TextSize(recordPort->txSize);
  }
  ctx.drawingOffscreen = true;
}

void endOffscreenLine(DrawContext& ctx, TXHandle rec) {
  GWorldPtr world = (*rec)->offscreenPort;
  SetPort((*rec)->port ? (*rec)->port : ctx.savedPort);
  RGBColor fore, back;
  GetForeColor(&fore);
  GetBackColor(&back);
  if (ctx.useColor) {
    ForeColor(blackColor);
    BackColor(whiteColor);
  }
  CopyBits(GetPortBitMapForCopyBits(world), GetPortBitMapForCopyBits(CurrentPort()), &ctx.drawRect, &ctx.drawRect,
           srcCopy, nullptr);
  RGBForeColor(&fore);
  RGBBackColor(&back);
  SetGWorld(world, nullptr);
  SetOrigin(0, 0);
  UnlockPixels(GetGWorldPixMap(world));
  SetPort((*rec)->port ? (*rec)->port : ctx.savedPort);
  ctx.drawingOffscreen = false;
}

void drawParagraphBorder(const DrawContext& ctx, const TXRuler& ruler, TXHandle rec) {
  if (ctx.useColor) {
    const RGBColor rule = shownColor(RGBColor{0, 0, 0});
    RGBForeColor(&rule);
  }
  const LongRect& dest = (*rec)->destRect;
  const SInt32 left = FixRound(ruler.leftIndent), right = FixRound(ruler.rightIndent);
  // The rule's pixels hang below the pen: lift it by its height so that it stays on this line
  // instead of on the next line's first row, which that line erases.
  const SInt16 ruleHeight = ruler.borderStyle == 3 ? 2 : 1;
  MoveTo(SInt16(ctx.lineRect.left + left), SInt16(ctx.lineRect.bottom - FixRound(ruler.spaceAfter) - ruleHeight));
  _TXDrawBorder(SInt16(dest.right - dest.left - left - right - 1), ruler.borderStyle);
}

void startLine(DrawContext& ctx, const TXLineEntry* line, const TXRuler* ruler, SInt32 start, TXHandle rec) {
  ctx.lineRect = lineRectOf(line, rec);
  Rect viewBounds;
  GetRegionBounds((*rec)->viewRgn, &viewBounds);
  SectRect(&ctx.lineRect, &viewBounds, &ctx.drawRect);
  if (ctx.offscreenReady) beginOffscreenLine(ctx, rec);
  if (ctx.eraseFirst) InvokeTXEraseUPP(&ctx.drawRect, rec, (*rec)->eraseHook);
  if (ctx.hiliteRgn) {
    RectRgn(ctx.hiliteRgnPart, &ctx.drawRect);
    SectRgn(ctx.hiliteRgnPart, ctx.hiliteRgn, ctx.hiliteRgnPart);
    if (!EmptyRgn(ctx.hiliteRgnPart)) {
      RGBColor back;
      GetBackColor(&back);
      RGBBackColor(&ctx.hiliteColor);
      EraseRgn(ctx.hiliteRgnPart);
      RGBBackColor(&back);
    }
  }
  const bool beginsParagraph = start == 0 || TXTextPtr(rec)[start - 1] == 13;
  if (ruler->borderStyle != 0 && beginsParagraph) drawParagraphBorder(ctx, *ruler, rec);
  MoveTo(SInt16(ctx.lineRect.left + _TXCalcPenIndent(line, ruler, rec)),
         SInt16(ctx.lineRect.top + (line->lineAscent & ~kTXParagraphStartBit)));
}

void drawStrikeThrough(const TXStyleAttributes* style, Point start, Point end) {
  if (!(style->tsMoreFace & kStrikeFaces) || end.h <= start.h) return;
  PenState saved;
  GetPenState(&saved);
  PenNormal();
  PenSize(1, SInt16(style->tsSize <= 11 ? 1 : style->tsSize / 12));
  const SInt16 v = SInt16(start.v - (2 * style->runAscent) / 5);
  MoveTo(start.h, v);
  LineTo(SInt16(end.h - 1), v);
  SetPenState(&saved);
  MoveTo(end.h, end.v);
}

void drawSegmentText(const TXLineEntry* line, const TXRuler* ruler, const char* text, SInt32 length,
                     SInt16 position, TXHandle rec) {
  Fixed slop = 0;
  if (ruler->alignment == 2) {
    const bool lastOnLine = position == kTXOnlySegment || position == kTXLastSegment;
    if (lastOnLine && length > 0) length = VisibleLength(text, length);
    const Fixed units = PortionLine(text, length, position, Point{1, 1}, Point{1, 1});
    slop = Fixed((SInt64(units) * line->lineJustStep) >> 16);
  }
  InvokeTXDrawTextUPP(text, length, slop, position, rec, (*rec)->drawTextHook);
}

}  // namespace

Boolean SLDraw(const TXLineEntry* line, const TXStyleAttributes* style, const TXRuler* ruler, const char* text,
               SInt32 start, SInt32 length, SInt16 position, TXHandle rec, void* data) {
  DrawContext& ctx = *static_cast<DrawContext*>(data);
  if (position == kTXOnlySegment || position == kTXFirstSegment) startLine(ctx, line, ruler, start, rec);
  if (ctx.drawingOffscreen) {
    TextFont(style->tsFont);
    TextFace(style->tsFace);
    TextSize(style->tsSize);
  }
  if (style->tsBaselineShift) Move(0, SInt16(-style->tsBaselineShift));
  GetPen(&ctx.segmentStart);
  RGBColor savedBack{};
  const bool modeChange = ctx.useColor && style->tsTransferMode != srcOr;
  if (ctx.useColor) {
    const RGBColor fore = shownColor(style->tsColor);
    RGBForeColor(&fore);
    if (modeChange) {
      GetBackColor(&savedBack);
      const RGBColor back = shownColor(style->tsBackColor);
      RGBBackColor(&back);
      TextMode(style->tsTransferMode);
    }
  }
  if (style->tsObject) {
    mainglobals.objectposition = position;
    _TXDrawObject(style->tsObject);
    mainglobals.objectposition = 0;
  } else {
    drawSegmentText(line, ruler, text, length, position, rec);
  }
  if (modeChange) {
    RGBBackColor(&savedBack);
    TextMode(srcOr);
  }
  Point end;
  GetPen(&end);
  drawStrikeThrough(style, ctx.segmentStart, end);
  if (style->tsBaselineShift) Move(0, style->tsBaselineShift);
  if (style->tsInputHilite) {
    Rect r{ctx.segmentStart.v, ctx.segmentStart.h, ctx.lineRect.bottom, end.h};
    r.top = SInt16(ctx.segmentStart.v - (line->lineAscent & ~kTXParagraphStartBit));
    InvokeTXDrawTSMHiliteUPP(&r, style->tsInputHilite, rec, (*rec)->drawTSMHiliteHook);
  }
  const bool lastOnLine = position == kTXOnlySegment || position == kTXLastSegment;
  if (ctx.drawingOffscreen && lastOnLine) endOffscreenLine(ctx, rec);
  return false;
}

Boolean GetSegmentDirection(SInt16 runOnLine, void* data) {
  const auto& line = *static_cast<const TXSegmentDirectionData*>(data);
  const SInt32 run = line.firstRun + runOnLine;
  if (run < 0 || run >= (*line.rec)->nStyleRuns) return false;
  const SInt16 font = TXStyles(line.rec)[TXStyleRuns(line.rec)[run].styleIndex].style.tsFont;
  return _TXIsRightToLeftFont(font);
}

void _TXSegmentLoop(SInt32 firstLine, SInt32 lastLine, TXSegmentProc proc, void* data, TXHandle rec) {
  TXQDEnvironment environment;
  _TXSaveQDEnvironment((*rec)->port, &environment);
  firstLine = _TXPinInRange(firstLine, 0, (*rec)->nLines - 1);
  lastLine = _TXPinInRange(lastLine, 0, (*rec)->nLines - 1);
  std::array<SInt16, kLocalOrderRuns> localOrder{};
  std::vector<SInt16> longOrder;
  for (SInt32 i = firstLine; i <= lastLine; ++i) {
    const SInt32 lineStart = TXLines(rec)[i].lineStart, lineEnd = TXLines(rec)[i + 1].lineStart;
    const TXRuler ruler = rulerAt(lineStart, rec);
    const SInt32 firstRun = TXOffsetToRun(lineStart, rec);
    // An empty line (the end of the text) is one empty segment.
    const SInt32 lastRun = lineEnd > lineStart ? TXOffsetToRun(lineEnd - 1, rec) : firstRun;
    const SInt32 count = lastRun - firstRun + 1;
    SInt16* order = localOrder.data();
    if (count > kLocalOrderRuns) {
      longOrder.resize(size_t(count));
      order = longOrder.data();
    }
    for (SInt32 k = 0; k < count; ++k) order[k] = SInt16(k);
    if (((*rec)->flags & flagBidi) && count >= 2) {
      TXSegmentDirectionData direction{firstRun, rec};
      GetFormatOrder(order, 0, SInt16(count - 1), ruler.direction == -1, GetSegmentDirection, &direction);
    }
    const TXLineEntry pair[2] = {TXLines(rec)[i], TXLines(rec)[i + 1]};
    SInt32 loaded = -1;
    for (SInt32 k = 0; k < count; ++k) {
      const SInt32 run = firstRun + order[k];
      const SInt32 segStart = std::max(TXStyleRuns(rec)[run].runStart, lineStart);
      const SInt32 segEnd = std::min(TXStyleRuns(rec)[run + 1].runStart, lineEnd);
      const TXStyleAttributes style = TXStyles(rec)[TXStyleRuns(rec)[run].styleIndex].style;
      if (run != loaded) {
        TextFont(style.tsFont);
        TextFace(style.tsFace);
        TextSize(style.tsSize);
        loaded = run;
      }
      const SInt16 position = SInt16((k < count - 1 ? 1 : 0) + (k > 0 ? 2 : 0));
      if (proc(pair, &style, &ruler, TXTextPtr(rec) + segStart, segStart, std::max(segEnd - segStart, SInt32(0)),
               position, rec, data))
        break;
    }
  }
  _TXRestoreQDEnvironment(&environment);
}

void _TXDrawLines(SInt32 firstLine, SInt32 lastLine, Boolean eraseFirst, TXHandle rec) {
  DrawContext ctx;
  ctx.useColor = ((*rec)->flags & flagColorQD) && !((*rec)->features & kFeatureNoColor);
  ctx.eraseFirst = eraseFirst;
  if (mainglobals.antialiasedtext && ((*rec)->flags & flagActive) && (*rec)->selStart < (*rec)->selEnd) {
    ctx.hiliteRgn = TXGetHiliteRgn(-1, -1, rec);
    LMGetHiliteRGB(&ctx.hiliteColor);
    if (ctx.hiliteRgn) ctx.hiliteRgnPart = NewRgn();
  }
  GetGWorld(&ctx.savedPort, &ctx.savedDevice);
  if (eraseFirst && ((*rec)->features & (1u << featureDrawOffscreen))) {
    if (!(*rec)->offscreenPort) {
      const Rect unit{0, 0, 1, 1};
      NewGWorld(&(*rec)->offscreenPort, 0, &unit, nullptr, nullptr, pixPurge | noNewDevice);
    }
    ctx.offscreenReady = (*rec)->offscreenPort != nullptr;
  }
  Pattern white;
  BackPat(GetQDGlobalsWhite(&white));
  _TXSegmentLoop(firstLine, lastLine, SLDraw, &ctx, rec);
  SetGWorld(ctx.savedPort, ctx.savedDevice);
  _TXForgetRgn(&ctx.hiliteRgnPart);
  _TXForgetRgn(&ctx.hiliteRgn);
}

void _TXStdDrawText(const char* text, SInt32 length, Fixed slop, SInt16 position, TXHandle rec) {
  const SInt32 offset = _TXPinInRange(SInt32(text - TXTextPtr(rec)), 0, (*rec)->textLength);
  OSType underline = 0;
  if (TXGetOneAttribute(offset, fourcc("unds"), &underline, sizeof underline, rec) != noErr) underline = 0;
  if (!_TXRunsFromRight(rec)) {
    _TXDrawStyledText(text, length, slop, position, underline);
    return;
  }
  // From its right: the characters in reverse order, a two-byte character kept whole.
  std::string drawn(size_t(std::max<SInt32>(length, 0)), '\0');
  for (SInt32 i = 0; i < length;) {
    const SInt32 size = i + 1 < length && TXCharByte(offset + i, rec) == -1 ? 2 : 1;
    std::copy(text + i, text + i + size, drawn.end() - i - size);
    i += size;
  }
  _TXDrawStyledText(drawn.data(), length, slop, position, underline);
}

void _TXDrawStyledText(const char* text, SInt32 length, Fixed slop, SInt16 position, OSType underline) {
  GrafPtr port = CurrentPort();
  if (!port) return;
  Point start;
  GetPen(&start);
  const Style face = port->txFace;
  if (face & kGroupFace) TextFace(Style(face & ~kGroupFace));
  DrawJustified(text, length, slop, position, Point{1, 1}, Point{1, 1});
  Point end;
  GetPen(&end);
  if (underline != 0) {
    _TXDrawExtendedUnderline(underline, start, end, text, length, slop, position);
    MoveTo(end.h, end.v);
  }
  if (!(face & kGroupFace)) return;
  TextFace(face);
  _TXDrawGroupedLine(start, end, text, length);
}

void _TXDrawGroupedLine(Point start, Point end, const char* text, SInt32 length) {
  if (!mainglobals.showgroups || (length > 0 && text[0] == 13)) return;
  PenState saved;
  GetPenState(&saved);
  Pattern gray, white;
  PenPat(GetQDGlobalsGray(&gray));
  BackPat(GetQDGlobalsWhite(&white));
  PenSize(2, 2);
  MoveTo(start.h, SInt16(start.v + 2));
  LineTo(SInt16(start.h + (end.h - start.h) - 2), SInt16(start.v + 2));
  SetPenState(&saved);
  MoveTo(end.h, end.v);
}

void _TXStdErase(const Rect* r, TXHandle rec) {
  Rect area = *r;
  const SInt32 viewRight = (*rec)->viewRect.right;
  if (area.right < viewRight) area.right = SInt16(std::min<SInt32>(viewRight, 32767));
  Pattern white;
  BackPat(GetQDGlobalsWhite(&white));
  // White whatever background colour the port was left with (a window's theme background
  // after a click on a themed button): the hilite inverts white, and text is erased to it.
  RGBColor back;
  GetBackColor(&back);
  BackColor(whiteColor);
  EraseRect(&area);
  RGBBackColor(&back);
}

OSErr TXInstallEraseHook(TXHandle rec) {
  const TXEraseProcPtr routine = _TXColorizedErase;
  return TXSetInfo(fourcc("eras"), &routine, rec);
}

OSErr TXRemoveEraseHook(TXHandle rec) {
  const TXEraseProcPtr none = nullptr;
  return TXSetInfo(fourcc("eras"), &none, rec);
}

void _TXColorizedErase(const Rect* r, TXHandle) {
  EraseRect(r);
  ForeColor(blackColor);
  BackColor(whiteColor);
}

void _TXStdDrawTSMHilite(const Rect* r, SInt16 hiliteKind, TXHandle) {
  if (hiliteKind < 2 || hiliteKind > 5) return;
  const SInt16 height = (hiliteKind == 2 || hiliteKind == 4) ? 1 : 2;
  RGBColor fore;
  GetForeColor(&fore);
  PenState saved;
  GetPenState(&saved);
  PenNormal();
  if (hiliteKind >= 4) {
    ForeColor(blackColor);
  } else {
    RGBColor back;
    GetBackColor(&back);
    const RGBColor half{UInt16(back.red / 2), UInt16(back.green / 2), UInt16(back.blue / 2)};
    RGBForeColor(&half);
  }
  const Rect bar{SInt16(r->bottom - height), SInt16(r->left + 1), r->bottom, SInt16(r->right - 1)};
  PaintRect(&bar);
  SetPenState(&saved);
  RGBForeColor(&fore);
}

void _TXDrawBorder(SInt16 width, SInt16 borderStyle) {
  if (borderStyle < 1 || borderStyle > 3 || width <= 0) return;
  PenState saved;
  GetPenState(&saved);
  Point at;
  GetPen(&at);
  PenNormal();
  if (borderStyle == 2) {
    Pattern gray;
    PenPat(GetQDGlobalsGray(&gray));
  }
  if (borderStyle == 3) PenSize(1, 2);
  LineTo(SInt16(at.h + width - 1), at.v);
  SetPenState(&saved);
  MoveTo(at.h, at.v);
}

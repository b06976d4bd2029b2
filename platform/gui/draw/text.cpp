// Text measuring and drawing in the current port's font, size, face and text mode: Mac Roman
// text, or the text of the script a script family draws, two-byte characters whole.
#include "platform/gui/draw/text.h"

#include "platform/core/macroman.h"
#include "platform/core/scriptcharacters.h"
#include "platform/gui/draw/copybits.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/fontregistry.h"
#include "platform/gui/draw/paint.h"
#include "platform/gui/draw/pictrecording.h"
#include "platform/gui/draw/port.h"
#include "platform/core/draw/region.h"
#include "platform/core/draw/regiondata.h"

#include <QFont>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace {

// One character's ink: the smallest box holding it, placed from the pen on the baseline.
struct GlyphInk {
  int left = 0, top = 0;  // the box's corner from the pen position
  int width = 0, height = 0;
  std::vector<UInt8> ink;  // one byte per pixel, row by row
};

// A font at one size and face, with the advance of every byte standing alone and the ink of each
// character drawn so far. A family of a script with a table reads its bytes in that script: its
// two-byte characters keep their advances and ink by code as they are first met.
struct FaceMetrics {
  QFont font;
  FontInfo info{};
  int extra = 0;
  const ScriptTable* script = nullptr;
  std::array<SInt16, 256> widths{};
  mutable std::array<std::unique_ptr<GlyphInk>, 256> glyphs;
  mutable std::unordered_map<UInt16, SInt16> pairWidths;
  mutable std::unordered_map<UInt16, std::unique_ptr<GlyphInk>> pairGlyphs;
};

// The text a code (a byte, or lead byte x 256 + trail byte) shows: Mac Roman, or the script's
// character without its presentation hints; empty for a code the script leaves undefined.
QString textOfCode(const FaceMetrics& m, UInt16 code) {
  if (!m.script) {
    const char32_t unit = UnicodeFromMacRoman(UInt8(code));
    return QString::fromUcs4(&unit, 1);
  }
  char16_t units[kMaxUnitsPerCode];
  const int count = ScriptUnitsOfCode(*m.script, code, units);
  QString text;
  for (int i = 0; i < count; ++i)
    if (!IsPresentationHint(units[i])) text.append(QChar(units[i]));
  return text;
}

// Calls visit(code, offset, size) for each character of the text: a two-byte character when its
// lead byte has its second byte, else one byte.
template <typename Visit>
void forEachCharacter(const FaceMetrics& m, const unsigned char* bytes, int count, Visit visit) {
  for (int i = 0; i < count;) {
    const int size = m.script && i + 1 < count && IsScriptLeadByte(*m.script, bytes[i]) ? 2 : 1;
    visit(size == 2 ? UInt16(bytes[i] << 8 | bytes[i + 1]) : UInt16(bytes[i]), i, size);
    i += size;
  }
}

SInt16 widthOfCode(const FaceMetrics& m, UInt16 code) {
  if (code < 0x100) return m.widths[code];
  auto [it, added] = m.pairWidths.try_emplace(code, SInt16(0));
  if (added) it->second = SInt16(std::max(0, QFontMetrics(m.font).horizontalAdvance(textOfCode(m, code)) + m.extra));
  return it->second;
}

using FaceCache = std::map<std::tuple<SInt16, SInt16, Style>, std::unique_ptr<FaceMetrics>>;
FaceCache faceCache;
bool faceCacheRegistered = false;

// Fonts must go before the application does.
void clearFaceCache() {
  faceCache.clear();
  faceCacheRegistered = false;
}

const FaceMetrics* metricsFor(SInt16 fontID, SInt16 size, Style face) {
  if (!QGuiApplication::instance()) return nullptr;
  if (size <= 0) size = GetDefFontSize();
  if (!faceCacheRegistered) {
    qAddPostRoutine(clearFaceCache);
    faceCacheRegistered = true;
  }
  auto& slot = faceCache[{fontID, size, face}];
  if (slot) return slot.get();
  slot = std::make_unique<FaceMetrics>();
  QFont font(QString::fromStdString(InstalledFamilyFor(fontID)));
  font.setPixelSize(size);  // one point is one pixel, as on a 72-dpi screen
  font.setBold((face & bold) != 0);
  font.setItalic((face & italic) != 0);
  font.setKerning(false);
  font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
  const QFontMetrics fm(font);
  slot->font = font;
  const int extra = FaceExtraWidth(face);
  slot->extra = extra;
  const SInt16 script = ScriptOfFontFamily(fontID);
  slot->script = script ? ScriptTableOf(UInt32(script)) : nullptr;
  // At the largest sizes the toolkit's metrics overflow (to negative values) or pass 32767
  // pixels: pinned to what a metric can be.
  auto pinned = [](int value) { return SInt16(std::clamp(value, 0, 32767)); };
  slot->info = FontInfo{pinned(fm.ascent()), pinned(fm.descent()), pinned(fm.maxWidth() + std::max(extra, 0)),
                        SInt16(std::clamp(fm.leading(), -32768, 32767))};
  for (int byte = 0; byte < 256; ++byte) {
    // A lead byte alone is no character: it has no advance of its own.
    const QString text = textOfCode(*slot, UInt16(byte));
    slot->widths[std::size_t(byte)] = text.isEmpty() ? 0 : SInt16(std::max(0, fm.horizontalAdvance(text) + extra));
  }
  return slot.get();
}

const FaceMetrics* currentMetrics() {
  GrafPtr port = CurrentPort();
  return port ? metricsFor(port->txFont, port->txSize, port->txFace) : nullptr;
}

int widthOf(const FaceMetrics& m, const unsigned char* bytes, int count) {
  int total = 0;
  forEachCharacter(m, bytes, count, [&](UInt16 code, int, int) { total += widthOfCode(m, code); });
  return total;
}

int glyphMargin(const FaceMetrics& m) { return m.info.ascent / 2 + 3 + m.info.widMax; }

// The most pixels a character's rendering box takes.
SInt64 largestGlyphBox(const FaceMetrics& m) {
  const int margin = glyphMargin(m);
  return SInt64(m.info.widMax + 2 * margin) * (m.info.ascent + m.info.descent + 2 * margin);
}

// Renders one character alone, with the toolkit's aliased text, in a box wide enough for any
// overhang, and keeps the part that holds ink.
GlyphInk renderGlyph(const FaceMetrics& m, UInt16 code) {
  const int margin = glyphMargin(m);
  const int width = widthOfCode(m, code) + 2 * margin, height = m.info.ascent + m.info.descent + 2 * margin;
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(m.font);
    painter.setPen(Qt::white);
    painter.drawText(QPoint(margin, margin + m.info.ascent), textOfCode(m, code));
  }
  auto inked = [&](int x, int y) { return qAlpha(reinterpret_cast<const QRgb*>(image.constScanLine(y))[x]) > 127; };
  int left = width, right = 0, top = height, bottom = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (inked(x, y)) {
        left = std::min(left, x);
        right = std::max(right, x + 1);
        top = std::min(top, y);
        bottom = std::max(bottom, y + 1);
      }
  GlyphInk g;
  if (left >= right) return g;
  g.left = left - margin;
  g.top = top - (margin + m.info.ascent);
  g.width = right - left;
  g.height = bottom - top;
  g.ink.resize(std::size_t(g.width) * std::size_t(g.height));
  for (int y = 0; y < g.height; ++y)
    for (int x = 0; x < g.width; ++x) g.ink[std::size_t(y * g.width + x)] = inked(left + x, top + y) ? 1 : 0;
  return g;
}

// Glyphs whose ink box holds up to this many pixels are kept; larger ones are rendered each time.
constexpr long kMostKeptGlyphPixels = 1L << 20;

// Adds a glyph's ink to a run's, with the pen at (x, baseline).
void addGlyph(const GlyphInk& g, int x, int baseline, std::vector<UInt8>& ink, int width, int height) {
  for (int gy = 0; gy < g.height; ++gy) {
    const int y = baseline + g.top + gy;
    if (y < 0 || y >= height) continue;
    const UInt8* from = g.ink.data() + std::size_t(gy) * std::size_t(g.width);
    UInt8* to = ink.data() + std::size_t(y) * std::size_t(width);
    const int first = std::max(0, -(x + g.left)), last = std::min(g.width, width - (x + g.left));
    for (int gx = first; gx < last; ++gx) to[x + g.left + gx] |= from[gx];
  }
}

// Glyph ink of a run of text, one byte per pixel, over [0, width) x [0, height) with the
// baseline at row `baseline` and the pen at column `origin`. Each character is drawn alone at its
// pen position, so its ink is rendered once per face and kept.
std::vector<UInt8> renderInk(const FaceMetrics& m, Style face, const unsigned char* bytes, int count, int width,
                             int height, int origin, int baseline) {
  std::vector<UInt8> ink(std::size_t(width) * std::size_t(height));
  int x = origin;
  forEachCharacter(m, bytes, count, [&](UInt16 code, int, int) {
    std::unique_ptr<GlyphInk>& kept = code < 0x100 ? m.glyphs[code] : m.pairGlyphs[code];
    if (kept) {
      addGlyph(*kept, x, baseline, ink, width, height);
    } else {
      GlyphInk g = renderGlyph(m, code);
      addGlyph(g, x, baseline, ink, width, height);
      if (long(g.width) * g.height <= kMostKeptGlyphPixels) kept = std::make_unique<GlyphInk>(std::move(g));
    }
    x += widthOfCode(m, code);
  });
  auto at = [&](const std::vector<UInt8>& img, int x, int y) {
    return x >= 0 && y >= 0 && x < width && y < height && img[std::size_t(y * width + x)];
  };
  if (face & (outline | shadow)) {
    // The edge: pixels next to ink that are not ink; shadow adds the edge moved down-right.
    std::vector<UInt8> edge(ink.size());
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        bool near = false;
        for (int dy = -1; dy <= 1 && !near; ++dy)
          for (int dx = -1; dx <= 1 && !near; ++dx) near = at(ink, x + dx, y + dy);
        bool shade = false;
        if (face & shadow)
          for (int dy = -2; dy <= 0 && !shade; ++dy)
            for (int dx = -2; dx <= 0 && !shade; ++dx) shade = at(ink, x + dx, y + dy);
        edge[std::size_t(y * width + x)] = (near || shade) && !at(ink, x, y);
      }
    ink.swap(edge);
  }
  if (face & underline) {
    const int y = baseline + 1;
    if (y < height)
      for (int x = origin; x < origin + widthOf(m, bytes, count) && x < width; ++x) ink[std::size_t(y * width + x)] = 1;
  }
  return ink;
}

// The bits of n (at most 8) bytes of ink, the first in the top bit.
inline UInt8 packInk(const UInt8* ink, int n) {
  UInt8 byte = 0;
  for (int k = 0; k < n; ++k) byte = UInt8(byte | ((ink[k] != 0) << (7 - k)));
  return byte;
}

}  // namespace

OSErr FetchFontInfo(SInt16 fontID, SInt16 fontSize, SInt16 fontStyle, FontInfo* info) {
  const FaceMetrics* m = metricsFor(fontID, fontSize, Style(fontStyle));
  if (!m || !info) return paramErr;
  *info = m->info;
  return noErr;
}

void GetFontInfo(FontInfo* info) {
  if (!info) return;
  const FaceMetrics* m = currentMetrics();
  *info = m ? m->info : FontInfo{0, 0, 0, 0};
}

SInt16 CharWidth(SInt16 ch) {
  const FaceMetrics* m = currentMetrics();
  return m ? m->widths[std::size_t(UInt8(ch))] : 0;
}

SInt32 CharacterAt(const void* text, SInt32 length, SInt32 offset, SInt16* width) {
  const FaceMetrics* m = currentMetrics();
  const auto* bytes = static_cast<const unsigned char*>(text);
  if (width) *width = 0;
  if (!m || !bytes || offset < 0 || offset >= length) return 1;
  if (m->script && offset + 1 < length && IsScriptLeadByte(*m->script, bytes[offset])) {
    if (width) *width = widthOfCode(*m, UInt16(bytes[offset] << 8 | bytes[offset + 1]));
    return 2;
  }
  if (width) *width = m->widths[bytes[offset]];
  return 1;
}

const SInt16* SingleByteWidths() {
  const FaceMetrics* m = currentMetrics();
  return m != nullptr && m->script == nullptr ? m->widths.data() : nullptr;
}

SInt16 TextWidth(const void* textBuf, SInt16 firstByte, SInt16 byteCount) {
  const FaceMetrics* m = currentMetrics();
  if (!m || !textBuf || byteCount <= 0 || firstByte < 0) return 0;
  return SInt16(widthOf(*m, static_cast<const unsigned char*>(textBuf) + firstByte, byteCount));
}

SInt16 StringWidth(ConstStr255Param s) { return s ? TextWidth(s + 1, 0, s[0]) : 0; }

void StdText(SInt16 byteCount, const void* textBuf, Point, Point) {
  GrafPtr port = CurrentPort();
  const FaceMetrics* m = currentMetrics();
  if (!port || !m || !textBuf || byteCount <= 0) return;
  const auto* bytes = static_cast<const unsigned char*>(textBuf);
  const int advance = widthOf(*m, bytes, byteCount);
  if (RecordTextCall(port, textBuf, byteCount)) {
    port->pnLoc.h = SInt16(port->pnLoc.h + advance);
    return;
  }
  const Point pen = port->pnLoc;
  // Room around the cells for italic overhang, outlines and underlines.
  const int pad = m->info.ascent / 2 + 3;
  const int cellLeft = pen.h - pad, cellTop = pen.v - m->info.ascent - pad;
  const int cellWidth = advance + 2 * pad, cellHeight = m->info.ascent + m->info.descent + 2 * pad;
  // Only the part of the cell the port can show is rendered, with a margin for the edges of
  // outlined and shadowed faces: a huge run in a small window costs what the window shows.
  constexpr int kEdgeMargin = 3;
  const Rect drawable = BoundsOfRegionData(DrawableArea(port));
  const int left = std::max(cellLeft, drawable.left - kEdgeMargin), top = std::max(cellTop, drawable.top - kEdgeMargin);
  const int width = std::min(cellLeft + cellWidth, drawable.right + kEdgeMargin) - left;
  const int height = std::min(cellTop + cellHeight, drawable.bottom + kEdgeMargin) - top;
  // Glyphs are rendered whole before clipping: glyphs whose box passes this many pixels
  // (thousands of points high) are not drawn, though the pen still moves by the text's width.
  constexpr SInt64 kMaxInkPixels = SInt64(1) << 26;
  if (width <= 0 || height <= 0 || largestGlyphBox(*m) > kMaxInkPixels || SInt64(width) * height > kMaxInkPixels) {
    port->pnLoc.h = SInt16(pen.h + advance);
    return;
  }
  const std::vector<UInt8> ink = renderInk(*m, port->txFace, bytes, byteCount, width, height, pen.h - left, pen.v - top);
  // As a 1-bit bitmap placed so that the pen lands on the baseline.
  const int rowBytes = (width + 15) / 16 * 2;
  std::vector<char> bits(std::size_t(rowBytes) * std::size_t(height));
  for (int y = 0; y < height; ++y) {
    const UInt8* from = ink.data() + std::size_t(y) * std::size_t(width);
    char* to = bits.data() + std::size_t(y) * std::size_t(rowBytes);
    const int whole = width / 8;
    for (int i = 0; i < whole; ++i) to[i] = char(packInk(from + 8 * i, 8));
    if (width % 8) to[whole] = char(packInk(from + 8 * whole, width % 8));
  }
  BitMap map{bits.data(), SInt16(rowBytes), Rect{SInt16(top), SInt16(left), SInt16(top + height), SInt16(left + width)}};
  const int base = port->txMode & ~ditherCopy;
  RgnHandle cells = nullptr;
  if (base == srcCopy || base == notSrcCopy) {
    // The copy modes paint the character cells only, not the padding.
    cells = NewRgn();
    SetRectRgn(cells, pen.h, SInt16(pen.v - m->info.ascent), SInt16(pen.h + advance), SInt16(pen.v + m->info.descent));
  }
  StdBits(&map, &map.bounds, &map.bounds, port->txMode, cells);
  DisposeRgn(cells);
  port->pnLoc.h = SInt16(pen.h + advance);
}

void DrawText(const void* textBuf, SInt16 firstByte, SInt16 byteCount) {
  GrafPtr port = CurrentPort();
  if (!port || !textBuf || byteCount <= 0 || firstByte < 0) return;
  const void* start = static_cast<const unsigned char*>(textBuf) + firstByte;
  const Point one{1, 1};
  const CQDProcs* procs = port->grafProcs;
  (procs && procs->textProc ? procs->textProc : StdText)(byteCount, start, one, one);
}

void DrawString(ConstStr255Param s) {
  if (s) DrawText(s + 1, 0, s[0]);
}

void DrawChar(SInt16 ch) {
  const unsigned char byte = UInt8(ch);
  DrawText(&byte, 0, 1);
}

namespace {

bool isBlank(unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The bytes that take slop: spaces, leaving out the trailing blanks of a line's last run.
int slopTakingEnd(const unsigned char* bytes, SInt32 length, JustStyleCode position) {
  const bool endsLine = position == smOnlyStyleRun || position == smRightStyleRun;
  return endsLine ? int(VisibleLength(bytes, length)) : int(length);
}

}  // namespace

SInt32 VisibleLength(const void* textPtr, SInt32 textLength) {
  if (!textPtr || textLength <= 0) return 0;
  const auto* bytes = static_cast<const unsigned char*>(textPtr);
  while (textLength > 0 && isBlank(bytes[textLength - 1])) --textLength;
  return textLength;
}

Fixed PortionLine(const void* textPtr, SInt32 textLength, JustStyleCode styleRunPosition, Point, Point) {
  if (!textPtr || textLength <= 0) return 0;
  const auto* bytes = static_cast<const unsigned char*>(textPtr);
  const int end = slopTakingEnd(bytes, textLength, styleRunPosition);
  Fixed spaces = 0;
  for (int i = 0; i < end; ++i)
    if (bytes[i] == ' ') spaces += 0x10000;
  return spaces;
}

void DrawJustified(const void* textPtr, SInt32 textLength, Fixed slop, JustStyleCode styleRunPosition, Point numer,
                   Point denom) {
  GrafPtr port = CurrentPort();
  if (!port || !textPtr || textLength <= 0) return;
  const auto* bytes = static_cast<const unsigned char*>(textPtr);
  const Fixed units = PortionLine(textPtr, textLength, styleRunPosition, numer, denom);
  if (slop <= 0 || units == 0) {
    DrawText(textPtr, 0, SInt16(std::min<SInt32>(textLength, 32767)));
    return;
  }
  const int end = slopTakingEnd(bytes, textLength, styleRunPosition);
  const SInt64 perSpace = (SInt64(slop) << 16) / units;  // Fixed slop per space
  SInt64 given = 0, owed = 0;
  SInt32 start = 0;
  for (SInt32 i = 0; i < textLength; ++i) {
    if (i >= end || bytes[i] != ' ') continue;
    DrawText(textPtr, SInt16(start), SInt16(i + 1 - start));
    owed += perSpace;
    const SInt64 pixels = (owed >> 16) - given;
    given += pixels;
    Move(SInt16(pixels), 0);
    start = i + 1;
  }
  if (start < textLength) DrawText(textPtr, SInt16(start), SInt16(textLength - start));
}

void MeasureJustified(const void* textPtr, SInt32 textLength, Fixed slop, SInt16* charLocs,
                      JustStyleCode styleRunPosition, Point numer, Point denom) {
  if (!charLocs) return;
  charLocs[0] = 0;
  if (!textPtr || textLength <= 0) return;
  const auto* bytes = static_cast<const unsigned char*>(textPtr);
  const Fixed units = PortionLine(textPtr, textLength, styleRunPosition, numer, denom);
  const bool spreads = slop > 0 && units != 0;
  const int end = slopTakingEnd(bytes, textLength, styleRunPosition);
  const SInt64 perSpace = spreads ? (SInt64(slop) << 16) / units : 0;
  // The same hand-out of whole pixels as DrawJustified's, so edges meet what was drawn.
  SInt64 given = 0, owed = 0, x = 0;
  for (SInt32 i = 0; i < textLength;) {
    SInt16 width = 0;
    const SInt32 size = CharacterAt(textPtr, textLength, i, &width);
    x += width;
    if (spreads && i < end && bytes[i] == ' ') {
      owed += perSpace;
      const SInt64 pixels = (owed >> 16) - given;
      given += pixels;
      x += pixels;
    }
    // Both bytes of a two-byte character end where the character does.
    for (SInt32 k = 0; k < size; ++k) charLocs[i + k + 1] = SInt16(std::clamp<SInt64>(x, -32768, 32767));
    i += size;
  }
}

int FaceExtraWidth(Style face) {
  int extra = 0;
  if (face & outline) extra += 1;
  if (face & shadow) extra += 2;
  if (face & condense) extra -= 1;
  if (face & extend) extra += 1;
  return extra;
}

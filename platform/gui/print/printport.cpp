// Page ports: the world, the text procedure that keeps plain text, and placing both on a page.
#include "platform/gui/print/printport.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/draw/region.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/gworld.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/draw/text.h"

struct keptext {
  std::string bytes;
  double x, baseline;
  SInt16 font, size;
  UInt8 face;
  RGBColor color;
};

struct printport {
  GWorldPtr world = nullptr;
  CQDProcs procs{};
  std::vector<keptext> texts;
};

namespace {

constexpr UInt8 kKeptFaces = bold | italic | underline;

// The ports alive now; the text procedure finds its own by the current port.
std::vector<printport*>& liveports() {
  static std::vector<printport*> ports;
  return ports;
}

bool inside(const Rect& box, RgnHandle area) {
  if (area == nullptr) return true;
  RgnHandle outside = NewRgn();
  RectRgn(outside, &box);
  DiffRgn(outside, area, outside);
  const bool contained = EmptyRgn(outside);
  DisposeRgn(outside);
  return contained;
}

void keeptext(SInt16 byteCount, const void* textBuf, Point numer, Point denom) {
  GrafPtr current = CurrentPort();
  const auto found = std::find_if(liveports().begin(), liveports().end(), [current](printport* p) {
    return reinterpret_cast<GrafPtr>(p->world) == current;
  });
  if (found == liveports().end() || byteCount <= 0 || current->txMode != srcOr ||
      (current->txFace & ~kKeptFaces) != 0 || numer.h != denom.h || numer.v != denom.v) {
    StdText(byteCount, textBuf, numer, denom);
    return;
  }
  FontInfo info{};
  GetFontInfo(&info);
  const SInt16 advance = TextWidth(textBuf, 0, byteCount);
  const Point pen = current->pnLoc;
  const Rect box{SInt16(pen.v - info.ascent), pen.h, SInt16(pen.v + info.descent), SInt16(pen.h + advance)};
  if (!inside(box, current->clipRgn) || !inside(box, current->visRgn)) {
    StdText(byteCount, textBuf, numer, denom);
    return;
  }
  (*found)->texts.push_back({std::string(static_cast<const char*>(textBuf), size_t(byteCount)), double(pen.h),
                             double(pen.v), current->txFont, SInt16(current->txSize > 0 ? current->txSize : 12),
                             UInt8(current->txFace), current->rgbFgColor});
  current->pnLoc.h = SInt16(pen.h + advance);
}

}  // namespace

printport* newprintport(const Rect& bounds) {
  auto* port = new printport;
  if (NewGWorld(&port->world, 32, &bounds, nullptr, nullptr, noNewDevice) != noErr) {
    delete port;
    return nullptr;
  }
  LockPixels(GetGWorldPixMap(port->world));
  SetStdCProcs(&port->procs);
  port->procs.textProc = keeptext;
  GrafPtr graf = reinterpret_cast<GrafPtr>(port->world);
  SetPortGrafProcs(graf, &port->procs);
  GrafPtr saved = nullptr;
  GetPort(&saved);
  SetPort(graf);
  EraseRect(&bounds);
  SetPort(saved);
  liveports().push_back(port);
  return port;
}

GrafPtr printportgraf(printport* port) { return reinterpret_cast<GrafPtr>(port->world); }

void placeprintport(printdocument* document, printport* port, const Rect& source, const printrect& dest) {
  const BitMap* bits = reinterpret_cast<const BitMap*>(*GetGWorldPixMap(port->world));
  drawprintimage(document, bits, source, dest);
  const double sx = (dest.right - dest.left) / double(source.right - source.left);
  const double sy = (dest.bottom - dest.top) / double(source.bottom - source.top);
  for (const keptext& t : port->texts) {
    const SInt16 size = SInt16(std::max(1.0, t.size * sy + 0.5));
    drawprinttext(document, t.bytes, t.font, size, t.face, t.color, dest.left + (t.x - source.left) * sx,
                  dest.top + (t.baseline - source.top) * sy);
  }
}

void disposeprintport(printport* port) {
  if (port == nullptr) return;
  auto& ports = liveports();
  ports.erase(std::remove(ports.begin(), ports.end(), port), ports.end());
  DisposeGWorld(port->world);
  delete port;
}

// Fuzz entry of pasting clipboard pictures into painting: the bytes become the clipboard's
// 'PICT', pasted into a paint graphic open for painting (over a rectangle selection or as a new
// one), then copied, pasted again, dragged and cleared. The selection always lies within the
// paint rectangle, the image keeps its size, and closing painting gives everything back.
//
// Input: a byte of switches (bit 0: a rectangle selection before the paste), bytes of the
// graphic's height and width; the rest is the 'PICT'.
#include "platform/core/memory.h"
#include "platform/gui/scrap.h"
#include "shell/globals.h"
#include "shell/windowkinds.h"
#include "store/objectrecords.h"
#include "tests/fuzz/fuzzentries.h"
#include "tests/fuzz/fuzzsupport.h"
#include "tools/paintopen.h"
#include "tools/paintselection.h"
#include "tools/simulatedmouse.h"

namespace {

void putclipboard(std::span<const UInt8> bytes) {
  ScrapRef scrap = nullptr;
  ClearCurrentScrap();
  if (GetCurrentScrap(&scrap) == noErr) PutScrapFlavor(scrap, fourcc("PICT"), 0, Size(bytes.size()), bytes.data());
}

bool withinpaint() {
  const globalrecord& g = mainglobals;
  const Rect& s = g.selectionrect;
  const Rect& p = g.paintrect;
  return !(g.rectselecton || g.lassoon) ||
         (s.left >= p.left && s.right <= p.right && s.top >= p.top && s.bottom <= p.bottom && s.left <= s.right &&
          s.top <= s.bottom);
}

}  // namespace

int fuzzpaintpaste(const std::uint8_t* data, std::size_t size) {
  fuzzinput in(data, size);
  globalrecord& g = mainglobals;
  const globalrecord saved = g;
  const UInt8 switches = in.byte();
  const SInt16 height = SInt16(in.byte() % 64 + 1), width = SInt16(in.byte() % 96 + 1);
  putclipboard(in.rest());
  Handle cards = paintcardlist(Rect{10, 10, SInt16(10 + height), SInt16(10 + width)}, nullptr, 1);
  if (putupbits(cards, 0, 0) == 0) {
    const Size imagesize = GetHandleSize(g.paintimage);
    if (switches & 1) selallbits();
    pastebits();
    fuzzcheck(withinpaint());
    fuzzcheck(copybits() == 0);
    pastebits();
    fuzzcheck(withinpaint());
    const Rect& p = g.paintrect;
    const Point inside{SInt16((p.top + p.bottom) / 2), SInt16((p.left + p.right) / 2)};
    startmouse(senderdrag, inside, Point{SInt16(inside.v + 7), SInt16(inside.h - 5)});
    fuzzcheck((g.lassoon ? dolasso(cards, inside) : doselect(cards, inside)) == 0);
    fuzzcheck(withinpaint());
    clearbits();
    fuzzcheck(GetHandleSize(g.paintimage) == imagesize);
    putdownbmap();
  }
  DisposeHandle(recordsof<spot>(cards)[0].data);
  DisposeHandle(cards);
  g.current = saved.current;
  g.lockmessages = saved.lockmessages;
  g.lockcursor = saved.lockcursor;
  g.allowemptypaint = saved.allowemptypaint;
  return 0;
}

// Fuzz entry of a project's brush and pattern lists and a stored paint image, as painting reads
// them: a click opens the graphic for painting, a brush drag and a bucket fill paint it, closing
// puts it down; the image then holds exactly the rows of its rectangle.
//
// Input: bytes of brush number, pattern number, pen width, height and width of the graphic and
// its colour flag (low bit); a word of the pattern list's length and that many bytes; a word of
// the image's length and that many bytes; the rest is the brush list.
#include "platform/core/memory.h"
#include "shell/globals.h"
#include "shell/windowkinds.h"
#include "store/objectrecords.h"
#include "tests/fuzz/fuzzentries.h"
#include "tests/fuzz/fuzzsupport.h"
#include "tools/paintopen.h"
#include "tools/painttools.h"
#include "tools/simulatedmouse.h"

int fuzzpaintlists(const std::uint8_t* data, std::size_t size) {
  fuzzinput in(data, size);
  globalrecord& g = mainglobals;
  const globalrecord saved = g;
  g.paint.brush = in.byte();
  g.paint.fillpat = in.byte();
  g.paint.penwidth = SInt16(in.byte() % 40);
  g.paint.filled = 1;
  g.paint.fillfore = 255;
  const SInt16 height = SInt16(in.byte() % 64 + 1), width = SInt16(in.byte() % 96 + 1);
  const SInt16 colour = SInt16(in.byte() & 1);
  Handle patterns = handleof(in.take(in.word()));
  Handle image = handleof(in.take(in.word()));
  Handle brushes = handleof(in.rest());
  g.currentpatterns = patterns;
  g.currentbrushes = brushes;
  const Rect rect{10, 10, SInt16(10 + height), SInt16(10 + width)};
  Handle cards = paintcardlist(rect, image, colour);
  const Point from{10, 10}, to{SInt16(10 + height - 1), SInt16(10 + width - 1)};
  startmouse(senderdrag, from, to);
  if (genericbrush(cards, from, brushstroke) == 0) {
    startmouse(senderclick, to, to);
    fuzzcheck(dobucket(cards, to) == 0);
    UInt32 bytes = 0;
    SInt16 rowbytes = 0;
    calcsizewidth(8, &rect, &bytes, &rowbytes);
    fuzzcheck(GetHandleSize(recordsof<spot>(cards)[0].data) == Size(bytes));
  }
  putdownbmap();
  DisposeHandle(recordsof<spot>(cards)[0].data);
  for (Handle h : {cards, patterns, brushes}) DisposeHandle(h);
  g.paint = saved.paint;
  g.current = saved.current;
  g.currentpatterns = saved.currentpatterns;
  g.currentbrushes = saved.currentbrushes;
  g.lockmessages = saved.lockmessages;
  g.lockcursor = saved.lockcursor;
  g.allowemptypaint = saved.allowemptypaint;
  return 0;
}

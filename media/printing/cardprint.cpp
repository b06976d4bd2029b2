// Card printing: the card's objects recorded into a picture through the card renderer, replayed
// onto each page through a page port (shapes and text as vectors, in drawing order and clipped as
// on screen), or for `rasterized` and `scale` drawn into a bitmap at up to eight times the
// resolution; laid over as many pages as it needs.
#include "media/printing/cardprint.h"

#include <algorithm>
#include <ctime>
#include <memory>
#include <type_traits>
#include <string_view>

#include "commands/mergefunctions.h"
#include "media/printing/printsession.h"
#include "platform/core/draw/region.h"
#include "platform/gui/controls/controlpages.h"
#include "platform/gui/draw/gworld.h"
#include "platform/gui/draw/picture.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/print/pageport.h"
#include "platform/gui/print/printstatus.h"
#include "render/cardasshown.h"
#include "render/screenlock.h"
#include "shell/eventqueue.h"
#include "shell/globals.h"
#include "shell/gotocard.h"
#include "store/memoryguard.h"
#include "store/objectrecords.h"
#include "store/projectrecord.h"
#include "values/fred.h"
#include "values/geometry.h"

namespace {

// Turns cards into printed pages in stages. deskprint works out the label, the page area and the
// grid, and records the card once; MyPrintLoop walks the grid and applies the page range;
// printonepage draws one page's share by shifting the same picture or bitmap. printutil repeats
// deskprint over successive cards. The stages share printstate(): its document has to be begun
// beforehand, and its pagecount runs on from card to card, so a page range covers the whole run
// rather than one card.
constexpr short kErrNoMemory = 37;
constexpr short kErrCancelled = 62;
constexpr short kErrNoPicture = 134;
constexpr short kErrPrinting = 135;
constexpr short kErrPrinterMissing = 217;
constexpr SInt16 kLabelLine = 15;
constexpr SInt16 kLabelFont = 3;
constexpr SInt16 kLabelSize = 9;
constexpr SInt16 kDepth = 32;
constexpr RGBColor kGrey{0x7FFF, 0x7FFF, 0x7FFF};
constexpr RGBColor kBlack{0, 0, 0};

// A null handle and an empty one both give an empty string, so callers need to test the text
// alone.
std::string handletext(Handle h) {
  const Size size = h ? GetHandleSize(h) : 0;
  return size > 0 ? std::string(*h, size_t(size)) : std::string();
}

// Trailing white space and non-breaking spaces off.
std::string trimmed(std::string text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || UInt8(text.back()) == 0xCA)) text.pop_back();
  return text;
}

std::string nameor(Handle name) {
  const std::string text = trimmed(handletext(name));
  return text.empty() ? "Untitled" : text;
}

SInt16 countlines(std::string_view text) { return SInt16(1 + std::count(text.begin(), text.end(), '\r')); }

// The custom label merged in the print command's context; false when it cannot be evaluated.
bool customlabel(std::string* text) {
  printsessionstate& s = printstate();
  const std::string raw = handletext(s.labeltext);
  // A text that is empty or starts with a zero byte is no custom label. deskprint looks at the
  // handle again to tell the two apart, because the default label replaces just the empty one.
  if (raw.empty() || raw[0] == 0) return false;
  fred value{};
  if (charstonewfred(raw.data(), long(raw.size()), &value) != 0) return false;
  // merge works on the value in place, in the context comprint left in the session, so the label
  // is read back from the same fred.
  if (merge(s.labelcontext, s.labelatoms, s.labelsource, s.labelvariables, &value) != 0) return false;
  text->assign(fredaddr(&value), size_t(getfredsize(&value)));
  disposfred(&value);
  return true;
}

printrect shifted(const Rect& r, double dh, double dv) {
  return {r.top + dv, r.left + dh, r.bottom + dv, r.right + dh};
}

// One label line: centred, or a tab splitting it between the left and the right edge. The label
// lies on the card's grid of pages: width is the wider of the page column's right edge and the
// card's, and offset moves it to the column being printed.
void labelline(printdocument* document, std::string_view line, double width, double offset, double baseline) {
  const auto draw = [&](std::string_view text, double x) {
    drawprinttext(document, text, kLabelFont, kLabelSize, 0, kBlack, x + offset, baseline);
  };
  // Capping the width at three short of the line keeps a long text from starting left of the edge:
  // on a width of 576 a right-hand part 700 wide counts as 573 and starts at 3.
  const auto fitted = [&](std::string_view text) {
    return std::min(printtextwidth(text, kLabelFont, kLabelSize, 0), width - 3);
  };
  const size_t tab = line.find('\t');
  // Without a tab the text is centred: 100 wide on a width of 576 starts at 238.
  if (tab == std::string_view::npos) {
    draw(line, std::max(0.0, (width - fitted(line)) / 2));
    return;
  }
  // Trailing blanks would count towards the width and push the visible end away from the right
  // edge.
  std::string right(line.substr(tab + 1));
  while (!right.empty() && (right.back() == ' ' || right.back() == '\t')) right.pop_back();
  draw(line.substr(0, tab), 0);
  draw(right, width - fitted(right));
}

void drawlabel(printdocument* document, std::string_view label, SInt16 lines, double width, double offset,
               double bottom) {
  // Lines stack upwards from the bottom: with bottom 734 and two lines, top starts at 719, giving
  // baselines 716 and 731.
  double top = bottom - kLabelLine * (lines - 1);
  size_t at = 0;
  // After the last line at is one past the size, which ends the loop. A trailing return leaves at
  // equal to the size, so the empty line after it still takes its place.
  for (SInt16 i = 0; i < lines && at <= label.size(); ++i) {
    const size_t end = std::min(label.find('\r', at), label.size());
    labelline(document, label.substr(at, end - at), width, offset, top - 3);
    top += kLabelLine;
    at = end + 1;
  }
}

// Owns the offscreen world, so an early return releases it. It has to outlive the page loop, which
// holds a plain pointer to it.
struct cardimage {
  GWorldPtr world = nullptr;
  Rect source{};
  ~cardimage() {
    if (world) DisposeGWorld(world);
  }
};

// The picture drawn into a bitmap doubled up to three times within the row and column limits.
short rasterize(PicHandle picture, const Rect& drawing, cardimage* out) {
  SInt32 w = drawing.right - drawing.left, h = drawing.bottom - drawing.top;
  for (int doublings = 0; doublings < 3; ++doublings) {
    // At four bytes a pixel a row may hold 4095 pixels. A card 512 by 342 doubles to 1024 and then
    // 2048 wide; 4096 would be too wide, so it stops at 2048 by 1368, four times the resolution.
    if (2 * w > 16383 / (kDepth / 8) || 2 * h >= 65536) break;
    w *= 2;
    h *= 2;
  }
  if (nomemory(Size(w) * h * (kDepth / 8))) return kErrNoMemory;
  const Rect bounds{0, 0, SInt16(h), SInt16(w)};
  CGrafPtr saved = nullptr;
  GDHandle device = nullptr;
  // The port and device are noted before drawing moves into the bitmap and put back afterwards, so
  // later drawing goes where it went before.
  GetGWorld(&saved, &device);
  if (NewGWorld(&out->world, kDepth, &bounds, nullptr, nullptr, noNewDevice) != noErr) return kErrNoPicture;
  LockPixels(GetGWorldPixMap(out->world));
  SetGWorld(out->world, nullptr);
  ClipRect(&bounds);
  EraseRect(&bounds);
  // Playing the picture into the enlarged bounds is what scales it: its shapes and text are drawn
  // again at the higher resolution.
  DrawPicture(picture, &bounds);
  SetGWorld(saved, device);
  out->source = bounds;
  return 0;
}

// Cancelling and a missing default printer keep error numbers of their own; other session errors
// become kErrPrinting.
short judgesession() {
  const OSStatus error = printstate().sessionerror;
  if (error == kPMCancel) return kErrCancelled;
  if (error == kPMNoDefaultPrinter) return kErrPrinterMissing;
  return error != 0 ? kErrPrinting : 0;
}

// The card on the page: the bitmap when there is one, else the picture replayed.
struct pageloop {
  // deskprint sets either image or picture, and placecard takes the bitmap when image is not null.
  const cardimage* image;
  PicHandle picture;
  Rect drawing;
  // Where the whole card lies on the grid of pages, before the shift for a particular page.
  Rect dest;
  SInt16 stepwidth, stepheight;
  SInt32 down, across;
  std::string label;
  SInt16 lines;
  UInt32 options;
};

short placecard(const pageloop& loop, const printrect& dest) {
  printdocument* document = printstate().document;
  if (loop.image) {
    const BitMap* bits = reinterpret_cast<const BitMap*>(*GetGWorldPixMap(loop.image->world));
    drawprintimage(document, bits, loop.image->source, dest);
    return 0;
  }
  return drawpictureonpage(document, loop.picture, loop.drawing, dest) ? 0 : kErrNoPicture;
}

short printonepage(const pageloop& loop, SInt32 column, SInt32 row) {
  printsessionstate& s = printstate();
  // A cancel noticed here does not cut the page short. The page is still drawn and ended, and
  // MyPrintLoop looks at abortnow afterwards.
  if (isabort() || printstatuspage(s.pagecount)) s.abortnow = true;
  if (const OSStatus status = beginprintpage(s.document)) return printstatuserror(status);
  // The card moves left and up by the pages already passed: in column 1 with a step of 576, dh is
  // -576, so the card's 576th unit lands on the page's left edge.
  const double dh = -double(column) * loop.stepwidth, dv = -double(row) * loop.stepheight;
  if (const short err = placecard(loop, shifted(loop.dest, dh, dv))) return err;
  if (loop.lines > 0) {
    // On a card 1000 wide with a step of 576, the first page lays the label out over 1000, so a
    // right-hand part falls on the second page.
    const double width = std::max<double>(double(column + 1) * loop.stepwidth, loop.dest.right);
    drawlabel(s.document, loop.label, loop.lines, width, dh, loop.stepheight);
  }
  if (loop.options & kPrintFrame) {
    // The frame lies one unit outside the card, which is why MyPrintLoop first moves the card by
    // one in both directions.
    Rect outer = loop.dest;
    InsetRect(&outer, -1, -1);
    frameprintrect(s.document, shifted(outer, dh, dv), kGrey);
  }
  if (const OSStatus status = endprintpage(s.document)) return printstatuserror(status);
  return judgesession();
}

// Pages go down a column before the next column starts. The loop data is taken by value, so the
// shift for the frame stays within this call.
short MyPrintLoop(pageloop loop) {
  printsessionstate& s = printstate();
  s.abortnow = false;
  if (loop.options & kPrintFrame) OffsetRect(&loop.dest, 1, 1);
  if (const short err = judgesession()) return err;
  for (SInt32 column = 0; column < loop.across; ++column) {
    for (SInt32 row = 0; row < loop.down; ++row) {
      // With a range of 2 to 3 and a grid of two by two, the top left page is counted and skipped,
      // the one below it and the top right one print, and the loop ends here before the fourth.
      if (s.pagecount >= s.lastpage) return 0;
      if (s.abortnow) return kErrCancelled;
      ++s.pagecount;
      if (s.pagecount < s.firstpage) continue;
      if (const short err = printonepage(loop, column, row)) return err;
    }
  }
  return s.abortnow ? kErrCancelled : 0;
}

// The current window entry swapped for the location while it prints.
class currentlocation {
 public:
  // The whole entry is copied out and back, so changes made to mainglobals.current during the
  // print are undone on return.
  explicit currentlocation(const wind& location) : saved_(mainglobals.current) { mainglobals.current = location; }
  ~currentlocation() { mainglobals.current = saved_; }
  currentlocation(const currentlocation&) = delete;
  currentlocation& operator=(const currentlocation&) = delete;

 private:
  wind saved_;
};

// Without a background the rectangle is empty, which deskprint answers with kErrNoPicture.
Rect cardrectof(const wind& location, const Rect* region) {
  if (region) return *region;
  const back* background = location.backrecord ? recordsof<back>(location.backrecord) : nullptr;
  return background ? Rect{0, 0, background->cardheight, background->cardwidth} : Rect{};
}

std::string clocktext(const char* format) {
  char buffer[64];
  const std::time_t now = std::time(nullptr);
  std::strftime(buffer, sizeof buffer, format, std::localtime(&now));
  return buffer;
}

}  // namespace

SInt16 labelheight(UInt32 options, SInt16 lines) {
  if ((options & kPrintLabel) == 0 || lines <= 0) return 0;
  return SInt16(kLabelLine * lines + 3);
}

cardpagearea cardpage(UInt32 options, SInt16 band) {
  const printrect page = adjustedpagerect(printstate().format);
  const SInt16 width = SInt16(page.right - page.left), height = SInt16(page.bottom - page.top);
  Rect area{0, 0, height, width};
  area.bottom = SInt16(area.bottom - band);
  // The frame needs one unit at each edge, but a label band already frees the bottom. A page of
  // 576 by 734 with a band of 33 leaves 574 by 700; the grid steps stay 576 and 734.
  if (options & kPrintFrame) {
    area.left = std::max<SInt16>(area.left, 1);
    area.top = std::max<SInt16>(area.top, 1);
    area.right = std::min<SInt16>(area.right, SInt16(width - 1));
    area.bottom = std::min<SInt16>(area.bottom, SInt16(height - 1));
  }
  return {SInt16(area.right - area.left), SInt16(area.bottom - area.top), width, height};
}

void cardpages(UInt32 options, SInt16 width, SInt16 height, SInt16 band, const cardpagearea& area, SInt32* across,
               SInt32* down) {
  // A scaled card is fitted to one page. The step tests also keep the divisions below from
  // dividing by zero.
  if ((options & kPrintScale) || area.stepwidth <= 0 || area.stepheight <= 0) {
    *across = *down = 1;
    return;
  }
  *across = (width + area.stepwidth - 1) / area.stepwidth;
  *down = (height + band + area.stepheight - 1) / area.stepheight;
  // The divisions round up: 612 on a step of 576 gives two pages. A card of exactly 576 would give
  // one, but the frame's extra units run past the edge, so it gets a second page.
  if (options & kPrintFrame) {
    if (width == area.stepwidth) ++*across;
    if (height == area.stepheight && band == 0) ++*down;
  }
  *across = std::max<SInt32>(*across, 1);
  *down = std::max<SInt32>(*down, 1);
}

std::string defaultlabel(const wind& location) {
  const card* c = location.cardrecord ? recordsof<card>(location.cardrecord) : nullptr;
  const windowobject* w = location.windowrecord ? recordsof<windowobject>(location.windowrecord) : nullptr;
  const std::string cardname = nameor(c ? c->name : nullptr), windowname = nameor(w ? w->name : nullptr);
  const std::string path = location.project ? handletext(location.project->fs.path) : std::string();
  return windowname + ": " + cardname + "\t" + clocktext("%I:%M:%S %p") + "\rCard " +
         std::to_string(location.cardnumber) + " ID " + std::to_string(location.cardid) + " of wd " +
         std::to_string(location.windownumber) + " of project \"" + path + "\"\t" + clocktext("%a, %b %e, %Y");
}

short deskprint(const wind* location, const Rect* region) {
  printsessionstate& s = printstate();
  if (s.sessionerror == kPMCancel) return kErrCancelled;
  const currentlocation swapped(*location);
  const UInt32 options = mainglobals.printjoboptions;

  std::string label;
  SInt16 lines = 0;
  if (options & kPrintLabel) {
    // A custom label that cannot be evaluated leaves lines at 0, so no band is taken from the
    // page; the default label steps in just for an empty text.
    if (customlabel(&label)) {
      lines = countlines(label);
    } else if (handletext(s.labeltext).empty()) {
      label = defaultlabel(*location);
      lines = 2;
    }
  }
  const SInt16 band = labelheight(options, lines);
  const cardpagearea area = cardpage(options, band);
  const Rect cardrect = cardrectof(*location, region);
  Rect drawing = cardrect;
  // From here the card is measured from 0,0, so a region taken from its middle prints from the
  // page's corner. The recording below still uses cardrect, in card coordinates.
  OffsetRect(&drawing, SInt16(-drawing.left), SInt16(-drawing.top));
  const SInt16 width = drawing.right, height = drawing.bottom;
  if (width <= 0 || height <= 0) return kErrNoPicture;
  pageloop loop{nullptr, nullptr, drawing, drawing, area.stepwidth, area.stepheight, 1, 1, label, lines, options};
  cardpages(options, width, height, band, area, &loop.across, &loop.down);

  lockscreen();
  if (nomemory(Size(width) * height * (kDepth / 8))) {
    unlockscreen();
    return kErrNoMemory;
  }
  // Native controls print as their widgets draw themselves: the picture notes where.
  const struct noted {
    // Declared before the picture so that the notes are dropped after it is killed; they have to
    // last through the page loop, which replays the picture.
    noted() { notecontrolsinpictures(true); }
    ~noted() { forgetnotedcontrols(); }
  } controls;
  const std::unique_ptr<std::remove_pointer_t<PicHandle>, decltype(&KillPicture)> owned(cardpicture(cardrect, kDepth),
                                                                                       KillPicture);
  PicHandle picture = owned.get();
  notecontrolsinpictures(false);
  unlockscreen();
  // A QuickDraw picture begins with a two-byte size and an eight-byte frame, so ten bytes or fewer
  // hold no drawing.
  if (picture == nullptr || GetHandleSize(reinterpret_cast<Handle>(picture)) <= 10) return kErrNoPicture;
  cardimage image;
  if (options & (kPrintRasterized | kPrintScale)) {
    if (const short err = rasterize(picture, drawing, &image)) return err;
    loop.image = &image;
  } else {
    loop.picture = picture;
  }

  // Scaling changes the destination alone; drawing stays the source rectangle.
  if (options & kPrintScale) {
    SInt16 w = width, h = height;
    MyProportionallyScale(&w, &h, area.width, area.height, true);
    loop.dest = Rect{0, 0, h, w};
  }
  if (options & kPrintCenter) {
    const Rect page{0, 0, area.height, area.width};
    MyCenterRectInRect(&loop.dest, &page);
  }
  return MyPrintLoop(loop);
}

// Reaching the last page ends the run before another card is opened. gotonextcard runs after
// deskprint has put the current entry back, so the next round prints the card it moved to.
short printutil(SInt32 count, const Rect* region) {
  printsessionstate& s = printstate();
  if (s.pagecount >= s.lastpage) return 0;
  if (count < 1) count = 1;
  for (;;) {
    if (const short err = deskprint(&mainglobals.current, region)) return err;
    if (--count <= 0) return 0;
    if (const short err = gotonextcard(mainglobals.current.cardnumber)) return err;
    if (const short err = isabort()) return err;
    if (s.pagecount >= s.lastpage) return 0;
  }
}

// Playing is modal: the command returns when the run has ended, was stopped by the mouse or was
// aborted. Frames go straight to the window in srcCopy (or with dissolve); other inks are put
// together over what the window showed under the film before it started.
#include "media/films/playfilm.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "commands/periodicwork.h"
#include "commands/statementparts.h"
#include "commands/statementreader.h"
#include "commands/wait.h"
#include "media/films/filmdrawing.h"
#include "media/films/filmlist.h"
#include "media/films/filmsequence.h"
#include "media/films/filmwords.h"
#include "media/sound/filmsounds.h"
#include "media/userfiles.h"
#include "platform/core/clock.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "platform/gui/cursors.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/events.h"
#include "platform/gui/windowports.h"
#include "properties/propertyconverters.h"
#include "render/economyflush.h"
#include "render/offscreen.h"
#include "render/outlines.h"
#include "render/redraw.h"
#include "script/atom.h"
#include "script/evaluator.h"
#include "shell/eventqueue.h"
#include "shell/globals.h"
#include "store/objread.h"
#include "store/objref.h"
#include "values/conversions.h"
#include "values/fred.h"
#include "values/listvalues.h"
#include "values/resulttext.h"
#include "values/stringlists.h"
#include "values/strings.h"

namespace {

constexpr short kErrSyntax = 2, kErrMemory = 37;
constexpr short kResultNoFilm = 3;
constexpr SInt16 kBitmapStyle = 105;  // the style for which an ink may be the mask
constexpr UInt32 kTicksPerSecond = 60;

// What the options choose, filled by readoptions. The destructor frees regions and sounds on every
// return from playfilm, also when a later option turns out wrong and the play never starts.
struct playsettings {
  filmrun run;
  bool descending = false, dissolve = false, centre = false, keep = false, stoponclick = false, flushall = false;
  bool pauseforever = false;
  SInt16 ink = srcCopy;
  UInt32 delay = 0, pausetime = 0;
  SInt32 pauseframe = -1;
  Point at{};
  std::vector<SInt16> list;  // frame numbers from 1; empty: the indexes are frames
  RgnHandle track = nullptr, mask = nullptr;
  opensoundentry down{}, up{};
  ~playsettings() {
    if (track != nullptr) DisposeRgn(track);
    if (mask != nullptr) DisposeRgn(mask);
    // Both sounds stop together when the play ends.
    if (down.object != nullptr) stopfilmsound(kFilmDownChannel);
    if (up.object != nullptr) stopfilmsound(kFilmUpChannel);
    releasefilmsound(&down);
    releasefilmsound(&up);
  }
};

struct reader : statementreader {
  short number(SInt32* n) { return readnumber(context, atoms, source, variables, &at, n); }
};

// Callers pass a script's frame number less one: with lastframe 7, frame 10 gives 7 and frame 0
// gives 0.
SInt32 clampframe(SInt32 n, SInt16 lastframe) { return std::clamp<SInt32>(n, 0, lastframe); }

// A time: seconds unless ticks follow; negative counts as 0.
short readtime(reader& in, UInt32* ticks) {
  double n = 0;
  if (const short err = in.real(&n)) return err;
  if (in.token() == tkticks) {
    ++in.at;
  } else {
    if (in.token() == tkseconds || in.token() == tksecond) ++in.at;
    // 2 becomes 120 ticks and 0.5 becomes 30. The clamp below comes before the cast, as a negative
    // double has no defined UInt32 value.
    n *= kTicksPerSecond;
  }
  *ticks = UInt32(std::clamp(std::floor(n), 0.0, double(INT32_MAX)));
  return 0;
}

// The outline of the object named, unless an earlier one was taken.
short readoutline(reader& in, RgnHandle* region) {
  objread descriptor{};
  long used = 0;
  if (const short err = readobj(in.context, in.atoms + in.at, in.source, in.variables, &used, &descriptor)) return err;
  in.at += used;
  RgnHandle outline = nullptr;
  // With a region already held the object is still read, which moves at past its words, but its
  // outline is not made.
  const short err = *region != nullptr ? 0 : spotorgn(&descriptor, &outline);
  writeobj(&descriptor);
  if (err == 0 && outline != nullptr) *region = outline;
  return err;
}

// In an 8-frame film "3,1,9" gives the list 3, 1, 8 and a run from 0 to 2: the run then counts
// places in the list, and playfilm turns them into frames.
short readframelist(reader& in, const filmentry& film, playsettings& s) {
  Handle items = nullptr;
  long used = 0;
  if (const short err = listonewh(in.context, in.atoms + in.at, in.source, in.variables, &used, &items)) return err;
  in.at += used;
  const char* text = *items;
  const Size size = GetHandleSize(items);
  std::vector<SInt16> list;
  short err = 0;
  // from may equal size, so an empty text or a trailing comma hands stringtolong one more, empty
  // item; on success the list has at least one entry.
  for (Size from = 0; from <= size && err == 0;) {
    Size to = from;
    while (to < size && text[to] != ',') ++to;
    Str255 item{};
    SetPascal(item, std::string_view(text + from, std::size_t(std::min<Size>(to - from, 255))));
    SInt32 n = 0;
    err = stringtolong(item, &n);
    list.push_back(SInt16(clampframe(n - 1, film.lastframe) + 1));
    from = to + 1;
  }
  DisposeHandle(items);
  if (err != 0) return err;
  s.list = std::move(list);
  s.run.first = 0;
  s.run.last = SInt32(s.list.size()) - 1;
  return 0;
}

// Takes the options in any order until the statement ends. A later delay or range replaces an
// earlier one, while the first outline of each kind stays. A branch has to move at past its own
// words, or the loop would not get on.
short readoptions(reader& in, const filmentry& film, playsettings& s) {
  while (!statementends(in.token())) {
    long used = 0;
    const SInt16 word = in.token();
    const SInt16 next = in.ahead(1);
    if (word == tkframe && next == tklist) {
      in.at += 2;
      if (const short err = readframelist(in, film, s)) return err;
    } else if (word == tkframe) {
      ++in.at;
      SInt32 n = 0;
      if (const short err = in.number(&n)) return err;
      s.run.first = s.run.last = clampframe(n - 1, film.lastframe);
      if (in.token() == tkto) {
        ++in.at;
        if (const short err = in.number(&n)) return err;
        s.run.last = clampframe(n - 1, film.lastframe);
      }
      // A range overrides an earlier list; left in place, the list would be indexed with frame
      // indexes.
      s.list.clear();
    } else if (word == tkat) {
      short h = 0, v = 0;
      if (const short err = getloc(in.context, in.atoms + in.at + 1, in.source, in.variables, &used, &h, &v)) return err;
      in.at += 1 + used;
      s.centre = true;
      s.at = Point{v, h};
    } else if (word == tkusing) {
      ++in.at;
      if (const short err = readoutline(in, &s.mask)) return err;
    } else if (word == tkfilmmousetrack) {
      ++in.at;
      if (const short err = readoutline(in, &s.track)) return err;
      // The mouse ends this run: afterframe clears forever or stops when the button is up.
      s.run.forever = true;
    } else if (word == tkwith) {
      ++in.at;
      fred value{};
      if (const short err = expression(in.context, in.atoms + in.at, in.source, in.variables, &used, &value)) return err;
      in.at += used;
      const short err = fredtomode(&value, 0, kBitmapStyle, &s.ink);
      disposfred(&value);
      if (err) return err;
      if (in.token() == tkfilmink) ++in.at;
    } else if (word == tkfast || word == tkslow) {
      // In ticks of a sixtieth of a second: fast waits 6 after a frame, so at most 10 frames a
      // second, slow 12, very fast 0 and very slow 18.
      s.delay = word == tkfast ? 6 : 12;
      ++in.at;
    } else if (word == tkvery && (next == tkfast || next == tkslow)) {
      s.delay = next == tkfast ? 0 : 18;
      in.at += 2;
    } else if (word == tkwait) {
      ++in.at;
      if (const short err = readtime(in, &s.delay)) return err;
    } else if (word == tkrepeat && next == tkforever) {
      s.run.forever = true;
      in.at += 2;
    } else if (word == tkrepeat) {
      ++in.at;
      if (const short err = in.number(&s.run.repeat)) return err;
      if (in.token() == tktimes) ++in.at;
    } else if (word == tkfilmpalindrome) {
      s.run.palindrome = true;
      ++in.at;
    } else if (word == tkdescending) {
      s.descending = true;
      ++in.at;
    } else if (word == tkfilmdissolve) {
      s.dissolve = true;
      ++in.at;
    } else if (word == tkfilmpause) {
      ++in.at;
      if (in.token() == tkon) ++in.at;
      if (in.token() == tkframe) ++in.at;
      SInt32 n = 0;
      if (const short err = in.number(&n)) return err;
      // Compared with the frame shown, not with a place in the list.
      s.pauseframe = clampframe(n - 1, film.lastframe);
      if (in.token() == tkforever) {
        ++in.at;
        s.pauseforever = s.keep = true;
      } else if (in.token() == tkfor) {
        ++in.at;
        if (const short err = readtime(in, &s.pausetime)) return err;
      }
    } else if (word == tkuntil && (next == tkclick || next == tkmouse)) {
      // Both forms stop on a click; with mouse, the mouse events still queued at the end are
      // thrown away too.
      s.stoponclick = true;
      s.flushall = next == tkmouse;
      in.at += 2;
    } else if (word == tkfilmkeep && next == tkpicture) {
      s.keep = true;
      in.at += 2;
    } else if (word == tksound && (next == tkup || next == tkdown)) {
      in.at += 2;
      opensoundentry& sound = next == tkdown ? s.down : s.up;
      // getsound fills the same entry, so a sound from an earlier option is released first.
      releasefilmsound(&sound);
      if (const short err = getsound(in.context, in.atoms + in.at, in.source, in.variables, &used, &sound)) return err;
      in.at += used;
    } else {
      return kErrSyntax;
    }
  }
  return 0;
}

// The destination: frame-sized at the window's origin, or centred on the point.
Rect destinationof(const filmentry& film, const playsettings& s) {
  Rect r{0, 0, film.height, film.width};
  if (s.centre) {
    // A frame 80 by 40 centred on 100,100 has left 60, top 80, right 140, bottom 120.
    const SInt16 left = SInt16(s.at.h - (film.width >> 1)), top = SInt16(s.at.v - (film.height >> 1));
    r = Rect{top, left, SInt16(top + film.height), SInt16(left + film.width)};
  }
  return r;
}

// GetMouse answers in the coordinates of the current port, so the window's port has to be set, as
// playfilm does.
bool mousein(RgnHandle region) {
  Point p{};
  GetMouse(&p);
  return PtInRgn(p, region);
}

// The frame shown: a flush put off for economy goes out now, and the toolkit paints it.
void showframe(GrafPtr port) {
  EconomyFlush(port, nullptr);
  flushwhenpending(TickCount());
  EventRecord none{};
  EventAvail(0, &none);
}

// What the run does after a frame: go on, stop, or stop with a script error.
short afterframe(const filmstep& step, playsettings& s, SInt32 frame, bool* stop) {
  if (const short aborted = waitticks(s.delay)) return aborted;
  if (frame == s.pauseframe) {
    // With a track region the pause lasts while the button is held inside it. Release turns
    // forever off so that the run can end, or stops it here with pauseforever; leaving the region
    // with the button down resumes the frames.
    if (s.track != nullptr) {
      while (Button() && mousein(s.track)) waitticks(1);
      if (!Button()) {
        s.run.forever = false;
        if (s.pauseforever) *stop = true;
      }
    } else if (const short aborted = waitticks(s.pausetime)) {
      return aborted;
    }
    stopfilmsound(kFilmDownChannel);
    startfilmsound(s.up, kFilmUpChannel);
  }
  // At the end of a pass a held button with the pointer outside waits; coming back inside allows
  // the next pass, and letting go ends the play.
  if (step.passend && s.track != nullptr) {
    while (Button() && !mousein(s.track)) waitticks(1);
    if (!Button()) *stop = true;
  }
  if (const short aborted = isabort()) return aborted;
  if (s.stoponclick && isclick()) *stop = true;
  return 0;
}

}  // namespace

short playfilm(hier* context, atom* atoms, const char* source, Handle variables) {
  reader in{{context, atoms, source, variables, 1}};
  Handle name = nullptr;
  if (const short err = evaluatetext(context, atoms, source, variables, &in.at, &name)) return err;
  filmentry* found = findfilm(name);
  DisposeHandle(name);
  if (found == nullptr) return setresult(PascalView(resultstr(kResultNoFilm))) == 37 ? kErrMemory : 0;
  // A copy, because the options evaluate expressions before the film is drawn and a pointer into
  // the film list does not outlive a change to it. The world still belongs to the list.
  const filmentry film = *found;
  playsettings s;
  if (const short err = readoptions(in, film, s)) return err;
  // After all options: doubling the repeat and choosing the starting end need the final count and
  // range, whatever order they were written in.
  settlerun(&s.run, s.descending);
  const bool composite = s.ink != srcCopy && !s.dissolve;
  WindowRef window = mainglobals.current.window;
  if (window == nullptr) return 0;
  GrafPtr saved = nullptr;
  GetPort(&saved);
  GrafPtr port = GetWindowPort(window);
  SetPort(port);
  // Frames draw black on white; the window's own colours come back at the end.
  RGBColor fore{}, back{};
  GetForeColor(&fore);
  GetBackColor(&back);
  const Rect destination = destinationof(film, s);
  filmcomposite buffers;
  const SInt16 depth = SInt16(GetOffScreenWorld() != nullptr ? GetOffScreenDepth() : 32);
  // When begincomposite answers false the film still plays, drawn straight to the window.
  const bool composited = composite && begincomposite(&buffers, port, destination, depth);
  ObscureCursor();
  short outcome = 0;
  // stop is tested before a frame, so the frame that advancerun marks as the last is still shown
  // and waited on; afterframe can turn stop on but not off.
  for (bool stop = false; !stop && outcome == 0;) {
    const filmstep step = advancerun(&s.run);
    stop = step.stop;
    const SInt32 shown = s.list.empty() ? step.index : s.list[std::size_t(step.index)] - 1;
    const SInt32 frame = clampframe(shown, film.lastframe);
    const Rect source = framerect(film, frame);
    if (step.runstart) startfilmsound(s.down, kFilmDownChannel);
    if (composited) drawcomposite(&buffers, port, film.world, source, s.ink, s.mask);
    else drawgworld(film.world, source, destination, s.ink == kFilmMaskInk ? SInt16(srcOr) : s.ink, s.mask);
    showframe(port);
    outcome = afterframe(step, s, frame, &stop);
  }
  // Without until mouse, the flush spares mouse events, so clicks still queued reach whoever reads
  // events next.
  FlushEvents(s.flushall ? everyEvent : everyEvent & ~(mDownMask | mUpMask), 0);
  // Keeping the picture means marking its area as up to date, so that no pending update paints
  // over the last frame.
  if (s.keep) ValidWindowRect(window, &destination);
  else drawedit(&mainglobals.current, nullptr);
  if (composited) endcomposite(&buffers);
  // Colours belong to a port, so the window's is made current again before they are restored, and
  // the caller's port comes back last.
  SetPort(port);
  RGBForeColor(&fore);
  RGBBackColor(&back);
  SetPort(saved);
  return outcome;
}

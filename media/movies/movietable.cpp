// The open movies: the records of movies that play with a controller, the pass that gives them
// each event, their removal, their redraw after a card was drawn and the controllers' display.
#include "media/movies/movietable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "media/movies/moviecallback.h"
#include "media/movies/moviecontroller.h"
#include "media/movies/movietime.h"
#include "platform/core/clock.h"
#include "platform/core/pstring.h"
#include "platform/gui/draw/gworld.h"
#include "platform/gui/draw/transformedbits.h"
#include "platform/gui/windoworder.h"
#include "platform/gui/windowports.h"
#include "platform/media/mediaplatform.h"
#include "render/cardgeometry.h"
#include "render/redraw.h"
#include "script/messagesend.h"
#include "shell/globals.h"
#include "shell/windowentry.h"
#include "shell/windowkinds.h"
#include "shell/windowlist.h"

namespace {

// Holds the movies in one table and moves them along. checkmovies is the centre: for each movie
// listed when a pass begins it removes dead records, starts pending ones, offers a mouse-down,
// advances playback, redraws and checks the callback. Scripts can run during a pass and change the
// table, so movies are tracked by id and looked up again. A record whose callback is running is
// parked rather than released, and a later pass takes it out. Forward play belongs to the media
// layer's player; backwards play is done here by seeking.
constexpr SInt16 kFloatingCardWindow = 102;
// newmovieid counts up before it hands out an id, so the first one tried is 0x4D000001.
SInt32 lastid = 0x4D000000;
// When the backwards step of each movie last ran (ticks).
UInt32 lastbackstep = 0;

void countmovies() { mainglobals.moviecount = SInt16(moovlist().size()); }

// msgwindow as owner marks a record whose release disposmovie put off because its callback was
// running.
bool deadowner(const moov& r) {
  return r.owner == nullptr || !IsValidWindowPtr(r.owner) || r.owner == mainglobals.msgwindow;
}

// Finds parked records too, unlike findmovie, so that they can still be removed. The table's size
// as the answer means there is no such id.
std::size_t indexof(SInt32 id) {
  auto& list = moovlist();
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].movie == id) return i;
  return list.size();
}

// 1500 ms becomes 1500 * 600 / 1000 = 900. The product is taken in 64 bits and then held between 0
// and the largest SInt32.
SInt32 toscale(std::int64_t milliseconds) { return SInt32(std::clamp<std::int64_t>(milliseconds * kMovieScale / 1000, 0, INT32_MAX)); }

// The window's interior (window coordinates) as a new region.
RgnHandle interiorof(WindowRef window) {
  // The caller disposes of the region. When getwind finds no entry for the window, the bounds of
  // its port serve instead.
  RgnHandle region = NewRgn();
  wind entry{};
  Rect interior{};
  if (getwind(window, &entry)) lowgetinterior(entry, &interior);
  else GetPortBounds(GetWindowPort(window), &interior);
  RectRgn(region, &interior);
  return region;
}

// checkmovies compares the serial before and after this call to tell whether a new frame has come.
void fetchframe(moov& r) {
  const mediaplatform* m = medialoaded();
  if (m == nullptr || r.player == 0) return;
  r.frameserial = m->movieframe(r.player, &r.pixels, &r.framewidth, &r.frameheight);
}

void drawframe(moov& r, RgnHandle clip) {
  if (r.pixels.empty() || r.framewidth <= 0 || r.frameheight <= 0) return;
  const Rect bounds{0, 0, SInt16(r.frameheight), SInt16(r.framewidth)};
  GWorldPtr world = nullptr;
  // The world is laid over the record's own pixels without copying them, with rows of framewidth *
  // 4 bytes. Disposing of it leaves the pixels with the record.
  if (NewGWorldFromPtr(&world, 32, &bounds, nullptr, nullptr, 0, reinterpret_cast<Ptr>(r.pixels.data()),
                       SInt32(r.framewidth * 4)) != noErr)
    return;
  buildmoviematrix(r);
  DrawTransformedBits(GetPortBitMapForCopyBits(world), &bounds, &r.matrix, srcCopy, clip);
  DisposeGWorld(world);
}

// Playing on: the end of the movie (looping, back and forth or stopping) and backwards steps.
void advance(moov& r) {
  const mediaplatform* m = medialoaded();
  if (m == nullptr || r.player == 0 || !r.playing) return;
  if (r.backwards) {
    const UInt32 now = TickCount();
    const double rate = std::fabs(FromFixed(r.rate));
    // A tick is 1/60 s, so 6 ticks at rate -2 give 6 * 600 / 60 * 2 = 120 units back. A step that
    // rounds to 0 returns without touching lastbackstep, so the ticks of a slow rate add up until
    // they make a whole unit.
    const SInt32 step = SInt32(double(now - lastbackstep) * kMovieScale / 60 * rate);
    if (step <= 0) return;
    const SInt32 time = movietime(r) - step;
    if (time > 0) {
      setmovietime(r, time);
      return;
    }
    setmovietime(r, 0);
    // At the start, back and forth is tested before looping, because startpending sets both flags
    // for loop mode 3. Back and forth hands the movie to the player at a positive rate; plain
    // looping jumps to the end and keeps stepping back.
    if (r.palindrome) {
      r.backwards = false;
      m->moviesetrate(r.player, rate);
      m->movieplay(r.player);
    } else if (r.looping) {
      setmovietime(r, r.duration);
    } else {
      r.playing = false;
    }
    return;
  }
  if (!m->movieended(r.player)) return;
  if (r.palindrome) {
    // From here the steps above carry the movie, so the player is paused and left at the end.
    r.backwards = true;
    m->moviepause(r.player);
    setmovietime(r, r.duration);
  } else if (r.looping) {
    m->movieseek(r.player, 0);
    m->movieplay(r.player);
  } else {
    r.playing = false;
  }
}

// The first pass after the play command: the controller drawn, and the movie started unless it
// is only shown.
void startpending(moov& r) {
  r.startpending = 0;
  // Mode 3 passes both tests, so a back and forth movie counts as looping too. Mode 0 is drawn but
  // not started.
  if (r.loopmode >= 2) r.looping = true;
  if (r.loopmode == 3) r.palindrome = true;
  if (r.loopmode != 0) startmovie(r);
  drawmovie(r);
}

// Builds a message such as movieClick 1291845633,"00:00:02:15","40,25": the id, the movie's time
// (here 1500 units) and the point counted from the box's top left corner.
void sendmovieclick(const moov& r, Point local) {
  Str255 time{};
  formatmovietime(movietime(r), kMovieScale, time);
  char text[256];
  std::snprintf(text, sizeof text, "movieClick %ld,\"%.*s\",\"%ld,%ld\"", long(r.movie), int(time[0]), time + 1,
                long(local.h - r.box.left), long(local.v - r.box.top));
  Str255 message{};
  CopyCStringToPascal(text, message);
  cardsend(message, 0, mainglobals.current.window);
}

// A mouse-down in the record's window: true when the movie or its controller took it.
bool offerclick(std::size_t index, const EventRecord& event) {
  moov& r = moovlist()[index];
  if (!r.controller) return false;
  const Point local = globaltolocal(r.owner, event.where);
  const Rect bounds = controllerbounds(r);
  // Only a point of the movie is looked up: the window layer answers a gesture's point once.
  if (!PtInRect(local, &bounds)) return false;
  WindowRef under = nullptr;
  if (FindWindow(event.where, &under) != inContent || under != r.owner) return false;
  // A click on the picture goes to the script and not to the controller. The record is not used
  // after the message, since the script may change the table and move the records.
  if (PtInRect(local, &r.box)) {
    sendmovieclick(r, local);
    return true;
  }
  if (!controllerclick(r, local)) return false;
  drawmovie(r);
  return true;
}

void removeat(std::size_t index) {
  auto& list = moovlist();
  moov& r = list[index];
  const WindowRef owner = r.owner;
  const bool live = owner != nullptr && IsValidWindowPtr(owner);
  // Taken before disposmovie, which can clear the flag that adds the controller's bar to the
  // bounds; the bar's strip would then not be redrawn.
  Rect area = live && r.controller ? controllerbounds(r) : r.box;
  disposmovie(r);
  // The records behind this one move down, so references and indexes to them no longer hold.
  list.erase(list.begin() + std::ptrdiff_t(index));
  countmovies();
  if (live) InvalWindowRect(owner, &area);
}

}  // namespace

std::vector<moov>& moovlist() {
  // Made on first use and never freed, so the table is still there while static objects are
  // destroyed at exit.
  static std::vector<moov>& list = *new std::vector<moov>;
  return list;
}

moov* findmovie(SInt32 id) {
  for (moov& r : moovlist())
    if (!r.parked && r.movie == id) return &r;
  return nullptr;
}

SInt32 newmovieid() {
  do {
    // Past INT32_MAX the count goes on at 1, so ids stay positive. An id still in the table,
    // parked or not, is passed over.
    lastid = lastid == INT32_MAX ? 1 : lastid + 1;
  } while (indexof(lastid) < moovlist().size());
  return lastid;
}

void addmovie(moov record) {
  moovlist().push_back(std::move(record));
  countmovies();
}

SInt32 movietime(const moov& r) {
  const mediaplatform* m = medialoaded();
  if (m == nullptr || r.player == 0) return 0;
  // Held to the duration, so a position past the end cannot give a time outside the movie.
  return std::min(toscale(m->movieposition(r.player)), r.duration);
}

void setmovietime(moov& r, SInt32 time) {
  const mediaplatform* m = medialoaded();
  if (m == nullptr || r.player == 0) return;
  time = std::clamp(time, SInt32(0), r.duration);
  // The end itself holds no frame to show: a move there shows the last one.
  const std::int64_t milliseconds = std::int64_t(time) * 1000 / kMovieScale;
  // With a duration of 3000 (5 s), a move to 3000 seeks to 4999 ms, which reads back as 2999; a
  // move to 1500 seeks to 2500 ms unchanged.
  m->movieseek(r.player, time == r.duration && milliseconds > 0 ? milliseconds - 1 : milliseconds);
  // Each move restarts the clock of the backwards steps, so the next step counts only the ticks
  // from here on.
  lastbackstep = TickCount();
}

bool moviedone(const moov& r) {
  if (r.backwards) return movietime(r) <= 0;
  const mediaplatform* m = medialoaded();
  // The player's own answer counts as well, because its position can read just short of the
  // duration at the end.
  return movietime(r) >= r.duration || (m != nullptr && r.player != 0 && m->movieended(r.player));
}

// The sign of the rate picks the direction, and a rate of 0 stops the movie instead. Without a
// player nothing changes.
void startmovie(moov& r) {
  const mediaplatform* m = medialoaded();
  if (m == nullptr || r.player == 0) return;
  const double rate = FromFixed(r.rate);
  if (rate == 0) {
    stopmovie(r);
    return;
  }
  r.playing = true;
  r.backwards = rate < 0;
  lastbackstep = TickCount();
  if (r.backwards) {
    // The player cannot play backwards: the pass steps the movie back by accurate moves.
    m->moviepause(r.player);
    // Going backwards from 0 would be over at once, so such a movie begins at its end.
    if (movietime(r) == 0) setmovietime(r, r.duration);
    return;
  }
  m->moviesetrate(r.player, rate);
  m->movieplay(r.player);
}

void stopmovie(moov& r) {
  r.playing = false;
  // startmovie sets the direction again from the rate; until then moviedone measures against the
  // end of the movie.
  r.backwards = false;
  if (const mediaplatform* m = medialoaded(); m != nullptr && r.player != 0) m->moviepause(r.player);
}

Rect controllerbounds(const moov& r) {
  Rect bounds = r.box;
  if (r.controller && r.controllervisible) bounds.bottom = SInt16(bounds.bottom + kControllerHeight);
  return bounds;
}

// Starts from a scale of the frame to the box's size: a 320 by 240 frame in a 640 by 480 box is
// doubled. A quad then replaces both the rotation and the move to the box's corner.
void buildmoviematrix(moov& r) {
  MatrixRecord& m = r.matrix;
  SetIdentityMatrix(&m);
  const SInt32 width = r.box.right - r.box.left, height = r.box.bottom - r.box.top;
  if (r.framewidth > 0 && r.frameheight > 0)
    ScaleMatrix(&m, ToFixed(double(width) / r.framewidth), ToFixed(double(height) / r.frameheight), 0, 0);
  // Four points at 0,0 mean that no quad is set.
  const bool quad = std::any_of(std::begin(r.quad), std::end(r.quad), [](Point p) { return p.h != 0 || p.v != 0; });
  if (quad) {
    // The corners run top left, top right, bottom right, bottom left, and the quad's points are
    // matched to them in that order. The shift by 16 makes whole numbers Fixed.
    const Fixed source[8] = {0, 0, width << 16, 0, width << 16, height << 16, 0, height << 16};
    Rect around{r.quad[0].v, r.quad[0].h, r.quad[0].v, r.quad[0].h};
    for (Point p : r.quad) {
      around.left = std::min(around.left, p.h);
      around.right = std::max(around.right, p.h);
      around.top = std::min(around.top, p.v);
      around.bottom = std::max(around.bottom, p.v);
    }
    Fixed dest[8];
    for (int i = 0; i < 4; ++i) {
      dest[2 * i] = Fixed(r.quad[i].h) << 16;
      dest[2 * i + 1] = Fixed(r.quad[i].v) << 16;
    }
    MatrixRecord mapping{};
    if (QuadToQuadMatrix(source, dest, &mapping) == noErr) {
      // The frame is first scaled to the box, then mapped onto the points.
      double a[3][3], b[3][3];
      MatrixToDoubles(m, a);
      MatrixToDoubles(mapping, b);
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
          double sum = 0;
          for (int k = 0; k < 3; ++k) sum += a[i][k] * b[k][j];
          // The matrix's third column holds Fract values (2.30) and the others Fixed (16.16), so
          // they are converted back differently.
          m.matrix[i][j] = j == 2 ? Fract(std::lround(sum * kFract1)) : ToFixed(sum);
        }
      const SInt32 dh = ((around.left + around.right) >> 1) - ((r.box.left + r.box.right) >> 1);
      const SInt32 dv = ((around.top + around.bottom) >> 1) - ((r.box.top + r.box.bottom) >> 1);
      TranslateMatrix(&m, dh << 16, dv << 16);
    }
    return;
  }
  // The turn is about the middle of the scaled frame while its corner still lies at 0,0, so the
  // move to the box has to come last.
  if (r.rotation != 0) RotateMatrix(&m, r.rotation << 16, (width >> 1) << 16, (height >> 1) << 16);
  TranslateMatrix(&m, Fixed(r.box.left) << 16, Fixed(r.box.top) << 16);
}

void drawmovie(moov& r) {
  if (r.parked || r.owner == nullptr || !IsValidWindowPtr(r.owner)) return;
  fetchframe(r);
  GrafPtr saved = nullptr;
  GetPort(&saved);
  SetPort(GetWindowPort(r.owner));
  RgnHandle clip = interiorof(r.owner);
  RgnHandle moviearea = NewRgn();
  // The picture is held to the window's interior and the record's own clip, the controller to the
  // interior alone, so a shaped movie keeps its whole bar.
  CopyRgn(clip, moviearea);
  if (r.clip != nullptr) SectRgn(moviearea, r.clip, moviearea);
  drawframe(r, moviearea);
  if (r.controller && r.controllervisible) {
    RgnHandle savedclip = NewRgn();
    GetClip(savedclip);
    SetClip(clip);
    drawcontroller(r);
    SetClip(savedclip);
    DisposeRgn(savedclip);
  }
  DisposeRgn(moviearea);
  DisposeRgn(clip);
  SetPort(saved);
}

SInt16 checkmovies(EventRecord* event) {
  if ((event != nullptr && event->what == osEvt) || moovlist().empty()) return 0;
  // The ids are copied first because the pass itself erases records and may run scripts. An id
  // that is gone when its turn comes is skipped.
  std::vector<SInt32> ids;
  for (const moov& r : moovlist()) ids.push_back(r.movie);
  for (SInt32 id : ids) {
    const std::size_t index = indexof(id);
    if (index >= moovlist().size()) continue;
    moov& r = moovlist()[index];
    if (r.parked || deadowner(r)) {
      // Parking hides the record from findmovie and from redrawing at once; it is erased by the
      // first pass that finds its callback finished.
      r.parked = 1;
      if (!r.incallback) removeat(index);
      continue;
    }
    if (r.startpending) startpending(r);
    // One movie takes the click and the pass ends there, so the movies after it are advanced in a
    // later pass.
    if (event != nullptr && event->what == mouseDown && offerclick(index, *event)) return 1;
    moov& now = moovlist()[index];
    advance(now);
    const std::uint64_t before = now.frameserial;
    fetchframe(now);
    if (now.frameserial != before || now.playing) drawmovie(now);
    // Called last and with the id, so nothing in this turn relies on the record afterwards.
    checkmoviecallback(id);
  }
  return 0;
}

// Releases what the record owns but leaves it in the table; removeat and dumpmoovs do the erasing.
// The player becomes 0 and the clip null, so a second call does not release them twice.
void disposmovie(moov& r) {
  const bool live = r.owner != nullptr && IsValidWindowPtr(r.owner);
  if (live && r.controller) {
    stopmovie(r);
    if (r.incallback) r.controllervisible = false;
    else r.controller = false;
  }
  if (r.incallback) {
    // The record waits, out of sight, until its message has returned.
    r.parked = 1;
    // With this owner deadowner holds for the record, and dumpmoovs finds it whichever window it
    // is clearing.
    r.owner = mainglobals.msgwindow;
    return;
  }
  if (const mediaplatform* m = medialoaded(); m != nullptr && r.player != 0) m->movieclose(r.player);
  r.player = 0;
  r.controller = false;
  if (r.clip != nullptr) DisposeRgn(r.clip);
  r.clip = nullptr;
}

void lowremove(SInt32 id) {
  const std::size_t index = indexof(id);
  if (index < moovlist().size()) removeat(index);
}

void dumpmoovs(WindowRef window, Boolean redraw) {
  auto& list = moovlist();
  for (moov& r : list)
    if (r.owner == window) disposmovie(r);
  // The first loop may have handed records in a callback to msgwindow. This one goes from the
  // back, so that erasing does not shift the indexes still to come, and also takes records left
  // under msgwindow earlier once their callbacks are over.
  for (std::size_t i = list.size(); i-- > 0;) {
    const moov& r = list[i];
    if ((r.owner == window || (r.owner != nullptr && r.owner == mainglobals.msgwindow)) && !r.incallback) {
      // A record left from a callback was parked before its player and clip were released, so that
      // is done here.
      if (r.player != 0 || r.clip != nullptr) disposmovie(list[i]);
      list.erase(list.begin() + std::ptrdiff_t(i));
    }
  }
  countmovies();
  if (!redraw) return;
  wind entry{};
  if (getwind(window, &entry)) drawedit(&entry, nullptr);
}

void updatemovies(WindowRef window) {
  for (moov& r : moovlist()) {
    // A null window concerns every movie. Pending ones are still skipped below, as startpending
    // draws them first.
    const bool concerned = window == nullptr || r.owner == window || r.owner == mainglobals.current.window ||
                           windowkind(r.owner, kFloatingCardWindow) || r.playsinbackground;
    if (!concerned || r.startpending || r.parked) continue;
    drawmovie(r);
    if (r.owner != nullptr && IsValidWindowPtr(r.owner)) {
      const Rect bounds = controllerbounds(r);
      // The area has just been drawn, so it is taken out of the window's update region and not
      // drawn a second time.
      ValidWindowRect(r.owner, &bounds);
    }
  }
}

void showhidecontrollers(SInt16 show) {
  for (moov& r : moovlist()) {
    if (!r.controller) continue;
    // Taken while the bar still counts: hiding it shrinks the bounds, and the strip it covered
    // must be invalidated.
    const Rect before = controllerbounds(r);
    r.controllervisible = show != 0;
    if (!show && r.owner != nullptr && IsValidWindowPtr(r.owner)) InvalWindowRect(r.owner, &before);
    drawmovie(r);
  }
}

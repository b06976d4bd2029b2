// The play movie command: a movie played to its end in the current card window, or handed with a
// controller to the open movies.
#include "media/movies/playmovie.h"

#include <algorithm>
#include <string>

#include "commands/statementparts.h"
#include "commands/statementreader.h"
#include "media/movies/movieclip.h"
#include "media/movies/moviefiles.h"
#include "media/movies/movierecording.h"
#include "media/movies/movietable.h"
#include "media/movies/movietime.h"
#include "media/movies/moviewords.h"
#include "media/regionblocks.h"
#include "media/sound/soundqueue.h"
#include "media/sound/soundwords.h"
#include "media/userfiles.h"
#include "platform/core/clock.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "platform/gui/events.h"
#include "platform/gui/windowports.h"
#include "platform/media/mediaplatform.h"
#include "properties/propertyconverters.h"
#include "render/economyflush.h"
#include "render/outlines.h"
#include "render/redraw.h"
#include "script/atom.h"
#include "script/evaluator.h"
#include "shell/eventqueue.h"
#include "shell/globals.h"
#include "store/objread.h"
#include "store/objref.h"
#include "system/capabilityprobes.h"
#include "values/conversions.h"
#include "values/fred.h"
#include "values/strings.h"
#include "values/variables.h"

namespace {

// Reads the words after play movie into one playoptions, opens the movie into a moov record and
// then goes one of two ways. Without a controller, playblocking shows a single frame or runs
// passes over a segment, and returns only after the player is closed. With one, playwithcontroller
// gives the movie an id and hands the record to the open movies. The option readers share one
// position in the atoms and must leave it on the first atom they did not use.
constexpr short kErrSyntax = 2, kErrNotShape = 11, kErrAndScale = 160;
constexpr short kResultRecording = 17;
// The whole numbers a 16.16 Fixed can hold; a speed is clamped to them before ToFixed.
constexpr SInt32 kFastestRate = 32767, kSlowestRate = -32768;

// The defaults play the whole movie once, forwards at normal speed. The three time texts count as
// not given while their length byte is 0.
struct playoptions {
  bool keeppicture = false, flushall = false, stoponclick = false, forever = false;
  bool at = false, within = false, invisible = false, controller = false, poster = false;
  SInt16 loopmode = 0;
  Fixed rate = 0x10000;
  SInt32 repeat = 1;
  Point centre{};
  Rect rect{};
  clipoptions clip;
  Str255 showtime{}, fromtime{}, totime{};
  // The options own the region that using read, so it is disposed on every way out of playmovie,
  // errors included.
  ~playoptions() {
    if (clip.region != nullptr) DisposeRgn(clip.region);
  }
};

using reader = statementreader;

// using <region block or object> [and scale | centered [at] <point>]
short readusing(reader& in, playoptions& options) {
  fred value{};
  long used = 0;
  // The atoms are first evaluated as a plain value, and a number is taken as a region block.
  // Otherwise in.at has not moved yet, and the same atoms are read a second time as an object,
  // which must be a shape.
  if (const short err = anyfact(in.context, in.atoms + in.at, in.source, in.variables, &used, &value)) return err;
  SInt32 number = 0;
  if (fredtolong(&value, &number) == 0) {
    disposfred(&value);
    RgnHandle region = takeregionblock(number);
    if (region == nullptr) return kErrSyntax;
    options.clip.region = region;
    in.at += used;
  } else {
    disposfred(&value);
    objread descriptor{};
    if (const short err = readobj(in.context, in.atoms + in.at, in.source, in.variables, &used, &descriptor)) return err;
    in.at += used;
    const bool shape = descriptor.kind == refspot;
    RgnHandle region = nullptr;
    const short err = shape ? spotorgn(&descriptor, &region) : kErrNotShape;
    writeobj(&descriptor);
    if (err) return err;
    options.clip.region = region;
  }
  if (in.token() == tkand) {
    if (in.ahead(1) != tkscale) return kErrAndScale;
    options.clip.scale = true;
    in.at += 2;
  } else if (in.token() == tkmoviecentered) {
    ++in.at;
    if (in.token() == tkat) ++in.at;
    short h = 0, v = 0;
    if (const short err = getloc(in.context, in.atoms + in.at, in.source, in.variables, &used, &h, &v)) return err;
    in.at += used;
    options.clip.centreat = true;
    // getloc gives the horizontal part first, but a Point is built vertical first.
    options.clip.centre = Point{v, h};
  }
  return 0;
}

// Reads with [invisible] controller [and start | loop | palindrome]. Invisible is accepted only
// before the controller word, and without and the loop mode stays 0.
short readwith(reader& in, playoptions& options) {
  ++in.at;
  if (in.token() == tkinvisible) {
    options.invisible = true;
    ++in.at;
  }
  if (in.token() != tkmoviecontroller) return kErrSyntax;
  ++in.at;
  options.controller = true;
  if (in.token() != tkand) return 0;
  switch (in.ahead(1)) {
    case tkmoviestart: options.loopmode = 1; break;
    case tkmovieloop: options.loopmode = 2; break;
    case tkmoviepalindrome: options.loopmode = 3; break;
    default: return kErrSyntax;
  }
  in.at += 2;
  return 0;
}

// Options may come in any order, and a later word overrides an earlier one that sets the same
// field. Each case must move in.at past its own words, or the loop would meet the same token again
// without end.
short readoptions(reader& in, playoptions& options) {
  while (!statementends(in.token())) {
    long used = 0;
    switch (in.token()) {
      case tkat: {
        ++in.at;
        short h = 0, v = 0;
        if (const short err = getloc(in.context, in.atoms + in.at, in.source, in.variables, &used, &h, &v)) return err;
        in.at += used;
        // at and within exclude each other: the one given last decides the box.
        options.at = true;
        options.within = false;
        options.centre = Point{v, h};
        break;
      }
      case tkwithin:
        ++in.at;
        if (const short err = getrect(in.context, in.atoms + in.at, in.source, in.variables, &used, &options.rect)) return err;
        in.at += used;
        options.within = true;
        options.at = false;
        break;
      case tkfrom:
      case tkto: {
        // Both words share this case, so which one it was must be noted before in.at moves on.
        const bool from = in.token() == tkfrom;
        ++in.at;
        if (const short err = in.text(from ? options.fromtime : options.totime)) return err;
        break;
      }
      case tkrepeat:
        ++in.at;
        if (in.token() == tkforever) {
          options.forever = true;
          ++in.at;
        } else {
          double n = 0;
          if (const short err = in.real(&n)) return err;
          // The clamp comes before the cast because converting a double outside the SInt32 range
          // is undefined. 2.9 becomes 2, and 1e12 becomes 2147483647.
          options.repeat = SInt32(std::clamp(n, double(INT32_MIN), double(INT32_MAX)));
          if (in.token() == tktimes) ++in.at;
        }
        break;
      case tkshow:
        ++in.at;
        if (in.token() == tkmoviepost) {
          options.poster = true;
          ++in.at;
        } else if (const short err = in.text(options.showtime)) {
          return err;
        }
        break;
      // Rates are 16.16 fixed: 0x10000 is 1.0, the same as the default, 0xC000 is 0.75, very fast
      // is 2.0 and very slow 0.5.
      case tkfast: options.rate = 0x10000; ++in.at; break;
      case tkslow: options.rate = 0xC000; ++in.at; break;
      case tkvery:
        if (in.ahead(1) == tkfast) options.rate = 0x20000;
        else if (in.ahead(1) == tkslow) options.rate = 0x8000;
        else return kErrSyntax;
        in.at += 2;
        break;
      case tkmoviespeed: {
        ++in.at;
        double n = 0;
        if (const short err = in.real(&n)) return err;
        // A negative speed keeps its sign, which later makes playblocking run the segment
        // backwards.
        options.rate = ToFixed(std::clamp(n, double(kSlowestRate), double(kFastestRate)));
        break;
      }
      case tkuntil:
        if (in.ahead(1) != tkclick && in.ahead(1) != tkmouse) return kErrSyntax;
        options.stoponclick = true;
        // Either word stops the movie on a click; mouse also has the mouse events flushed at the
        // end.
        options.flushall = in.ahead(1) == tkmouse;
        in.at += 2;
        break;
      case tkmoviekeep:
        if (in.ahead(1) != tkpicture) return kErrSyntax;
        options.keeppicture = true;
        in.at += 2;
        break;
      case tkwith:
        if (const short err = readwith(in, options)) return err;
        break;
      case tkusing:
        ++in.at;
        if (const short err = readusing(in, options)) return err;
        break;
      default: return kErrSyntax;
    }
  }
  return 0;
}

// The box placed by at or within.
void placebox(moov& record, const playoptions& options) {
  // With neither at nor within, the record keeps the box it already has.
  if (options.within) {
    record.box = options.rect;
  } else if (options.at) {
    loctorect(options.centre.h, options.centre.v, &record.box);
  }
}

// Releases the player and the clip region and clears both fields, so a second call finds nothing
// left to release.
void closeplayer(moov& record) {
  if (const mediaplatform* m = medialoaded(); m != nullptr && record.player != 0) m->movieclose(record.player);
  record.player = 0;
  if (record.clip != nullptr) DisposeRgn(record.clip);
  record.clip = nullptr;
}

// The end of a blocking play: events dropped, the movie closed, the card redrawn under its box.
void endblocking(moov& record, const playoptions& options) {
  // Mouse downs and ups stay in the queue unless until mouse was given; the other events are
  // dropped either way.
  FlushEvents(options.flushall ? everyEvent : everyEvent & ~(mDownMask | mUpMask), 0);
  const Rect box = record.box;
  closeplayer(record);
  if (!options.keeppicture) drawedit(&mainglobals.current, &box);
}

// Shows one frame: the poster (time 0) or the given time.
short showframe(moov& record, const playoptions& options) {
  SInt32 time = 0;
  if (!options.poster) {
    // A time that cannot be read returns here, before the movie is moved or drawn.
    if (const short err = stringtotimevalue(kMovieScale, options.showtime, &time)) return err;
  }
  setmovietime(record, time);
  drawmovie(record);
  return 0;
}

// Runs until the movie reaches the segment's end (its start, backwards) or the pass stops early.
short playpass(moov& record, const playoptions& options, SInt32 start, SInt32 end) {
  const mediaplatform* m = medialoaded();
  const bool backwards = record.rate < 0;
  UInt32 laststep = TickCount();
  while (true) {
    record.playing = true;
    if (backwards) {
      if (movietime(record) <= start) return 0;
    } else if (m->movieended(record.player) || movietime(record) >= end) {
      return 0;
    }
    EventRecord idle{};
    checkmovies(&idle);  // other movies go on too
    const std::uint64_t before = record.frameserial;
    drawmovie(record);
    // The window is flushed only when drawmovie changed the frame serial, so turns without a new
    // frame cost no flush.
    if (record.frameserial != before) EconomyFlush(GetWindowPort(record.owner), nullptr);
    if (soundisplaying()) checksound(TickCount());
    checkflush(TickCount());
    if (const short err = isabort()) return err;
    // A click returns 0 just as the end of the segment does, so the caller has to ask for the
    // click itself.
    if (options.stoponclick && isclick()) return 0;
    // Waiting one tick, a sixtieth of a second, keeps the loop from taking the whole processor.
    Delay(1, nullptr);
    if (backwards) {
      // The player plays forwards only: the movie is moved back as far as the time gone by.
      const UInt32 now = TickCount();
      // Ticks are sixtieths of a second. At rate -2 with 3 ticks gone, the step is 3 * 2 *
      // kMovieScale / 60, a tenth of a second in movie units.
      const SInt32 step = SInt32(double(now - laststep) * -FromFixed(record.rate) * kMovieScale / 60);
      laststep = now;
      // At least one unit is taken, since a slow rate or an unchanged tick count can round the
      // step to 0 and the movie would stand still. The max with start stops the last step from
      // overshooting the segment.
      setmovietime(record, std::max(start, movietime(record) - std::max<SInt32>(step, 1)));
    }
  }
}

short playblocking(moov& record, playoptions& options) {
  const mediaplatform* m = medialoaded();
  setmovieclip(record, options.clip);
  short err = 0;
  if (options.poster || options.showtime[0] != 0) {
    err = showframe(record, options);
    // A failed time also goes through endblocking, because the player is already open and must be
    // closed.
    endblocking(record, options);
    return err;
  }
  SInt32 start = 0, end = record.duration;
  if (options.fromtime[0] != 0 || options.totime[0] != 0) {
    SInt32 time = 0;
    if (options.fromtime[0] != 0) {
      err = stringtotimevalue(kMovieScale, options.fromtime, &time);
      // A start outside the movie is pulled to its nearest end: with a duration of 1000, 1500
      // becomes 1000.
      start = std::clamp(time, SInt32(0), record.duration);
    }
    if (err == 0 && options.totime[0] != 0) {
      err = stringtotimevalue(kMovieScale, options.totime, &time);
      // The lower bound is start, not 0, so end is never below start: from 400 to 300 gives 400
      // for both.
      end = std::clamp(time, start, record.duration);
    }
    if (err) {
      endblocking(record, options);
      return err;
    }
  }
  const bool backwards = record.rate < 0;
  const SInt32 first = backwards ? end : start;
  setmovietime(record, first);
  // The rate is set only for forward play. Backwards the player is never started, and playpass
  // moves the time itself.
  if (!backwards) m->moviesetrate(record.player, FromFixed(record.rate));
  bool firstpass = true;
  // forever is tested first, so the count is then left alone. A repeat of 0 runs no pass, and an
  // error ends the loop.
  while (err == 0 && (options.forever || options.repeat-- > 0)) {
    // The first forward pass already stands at its beginning; later ones must be taken back there
    // from where the last stopped.
    if (!firstpass || backwards) setmovietime(record, first);
    if (start < end) {
      if (!backwards) m->movieplay(record.player);
      err = playpass(record, options, start, end);
      m->moviepause(record.player);
    }
    firstpass = false;
    if (options.stoponclick && isclick()) break;
  }
  endblocking(record, options);
  return err;
}

// Unlike playblocking, this returns while the movie is still open. No events are flushed and no
// card is redrawn here.
short playwithcontroller(moov& record, playoptions& options, Handle variables) {
  record.controller = true;
  record.controllervisible = !options.invisible;
  record.loopmode = options.loopmode;
  record.owner = mainglobals.current.window;
  record.movie = newmovieid();
  options.clip.target = record.box;
  setmovieclip(record, options.clip);
  if (options.poster || options.showtime[0] != 0) {
    const short err = showframe(record, options);
    // A poster or single frame needs no open movie afterwards, so the record is closed and never
    // reaches addmovie.
    closeplayer(record);
    return err;
  }
  Str255 id{};
  NumToString(record.movie, id);
  // The id is stored before the movie is added, so a failure here can still close the player
  // without having to take an entry out again.
  if (const short err = stringtoit(id, variables)) {
    closeplayer(record);
    return err;
  }
  // From here on the record has been handed over, so it must not be closed or used in this method.
  addmovie(std::move(record));
  return 0;
}

}  // namespace

short playmovie(hier* context, atom* atoms, const char* source, Handle variables) {
  if (!moviespresent()) return soundresult(kResultNoMovies);
  if (recordingmovie()) return soundresult(kResultRecording);
  // Atom 0 is the word movie, so reading begins at atom 1.
  reader in{context, atoms, source, variables, 1};
  if (in.token() == tkfile) ++in.at;
  Handle pathtext = nullptr;
  if (const short err = evaluatetext(context, atoms, source, variables, &in.at, &pathtext)) return err;
  playoptions options;
  short err = readoptions(in, options);
  moov record;
  record.rate = options.rate;
  // The movie is opened only when the options were read without error, so a syntax error leaves no
  // player to close. The path text is needed up to here and is disposed once for both outcomes.
  const bool opened = err == 0 && moviefrompath(pathtext, &record);
  DisposeHandle(pathtext);
  // When the options were fine but the movie did not open, err is 0 and no script error number is
  // returned.
  if (!opened) return err;
  placebox(record, options);
  // The clip target is the final box, so it has to be taken after placebox.
  options.clip.target = record.box;
  record.owner = mainglobals.current.window;
  if (options.controller) return playwithcontroller(record, options, variables);
  return playblocking(record, options);
}

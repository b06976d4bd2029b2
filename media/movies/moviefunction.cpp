// The movie function: movie(id, command ...) reads and changes a movie that plays with a
// controller.
#include "media/movies/moviefunction.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "commands/functions.h"
#include "commands/statementparts.h"
#include "commands/pointlist.h"
#include "media/movies/moviecallback.h"
#include "media/movies/movieclip.h"
#include "media/movies/movieframecopy.h"
#include "media/movies/movietable.h"
#include "media/movies/movietime.h"
#include "media/movies/moviewords.h"
#include "media/movies/panoramas.h"
#include "media/regionblocks.h"
#include "media/sound/soundwords.h"
#include "platform/core/bigendian.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "platform/media/mediaplatform.h"
#include "properties/propertyconverters.h"
#include "render/redraw.h"
#include "render/screenlock.h"
#include "script/atom.h"
#include "script/evaluatedargument.h"
#include "script/tokens.h"
#include "shell/globals.h"
#include "values/conversions.h"
#include "values/fred.h"
#include "values/stringlists.h"

namespace {

// Runs one movie(...) call from its tokens. funmovie reads the id and finds the record, command
// picks the action, and getproperty or setproperty deals with a single property. They share a call
// struct whose position moves along as arguments are read, so each step must leave it just past
// what it used. A nonzero short is a script error; on 0 the fred holds the answer, which is empty
// text for actions with nothing to say. The closing parenthesis is checked only after the command
// has run, so its effects stand even if that check fails.
constexpr short kErrSyntax = 2, kErrReadOnly = 65, kErrEmptyBox = 66, kErrClose = 88;
constexpr SInt16 kVolumeBits = 0x0FFF;

// A reading position in the call's tokens. value hands the address of at to the evaluator, and the
// typed readers evaluate one argument and then convert it, passing on whichever error comes first.
struct call {
  hier* context;
  atom* atoms;
  const char* source;
  Handle variables;
  long at;
  SInt16 token() const { return atoms[at].token; }
  // Commas are optional to this reader: a missing one is no error, and the position then stays
  // put.
  void skipcomma() {
    if (token() == tkcomma) ++at;
  }
  short value(evaluatedargument& out) { return out.read(context, atoms, source, variables, &at); }
  short boolean(SInt16* out) {
    evaluatedargument v;
    if (const short err = value(v)) return err;
    return fredtobool(&v.value, out);
  }
  short integer(SInt32* out) {
    evaluatedargument v;
    if (const short err = value(v)) return err;
    return fredtolong(&v.value, out);
  }
  short number(double* out) {
    evaluatedargument v;
    if (const short err = value(v)) return err;
    return fredtodouble(&v.value, out);
  }
  short text(Str255 out) {
    evaluatedargument v;
    if (const short err = value(v)) return err;
    fredtotext(&v.value, out);
    return 0;
  }
  // A movie time given as its text.
  short time(SInt32* out) {
    Str255 t{};
    if (const short err = text(t)) return err;
    return stringtotimevalue(kMovieScale, t, out);
  }
};

// Redraws the movie's window, or the area of it: drawedit reads only the entry's window.
void redrawowner(const moov& r, const Rect* area) {
  wind entry{};
  entry.window = r.owner;
  drawedit(&entry, area);
}

short timevalue(SInt32 time, fred* value) {
  Str255 text{};
  formatmovietime(time, kMovieScale, text);
  return stringtonewfred(text, value);
}

bool isrectpart(SInt16 word) {
  switch (word) {
    case tkrect: case tkloc: case tkleft: case tktop: case tkright: case tkbottom: case tkwidth: case tkheight:
    case tktopleft: case tktopright: case tkbotleft: case tkbotright: return true;
    default: return false;
  }
}

// These properties are stored the other way round, as bits that suppress something. 0 means the
// word is not one of them, which the callers use as their test.
UInt32 flagbit(SInt16 word) {
  switch (word) {
    case tkshowborder: return kSuppressFrame;
    case tkshowspeakerbutton: return kSuppressSpeaker;
    case tkshowstepbuttons: return kSuppressStepButtons;
    default: return 0;
  }
}

// Reads no tokens: the word has already been taken, and the answer comes from the record alone.
// Flag bits and the parts of the box are tried before the switch.
short getproperty(moov& r, SInt16 word, fred* value) {
  // A clear suppress bit reads as true.
  if (UInt32 bit = flagbit(word)) return booltonewfred((r.flags & bit) == 0, value);
  if (isrectpart(word)) return rectoresult(word, &r.box, value);
  switch (word) {
    case tkallowcallbacks: return booltonewfred(r.callbacksallowed, value);
    case tkcallbacktime: return timevalue(r.callbacktime, value);
    case tkcurrenttime: return timevalue(movietime(r), value);
    case tkduration: return timevalue(r.duration, value);
    case tkeditable: return booltonewfred(r.editable, value);
    case tkeditselection: {
      Str255 start{}, end{};
      formatmovietime(r.selectionstart, kMovieScale, start);
      // The record keeps a start and a length, while scripts see a start and an end: start 600
      // with length 300 gives the times 600 and 900.
      formatmovietime(r.selectionstart + r.selectionduration, kMovieScale, end);
      const std::string text = std::string(PascalView(start)) + "," + std::string(PascalView(end));
      return textonewfred(text.c_str(), value);
    }
    case tkisdone: return booltonewfred(moviedone(r), value);
    case tklooping: return booltonewfred(r.looping, value);
    case tkloopispalindrome: return booltonewfred(r.palindrome, value);
    case tkname: return textonewfred(r.path.c_str(), value);
    case tkplayeveryframe: return booltonewfred(r.playeveryframe, value);
    case tkplayrate: {
      char text[64];
      // A stopped movie answers 0.00 although the record keeps its rate.
      std::snprintf(text, sizeof text, "%#.2f", r.playing ? FromFixed(r.rate) : 0.0);
      return textonewfred(text, value);
    }
    case tkplayselection: return booltonewfred(r.playselection, value);
    case tkplaysinbackground: return booltonewfred(r.playsinbackground, value);
    case tkrotation: return longtonewfred(r.rotation, value);
    case tkquad: {
      std::string text;
      // Each point is written h first, then v, with commas throughout.
      for (Point p : r.quad) text += (text.empty() ? "" : ",") + std::to_string(p.h) + "," + std::to_string(p.v);
      return textonewfred(text.c_str(), value);
    }
    case tkshowbadge: return booltonewfred(r.badge, value);
    case tkshowcontroller: return booltonewfred(r.controllervisible, value);
    case tkvolume: return longtonewfred(r.volume & kVolumeBits, value);
    case tkisqtvrmovie: return booltonewfred(r.panorama != 0, value);
    default: return kErrSyntax;  // the clip is set only
  }
}

// The box changed: the controller, the clip and the window follow.
short setbox(call& in, moov& r, SInt16 word) {
  // The work is done on a copy, so an argument that fails or gives an empty box leaves the movie
  // where it was.
  Rect box = r.box;
  long used = 0;
  if (word == tkrect) {
    if (const short err = getrect(in.context, in.atoms + in.at, in.source, in.variables, &used, &box)) return err;
    // getrect counts from the tokens it was given, so its count is added to the position.
    in.at += used;
  } else if (word == tkloc || word == tktopleft || word == tktopright || word == tkbotleft || word == tkbotright) {
    short h = 0, v = 0;
    if (const short err = getloc(in.context, in.atoms + in.at, in.source, in.variables, &used, &h, &v)) return err;
    in.at += used;
    if (!makearect(word, h, v, 0, &box)) return kErrEmptyBox;
  } else {
    SInt32 n = 0;
    if (const short err = in.integer(&n)) return err;
    if (!makearect(word, 0, 0, n, &box)) return kErrEmptyBox;
  }
  // Also catches a rectangle given in full, which has not been through makearect.
  if (box.right <= box.left || box.bottom <= box.top) return kErrEmptyBox;
  const Rect old = r.box;
  // The clip lies in the same coordinates as the box, so it has to be mapped while the old box is
  // still known.
  if (r.clip != nullptr) mapregion(r.clip, old, box);
  r.box = box;
  // The whole window is redrawn, because the movie's old place needs painting as well as the new
  // one.
  redrawowner(r, nullptr);
  return 0;
}

short setquad(call& in, moov& r) {
  Handle points = nullptr;
  long used = 0;
  if (const short err = getloclist(in.context, in.atoms + in.at, in.source, in.variables, &used, &points)) return err;
  in.at += used;
  // Four points of four bytes each; any other count is a syntax error and leaves the quad
  // unchanged.
  const bool four = GetHandleSize(points) == 16;
  if (four) {
    const UInt8* bytes = reinterpret_cast<const UInt8*>(*points);
    for (int i = 0; i < 4; ++i) {
      // Each point is stored v first, big-endian: the bytes 00 0A 00 14 give v = 10 and h = 20.
      r.quad[i].v = getbe16s(bytes + 4 * i);
      r.quad[i].h = getbe16s(bytes + 4 * i + 2);
    }
  }
  // Freed before the count is judged, so the error return does not leak the list.
  DisposeHandle(points);
  if (!four) return kErrSyntax;
  lockscreen();
  redrawowner(r, nullptr);
  unlockscreen();
  return 0;
}

short setclip(call& in, moov& r) {
  SInt32 number = 0;
  if (const short err = in.integer(&number)) return err;
  RgnHandle region = takeregionblock(number);
  if (region == nullptr) return kErrSyntax;
  // Neither scale nor centreat is set, so setmovieclip centres the shape on the box at its own
  // size. The region then belongs to the record.
  clipoptions options;
  options.region = region;
  options.target = r.box;
  setmovieclip(r, options);
  drawmovie(r);
  return 0;
}

// Reads the new value and applies it. Panorama words, flag bits and box parts are handled first
// and return by themselves; the cases of the switch leave their error in err, which is checked
// once at the end.
short setproperty(call& in, moov& r, SInt16 word, fred* value) {
  const mediaplatform* m = medialoaded();
  if (panoramaproperty(word)) {
    // The argument is evaluated only to move past it, so that the closing parenthesis is found;
    // the answer is a result text.
    evaluatedargument ignored;
    if (const short err = in.value(ignored)) return err;
    return stringtonewfred(resultstr(panoramaanswer(r)), value);
  }
  if (UInt32 bit = flagbit(word)) {
    SInt16 on = 0;
    if (const short err = in.boolean(&on)) return err;
    // Turning the property on clears its suppress bit.
    r.flags = on ? r.flags & ~bit : r.flags | bit;
    return textonewfred("", value);
  }
  if (isrectpart(word)) {
    if (const short err = setbox(in, r, word)) return err;
    return textonewfred("", value);
  }
  SInt16 flag = 0;
  SInt32 n = 0;
  short err = 0;
  switch (word) {
    // Refused before the new value is read.
    case tkduration: case tkisdone: case tkname: case tkisqtvrmovie: return kErrReadOnly;
    case tkallowcallbacks:
      if (!(err = in.boolean(&flag))) setallowcallbacks(r, flag != 0);
      break;
    case tkcallbacktime:
      if (!(err = in.time(&n))) setcallbacktime(r, n);
      break;
    case tkcurrenttime:
      if (!(err = in.time(&n))) {
        setmovietime(r, n);
        // Drawn at once, so that a movie that is not playing shows the frame of its new time.
        drawmovie(r);
      }
      break;
    case tkeditable:
      if (!(err = in.boolean(&flag))) r.editable = flag != 0;
      drawmovie(r);
      break;
    case tkeditselection: {
      SInt32 start = 0, end = 0;
      Str255 first{};
      // Both times are read into locals first, so a bad second time leaves the old selection
      // whole.
      if ((err = in.text(first)) || (err = stringtotimevalue(kMovieScale, first, &start))) break;
      in.skipcomma();
      if ((err = in.time(&end))) break;
      r.selectionstart = start;
      // An end before the start gives an empty selection at the start: 900 and 600 store start 900
      // and length 0.
      r.selectionduration = std::max<SInt32>(0, end - start);
      drawmovie(r);
      break;
    }
    case tklooping:
      if (!(err = in.boolean(&flag))) r.looping = flag != 0;
      break;
    case tkloopispalindrome:
      if (!(err = in.boolean(&flag))) {
        // Palindrome play is a form of looping, so turning it on turns looping on too; turning it
        // off leaves looping as it is.
        if (flag) r.looping = true;
        r.palindrome = flag != 0;
      }
      break;
    case tkplayeveryframe:
      if (!(err = in.boolean(&flag))) r.playeveryframe = flag != 0;
      break;
    case tkplayrate: {
      double rate = 0;
      if ((err = in.number(&rate))) break;
      // The rate is stored before the movie is started. Any rate but 0 starts it, negative ones
      // included, and 0 stops it.
      r.rate = ToFixed(rate);
      if (rate != 0) startmovie(r);
      else stopmovie(r);
      break;
    }
    case tkplayselection:
      if (!(err = in.boolean(&flag))) r.playselection = flag != 0;
      break;
    case tkplaysinbackground:
      if (!(err = in.boolean(&flag))) r.playsinbackground = flag;
      break;
    case tkrotation:
      if (!(err = in.integer(&n))) {
        // The remainder keeps its sign: 450 becomes 90, while -90 stays -90.
        r.rotation = n % 360;
        redrawowner(r, nullptr);
      }
      break;
    case tkquad: err = setquad(in, r); break;
    case tkshowbadge:
      if (!(err = in.boolean(&flag))) r.badge = flag != 0;
      break;
    case tkshowcontroller:
      if (!(err = in.boolean(&flag))) {
        // The bounds are taken before the flag changes, because they mark the area to repaint once
        // the controller is hidden.
        const Rect before = controllerbounds(r);
        r.controllervisible = flag != 0;
        if (!flag) redrawowner(r, &before);
        drawmovie(r);
      }
      break;
    case tkvolume:
      if (!(err = in.integer(&n))) {
        // Only the low twelve bits are kept, the same mask that getproperty applies.
        r.volume = SInt16(n & kVolumeBits);
        // 256 is full volume: 128 plays at 0.5, and 512 plays at 1.0 but still reads back as 512.
        // Without a player the volume is only kept in the record.
        if (m != nullptr && r.player != 0) m->moviesetvolume(r.player, std::min(1.0, r.volume / 256.0));
      }
      break;
    case tkmovieclip: err = setclip(in, r); break;
    default: return kErrSyntax;
  }
  if (err) return err;
  return textonewfred("", value);
}

// Takes the action word and a comma after it, then reads whatever that action needs. Actions that
// make their own answer return directly; the others break and answer empty text.
short command(call& in, moov& r, fred* value) {
  const SInt16 word = in.token();
  ++in.at;
  in.skipcomma();
  switch (word) {
    case tkmovieset: {
      const SInt16 property = in.token();
      ++in.at;
      in.skipcomma();
      return setproperty(in, r, property, value);
    }
    case tkmovieget: {
      const SInt16 property = in.token();
      ++in.at;
      // Unlike setting, reading a panorama property has no argument to pass over.
      if (panoramaproperty(property)) return stringtonewfred(resultstr(panoramaanswer(r)), value);
      return getproperty(r, property, value);
    }
    case tkmoviestart: startmovie(r); break;
    case tkstop: stopmovie(r); drawmovie(r); break;
    case tkmovieidle: checkmovies(nullptr); break;
    case tkmovieremove:
      // A movieCallBack handler may remove its own movie. The record is then only parked, as the
      // callback still has to clear incallback on it; otherwise it is removed now, and r must not
      // be used afterwards.
      if (r.incallback) r.parked = 1;
      else lowremove(r.movie);
      break;
    case tkmoviecopy: {
      Handle path = nullptr;
      // The path is optional: if the call ends here, path stays null and the frame goes to the
      // clipboard.
      if (!statementends(in.token()) && in.token() != tkrightparen) {
        evaluatedargument where;
        if (const short err = in.value(where)) return err;
        fredtotexthand(&where.value, &path);
      }
      const short err = copymovieframe(r, path);
      // The path's text is freed before the error is looked at, so both ways out release it.
      if (path != nullptr) DisposeHandle(path);
      if (err) return err;
      break;
    }
    case tknudge: case tkmovietrigger: {
      // As with setting a panorama property, the argument is read for its place in the call and
      // then dropped.
      evaluatedargument ignored;
      if (const short err = in.value(ignored)) return err;
      return stringtonewfred(resultstr(panoramaanswer(r)), value);
    }
    default: return kErrSyntax;
  }
  return textonewfred("", value);
}

}  // namespace

// The count of tokens used, closing parenthesis included, is written only when the call returns
// through a complete pair of parentheses; the early error returns leave it alone.
short funmovie(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value) {
  // Starts past the function's own word, which is the second token when the call is written with
  // "the" before it.
  call in{context, atoms, source, variables, atoms[0].token == tkthe ? 2 : 1};
  if (in.token() != tkleftparen) return kFunErrParenExpected;
  ++in.at;
  SInt32 id = 0;
  if (const short err = in.integer(&id)) return err;
  in.skipcomma();
  moov* found = findmovie(id);
  // An unknown id is no script error: the call answers with a text, so a script can go on.
  if (found == nullptr) {
    // The rest of the call is not read: only its closing parenthesis is looked for.
    for (int depth = 0; !statementends(in.token()) && (depth > 0 || in.token() != tkrightparen); ++in.at) {
      // Inner pairs are counted: in (9, get (a)) the inner opening raises depth to 1 and its
      // closing brings it back to 0, so the loop stops at the outer one.
      if (in.token() == tkleftparen) ++depth;
      if (in.token() == tkrightparen) --depth;
    }
    if (in.token() != tkrightparen) return kErrClose;
    *used = in.at + 1;
    return textonewfred("Invalid movie reference", value);
  }
  const short err = command(in, *found, value);
  if (err) return err;
  if (in.token() != tkrightparen) {
    // The command has already made its answer, which has to be given up when the call turns out to
    // be malformed.
    disposfred(value);
    return kErrClose;
  }
  *used = in.at + 1;
  return 0;
}

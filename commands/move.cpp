// The move command: the path's points in turn, each reached in steps along the straight line to
// it, the card redrawn around the object after every step.
#include "commands/move.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "commands/pointlist.h"
#include "commands/statementparts.h"
#include "commands/wait.h"
#include "commands/wholenumber.h"
#include "platform/core/memory.h"
#include "platform/gui/events.h"
#include "platform/gui/windowports.h"
#include "properties/objectproperty.h"
#include "render/mapspot.h"
#include "render/spotgeometry.h"
#include "script/atom.h"
#include "script/chunkexpr.h"
#include "script/evaluator.h"
#include "script/scriptroutes.h"
#include "script/tokens.h"
#include "store/objectcache.h"
#include "store/objectrecords.h"
#include "store/objread.h"
#include "store/objref.h"
#include "tools/draggeometry.h"
#include "values/conversions.h"
#include "values/fred.h"
#include "values/pututil.h"

namespace {

constexpr short kErrNotObject = 11;
constexpr short kErrNoTo = 77;
constexpr SInt32 kDefaultNudge = 15;

struct movement {
  Handle points = nullptr;
  bool relative = false;
  bool jump = false;
  SInt32 step = kDefaultNudge;
  SInt32 wait = 0;
  bool untilclick = false;
  bool untilmouse = false;
  bool into = false;
  bool holdscontainer = false;  // the container is read and not yet handed to pututil
  objdest container{};
};

// A whole number clamped to least..32767; *at moves past its expression.
short readnumber(hier* context, atom** at, const char* source, Handle variables, SInt32 least, SInt32* out) {
  long used = 0;
  SInt32 number = 0;
  if (const short err = wholenumber(context, *at, source, variables, &used, &number)) return err;
  *out = std::clamp<SInt32>(number, least, 32767);
  *at += used;
  return 0;
}

// The clauses after the point list, in their order.
short readclauses(hier* context, atom* at, const char* source, Handle variables, movement* m) {
  if (at->token == tknudge || at->token == tkjump) {
    m->jump = at->token == tkjump;
    ++at;
    if (const short err = readnumber(context, &at, source, variables, 1, &m->step)) return err;
  }
  if (at->token == tkwait) {
    ++at;
    if (const short err = readnumber(context, &at, source, variables, 0, &m->wait)) return err;
  }
  if (at->token == tkuntil) {
    m->untilclick = true;
    ++at;
    if (at->token == tkmouse) {
      m->untilmouse = true;
      ++at;
    }
    if (at->token == tkclick) ++at;
  }
  if (at->token == tkinto) {
    long used = 0;
    if (const short err = destination(context, at + 1, source, variables, &used, &m->container, 1, 0)) return err;
    m->into = m->holdscontainer = true;
    at += 1 + used;
  }
  return statementends(at->token) ? 0 : kErrWordsLeft;
}

Point centreof(const Rect& r) {
  return Point{SInt16(r.top + ((r.bottom - r.top) >> 1)), SInt16(r.left + ((r.right - r.left) >> 1))};
}

// Each point an offset from the one before, the first from the object's centre.
void makeabsolute(Handle points, Point centre) {
  Point* p = reinterpret_cast<Point*>(*points);
  Point last = centre;
  for (long i = 0; i < GetHandleSize(points) / long(sizeof(Point)); ++i) {
    p[i].h = SInt16(p[i].h + last.h);
    p[i].v = SInt16(p[i].v + last.v);
    last = p[i];
  }
}

// The step that takes a segment in about n steps: the straight distance over n, rounded up.
SInt16 jumpstep(Point from, Point to, SInt32 n) {
  const double dh = to.h - from.h, dv = to.v - from.v;
  const SInt32 distance = SInt32(std::sqrt(dh * dh + dv * dv));
  return SInt16(std::clamp<SInt32>((distance + n - 1) / n, 1, 32767));
}

// The object placed with its centre at the position, the card redrawn over where it was and is.
void placeat(objread& d, Point position, Rect* covered) {
  const Rect r = namedspot(d).rect;
  const SInt16 halfwidth = SInt16((r.right - r.left) >> 1), halfheight = SInt16((r.bottom - r.top) >> 1);
  Rect to{SInt16(position.v - halfheight), SInt16(position.h - halfwidth), 0, 0};
  to.bottom = SInt16(to.top + (r.bottom - r.top));
  to.right = SInt16(to.left + (r.right - r.left));
  mapspot(d.spotlist, d.spotindex, &to, 1);
  wind open{};
  if (!windowshowsobject(d, &open)) return;
  Rect now{};
  calcspot(d.spotlist, d.spotindex, &now);
  redrawunion(&open, *covered, now);
  QDFlushPortBuffer(GetWindowPort(open.window), nullptr);
  *covered = now;
}

short travel(objread& d, movement& m, std::string* positions) {
  Rect covered{};
  calcspot(d.spotlist, d.spotindex, &covered);
  Point position = centreof(namedspot(d).rect);
  const Point* path = reinterpret_cast<const Point*>(*m.points);
  const long count = GetHandleSize(m.points) / long(sizeof(Point));
  for (long i = 0; i < count; ++i) {
    const Point target = path[i], start = position;
    const bool single = m.jump && m.step == 1;
    const SInt16 step = m.jump ? jumpstep(start, target, m.step) : SInt16(m.step);
    for (bool more = true; more;) {
      if (single) {
        position = target;
        more = false;
      } else {
        more = stepoint(start, target, &position, step) != 0;
      }
      if (m.into) {
        *positions += (positions->empty() ? "" : ",") + std::to_string(position.h) + "," + std::to_string(position.v);
      } else {
        placeat(d, position, &covered);
        if (m.wait > 0)
          if (const short err = waitticks(m.wait)) return err;
      }
      if (const short err = askabort()) return err;
      if (m.untilclick && scripthooks.isclick != nullptr && scripthooks.isclick() != 0) return 0;
    }
  }
  return 0;
}

short putpositions(movement& m, const std::string& positions) {
  fred value{};
  if (const short err = bytestonewfred(positions.data(), long(positions.size()), &value)) return err;
  m.holdscontainer = false;
  return pututil(&m.container, &value, tkinto);
}

}  // namespace

short comove(hier* context, atom* atoms, const char* source, Handle variables) {
  objread d{};
  long used = 0;
  if (const short err = scanobj(context, atoms + 1, source, variables, &used, &d)) return err;
  if (d.kind != refspot) {
    writeobj(&d);
    return kErrNotObject;
  }
  short err = putdowneditors(d, true);
  atom* at = atoms + 1 + used;
  movement m;
  if (err == 0 && at->token != tkto && at->token != tkrelative) err = kErrNoTo;
  if (err == 0) {
    m.relative = at->token == tkrelative;
    err = getloclist(context, at + 1, source, variables, &used, &m.points);
    at += 1 + used;
  }
  if (err == 0) err = readclauses(context, at, source, variables, &m);
  if (m.points != nullptr) {
    if (err == 0) {
      if (m.relative) makeabsolute(m.points, centreof(namedspot(d).rect));
      std::string positions;
      err = travel(d, m, &positions);
      if (err == 0 && m.into) err = putpositions(m, positions);
    }
    FlushEvents(m.untilmouse ? EventMask(everyEvent) : EventMask(everyEvent & ~(mDownMask | mUpMask)), 0);
    DisposeHandle(m.points);
  }
  if (m.holdscontainer) releasedestination(&m.container);
  // A record that cannot be marked changed is the command's error, not the end of the program.
  if (err == 0 && !m.into) err = changevir(d.location.project, SInt32(d.holderstoreid));
  writeobj(&d);
  return err;
}

// Geometry functions over the shared point and rectangle readers.
#include "commands/geometryfunctions.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "commands/funforms.h"
#include "commands/functions.h"
#include "commands/quadmaths.h"
#include "platform/core/draw/region.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/windowports.h"
#include "properties/propertyconverters.h"
#include "render/hittest.h"
#include "render/effectroutes.h"
#include "script/atom.h"
#include "script/evaluator.h"
#include "script/tokens.h"
#include "shell/globals.h"
#include "store/objectrecords.h"
#include "store/objread.h"
#include "store/objref.h"
#include "values/conversions.h"
#include "values/fred.h"
#include "values/fredbuilders.h"
#include "values/fredtext.h"
#include "values/geometry.h"
#include "values/quadgeometry.h"

namespace {

enum : SInt16 {
  tkgloballoc = 3061, tklocalloc = 3080,
  tkinsetquad = 3067, tkinsetrect = 3068, tkintersect = 3070, tkoffsetquad = 3107, tkoffsetrect = 3108,
  tkpinrect = 3116, tkpointisinrect = 3118, tkpolyquad = 3119, tkquadrect = 3139, tkrectquad = 3144,
  tkrotatequad = 3148, tkscalerect = 3151, tkskewquad = 3167,
};

constexpr short kErrBadValue = 2;
constexpr short kErrNotAnObject = 11;
constexpr short kErrNotAPolygon = 218;
constexpr SInt16 kPolygonStyle = 104;

// Where the first argument starts: after `(`, `of` or `the F of`; *paren tells whether a `)` must
// close the call. Only `allowthe` words take the `the` form.
short argumentstart(const atom* t, bool allowthe, long* at, bool* paren) {
  if (t[0].token == tkthe && !allowthe) return kFunErrParenExpected;
  if (const short err = formstart(t, at, paren)) return err;
  if (*paren) ++*at;
  return 0;
}

short expectcomma(const atom* t, long* at) {
  if (t[*at].token != tkcomma) return kFunErrCommaExpected;
  ++*at;
  return 0;
}

// The `)` that a parenthesised call ends with; the `of` forms end where their arguments do.
short expectclose(const atom* t, long* at, bool paren = true) {
  if (!paren) return 0;
  if (t[*at].token != tkrightparen) return kFunErrCloseExpected;
  ++*at;
  return 0;
}

short readpoint(hier* h, atom* t, const char* text, Handle vars, long* at, Point* p) {
  long n = 0;
  if (const short err = getloc(h, t + *at, text, vars, &n, &p->h, &p->v)) return err;
  *at += n;
  return 0;
}

// A rectangle as one expression whose text holds its four numbers.
short readrect(hier* h, atom* t, const char* text, Handle vars, long* at, Rect* r) {
  std::string numbers;
  if (const short err = readtextarg(h, t, text, vars, at, &numbers)) return err;
  return readrecttext(numbers, r);
}

// A point as one expression whose text holds its two numbers.
short readpointtext(hier* h, atom* t, const char* text, Handle vars, long* at, Point* p) {
  std::string numbers;
  if (const short err = readtextarg(h, t, text, vars, at, &numbers)) return err;
  return readpointnumbers(numbers, p);
}

short readquadarg(hier* h, atom* t, const char* text, Handle vars, long* at, quad* q) {
  std::string numbers;
  if (const short err = readtextarg(h, t, text, vars, at, &numbers)) return err;
  return readquad(numbers, q);
}

// A resolved object reference that the caller releases.
short readobject(hier* h, atom* t, const char* text, Handle vars, long* at, objread* d) {
  long n = 0;
  if (const short err = scanobj(h, t + *at, text, vars, &n, d)) return err;
  *at += n;
  return 0;
}

struct objectguard {
  objread d{};
  bool held = false;
  ~objectguard() {
    if (held) writeobj(&d);
  }
};

short polyquad(hier* h, atom* t, const char* text, Handle vars, long* at, bool paren, fred* value) {
  objectguard o;
  if (const short err = readobject(h, t, text, vars, at, &o.d)) return err;
  o.held = true;
  if (const short err = expectclose(t, at, paren)) return err;
  if (o.d.kind != refspot) return kErrNotAPolygon;
  const spot& s = recordsof<spot>(o.d.spotlist)[o.d.spotindex];
  if (s.type != kPolygonStyle) return kErrNotAPolygon;
  // The polygon: a 16-bit byte size, the bounding rectangle, then the points (v, h); at most four.
  std::string out;
  const Size size = s.data ? std::min<Size>(Size(UInt16(*reinterpret_cast<const SInt16*>(*s.data))), GetHandleSize(s.data)) : 0;
  for (Size offset = 10, n = 0; offset + 4 <= size && n < 4; offset += 4, ++n) {
    SInt16 v = 0, hh = 0;
    std::memcpy(&v, *s.data + offset, 2);
    std::memcpy(&hh, *s.data + offset + 2, 2);
    if (!out.empty()) out.push_back(',');
    out += std::to_string(hh - s.rect.left) + "," + std::to_string(v - s.rect.top);
  }
  return charstonewfred(out.data(), long(out.size()), value);
}

// rotateQuad and skewQuad after their quad and its comma.
short transformquad(hier* h, atom* t, const char* text, Handle vars, long* at, SInt16 word, bool paren, quad* q) {
  Rect r{};
  if (const short err = readrect(h, t, text, vars, at, &r)) return err;
  if (const short err = expectcomma(t, at)) return err;
  const double width = r.right - r.left, height = r.bottom - r.top;
  if (word == tkrotatequad) {
    double angle = 0;
    if (const short err = readdoublearg(h, t, text, vars, at, &angle)) return err;
    rotatequad(q, double(std::lround(std::trunc(angle)) % 360), width / 2, height / 2);
  } else {
    Point factors{}, origin{};
    if (const short err = readpointtext(h, t, text, vars, at, &factors)) return err;
    if (const short err = expectcomma(t, at)) return err;
    if (const short err = readpointtext(h, t, text, vars, at, &origin)) return err;
    skewquad(q, factors.h / 1000.0, factors.v / 1000.0, origin.h, origin.v);
  }
  bool fit = false;
  if (t[*at].token == tkcomma) {
    ++*at;
    if (const short err = readboolarg(h, t, text, vars, at, &fit)) return err;
  }
  if (const short err = expectclose(t, at, paren)) return err;
  if (fit) fitquad(q, r);
  return 0;
}

}  // namespace

short funlocs(hier* h, atom* t, const char* text, Handle vars, long* used, fred* value) {
  const SInt16 word = t[funword(t)].token;
  long at = 0;
  bool paren = false;
  if (const short err = argumentstart(t, true, &at, &paren)) return err;
  Point p{};
  if (const short err = readpoint(h, t, text, vars, &at, &p)) return err;
  if (const short err = expectclose(t, &at, paren)) return err;
  *used = at;
  if (const WindowRef window = mainglobals.current.window) {
    GrafPtr saved = nullptr;
    GetPort(&saved);
    SetPort(GetWindowPort(window));
    word == tkgloballoc ? LocalToGlobal(&p) : GlobalToLocal(&p);
    SetPort(saved);
  }
  return loctonewfred(p.h, p.v, value);
}

short funrects(hier* h, atom* t, const char* text, Handle vars, long* used, fred* value) {
  const SInt16 word = t[funword(t)].token;
  long at = 0;
  bool paren = false;
  if (const short err = argumentstart(t, word == tkrectquad, &at, &paren)) return err;
  Rect r{};
  if (const short err = readrect(h, t, text, vars, &at, &r)) return err;
  if (word == tkrectquad) {
    if (paren && t[at].token == tkrightparen) ++at;
    *used = at;
    const quad q{Point{r.top, r.left}, Point{r.top, r.right}, Point{r.bottom, r.right}, Point{r.bottom, r.left}};
    return quadtonewfred(q.data(), value);
  }
  if (const short err = expectcomma(t, &at)) return err;
  Point p{};
  double scale = 0;
  if (word == tkscalerect) {
    if (const short err = readdoublearg(h, t, text, vars, &at, &scale)) return err;
    if (!(scale > 0)) return kErrBadValue;
  } else if (word == tkinsetrect || word == tkoffsetrect || word == tkpinrect || word == tkpointisinrect) {
    if (const short err = readpoint(h, t, text, vars, &at, &p)) return err;
  } else {
    return kFunErrNotFunction;
  }
  if (const short err = expectclose(t, &at, paren)) return err;
  *used = at;
  switch (word) {
    case tkinsetrect: r = Rect{SInt16(r.top + p.v), SInt16(r.left + p.h), SInt16(r.bottom - p.v), SInt16(r.right - p.h)}; break;
    case tkoffsetrect: r = Rect{SInt16(r.top + p.v), SInt16(r.left + p.h), SInt16(r.bottom + p.v), SInt16(r.right + p.h)}; break;
    case tkpinrect: p = pinrect(r, p); return loctonewfred(p.h, p.v, value);
    case tkpointisinrect: return booltonewfred(p.h >= r.left && p.h < r.right && p.v >= r.top && p.v < r.bottom, value);
    default: scalerect(scale, &r); break;
  }
  return rectonewfred(&r, value);
}

short funquads(hier* h, atom* t, const char* text, Handle vars, long* used, fred* value) {
  const SInt16 word = t[funword(t)].token;
  long at = 0;
  bool paren = false;
  if (const short err = argumentstart(t, word == tkquadrect || word == tkpolyquad, &at, &paren)) return err;
  if (word == tkpolyquad) {
    const short err = polyquad(h, t, text, vars, &at, paren, value);
    *used = at;
    return err;
  }
  quad q{};
  if (const short err = readquadarg(h, t, text, vars, &at, &q)) return err;
  if (word == tkquadrect) {
    if (paren && t[at].token == tkrightparen) ++at;
    *used = at;
    Rect bounds{};
    getquadbounds(q.data(), &bounds);
    return rectonewfred(&bounds, value);
  }
  if (const short err = expectcomma(t, &at)) return err;
  if (word == tkoffsetquad || word == tkinsetquad) {
    Point p{};
    if (const short err = readpoint(h, t, text, vars, &at, &p)) return err;
    if (const short err = expectclose(t, &at, paren)) return err;
    // insetQuad moves each corner of top-left, top-right, bottom-right, bottom-left inwards.
    constexpr std::array<std::array<int, 2>, 4> inwards{{{1, 1}, {-1, 1}, {-1, -1}, {1, -1}}};
    for (size_t i = 0; i < q.size(); ++i) {
      const int sh = word == tkoffsetquad ? 1 : inwards[i][0], sv = word == tkoffsetquad ? 1 : inwards[i][1];
      q[i] = Point{SInt16(q[i].v + sv * p.v), SInt16(q[i].h + sh * p.h)};
    }
  } else if (word == tkrotatequad || word == tkskewquad) {
    if (const short err = transformquad(h, t, text, vars, &at, word, paren, &q)) return err;
  } else {
    return kFunErrNotFunction;
  }
  *used = at;
  return quadtonewfred(q.data(), value);
}

short fungraph(hier* h, atom* t, const char* text, Handle vars, long* used, fred* value) {
  const SInt16 word = t[0].token;
  if (t[1].token != tkleftparen) return kFunErrParenExpected;
  long at = 2;
  objectguard first, second;
  if (const short err = readobject(h, t, text, vars, &at, &first.d)) return err;
  first.held = true;
  if (const short err = expectcomma(t, &at)) return err;
  Point p{};
  if (word == tkintersect) {
    if (const short err = readobject(h, t, text, vars, &at, &second.d)) return err;
    second.held = true;
  } else if (const short err = readpoint(h, t, text, vars, &at, &p)) {
    return err;
  }
  if (const short err = expectclose(t, &at)) return err;
  *used = at;
  if (first.d.kind != refspot || (word == tkintersect && second.d.kind != refspot)) return kErrNotAnObject;
  if (word != tkintersect) return booltonewfred(ptinspot(first.d.spotlist, first.d.spotindex, p) != 0, value);
  // Outlines come from the renderer; without one there is nothing to compare.
  if (effecthooks.spotorgn == nullptr) return kFunErrNotAvailable;
  RgnHandle a = NewRgn(), b = NewRgn();
  short err = effecthooks.spotorgn(&first.d, a);
  if (err == 0) err = effecthooks.spotorgn(&second.d, b);
  bool overlap = false;
  if (err == 0) {
    SectRgn(a, b, a);
    overlap = !EmptyRgn(a);
  }
  DisposeRgn(a);
  DisposeRgn(b);
  return err != 0 ? err : booltonewfred(overlap, value);
}

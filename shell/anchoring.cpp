// Laying out anchored objects for the window's size: each list moves from its reference size
// to the window's, object by object from the topmost, by the edges' rules.
#include "shell/anchoring.h"

#include "fields/fieldediting.h"
#include "platform/core/draw/region.h"
#include "platform/core/memory.h"
#include "platform/gui/draw/mapping.h"
#include "platform/gui/windowports.h"
#include "render/mapspot.h"
#include "shell/globals.h"
#include "shell/userproptext.h"
#include "store/objectrecords.h"
#include "store/savemark.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr UInt32 kAnchored = 0x2;

// An owner of a spot list: the card or the background, with what marks it changed.
struct owner {
  Handle record;
  Handle* userprops;
  Handle spots;
  SInt32 storeid;
};

void markchanged(const wind& entry, SInt32 storeid) {
  markforsaving(entry.project, storeid, "Anchored objects moved but are");
}

SInt16 half(int n) { return SInt16(n >> 1); }

// The rectangle of the object with that ID now, and as it was saved before the layout.
struct neighbour {
  Rect now, saved;
};
bool findneighbour(Handle spots, Handle saved, SInt32 id, neighbour* out) {
  if (!saved) return false;  // without the saved rectangles "~" rules do nothing
  const long count = GetHandleSize(spots) / Size(sizeof(spot));
  for (long i = 0; i < count; ++i)
    if (recordsof<spot>(spots)[i].id == UInt32(id)) {
      *out = neighbour{recordsof<spot>(spots)[i].rect, recordsof<Rect>(saved)[i]};
      return true;
    }
  return false;
}

// One axis: lo and hi are left and right (or top and bottom); the same rules with the window's
// size along it.
struct axis {
  SInt16 Rect::*lo;
  SInt16 Rect::*hi;
  char near;  // L or T
  char far;   // R or B
};

void applyaxis(const axis& a, const anchorrule& lorule, const anchorrule& hirule, const Rect& s, const Rect& ref,
               const Rect& cur, Rect& m, Handle spots, Handle saved) {
  const SInt16 size = SInt16(s.*a.hi - s.*a.lo);
  const SInt16 extent = SInt16(cur.*a.hi - cur.*a.lo);
  neighbour n{};
  const char l = lorule.letter;
  if (l == a.near) m.*a.lo = SInt16(s.*a.lo - ref.*a.lo + cur.*a.lo);
  else if (l == a.far) m.*a.lo = SInt16(cur.*a.hi - (ref.*a.hi - s.*a.lo));
  else if (l == 'C') m.*a.lo = SInt16(half(cur.*a.lo + cur.*a.hi) + s.*a.lo - half(ref.*a.lo + ref.*a.hi));
  else if (l == 'P') {
    m.*a.lo = SInt16(half(m.*a.lo + m.*a.hi) - half(size));
    m.*a.hi = SInt16(m.*a.lo + size);
  } else if (l == '~' && findneighbour(spots, saved, lorule.id, &n)) {
    m.*a.lo = SInt16(s.*a.lo - n.saved.*a.hi + n.now.*a.hi);
  } else if (l == '-') {
    SInt16 v = std::max<SInt16>(lorule.first, SInt16(half(m.*a.lo + m.*a.hi) - half(size)));
    if (lorule.second != 0) v = std::min(v, lorule.second);
    m.*a.lo = v;
    m.*a.hi = SInt16(v + size);
  }
  const char r = hirule.letter;
  if (r == a.near) m.*a.hi = SInt16(s.*a.hi - ref.*a.lo + cur.*a.lo);
  else if (r == a.far) m.*a.hi = SInt16(cur.*a.hi - (ref.*a.hi - s.*a.hi));
  else if (r == 'C') m.*a.hi = SInt16(s.*a.hi - half(ref.*a.lo + ref.*a.hi) + half(cur.*a.lo + cur.*a.hi));
  else if (r == '~' && findneighbour(spots, saved, hirule.id, &n)) {
    m.*a.hi = SInt16(n.now.*a.lo - (n.saved.*a.lo - s.*a.hi));
  } else if (r == '-') {
    SInt16 v = SInt16(m.*a.lo + size);
    v = std::min<SInt16>(v, SInt16(extent - hirule.first));
    if (hirule.second != 0) v = std::max<SInt16>(v, SInt16(extent - hirule.second));
    m.*a.hi = v;
    m.*a.lo = SInt16(v - size);
  }
}

// Lays out one list from ref to cur; whether an object moved.
bool layout(Handle spots, const Rect& ref, const Rect& cur) {
  const long count = spots ? GetHandleSize(spots) / Size(sizeof(spot)) : 0;
  Handle saved = NewHandle(Size(count) * Size(sizeof(Rect)));
  for (long i = 0; saved && i < count; ++i) recordsof<Rect>(saved)[i] = recordsof<spot>(spots)[i].rect;
  bool moved = false;
  const axis horizontal{&Rect::left, &Rect::right, 'L', 'R'}, vertical{&Rect::top, &Rect::bottom, 'T', 'B'};
  for (long i = count - 1; i >= 0; --i) {
    const spot& object = recordsof<spot>(spots)[i];
    std::string text;
    anchorrule rules[4];
    if (!userproptext(object.userprops, "anchorData", &text) ||
        !parseanchordata(text.data(), long(text.size()), rules))
      continue;
    const Rect s = object.rect;
    Rect m = s;
    MapRect(&m, &ref, &cur);
    applyaxis(horizontal, rules[0], rules[2], s, ref, cur, m, spots, saved);
    applyaxis(vertical, rules[1], rules[3], s, ref, cur, m, spots, saved);
    mapspot(spots, SInt16(i), &m, object.type == stylegroup ? 1 : 0);
    moved = true;
  }
  if (saved) DisposeHandle(saved);
  return moved;
}

}  // namespace

void resizespots(wind* entry, SInt16 mode, SInt16 keep, SInt16 force) {
  if (!entry || !entry->windowrecord || !*entry->windowrecord || !entry->backrecord || !*entry->backrecord) return;
  Rect cur = recordsof<windowobject>(entry->windowrecord)->rect;
  OffsetRect(&cur, SInt16(-cur.left), SInt16(-cur.top));
  const SInt16 W = cur.right, H = cur.bottom;
  back* background = recordsof<back>(entry->backrecord);
  if (background->flags & backflagcardfollowswindow) {
    const SInt16 bar = mainglobals.scrollbarwidth;
    background->cardwidth = SInt16(W - (IsControlVisible(entry->hscroll) ? bar : 0));
    background->cardheight = SInt16(H - (IsControlVisible(entry->vscroll) ? bar : 0));
    markchanged(*entry, entry->backstoreid);
  }
  if (!(background->flags & kAnchored) || mode > 2) return;
  GrafPtr savedport = nullptr;
  GetPort(&savedport);

  std::vector<owner> owners;
  if (mode == 0 || mode == 1)
    owners.push_back({entry->backrecord, &background->userprops, entry->backspots, entry->backstoreid});
  if ((mode == 0 || mode == 2) && entry->cardrecord && *entry->cardrecord)
    owners.push_back({entry->cardrecord, &recordsof<card>(entry->cardrecord)->userprops, entry->cardspots,
                      entry->cardstoreid});
  struct plan {
    owner who;
    SInt16 width, height;
    bool needed;
  };
  std::vector<plan> plans;
  for (const owner& o : owners) {
    std::string text;
    SInt16 width = W, height = H;
    if (userproptext(*o.userprops, "referenceSize", &text)) {
      if (!parsereferencesize(text.data(), long(text.size()), &width, &height)) width = W, height = H;
    } else {
      if (!setuserproptext(o.userprops, "referenceSize", referencesizetext(W, H))) return;
      markchanged(*entry, o.storeid);
    }
    const long objects = o.spots ? GetHandleSize(o.spots) / Size(sizeof(spot)) : 0;
    plans.push_back({o, width, height, objects > 0 && !keep && (width != W || height != H)});
  }
  if (force) {
    for (plan& p : plans) p.needed = (p.who.record == entry->backrecord ? force & 1 : force & 2) != 0;
  }
  if (std::none_of(plans.begin(), plans.end(), [](const plan& p) { return p.needed; })) return;

  putdownmodes();
  putdownfield();
  if (IsValidWindowPtr(entry->window)) {
    SetPort(GetWindowPort(entry->window));
    Rect whole{};
    GetWindowPortBounds(entry->window, &whole);
    InvalWindowRect(entry->window, &whole);  // the update repaints what the layout moved
  }
  for (const plan& p : plans) {
    if (!p.needed) continue;
    const Rect ref{0, 0, p.height, p.width};
    const bool moved = layout(p.who.spots, ref, cur);
    if (moved || p.width != W || p.height != H) {
      setuserproptext(p.who.userprops, "referenceSize", referencesizetext(W, H));
      markchanged(*entry, p.who.storeid);
    }
  }
  SetPort(savedport);
}

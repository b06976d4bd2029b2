// Upkeep of fields' text-engine records.
#include "values/fieldrecords.h"

#include <span>

#include "fields/fieldroutes.h"
#include "platform/gui/draw/port.h"
#include "platform/core/draw/region.h"
#include "shell/fieldflags.h"
#include "shell/globals.h"
#include "store/fieldtext.h"
#include "store/objectrecords.h"
#include "textengine/txinfo.h"
#include "textengine/txrecord.h"
#include "textengine/txgeometry.h"
#include "textengine/txlayout.h"
#include "textengine/txroutes.h"
#include "values/objectpredicates.h"

namespace {

// The first text field with a live record in the open windows' spot lists for which want() holds.
template <class Want>
spot* findrecord(Want want) {
  if (mainglobals.windlist == nullptr) return nullptr;
  for (wind& w : std::span(recordsof<wind>(mainglobals.windlist), size_t(countof<wind>(mainglobals.windlist)))) {
    for (Handle list : {w.cardspots, w.backspots}) {
      if (list == nullptr) continue;
      for (spot& s : std::span(recordsof<spot>(list), size_t(countof<spot>(list))))
        if (usestexttwo(&s) != 0 && s.liverecord != nullptr && want(static_cast<TXHandle>(s.liverecord))) return &s;
    }
  }
  return nullptr;
}

bool samerect(const LongRect& a, const LongRect& b) {
  return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

SInt32 userinfo(TXHandle rec, OSType tag) {
  uintptr_t value = 0;
  return TXGetUserInfo(tag, &value, rec) == noErr ? SInt32(value) : 0;
}

}  // namespace

short cleanwerecs(short cleanonly) {
  spot* s = findrecord([&](TXHandle rec) { return cleanonly == 0 || GetTXRecDirtyFlag(rec) == 0; });
  if (s == nullptr) return 0;
  TXHandle rec = static_cast<TXHandle>(s->liverecord);
  if (cleanonly == 0 && GetTXRecDirtyFlag(rec) != 0) wenewpacktext(s, rec);
  TXDispose(rec);
  s->liverecord = nullptr;
  return 1;
}

short cleanweundos() {
  if (texthooks.TXGetModCount == nullptr || texthooks.TXResetModCount == nullptr) return 0;
  spot* s = findrecord([](TXHandle rec) {
    return rec != mainglobals.openfieldrec && texthooks.TXGetModCount(rec) != 0;
  });
  if (s == nullptr) return 0;
  texthooks.TXResetModCount(static_cast<TXHandle>(s->liverecord));
  return 1;
}

short fldrecthaschanged(const spot* s) {
  if (usestexttwo(s) == 0 || s->liverecord == nullptr || fieldhooks.ldestview == nullptr) return 0;
  LongRect dest{};
  LongRect view{};
  fieldhooks.ldestview(s, &dest, &view);
  LongRect present{};
  TXGetViewRect(&present, static_cast<TXHandle>(s->liverecord));
  return samerect(view, present) ? 0 : 1;
}

void resyncwerects(spot* s) {
  if (usestexttwo(s) == 0 || s->liverecord == nullptr || fieldhooks.ldestview == nullptr ||
      fieldhooks.fldmargins == nullptr)
    return;
  TXHandle rec = static_cast<TXHandle>(s->liverecord);
  GrafPtr port = nullptr;
  GetPort(&port);
  if ((*rec)->port != port) (*rec)->port = port;
  LongRect dest{};
  LongRect view{};
  fieldhooks.ldestview(s, &dest, &view);
  LongRect oldview{};
  LongRect olddest{};
  TXGetViewRect(&oldview, rec);
  TXGetDestRect(&olddest, rec);
  if (samerect(view, oldview)) return;
  SInt16 margins[4] = {};
  fieldhooks.fldmargins(s, margins);
  dest.top = view.top + margins[0];
  dest.bottom = dest.top + (olddest.bottom - olddest.top);
  const bool samewidth = view.right - view.left == oldview.right - oldview.left;
  const bool sameheight = view.bottom - view.top == oldview.bottom - oldview.top;
  if (samewidth && sameheight && dest.right - dest.left == olddest.right - olddest.left) {
    const SInt32 scroll = getfieldscroll(s);
    dest.top -= scroll;
    dest.bottom -= scroll;
  }
  TXSetViewRect(&view, rec);
  TXSetDestRect(&dest, rec);
  Rect shortview{};
  TXLongRectToRect(&view, &shortview);
  RectRgn((*rec)->viewRgn, &shortview);
  if (!(samewidth && sameheight)) TXCalText(rec);
}

short TXGetAutoIndentFlag(TXHandle rec) { return ((*rec)->refCon & kTXRefConAutoIndent) != 0 ? 1 : 0; }
void SetAutoIndentSize(TXHandle rec, SInt32 size) { TXSetUserInfo(fourcc("TSIZ"), uintptr_t(size), rec); }
SInt32 GetAutoIndentSize(TXHandle rec) { return userinfo(rec, fourcc("TSIZ")); }
SInt32 GetAutoIndentSpaceWidth(TXHandle rec) { return userinfo(rec, fourcc("EMSP")); }

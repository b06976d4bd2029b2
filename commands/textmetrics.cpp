// Text metrics over the object's own text record, or one made for the measurement.
#include "commands/textmetrics.h"

#include <algorithm>
#include <string>

#include "commands/funforms.h"
#include "fields/fieldroutes.h"
#include "shell/globals.h"
#include "store/fieldtext.h"
#include "store/objectrecords.h"
#include "store/objread.h"
#include "store/objref.h"
#include "textengine/editing/txselection.h"
#include "textengine/txlayout.h"
#include "textengine/txrecord.h"
#include "values/fred.h"

namespace {

constexpr short kErrNotText = 133;
constexpr SInt16 kTextGraphic = 106;
constexpr SInt16 kPlainField = 300, kScrollingField = 301, kListField = 302, kScrollingList = 303;

struct textobject {
  objread d{};
  bool held = false;
  ~textobject() {
    if (held) writeobj(&d);
  }
  spot& s() { return recordsof<spot>(d.spotlist)[d.spotindex]; }
};

// Resolves the object: a field or a text graphic, else 133.
short readtextobject(hier* h, atom* t, const char* text, Handle vars, long* used, textobject* o) {
  if (const short err = objectform(h, t, text, vars, used, &o->d)) return err;
  o->held = true;
  if (o->d.kind != refspot || o->d.spotlist == nullptr) return kErrNotText;
  const spot& s = o->s();
  return s.spotclass == classfield || s.type == kTextGraphic ? 0 : kErrNotText;
}

bool isopenfield(const textobject& o) {
  return mainglobals.openfield >= 0 && o.d.spotlist == mainglobals.openfieldspots && o.d.spotindex == mainglobals.openfield;
}

// A temporary record laid out as the object shows its text; null when none can be made.
TXHandle measuringrecord(spot& s) {
  LongRect dest{}, view{};
  if (s.type == kTextGraphic) {
    const bool pen = s.display[displayshowpen] != 0;
    dest = LongRect{s.rect.top + (pen ? s.penheight : 0), s.rect.left + (pen ? s.penwidth : 0),
                    s.rect.bottom - (pen ? s.penheight : 0), s.rect.right - (pen ? s.penwidth : 0)};
    view = dest;
  } else if (fieldhooks.ldestview != nullptr) {
    fieldhooks.ldestview(&s, &dest, &view);
  } else {
    return nullptr;
  }
  TXHandle rec = createwerec(&s, &dest, &view);
  if (rec != nullptr) TXCalText(rec);
  return rec;
}

// The record that measures the object: the edited field's, a text field's own, or a temporary
// one (*temporary set) that the caller disposes.
TXHandle measuredrecord(const textobject& o, spot& s, bool* temporary) {
  *temporary = false;
  if (isopenfield(o)) return mainglobals.openfieldrec;
  if ((s.type == kPlainField || s.type == kScrollingField) && s.liverecord != nullptr) return static_cast<TXHandle>(s.liverecord);
  *temporary = true;
  return measuringrecord(s);
}

// The width of the widest laid-out line: from its first character to behind its last one, a
// line's closing return not counted.
SInt32 widestline(TXHandle rec) {
  SInt32 widest = 0;
  for (SInt32 line = 0; line < TXCountLines(rec); ++line) {
    SInt32 start = 0, end = 0;
    TXGetLineRange(line, &start, &end, rec);
    if (end > start && TXGetChar(end - 1, rec) == '\r') --end;
    LongPoint from{}, to{};
    SInt16 height = 0;
    TXGetPoint(start, 0, &from, &height, rec);
    TXGetPoint(end, 0, &to, &height, rec);
    widest = std::max(widest, to.h - from.h);
  }
  return widest;
}

// The object's text laid out and measured by the routine.
short measuretext(hier* h, atom* t, const char* text, Handle vars, long* used, fred* value,
                  SInt32 (*measure)(TXHandle)) {
  textobject o;
  if (const short err = readtextobject(h, t, text, vars, used, &o)) return err;
  bool temporary = false;
  const TXHandle rec = measuredrecord(o, o.s(), &temporary);
  if (rec == nullptr) return 37;
  const SInt32 measured = measure(rec);
  if (temporary) TXDispose(rec);
  return longtonewfred(measured, value);
}

}  // namespace

short funtextheightsum(hier* h, atom* t, const char* text, Handle vars, long* used, fred* value) {
  return measuretext(h, t, text, vars, used, value,
                     [](TXHandle rec) -> SInt32 { return TXGetHeight(0, TXCountLines(rec), rec); });
}

short funtextwidthmax(hier* h, atom* t, const char* text, Handle vars, long* used, fred* value) {
  return measuretext(h, t, text, vars, used, value, [](TXHandle rec) -> SInt32 { return widestline(rec) + 1; });
}

short funtextmargins(hier* h, atom* t, const char* text, Handle vars, long* used, fred* value) {
  textobject o;
  if (const short err = readtextobject(h, t, text, vars, used, &o)) return err;
  const spot& s = o.s();
  const long pw = s.penwidth, ph = s.penheight;
  long left = pw, top = ph, right = pw, bottom = ph;
  if (s.type != kTextGraphic) {
    SInt16 m[4] = {0, 0, 0, 0};  // top, left, bottom, right
    if (fieldhooks.fldmargins != nullptr) fieldhooks.fldmargins(&s, m);
    const bool texttool = o.d.location.tool == tooltext;
    switch (s.type) {
      case kPlainField: case kScrollingField:
        left = m[1] + 1, top = m[0] + 1, right = m[3] + 1, bottom = m[2] + 1;
        break;
      case kListField: case kScrollingList:
        left = pw + m[1] - 1;
        top = ph + m[0] - (texttool ? 0 : 1);
        right = pw + m[3] + (texttool ? 1 : s.type == kScrollingList ? mainglobals.scrollbarwidth - 1 : -1);
        bottom = ph + m[2] - (texttool ? 0 : 1);
        break;
      default:
        return kErrNotText;
    }
  }
  const std::string margins = std::to_string(left) + "," + std::to_string(top) + "," + std::to_string(right) + "," + std::to_string(bottom);
  return charstonewfred(margins.data(), long(margins.size()), value);
}

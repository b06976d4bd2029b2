// The rtfText property of fields and text graphics.
#include "properties/rtfproperty.h"

#include "fields/fieldediting.h"
#include "fields/fieldgeometry.h"
#include "fields/rtf/rtfentries.h"
#include "platform/core/memory.h"
#include "platform/gui/draw/port.h"
#include "properties/objectproperty.h"
#include "properties/sethead.h"
#include "render/spotfields.h"
#include "script/scripterrors.h"
#include "shell/globals.h"
#include "script/atom.h"
#include "store/fatal.h"
#include "store/fieldtext.h"
#include "store/objectcache.h"
#include "store/objectrecords.h"
#include "store/objread.h"
#include "store/objref.h"
#include "textengine/editing/txedit.h"
#include "textengine/editing/txselection.h"
#include "textengine/editing/txstreaming.h"
#include "textengine/txrecord.h"
#include "values/conversions.h"
#include "values/fred.h"
#include "values/objectpredicates.h"

#include <algorithm>

namespace {

constexpr short kErrNoMemory = 37;
constexpr short kErrNotATextGraphic = 81;
constexpr short kErrNotATextField = 162;
constexpr short kErrNotRTF = 191;

class HiddenPen {
 public:
  HiddenPen() { HidePen(); }
  ~HiddenPen() { ShowPen(); }
  HiddenPen(const HiddenPen&) = delete;
  HiddenPen& operator=(const HiddenPen&) = delete;
};

}  // namespace

TextSourceRecord::TextSourceRecord(const objread& d) {
  spot s = namedspot(d);
  wind open{};
  if (s.spotclass == classfield && readisfield(&d) && mainglobals.openfieldrec != nullptr) {
    rec_ = mainglobals.openfieldrec;
  } else if (s.spotclass == classgraphic && readisgraph(&d) && mainglobals.graphicrec != nullptr) {
    rec_ = mainglobals.graphicrec;
  } else if (s.spotclass == classfield && usestexttwo(&s) && s.liverecord != nullptr &&
             windowshowsobject(d, &open)) {
    rec_ = static_cast<TXHandle>(s.liverecord);
  } else {
    rec_ = makeTX(&s);
    owned_ = true;
  }
}

TextSourceRecord::~TextSourceRecord() {
  if (owned_ && rec_ != nullptr) TXDispose(rec_);
}

namespace {

// The RTF of the whole text in place of the empty value; failures show their alert and leave it.
void streamrtf(TXHandle rec, fred* value) {
  Handle rtf = NewHandle(0);
  if (rtf == nullptr) {
    showerrordialog(kErrNoMemory);
    return;
  }
  if (rec == nullptr || TXStreamRange(0, TXGetTextLength(rec), fourcc("RTF "), 0, rtf, rec) != noErr) {
    showerrordialog(kErrNotRTF);
  } else {
    disposfred(value);
    if (handtonewfred(rtf, value) != 0) showerrordialog(kErrNoMemory);
  }
  DisposeHandle(rtf);
}

}  // namespace

// The text field the head names, resolved for the caller's writeobj; 162 (released) for others.
short textfield(hier* context, atom* atoms, const char* source, Handle variables, long* used, objread* d) {
  if (const short err = dofront(context, atoms, source, variables, used, d, 1)) return err;
  if (d->kind == refspot) {
    const spot& s = namedspot(*d);
    if (s.spotclass == classfield && (s.type == styletextfield || s.type == styletextfield2)) return 0;
  }
  writeobj(d);
  return kErrNotATextField;
}

short textfieldagain(hier* context, atom* atoms, const char* source, Handle variables, objread* d) {
  long used = 0;
  if (const short err = textfield(context, atoms, source, variables, &used, d)) return err;
  if (!readisfield(d)) return 0;
  writeobj(d);
  if (const short err = putdownfield()) return err;
  return textfield(context, atoms, source, variables, &used, d);
}

// A record configured like the field over its text, ready to have it replaced.
TXHandle fieldrecord(spot* s) {
  LongRect dest{}, view{};
  ldestview(s, &dest, &view);
  TXHandle rec = createwerec(s, &dest, &view, loadedlayout::unlaid);
  if (rec != nullptr) {
    TXFeatureFlag(featureInhibitRedraw, 1, rec);
    TXFeatureFlag(featureInhibitRecal, 1, rec);
  }
  return rec;
}

// The field, while it is shown, hears "newFieldObject" for each picture and link the RTF brings.
NewObjectTarget fieldtarget(const objread& d) {
  wind open{};
  const bool shown = windowshowsobject(d, &open);
  return NewObjectTarget(shown ? d.spotlist : nullptr, d.spotindex, shown ? open.window : nullptr);
}

OSErr emptyrecord(TXHandle rec) {
  return TXPut(0, TXGetTextLength(rec), nullptr, 0, kTXEncodingMultiRun, 0, 0, nullptr, nullptr, rec);
}

short readrtf(Handle rtf, TXHandle rec, const FSSpec* package) {
  if (emptyrecord(rec) != noErr) return kErrNoMemory;
  const SInt32 result = RTFDReadHandleIntoNewRecord(rec, rtf, package);
  if (result == memFullErr || result == -117) return kErrNoMemory;
  return result == 0 ? 0 : kErrNotRTF;
}

void linefeedstoreturns(TXHandle rec) {
  Handle text = TXGetText(rec);
  char* bytes = *text;
  std::replace(bytes, bytes + TXGetTextLength(rec), '\n', '\r');
}

// The record becomes the field's stored text; the card (which keeps a background field's text)
// and the field's holder are flagged so that the change is saved.
short storerecord(const objread& d, TXHandle rec) {
  spot& s = namedspot(d);
  if (s.liverecord != nullptr) {
    auto live = static_cast<TXHandle>(s.liverecord);
    TXFeatureFlag(featureInhibitRecal, 1, live);
    TXFeatureFlag(featureInhibitRedraw, 1, live);
    TXDispose(live);
    s.liverecord = nullptr;
  }
  SetTXRecDirtyFlag(rec, 1);
  const OSErr packed = wenewpacktext(&s, rec);
  if (packed != noErr) return kErrNoMemory;
  spotchanged(d);
  if (inbackground(d)) checkerr(changevir(d.location.project, SInt32(d.location.cardstoreid)));
  return 0;
}


TXHandle makeTX(spot* s) {
  const LongRect frame{s->rect.top, s->rect.left, s->rect.bottom, s->rect.right};
  TXHandle rec = createwerec(s, &frame, &frame);
  if (rec != nullptr) TXFeatureFlag(featureInhibitRedraw, 1, rec);
  return rec;
}

short proprtf(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value) {
  objread d{};
  if (const short err = referencedobject(context, atoms, source, variables, used, &d)) return err;
  const HiddenPen pen;
  const Str255 empty{};
  short err = stringtonewfred(empty, value);
  const spot* s = d.kind == refspot ? &namedspot(d) : nullptr;
  if (err == 0 && s != nullptr && s->spotclass == classgraphic && s->type != styletext) {
    err = kErrNotATextGraphic;
  } else if (err == 0 && s != nullptr && (s->spotclass == classfield || s->spotclass == classgraphic)) {
    const TextSourceRecord record(d);
    writeobj(&d);
    streamrtf(record.record(), value);
    return 0;
  }
  writeobj(&d);
  return err;
}

short setrtftext(hier* context, atom* atoms, const char* source, Handle variables, SInt16) {
  objread d{};
  long used = 0;
  if (const short err = textfield(context, atoms, source, variables, &used, &d)) return err;
  writeobj(&d);
  fred value{};
  if (const short err = setvalueafter(context, atoms + used, source, variables, &value)) return err;
  Handle rtf = nullptr;
  short err = fredtonewh(&value, &rtf);
  disposfred(&value);
  if (err != 0) return err;
  if ((err = textfieldagain(context, atoms, source, variables, &d)) != 0) {
    DisposeHandle(rtf);
    return err;
  }
  NewObjectTarget told = fieldtarget(d);
  TXHandle rec = fieldrecord(&namedspot(d));
  if (rec == nullptr) err = kErrNoMemory;
  if (err == 0) err = readrtf(rtf, rec);
  DisposeHandle(rtf);
  if (err == 0) {
    linefeedstoreturns(rec);
    err = storerecord(d, rec);
  }
  if (rec != nullptr) TXDispose(rec);
  if (err == 0) {
    wind open{};
    if (spotonscreen(d, &open)) redrawspot(d);
  }
  writeobj(&d);
  if (err == 0) told.announce();
  return err;
}

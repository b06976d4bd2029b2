// Deep copies of attached lists, embedded objects and spot lists; spot defaults; field signatures.
#include "store/duplicates.h"

#include <array>
#include <cstring>
#include <span>

#include "platform/core/memory.h"
#include "store/altlists.h"
#include "store/fieldtext.h"
#include "store/objectrecords.h"
#include "store/packedlists.h"
#include "store/packedtext.h"
#include "store/packing.h"
#include "store/slotio.h"
#include "textengine/txtypes.h"
#include "values/objectpredicates.h"
#include "values/textcompare.h"

namespace {

constexpr UInt32 kDefaultSpotFlags = 0x08000007;
constexpr std::array<UInt8, 12> kDefaultDisplay = {0x00, 0x01, 0x00, 0x01, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00};

OSErr copyhandle(Handle from, Handle* to) {
  if (from == nullptr) return noErr;
  Handle h = from;
  if (const OSErr err = HandToHand(&h); err != noErr) return err;
  *to = h;
  return noErr;
}

// A new user-property list holding copies of the entries.
OSErr copyprops(Handle from, Handle* to) {
  if (from == nullptr) return noErr;
  Handle h = NewHandle(0);
  if (h == nullptr) return MemError();
  if (const OSErr err = copyprop(from, h); err != noErr) {
    dumprop(h);
    return err;
  }
  *to = h;
  return noErr;
}

OSErr copyalts(Handle from, Handle* to) {
  if (from == nullptr) return noErr;
  Handle h = from;
  if (const OSErr err = dupealt(&h); err != noErr) return err;
  *to = h;
  return noErr;
}

// Disposes a copy's own handles; its run-time records belong to the original.
void discardspots(Handle list, long n) {
  SetHandleSize(list, Size(n) * Size(sizeof(spot)));
  for (spot& s : std::span(recordsof<spot>(list), size_t(n))) {
    s.liverecord = nullptr;
    s.control = nullptr;
  }
  dumpspot(list);
}

// Disposes what a partial copy of one spot holds (it takes no memory to do so).
void discardspot(spot& s) { disposeslots(s, spotslots); }

// The live text of an open text field, packed into the copy; the field's own changed flag stays
// as it was, since its own packed text has not been brought up to date.
OSErr packlivetext(spot* copy, TXHandle live) {
  const SInt32 dirty = GetTXRecDirtyFlag(live);
  const OSErr err = wenewpacktext(copy, live);
  SetTXRecDirtyFlag(live, dirty);
  return err;
}

OSErr duplicate(const spot& from, spot* to, bool clone) {
  spot c = from;
  c.name = c.data = c.script = c.contents = c.userprops = c.further = c.alts = nullptr;
  OSErr err = copyalts(from.alts, &c.alts);
  if (err == noErr) err = copyprops(from.userprops, &c.userprops);
  if (err == noErr && from.data != nullptr) {
    if (from.type == stylegroup) {
      Handle nested = from.data;
      err = dupespot(&nested);
      if (err == noErr) c.data = nested;
    } else {
      err = copyhandle(from.data, &c.data);
      if (err == noErr && from.spotclass == classfield && usestexttwo(&from) && from.liverecord != nullptr) {
        err = packlivetext(&c, static_cast<TXHandle>(from.liverecord));
        c.liverecord = nullptr;
      }
    }
  }
  if (from.spotclass == classbutton && (from.flags & spotflagthemecontrol) != 0) c.control = nullptr;
  if (err == noErr) err = copyhandle(from.name, &c.name);
  if (err == noErr) err = copyhandle(from.script, &c.script);
  if (err == noErr) err = copyhandle(from.contents, &c.contents);
  if (err == noErr) err = copyhandle(from.further, &c.further);
  if (clone) {
    if (from.type == stylelistfield || from.type == stylelistfield2) c.liverecord = nullptr;
    if (from.spotclass == classbutton && from.type > 202) c.control = nullptr;
  }
  if (err != noErr) {
    discardspot(c);
    return err;
  }
  *to = c;
  return noErr;
}

void discardiota(Handle record) {
  disposeslots(*recordsof<iota>(record), iotaslots);
  DisposeHandle(record);
}

}  // namespace

void defaultspot(spot& s) {
  s.hilite = 1;
  s.flags = kDefaultSpotFlags;
  std::copy(kDefaultDisplay.begin(), kDefaultDisplay.end(), s.display.begin());
  s.fillpattern.fill(0x00);
  s.penpattern.fill(0xFF);
  s.control = nullptr;
  s.penwidth = 1;
  s.penheight = 1;
  s.word54 = 0;
  s.shadowoffset = 0;
  s.name = s.data = s.script = nullptr;
  s.liverecord = nullptr;
  s.contents = s.userprops = s.further = s.alts = nullptr;
}

OSErr dupealt(Handle* field) {
  if (field == nullptr || *field == nullptr) return noErr;
  Handle copy = nullptr;
  if (const OSErr err = copyalt(*field, &copy); err != noErr) return err;
  *field = copy;
  return noErr;
}

OSErr dupeiota(Handle* field) {
  if (*field == nullptr) return noErr;
  if (GetHandleSize(*field) < Size(sizeof(iota))) return paramErr;
  Handle copy = *field;
  if (const OSErr err = HandToHand(&copy); err != noErr) return err;
  const iota from = *recordsof<iota>(*field);
  iota c = from;
  c.data = c.name = c.further = c.alts = c.userprops = nullptr;
  OSErr err = copyhandle(from.data, &c.data);
  if (err == noErr) err = copyhandle(from.name, &c.name);
  if (err == noErr) err = copyhandle(from.further, &c.further);
  if (err == noErr) err = copyalts(from.alts, &c.alts);
  if (err == noErr) err = copyprops(from.userprops, &c.userprops);
  *recordsof<iota>(copy) = c;
  if (err != noErr) {
    discardiota(copy);
    return err;
  }
  *field = copy;
  return noErr;
}

// The older form keeps the same slots; its data and name are always there.
OSErr dupelegacyiota(Handle* field) { return dupeiota(field); }

OSErr dupespot(Handle* field) {
  if (*field == nullptr) return noErr;
  const long n = countof<spot>(*field);
  Handle copy = NewHandleClear(Size(n) * Size(sizeof(spot)));
  if (copy == nullptr) return MemError();
  for (long i = 0; i < n; ++i) {
    spot c;
    if (const OSErr err = duplicate(recordsof<spot>(*field)[i], &c, false); err != noErr) {
      discardspots(copy, i);
      return err;
    }
    recordsof<spot>(copy)[i] = c;
  }
  *field = copy;
  return noErr;
}

OSErr clonespot(Handle source, long index, Handle destination) {
  if (source == nullptr || destination == nullptr || index < 0 || index >= countof<spot>(source)) return paramErr;
  spot c;
  if (const OSErr err = duplicate(recordsof<spot>(source)[index], &c, true); err != noErr) return err;
  if (const OSErr err = PtrAndHand(&c, destination, sizeof(spot)); err != noErr) {
    discardspot(c);
    return err;
  }
  return noErr;
}

void buildhash(UInt8* signature, Handle spots) {
  if (spots == nullptr) return;
  for (const spot& s : std::span(recordsof<spot>(spots), size_t(countof<spot>(spots)))) {
    if (s.spotclass != classfield) continue;
    packedlayout layout;
    if (s.data == nullptr || !packedtextlayout(s.data, &layout)) {
      hash(signature, "", 0);
      continue;
    }
    hash(signature, *s.data + layout.textoffset, long(layout.textlength));
  }
}

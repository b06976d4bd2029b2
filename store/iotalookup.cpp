// Iota lookups: linear walks of the object list of the field's text record.
#include "store/iotalookup.h"

#include <algorithm>

#include "fields/fieldediting.h"
#include "fields/fieldobjects.h"
#include "fields/objectkinds.h"
#include "platform/core/bigendian.h"
#include "platform/core/memory.h"
#include "shell/globals.h"
#include "store/altlists.h"
#include "store/fieldtext.h"
#include "store/objectrecords.h"
#include "store/objread.h"
#include "store/packedlists.h"
#include "store/packing.h"
#include "store/slotio.h"
#include "textengine/txgeometry.h"
#include "textengine/txrecord.h"
#include "values/runtime.h"
#include "values/strings.h"

namespace {

// Finds, counts and reads the iotas in a field's text by walking its text record's object list.
// Each public lookup keeps a fieldrecord on its stack, which picks or makes the record on first
// use, and hands it to searches built on walkobjects. Values come out through readfields, which
// copies them into strings, so results outlive a temporary record. Two counters run side by side:
// the position counts every object visited, the number only iotas.
constexpr short kNoMemory = 37;
constexpr Size kPackedIotaBytes = 32;

// The text record a lookup walks, made on first use so that one lookup makes at most one; a
// temporary one goes with the lookup.
class fieldrecord {
 public:
  explicit fieldrecord(const objread* d) : d_(d) {}
  ~fieldrecord() {
    // Only a record made here is disposed; the open field's record and a live record are borrowed.
    if (temporary_) TXDispose(rec_);
  }
  fieldrecord(const fieldrecord&) = delete;
  fieldrecord& operator=(const fieldrecord&) = delete;
  TXHandle get() {
    if (!made_) make();
    return rec_;
  }

 private:
  void make() {
    // Set before the attempt, so a failed one is not repeated and later calls get null again.
    made_ = true;
    const objread* d = d_;
    if (d->spotlist == nullptr || d->spotindex < 0 || d->spotindex >= countof<spot>(d->spotlist)) return;
    if (readisfield(d) != 0 && mainglobals.openfieldrec != nullptr) {
      rec_ = mainglobals.openfieldrec;
      return;
    }
    if (readhaswerec(d) != 0 && (rec_ = getreadwerec(d)) != nullptr) return;
    spot copy = recordsof<spot>(d->spotlist)[d->spotindex];
    // The copy drops the spot's live record, so the temporary record is made apart from it.
    copy.liverecord = nullptr;
    LongRect bounds{};
    TXRectToLongRect(&copy.rect, &bounds);
    rec_ = createwerec(&copy, &bounds, &bounds);
    temporary_ = rec_ != nullptr;
  }

  const objread* d_;
  TXHandle rec_ = nullptr;
  bool made_ = false;
  bool temporary_ = false;
};

bool isiota(TXObjectHandle object) {
  const OSType type = (**object).objectType;
  return type == iotatag || type == legacyiotatag;
}

std::string wholetext(Handle h) { return h != nullptr ? std::string(*h, size_t(GetHandleSize(h))) : std::string(); }

iotafields fieldsof(const iota& r) {
  iotafields f;
  f.id = r.id;
  f.kind = r.kind;
  f.name = wholetext(r.name);
  f.linkkind = GetLinkType(r);
  if (f.linkkind == 0) return f;
  f.linktarget = wholetext(getaltdata(r.alts, fieldobjects::kAltTarget));
  if (f.linkkind == fieldobjects::kTextLink) f.linktext = wholetext(r.data);
  return f;
}

// Visits the objects of the record's text in order with their positions until `visit` takes one;
// whether it did.
template <class Visit>
bool walkobjects(TXHandle rec, Visit visit) {
  SInt16 position = 0;
  // The last node, whose hNext is null, only ends the list and is not visited: with A, B and an
  // end node, visit gets A at 0 and B at 1.
  for (TXObjectHandle o = (*rec)->hObjectList; o != nullptr && (**o).hNext != nullptr; o = (**o).hNext)
    if (visit(o, position++)) return true;
  return false;
}

SInt32 countin(fieldrecord& rec) {
  SInt32 n = 0;
  if (rec.get() != nullptr) walkobjects(rec.get(), [&n](TXObjectHandle o, SInt16) {
      n += isiota(o) ? 1 : 0;
      return false;
    });
  return n;
}

// The first iota `accept` takes (given the object, its number among the iotas and its position):
// 0 and its position, 225 when none does, 37 when no record can be had.
template <class Accept>
short findin(fieldrecord& rec, Accept accept, SInt16* index) {
  if (rec.get() == nullptr) return kNoMemory;
  SInt32 seen = 0;
  const bool found = walkobjects(rec.get(), [&](TXObjectHandle o, SInt16 position) {
    // The order of the tests matters, as the number advances only for iotas: in picture, iota,
    // picture, iota the second iota is number 2 at position 3.
    if (!isiota(o) || !accept(o, ++seen, position)) return false;
    *index = position;
    return true;
  });
  return found ? 0 : kNoSuchIota;
}

// Numbers start at 1, so 0, a negative number or one past the last iota gives 225.
short bynumber(fieldrecord& rec, SInt32 number, SInt16* index) {
  return findin(rec, [number](TXObjectHandle, SInt32 seen, SInt16) { return seen == number; }, index);
}

short byid(fieldrecord& rec, UInt32 id, SInt16* index) {
  return findin(
      rec,
      [id](TXObjectHandle o, SInt32, SInt16) {
        iotafields f;
        return readfields(o, &f) && f.id == id;
      },
      index);
}

short byname(fieldrecord& rec, ConstStr255Param name, SInt16* index) {
  return findin(
      rec,
      [name](TXObjectHandle o, SInt32, SInt16) {
        iotafields f;
        // A nameless iota never matches, even when the name sought is empty.
        if (!readfields(o, &f) || f.name.empty()) return false;
        Str255 own{};
        // The length byte holds at most 255, so a longer name is compared by its first 255 bytes.
        own[0] = UInt8(std::min<size_t>(f.name.size(), 255));
        std::copy_n(f.name.begin(), own[0], own + 1);
        return myequalstring(own, name) != 0;
      },
      index);
}

}  // namespace

// An iota's data is its record once its type's handler unpacked it, else the packed record as it
// was streamed into the field's text.
bool readfields(TXObjectHandle object, iotafields* out) {
  Handle data = (**object).hData;
  if (!isiota(object) || data == nullptr) return false;
  const Size size = GetHandleSize(data);
  // The size alone does not prove the record unpacked; without a known tag it is still tried as
  // packed data.
  if (size == Size(sizeof(iota))) {
    const iota& r = *recordsof<iota>(data);
    if (r.tag == iotatag || r.tag == legacyiotatag) {
      *out = fieldsof(r);
      return true;
    }
  }
  if (size < kPackedIotaBytes) return false;
  Handle copy = data;
  // HandToHand puts a duplicate in copy, so unpacking leaves the object's own data as it was.
  if (HandToHand(&copy) != noErr) return false;
  const bool legacy = (**object).objectType == legacyiotatag;
  const OSErr err = legacy ? unpacklegacyiota(copy) : unpackiota(copy);
  if (err == noErr) {
    iota& r = *recordsof<iota>(copy);
    *out = fieldsof(r);
    // The slots go after their values are copied out and before the block that holds their
    // handles; after a failed unpack only the block is disposed here.
    disposeslots(r, legacy ? legacyiotaslots : iotaslots);
  }
  DisposeHandle(copy);
  return err == noErr;
}

SInt32 countiotas(const objread* d) {
  fieldrecord rec(d);
  return countin(rec);
}

short getiotabynum(const objread* d, SInt32 number, SInt16* index) {
  fieldrecord rec(d);
  return bynumber(rec, number, index);
}

short getiotabyid(const objread* d, UInt32 id, SInt16* index) {
  fieldrecord rec(d);
  return byid(rec, id, index);
}

short getiotabyname(const objread* d, ConstStr255Param name, SInt16* index) {
  fieldrecord rec(d);
  return byname(rec, name, index);
}

// The number is rewritten at each iota passed, so it is meaningful only when the result is 0.
short iotanumber(const objread* d, SInt32* number) {
  fieldrecord rec(d);
  SInt16 index = 0;
  return findin(
      rec,
      [d, number](TXObjectHandle, SInt32 seen, SInt16 position) {
        *number = seen;
        return position == d->index;
      },
      &index);
}

short getiotaoff(const objread* d, const selector* which, SInt16* index) {
  fieldrecord rec(d);
  switch (which->kind) {
    // With no iotas the count 0 matches none and gives 225; with no record the search gives 37.
    case sellast: return bynumber(rec, countin(rec), index);
    // Five iotas give number 3, four also give 3, and none gives 1, which is not found.
    case selmiddle: return bynumber(rec, countin(rec) / 2 + 1, index);
    case selany: {
      const SInt32 n = countin(rec);
      if (n == 0) return bynumber(rec, 0, index);
      long r = 0;
      randomrange(n, &r);
      return bynumber(rec, SInt32(r), index);
    }
    case selnumber: return bynumber(rec, which->value, index);
    case selid: return byid(rec, UInt32(which->value), index);
    case selname: {
      Str255 name{};
      if (which->name != nullptr) handtostring(which->name, name);
      return byname(rec, name, index);
    }
    default: return 0;
  }
}

bool iotaat(const objread* d, SInt16 index, UInt32* id, std::string* name) {
  fieldrecord rec(d);
  if (rec.get() == nullptr || index < 0) return false;
  bool read = false;
  walkobjects(rec.get(), [&](TXObjectHandle o, SInt16 position) {
    if (position != index) return false;
    iotafields f;
    read = isiota(o) && readfields(o, &f);
    if (read) {
      *id = f.id;
      *name = f.name;
    }
    // The walk ends at the index whatever stands there; for a picture or an unreadable iota the
    // outputs stay untouched.
    return true;
  });
  return read;
}

short eachiota(const objread* d, const std::function<void(const iotafields&)>& visit) {
  fieldrecord rec(d);
  if (rec.get() == nullptr) return kNoMemory;
  walkobjects(rec.get(), [&](TXObjectHandle o, SInt16) {
    if (!isiota(o)) return false;
    iotafields fields;
    if (!readfields(o, &fields)) fields = iotafields{};
    // An iota with no kind of its own, or with unreadable data, is reported under its object's
    // type.
    fields.kind = fields.kind != 0 ? fields.kind : (**o).objectType;
    visit(fields);
    return false;
  });
  return 0;
}

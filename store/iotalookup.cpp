// Iota lookups: linear walks of the object list of the field's text record.
#include "store/iotalookup.h"

#include <algorithm>

#include "fields/fieldediting.h"
#include "platform/core/bigendian.h"
#include "platform/core/memory.h"
#include "shell/globals.h"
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

constexpr short kNoMemory = 37;
constexpr Size kPackedIotaBytes = 32;

// The text record a lookup walks; a temporary one goes with the lookup.
class fieldrecord {
 public:
  explicit fieldrecord(const objread* d) {
    if (d->spotlist == nullptr || d->spotindex < 0 || d->spotindex >= countof<spot>(d->spotlist)) return;
    if (readisfield(d) != 0 && mainglobals.openfieldrec != nullptr) {
      rec_ = mainglobals.openfieldrec;
      return;
    }
    if (readhaswerec(d) != 0 && (rec_ = getreadwerec(d)) != nullptr) return;
    spot copy = recordsof<spot>(d->spotlist)[d->spotindex];
    copy.liverecord = nullptr;
    LongRect bounds{};
    TXRectToLongRect(&copy.rect, &bounds);
    rec_ = createwerec(&copy, &bounds, &bounds);
    temporary_ = rec_ != nullptr;
  }
  ~fieldrecord() {
    if (temporary_) TXDispose(rec_);
  }
  fieldrecord(const fieldrecord&) = delete;
  fieldrecord& operator=(const fieldrecord&) = delete;
  TXHandle get() const { return rec_; }

 private:
  TXHandle rec_ = nullptr;
  bool temporary_ = false;
};

bool isiota(TXObjectHandle object) {
  const OSType type = (**object).objectType;
  return type == iotatag || type == legacyiotatag;
}

// What a lookup compares of an iota.
struct iotafields {
  UInt32 id = 0;
  std::string name;
};

std::string wholetext(Handle h) { return h != nullptr ? std::string(*h, size_t(GetHandleSize(h))) : std::string(); }

// An iota's data is its record once its type's handler unpacked it, else the packed record as it
// was streamed into the field's text.
bool readfields(TXObjectHandle object, iotafields* out) {
  Handle data = (**object).hData;
  if (data == nullptr) return false;
  const Size size = GetHandleSize(data);
  if (size == Size(sizeof(iota))) {
    const iota& r = *recordsof<iota>(data);
    if (r.tag == iotatag || r.tag == legacyiotatag) {
      *out = {r.id, wholetext(r.name)};
      return true;
    }
  }
  if (size < kPackedIotaBytes) return false;
  Handle copy = data;
  if (HandToHand(&copy) != noErr) return false;
  const bool legacy = (**object).objectType == legacyiotatag;
  const OSErr err = legacy ? unpacklegacyiota(copy) : unpackiota(copy);
  if (err == noErr) {
    iota& r = *recordsof<iota>(copy);
    *out = {r.id, wholetext(r.name)};
    disposeslots(r, legacy ? legacyiotaslots : iotaslots);
  }
  DisposeHandle(copy);
  return err == noErr;
}

// Walks the objects of the field's text in order with their positions until `accept` takes an
// iota (given the object, its number among the iotas and its position): 0 and its position, 225
// when none does, 37 when no record can be had.
template <class Accept>
short findiota(const objread* d, Accept accept, SInt16* index) {
  const fieldrecord rec(d);
  if (rec.get() == nullptr) return kNoMemory;
  SInt16 position = 0;
  SInt32 seen = 0;
  for (TXObjectHandle o = (*rec.get())->hObjectList; o != nullptr && (**o).hNext != nullptr; o = (**o).hNext) {
    if (isiota(o) && accept(o, ++seen, position)) {
      *index = position;
      return 0;
    }
    ++position;
  }
  return kNoSuchIota;
}

}  // namespace

SInt32 countiotas(const objread* d) {
  const fieldrecord rec(d);
  if (rec.get() == nullptr) return 0;
  SInt32 n = 0;
  for (TXObjectHandle o = (*rec.get())->hObjectList; o != nullptr && (**o).hNext != nullptr; o = (**o).hNext)
    n += isiota(o) ? 1 : 0;
  return n;
}

short getiotabynum(const objread* d, SInt32 number, SInt16* index) {
  return findiota(d, [number](TXObjectHandle, SInt32 seen, SInt16) { return seen == number; }, index);
}

short getiotabyid(const objread* d, UInt32 id, SInt16* index) {
  return findiota(
      d,
      [id](TXObjectHandle o, SInt32, SInt16) {
        iotafields f;
        return readfields(o, &f) && f.id == id;
      },
      index);
}

short getiotabyname(const objread* d, ConstStr255Param name, SInt16* index) {
  return findiota(
      d,
      [name](TXObjectHandle o, SInt32, SInt16) {
        iotafields f;
        if (!readfields(o, &f) || f.name.empty()) return false;
        Str255 own{};
        own[0] = UInt8(std::min<size_t>(f.name.size(), 255));
        std::copy_n(f.name.begin(), own[0], own + 1);
        return myequalstring(own, name) != 0;
      },
      index);
}

short iotanumber(const objread* d, SInt32* number) {
  SInt16 index = 0;
  return findiota(
      d,
      [d, number](TXObjectHandle, SInt32 seen, SInt16 position) {
        *number = seen;
        return position == d->index;
      },
      &index);
}

short getiotaoff(const objread* d, const selector* which, SInt16* index) {
  switch (which->kind) {
    case sellast: return getiotabynum(d, countiotas(d), index);
    case selmiddle: return getiotabynum(d, countiotas(d) / 2 + 1, index);
    case selany: {
      const SInt32 n = countiotas(d);
      if (n == 0) return getiotabynum(d, 0, index);
      long r = 0;
      randomrange(n, &r);
      return getiotabynum(d, SInt32(r), index);
    }
    case selnumber: return getiotabynum(d, which->value, index);
    case selid: return getiotabyid(d, UInt32(which->value), index);
    case selname: {
      Str255 name{};
      if (which->name != nullptr) handtostring(which->name, name);
      return getiotabyname(d, name, index);
    }
    default: return 0;
  }
}

bool iotaat(const objread* d, SInt16 index, UInt32* id, std::string* name) {
  const fieldrecord rec(d);
  if (rec.get() == nullptr || index < 0) return false;
  SInt16 position = 0;
  for (TXObjectHandle o = (*rec.get())->hObjectList; o != nullptr && (**o).hNext != nullptr; o = (**o).hNext) {
    if (position++ != index) continue;
    iotafields f;
    if (!isiota(o) || !readfields(o, &f)) return false;
    *id = f.id;
    *name = f.name;
    return true;
  }
  return false;
}

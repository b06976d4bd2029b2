// Iotas in field text: making them from pictures and link descriptors, ids, natural sizes, the
// "newFieldObject" notice, and their streaming and disposal in both record forms.
#include "fields/fieldobjects.h"

#include "fields/iotaids.h"
#include "fields/newobjecttarget.h"
#include "fields/objectkinds.h"

#include "platform/core/bigendian.h"
#include "platform/core/memory.h"
#include "platform/core/ownedhandle.h"
#include "platform/gui/draw/picture.h"
#include "platform/gui/draw/text.h"
#include "platform/gui/imagefiles.h"
#include "shell/globals.h"
#include "store/altlists.h"
#include "store/duplicates.h"
#include "store/objectrecords.h"
#include "store/packedlists.h"
#include "store/packing.h"
#include "store/slotio.h"
#include "store/reftexts.h"
#include "textengine/objects/objecthandlers.h"
#include "textengine/txportstate.h"
#include "textengine/txrecord.h"

#include <algorithm>
#include <array>
#include <string>

using namespace fieldobjects;

namespace {

constexpr std::size_t kNameLimit = 255;
// Internal-stream bit of a streaming destination.
constexpr SInt16 kInternalStream = 0x02;

iota& recordof(Handle data) { return *recordsof<iota>(data); }

bool startswith(Handle data, OSType tag) {
  return data != nullptr && GetHandleSize(data) >= 4 && getbe32(*data) == tag;
}

void disposeifany(Handle h) {
  if (h) DisposeHandle(h);
}

Handle codehandle(OSType code) {
  Handle h = NewHandle(4);
  if (h) putbe32(*h, code);
  return h;
}

Rect picturebounds(Handle picture) {
  Rect bounds{};
  QDGetPictureBounds(reinterpret_cast<PicHandle>(picture), &bounds);
  return bounds;
}

Point sizeof_(const Rect& r) { return Point{SInt16(r.bottom - r.top), SInt16(r.right - r.left)}; }

// The iota of a link descriptor. Until every part of the record is made the descriptor keeps its
// handles, so a failure leaves the caller's data whole; then the record takes them and the
// descriptor goes with those the record does not keep.
OSErr iotaoflink(Handle descriptor, OSType type, Handle* made) {
  *made = nullptr;
  if (GetHandleSize(descriptor) != Size(sizeof(linkdescriptor))) return kTXErrUnknownObjectType;
  const linkdescriptor link = *recordsof<linkdescriptor>(descriptor);
  if (link.kind != type) return kTXErrUnknownObjectType;
  OwnedHandle record(NewHandleClear(sizeof(iota)));
  OwnedHandle alts(record ? NewHandle(0) : nullptr);
  OwnedHandle kind(alts ? codehandle(type) : nullptr);
  if (kind == nullptr) return memFullErr;
  const bool keepstarget = type == kTextLink || type == kImageLink;
  const bool keepsimagetype = type == kImageLink && link.imagetype != nullptr;
  if (keepstarget)
    if (const OSErr err = setaltdata(alts.get(), link.target, kAltTarget)) return err;
  if (const OSErr err = setaltdata(alts.get(), kind.get(), kAltLinkKind)) return err;
  if (keepsimagetype)
    if (const OSErr err = setaltdata(alts.get(), link.imagetype, kAltImageType)) return err;
  if (!keepstarget) disposeifany(link.target);
  if (!keepsimagetype) disposeifany(link.imagetype);
  (void)kind.release();
  recordof(record.get()) = iota{iotatag, 0, kLink, link.content, link.name, nullptr, alts.release(), nullptr};
  DisposeHandle(descriptor);
  *made = record.release();
  return noErr;
}

// A picture's iota holds the picture itself.
OSErr iotaofpicture(Handle picture, Handle* made) {
  *made = NewHandleClear(sizeof(iota));
  if (*made == nullptr) return MemError();
  recordof(*made) = iota{iotatag, 0, kPicture, picture, nullptr, nullptr, nullptr, nullptr};
  return noErr;
}

OSErr iotaof(Handle data, OSType type, Handle* made) {
  *made = nullptr;
  if (type == kPicture) return iotaofpicture(data, made);
  if (type == kTextLink || type == kImageLink || type == kAnchorLink) return iotaoflink(data, type, made);
  return kTXErrUnknownObjectType;
}

void takeiotahandlers(TXObjectHandle object) {
  TXHandle owner = (**object).owner;
  (**object).hHandlerTable = nullptr;
  (**object).handlerIndex = -1;
  for (Handle table : std::array<Handle, 2>{(*owner)->hObjectHandlers, _txGlobalObjectHandlerTable}) {
    const SInt32 index = _TXLookupObjectType(table, iotatag);
    if (index >= 0) {
      (**object).hHandlerTable = table;
      (**object).handlerIndex = index;
      return;
    }
  }
}

// A text link is as wide as its text underlined in the run's font and as high as the run's line.
void sizetextlink(const iota& record, TXObjectHandle object, Point* size) {
  TXHandle owner = (**object).owner;
  TXPortTextState saved((*owner)->port);
  TXRunInfo run{};
  _TXGetExtRunInfo((**object).offset, &run, owner);
  TextFont(run.runStyle.tsFont);
  TextSize(run.runStyle.tsSize);
  TextFace(Style(run.runStyle.tsFace | underline));
  const std::string text = textof(record.data);
  const SInt16 width = TextWidth(text.data(), 0, SInt16(std::min<std::size_t>(text.size(), 32767)));
  *size = Point{run.runStyle.runHeight, width};
  (**object).baseline = SInt16(run.runStyle.runAscent - run.runStyle.runHeight);
}

void sizeiota(const iota& record, TXObjectHandle object, Point* size) {
  if (record.kind == kPicture) {
    if (record.data) *size = sizeof_(picturebounds(record.data));
    return;
  }
  if (record.kind != kLink) return;
  const OSType linkkind = GetLinkType(record);
  if (linkkind == kImageLink && record.data) {
    const OSType imagetype = GetLinkImageType(record);
    Rect bounds{};
    if (imagetype == kPicture) bounds = picturebounds(record.data);
    else getimagebounds(record.data, imagetype, &bounds);
    *size = sizeof_(bounds);
  } else if (linkkind == kTextLink && record.data) {
    sizetextlink(record, object, size);
  } else if (linkkind == kAnchorLink) {
    *size = Point{1, 1};
  }
}

// Each text goes in as a literal that tokenizes back to exactly its bytes.
void notifynewobject(const iota& record, TXObjectHandle object) {
  if (mainglobals.newobjectspots == nullptr || mainglobals.newobjectwindow == nullptr) return;
  std::string name = textof(record.name).substr(0, kNameLimit);
  if (name.empty()) name = "<Untitled>";
  noticenewobject("newFieldObject " + std::to_string(TXCountObjectUpToOffset((**object).owner, (**object).offset)) +
                  ", " + std::to_string(record.id) + ", " + quotedname(fourchars(record.kind)) + ", " +
                  quotedname(name));
}

// A copy of the handle into *data under the flavour; nothing when there is no handle.
void streamcopy(Handle source, FlavorType type, FlavorType* flavor, Handle* data) {
  if (source == nullptr) return;
  Handle copy = source;
  if (HandToHand(&copy) != noErr) return;
  *flavor = type;
  *data = copy;
}

OSErr streampacked(Handle record, OSErr (*dupe)(Handle*), OSErr (*pack)(Handle), OSType tag, FlavorType* flavor,
                   Handle* data) {
  Handle copy = record;
  if (dupe(&copy) != noErr) return noErr;
  if (pack(copy) != noErr) {
    DisposeHandle(copy);
    return noErr;
  }
  *flavor = tag;
  *data = copy;
  return noErr;
}

// An iota made here holds its id before its record is made, so that a failure gives the id back
// and leaves the caller's data as it was; an iota from a stream or stored text holds the id it
// brings. Sizing and the notice cannot fail the creation: the object is whole by then.
OSErr makeiota(Point* size, TXObjectHandle object) {
  Handle data = (**object).hData;
  if (data == nullptr) return noErr;
  TXHandle owner = (**object).owner;
  const OSType type = (**object).objectType;
  bool made = false;
  if (type == iotatag) {
    // Refused data stays the caller's, as the engine's object creation has it.
    if (!startswith(data, iotatag) || unpackiota(data) != noErr) return kTXErrUnknownObjectType;
    if (const OSErr err = holdiotaid(owner, recordof(data).id)) {
      disposeslots(recordof(data), iotaslots);
      recordof(data) = iota{};
      return err;
    }
  } else {
    const UInt32 id = nextiotaid(owner);
    if (const OSErr err = holdiotaid(owner, id)) return err;
    Handle record = nullptr;
    if (const OSErr err = iotaof(data, type, &record)) {
      releaseiotaid(owner, id);
      return err;
    }
    recordof(record).id = id;
    (**object).hData = record;
    (**object).objectType = iotatag;
    takeiotahandlers(object);
    data = record;
    made = true;
  }
  const iota record = recordof(data);
  sizeiota(record, object, size);
  (**object).size = *size;
  if (made) notifynewobject(record, object);
  return noErr;
}

OSErr makelegacyiota(Point* size, TXObjectHandle object) {
  Handle data = (**object).hData;
  if (data == nullptr || GetHandleSize(data) < 10 || !startswith(data, legacyiotatag)) return noErr;
  if (OSErr err = unpacklegacyiota(data)) return err;
  if (const OSErr err = holdiotaid((**object).owner, recordof(data).id)) {
    disposeslots(recordof(data), legacyiotaslots);
    recordof(data) = iota{};
    return err;
  }
  const iota& record = recordof(data);
  if (record.kind == kPicture && record.data) {
    *size = sizeof_(picturebounds(record.data));
    (**object).size = *size;
  }
  return noErr;
}

}  // namespace

OSErr noteembedresult(OSErr err) {
  if (err != noErr && mainglobals.embedresult == 0) mainglobals.embedresult = err;
  return err;
}

OSErr HandleNewIota(Point* size, TXObjectHandle object) { return noteembedresult(makeiota(size, object)); }

OSErr HandleNewLegacyIota(Point* size, TXObjectHandle object) {
  return noteembedresult(makelegacyiota(size, object));
}

OSErr HandleStreamIota(SInt16 destination, FlavorType* flavor, Handle* data, TXObjectHandle object) {
  disposeifany(*data);
  *data = nullptr;
  Handle own = (**object).hData;
  if (own == nullptr || GetHandleSize(own) != Size(sizeof(iota))) return noErr;
  if (destination & kInternalStream) return streampacked(own, dupeiota, packiota, iotatag, flavor, data);
  const iota& record = recordof(own);
  if (record.kind == kPicture || (record.kind == kLink && GetLinkType(record) == kImageLink))
    streamcopy(record.data, kPicture, flavor, data);
  return noErr;
}

OSErr HandleStreamLegacyIota(SInt16 destination, FlavorType* flavor, Handle* data, TXObjectHandle object) {
  disposeifany(*data);
  *data = nullptr;
  Handle own = (**object).hData;
  if (own == nullptr) return noErr;
  const bool unpacked = GetHandleSize(own) == Size(sizeof(iota)) && recordof(own).tag == legacyiotatag;
  if (destination & kInternalStream) {
    if (unpacked) return streampacked(own, dupelegacyiota, packlegacyiota, legacyiotatag, flavor, data);
    streamcopy(own, legacyiotatag, flavor, data);
  } else if (unpacked && recordof(own).kind == kPicture) {
    streamcopy(recordof(own).data, kPicture, flavor, data);
  }
  return noErr;
}

// The content goes whatever the kind: every handle of the record is the iota's own.
OSErr HandleDisposeIota(TXObjectHandle object) {
  Handle data = (**object).hData;
  if (data != nullptr && GetHandleSize(data) == Size(sizeof(iota))) {
    releaseiotaid((**object).owner, recordof(data).id);
    disposeslots(recordof(data), iotaslots);
  }
  disposeifany(data);
  (**object).hData = nullptr;
  return MemError();
}

OSErr HandleDisposeLegacyIota(TXObjectHandle object) {
  Handle data = (**object).hData;
  if (data != nullptr && GetHandleSize(data) == Size(sizeof(iota)) && recordof(data).tag == legacyiotatag) {
    releaseiotaid((**object).owner, recordof(data).id);
    disposeslots(recordof(data), legacyiotaslots);
  }
  disposeifany(data);
  (**object).hData = nullptr;
  return MemError();
}

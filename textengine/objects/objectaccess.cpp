// Embedded objects: field accessors, tagged properties and the searches through the object list.
#include "textengine/objects/objectaccess.h"

#include "textengine/objects/objecthandlers.h"
#include "textengine/txcollection.h"
#include "textengine/txrecord.h"

// Gives access to an object's descriptor fields, keeps tagged values on it, and finds objects by
// offset, selection, data handle or list position. Tagged values live in a collection hung on the
// descriptor and made by the first set; until then reading and removing answer not found. Lookup
// at an offset goes through the style runs, while the other searches walk the record's object
// list, which is in offset order and ends in a closing entry with no successor.
OSType TXGetObjectType(TXObjectHandle object) { return (**object).objectType; }
Handle TXGetObjectDataHandle(TXObjectHandle object) { return (**object).hData; }
void TXSetObjectDataHandle(TXObjectHandle object, Handle data) { (**object).hData = data; }
TXHandle TXGetObjectOwner(TXObjectHandle object) { return (**object).owner; }
UInt32 TXGetObjectRefCon(TXObjectHandle object) { return (**object).refCon; }
void TXSetObjectRefCon(TXObjectHandle object, UInt32 refCon) { (**object).refCon = refCon; }
SInt32 TXGetObjectOffset(TXObjectHandle object) { return (**object).offset; }
Point TXGetObjectSize(TXObjectHandle object) { return (**object).size; }
SInt16 TXGetObjectBaseline(TXObjectHandle object) { return (**object).baseline; }

// ---- properties ----

OSErr TXSetObjectProperty(TXObjectHandle object, OSType creator, OSType tag, SInt32 size, const void* data) {
  if ((**object).properties == nullptr) {
    TXCollection made = nullptr;
    // Whatever error creation gives, the caller sees memFullErr, and the object keeps its null
    // collection, so a later set tries again.
    if (_TXNewCollection(&made) != noErr) return memFullErr;
    (**object).properties = made;
  }
  return _TXCollectionPut((**object).properties, creator, tag, size, data);
}

OSErr TXGetObjectProperty(TXObjectHandle object, OSType creator, OSType tag, SInt32 bufferSize, SInt32* actualSize,
                          void* buffer) {
  if ((**object).properties == nullptr) return kTXErrCollectionItemNotFound;
  return _TXCollectionGet((**object).properties, creator, tag, bufferSize, actualSize, buffer);
}

OSErr TXGetObjectPropertySize(TXObjectHandle object, OSType creator, OSType tag, SInt32* size) {
  // A zero buffer size with no buffer asks the collection for the size alone.
  return TXGetObjectProperty(object, creator, tag, 0, size, nullptr);
}

OSErr TXRemoveObjectProperty(TXObjectHandle object, OSType creator, OSType tag) {
  if ((**object).properties == nullptr) return kTXErrCollectionItemNotFound;
  return _TXCollectionRemove((**object).properties, creator, tag);
}

// ---- finding ----

OSErr TXGetObjectAtOffset(SInt32 offset, TXObjectHandle* object, TXHandle rec) {
  *object = nullptr;
  if (rec == nullptr) return kTXErrNoObject;
  // Zeroed first, so a run lookup that fills nothing in reads as no object.
  TXRunInfo info{};
  TXGetRunInfo(offset, &info, rec);
  *object = info.runStyle.tsObject;
  return *object ? OSErr(noErr) : OSErr(kTXErrNoObject);
}

OSErr TXGetSelectedObject(TXObjectHandle* object, TXHandle rec) {
  *object = nullptr;
  // An object occupies one placeholder byte, so a selection from 5 to 6 can be an object, while a
  // caret or a longer range is refused even if it contains one.
  if ((*rec)->selEnd - (*rec)->selStart != 1) return kTXErrNoObject;
  return TXGetObjectAtOffset((*rec)->selStart, object, rec);
}

SInt32 TXFindNextObject(SInt32 offset, TXObjectHandle* object, TXHandle rec) {
  if (object) *object = nullptr;
  // Testing hNext rather than the entry keeps the closing entry out of the results; the list must
  // hold at least that entry.
  for (TXObjectHandle o = (*rec)->hObjectList; (**o).hNext; o = (**o).hNext) {
    if ((**o).offset > offset) {
      if (object) *object = o;
      return (**o).offset;
    }
  }
  return -1;
}

SInt32 TXFindPreviousObject(SInt32 offset, TXObjectHandle* object, TXHandle rec) {
  if (object) *object = nullptr;
  if (offset == -1) offset = (*rec)->textLength;
  TXObjectHandle found = nullptr;
  // Strictly before: with objects at 3 and 8, offset 8 finds 3, and -1 in a text of 10 bytes finds
  // 8. Stopping early relies on the list's offset order.
  for (TXObjectHandle o = (*rec)->hObjectList; (**o).hNext && (**o).offset < offset; o = (**o).hNext) found = o;
  if (found == nullptr) return -1;
  if (object) *object = found;
  return (**found).offset;
}

SInt32 TXGetObjectIndex(Handle data, TXHandle rec) {
  if (rec == nullptr || data == nullptr) return 0;
  SInt32 position = 1;
  // Unlike the offset searches, this walk and the one by index also visit the closing entry: with
  // two objects, position 3 is that entry.
  for (TXObjectHandle o = (*rec)->hObjectList; o; o = (**o).hNext, ++position)
    if ((**o).hData == data) return position;
  return 0;
}

Boolean TXGetObjectByIndex(TXHandle rec, SInt32 index, TXObjectHandle* object) {
  *object = nullptr;
  if (rec == nullptr || index < 1) return false;
  SInt32 position = 1;
  for (TXObjectHandle o = (*rec)->hObjectList; o; o = (**o).hNext, ++position)
    if (position == index) {
      *object = o;
      return true;
    }
  return false;
}

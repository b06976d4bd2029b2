// Embedded-object clicks in locked fields: the object found again by its position in the text.
#include "tools/fieldobjectclick.h"

#include <cstdio>

#include "platform/core/bigendian.h"
#include "platform/core/memory.h"
#include "shell/globals.h"
#include "store/objectrecords.h"
#include "textengine/objects/objectaccess.h"
#include "tools/clickchunk.h"
#include "tools/clicksend.h"

namespace {

constexpr OSType kPictureKind = fourcc("PICT");
constexpr Size kHeadBytes = 12;  // tag, id, kind

struct iotahead {
  UInt32 id;
  OSType kind;
};

// An iota's data is its record once its handler unpacked it, else its streamed form, whose head
// is the record's first words, big-endian.
bool readhead(TXObjectHandle object, iotahead* out) {
  const OSType type = TXGetObjectType(object);
  if (type != iotatag && type != legacyiotatag) return false;
  const Handle data = TXGetObjectDataHandle(object);
  if (data == nullptr) return false;
  const Size size = GetHandleSize(data);
  if (size == Size(sizeof(iota)) && recordsof<iota>(data)->tag == type) {
    *out = {recordsof<iota>(data)->id, recordsof<iota>(data)->kind};
    return true;
  }
  if (size < kHeadBytes || getbe32(*data) != type) return false;
  *out = {getbe32(*data + 4), getbe32(*data + 8)};
  return true;
}

}  // namespace

bool fieldobjectclick(Handle spots, SInt16 index, short* result) {
  iotahead head{};
  {
    const clicktext text(spots, index);
    TXObjectHandle object = nullptr;
    if (!text.get() || !TXGetObjectByIndex(text.get(), mainglobals.clickedobject, &object) || !readhead(object, &head))
      return false;
  }
  if (head.kind != kPictureKind) return false;
  char message[64];
  std::snprintf(message, sizeof message, "clickFieldObject %lu, %lu, \"PICT\"",
                static_cast<unsigned long>(mainglobals.clickedobject), static_cast<unsigned long>(head.id));
  mainglobals.fieldobjectclicks = 1;
  *result = sendtospot(spots, index, message);
  if (mainglobals.fieldobjectclicks == 0) return false;
  mainglobals.fieldobjectclicks = 0;
  return true;
}

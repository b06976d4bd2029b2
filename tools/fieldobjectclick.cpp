// Embedded-object clicks in locked fields, on the object the click's text computation read.
#include "tools/fieldobjectclick.h"

#include <cstdio>
#include <string>

#include "fields/fieldobjects.h"
#include "shell/globals.h"
#include "textengine/objects/objectaccess.h"
#include "tools/clickchunk.h"
#include "tools/clicksend.h"

namespace {

constexpr OSType kPictureKind = fourcc("PICT"), kLinkKind = fourcc("HLnk");

// Sends the message; true when a script took it (no built-in clickFieldObject ran).
bool offer(Handle spots, SInt16 index, const char* message, short* result) {
  mainglobals.fieldobjectclicks = 1;
  *result = sendtospot(spots, index, message);
  if (mainglobals.fieldobjectclicks == 0) return false;
  mainglobals.fieldobjectclicks = 0;
  return true;
}

// The link is tracked in the field's text; released on it, its message.
bool linkmessage(Handle spots, SInt16 index, std::string* message) {
  const clicktext text(spots, index);
  TXObjectHandle object = nullptr;
  if (!text.get() || !TXGetObjectByIndex(text.get(), mainglobals.clickedobject, &object) || !object) return false;
  Handle data = TXGetObjectDataHandle(object);
  if (data == nullptr || GetHandleSize(data) != Size(sizeof(iota))) return false;
  const iota record = *recordsof<iota>(data);
  return TrackLink(record, object) && LinkClickMessage(record, mainglobals.clickedobject, false, message);
}

}  // namespace

bool fieldobjectclick(Handle spots, SInt16 index, const iotafields& object, short* result) {
  if (object.kind == kLinkKind) {
    std::string message;
    return linkmessage(spots, index, &message) && offer(spots, index, message.c_str(), result);
  }
  if (object.kind != kPictureKind) return false;
  char message[64];
  std::snprintf(message, sizeof message, "clickFieldObject %lu, %lu, \"PICT\"",
                static_cast<unsigned long>(mainglobals.clickedobject),
                static_cast<unsigned long>(object.id));
  return offer(spots, index, message, result);
}

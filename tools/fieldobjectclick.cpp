// Embedded-object clicks in locked fields, on the object the click's text computation read.
#include "tools/fieldobjectclick.h"

#include <cstdio>

#include "shell/globals.h"
#include "tools/clicksend.h"

namespace {

constexpr OSType kPictureKind = fourcc("PICT");

}  // namespace

bool fieldobjectclick(Handle spots, SInt16 index, const iotafields& object, short* result) {
  if (object.kind != kPictureKind) return false;
  char message[64];
  std::snprintf(message, sizeof message, "clickFieldObject %lu, %lu, \"PICT\"",
                static_cast<unsigned long>(mainglobals.clickedobject),
                static_cast<unsigned long>(object.id));
  mainglobals.fieldobjectclicks = 1;
  *result = sendtospot(spots, index, message);
  if (mainglobals.fieldobjectclicks == 0) return false;
  mainglobals.fieldobjectclicks = 0;
  return true;
}

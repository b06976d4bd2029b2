// What the store and the field utilities need of the fields subsystem, reached through this table.
// The fields subsystem fills it when it starts; an empty entry is a service that is not present.
#pragma once

#include "platform/core/mactypes.h"
#include "textengine/txtypes.h"

struct spot;

struct fieldservices {
  // A field's text-record rectangles from its spot (the destination already moved up by its scroll).
  void (*ldestview)(const spot* s, LongRect* dest, LongRect* view);
  // The field's top, left, bottom and right text margins.
  void (*fldmargins)(const spot* s, SInt16 margins[4]);
  // (Re)builds a list field's list from its text; with the flag an existing list is rebuilt too.
  OSErr (*forcelistload)(spot* s, short flag);
  // Handlers of embedded pictures, TIFF images, links and iotas on a text record.
  void (*InstallPictureObject)(TXHandle rec);
  void (*InstallTIFFObject)(TXHandle rec);
  void (*InstallHyperlinkObjects)(TXHandle rec);
  void (*InstallIotaObject)(TXHandle rec);
  // Tab handling (tab size 0: the global default) and the program's scroll callback.
  void (*TXInstallTabHooks)(TXHandle rec, SInt16 tabsize);
  void (*TXInstallScrollCallbackHook)(TXHandle rec);
};

extern fieldservices fieldhooks;

// The handler sets of embedded objects on a text record.
#include "fields/fieldobjects.h"

#include "store/objectrecords.h"
#include "textengine/objects/objecthandlers.h"

#include <initializer_list>

namespace {

// Ties embedded object types to their routines on one text record. Each set is a list of selector
// and routine pairs, and installsets registers every pair for every type it is given. The handlers
// go to the record passed in, so another record needs its own call.
struct handlerset {
  OSType selector;
  TXObjectHandlerValue routine;
};

// Installs selector by selector across the types; the first failure is the answer.
OSErr installsets(TXHandle rec, std::initializer_list<OSType> types, std::initializer_list<handlerset> handlers) {
  // A failure doesn't stop the loop, so the remaining handlers are still tried. If the second
  // install fails with -50 and the fourth with -43, the answer is -50.
  OSErr first = noErr;
  for (const handlerset& h : handlers)
    for (OSType type : types)
      if (OSErr err = TXInstallObjectHandler(type, h.selector, h.routine, rec); err != noErr && first == noErr) first = err;
  return first;
}

}  // namespace

OSErr InstallPictureObject(TXHandle rec) {
  return installsets(rec, {fourcc("PICT")},
                     {{kTXObjectNew, TXHandlerValue(HandleNewPicture)},
                      {kTXObjectFree, TXHandlerValue(HandleDisposePicture)},
                      {kTXObjectDraw, TXHandlerValue(HandleDrawPicture)},
                      {kTXObjectClick, TXHandlerValue(HandleClickPicture)}});
}

// Just creation and disposal are installed for this type; this set holds no draw or click routine.
OSErr InstallTIFFObject(TXHandle rec) {
  return installsets(rec, {fourcc("TIFF")},
                     {{kTXObjectNew, TXHandlerValue(HandleNewTIFF)}, {kTXObjectFree, TXHandlerValue(HandleDisposeTIFF)}});
}

// The three link types share the iota routines, so 3 types with 4 selectors make 12 installs. The
// draw and click routines tell the links apart by the record's link type.
OSErr InstallHyperlinkObjects(TXHandle rec) {
  return installsets(rec, {fourcc("TLnk"), fourcc("ILnk"), fourcc("ALnk")},
                     {{kTXObjectNew, TXHandlerValue(HandleNewIota)},
                      {kTXObjectFree, TXHandlerValue(HandleDisposeIota)},
                      {kTXObjectDraw, TXHandlerValue(HandleDrawIota)},
                      {kTXObjectClick, TXHandlerValue(HandleClickIota)}});
}

// Installs two separate sets, because current and older iotas have different tags and their own
// routines. Both include a stream routine, which the picture and link sets above do not.
OSErr InstallIotaObject(TXHandle rec) {
  const OSErr current = installsets(rec, {iotatag},
                                    {{kTXObjectNew, TXHandlerValue(HandleNewIota)},
                                     {kTXObjectFree, TXHandlerValue(HandleDisposeIota)},
                                     {kTXObjectDraw, TXHandlerValue(HandleDrawIota)},
                                     {kTXObjectClick, TXHandlerValue(HandleClickIota)},
                                     {kTXObjectStream, TXHandlerValue(HandleStreamIota)}});
  const OSErr legacy = installsets(rec, {legacyiotatag},
                                   {{kTXObjectNew, TXHandlerValue(HandleNewLegacyIota)},
                                    {kTXObjectFree, TXHandlerValue(HandleDisposeLegacyIota)},
                                    {kTXObjectDraw, TXHandlerValue(HandleDrawLegacyIota)},
                                    {kTXObjectClick, TXHandlerValue(HandleClickLegacyIota)},
                                    {kTXObjectStream, TXHandlerValue(HandleStreamLegacyIota)}});
  // The older set has been tried even if the current one failed; when both fail, the current set's
  // error is returned.
  return current != noErr ? current : legacy;
}

// The private style scrap `WEst` and ruler scrap `WEru`: the distinct styles and rulers of a
// range as keyed descriptor streams (keyedstream.h), one `reco` record per style or ruler, in
// ascending table order. Run scraps (formatruns.h) index these lists.
//
// Keys of a `WEst` record, in the order written, with their value types:
//   ptxe long  text encoding                          always
//   fnt# shor  font family number                     always
//   font TEXT  font name characters, no length byte   always
//   ptsz fixd  size in the high 16 bits               always
//   bold ital undl outl shad cond pexp grup  bool 1   per set face bit, in bit order
//   strk dstr smcp alcp lowc hidn embo engr  bool 1   per set extended face bit, in bit order
//   colr cRGB  text colour (three u16)                unless black
//   pbcl cRGB  background colour                      unless white
//   pptm shor  transfer mode                          unless 1
//   xshf fixd  baseline shift in the high 16 bits     unless 0
//   unds shor  underline style                        unless 0
//   obj  (the object's data type)  streamed data      with objects asked for and an object
//   objs QDpt  object size, height then width         with obj
//   objb shor  object baseline                        with obj, unless 0
// Readers skip keys they do not know, so every extended face bit is written and read, engrave
// included.
//
// Keys of a `WEru` record, in the order written:
//   LDIR enum  R->L, L->R or deft                     unless the direction is 1 (default)
//   pjst enum  left rght deft cent full (alignment -2..2; deft for any other)   always
//   ledg lein riin fidt spbe spaf  fixd  line spacing, left, right and first-line indents,
//                                        space before and after               unless 0
//   BBRD enum  SLDL, DTDL or THKL                     unless the border is 0
//
// A style array read from `WEst` is a handle of TXStyleAttributes (runHeight and runAscent 0), one
// per record; an entry's tsObject, when set, is a handle to an unlinked TXObjectDesc that owns its
// data. A ruler array is a handle of TXRuler.
#pragma once

#include "platform/core/memory.h"
#include "textengine/formats/keyedstream.h"
#include "textengine/txtypes.h"

// Flags of _TXBuildStyleScrap: the low byte is the destination kind handed to object streams.
enum : UInt32 { kTXStyleScrapWithObjects = 0x100 };

inline SInt32 _TXStyleArrayCount(Handle styles) {
  return styles ? SInt32(GetHandleSize(styles) / Size(sizeof(TXStyleAttributes))) : 0;
}
inline SInt32 _TXRulerArrayCount(Handle rulers) {
  return rulers ? SInt32(GetHandleSize(rulers) / Size(sizeof(TXRuler))) : 0;
}

OSErr _TXBuildStyleScrap(SInt32 start, SInt32 end, UInt32 flags, Handle output, TXHandle rec);
OSErr _TXAddStyleToStream(const TXStyleAttributes* style, TXFontIDToNameProcPtr fontFamilyToName, TXStream* stream);
OSErr _TXAddObjectToStream(SInt16 destinationKind, TXObjectHandle object, TXStream* stream);
OSErr _TXBuildRulerScrap(SInt32 start, SInt32 end, Handle output, TXHandle rec);
OSErr _TXAddRulerToStream(const TXRuler* ruler, TXStream* stream);

// On failure *styles is null and nothing is left allocated.
OSErr _TXParseStyleScrap(Handle scrap, Handle* styles, UInt16 allocationOptions,
                         TXFontNameToIDProcPtr fontNameToFamily);
OSErr _TXParseRulerScrap(Handle scrap, Handle* rulers);
// Releases the array with the objects it still owns; nothing for null.
void _TXForgetStyleArray(Handle* styles);

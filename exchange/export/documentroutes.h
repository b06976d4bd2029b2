// Route table `documenthooks`: called from exchange/; filled in externals/glueconvert.cpp.
// The document conversions field text export hands its RTF to: filled by the glue's document
// services when they are loaded; an empty entry answers -1852 and writes nothing.
#pragma once

#include "platform/core/routelist.h"

#include "platform/core/mactypes.h"

struct documentroutes {
  // RTF in the handle replaced by a Word (binary) or Word XML document.
  OSErr (*convertrtftoword)(Handle document);
  OSErr (*convertrtftowordxml)(Handle document);
  // The handle holds the POSIX path of an RTFD package (UTF-8), replaced by the HTML or web
  // archive made from it.
  OSErr (*convertrtfdtohtml)(Handle document);
  OSErr (*convertrtfdtowebarchive)(Handle document);
  // *out set to a new handle holding a fresh temporary RTFD package path in the encoding
  // (0 Mac Roman as an HFS path, 0x08000100 a POSIX path in UTF-8), no terminator.
  OSErr (*TempRTFDPathNameHFS)(Handle* out, UInt32 encoding);
};
extern documentroutes documenthooks;

// Every entry, once: the build checks the list is whole, the route walk that each is filled.
inline constexpr std::array documenthookslist{
    route<&documentroutes::convertrtftoword>("convertrtftoword"),
    route<&documentroutes::convertrtftowordxml>("convertrtftowordxml"),
    route<&documentroutes::convertrtfdtohtml>("convertrtfdtohtml"),
    route<&documentroutes::convertrtfdtowebarchive>("convertrtfdtowebarchive"),
    route<&documentroutes::TempRTFDPathNameHFS>("TempRTFDPathNameHFS"),
};
static_assert(listseverymember(documenthookslist));

inline constexpr OSErr kNoDocumentConversion = -1852;

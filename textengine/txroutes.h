// Route table `texthooks`: called from fields/, store/, values/; filled in textengine/txservices.cpp.
// Text-engine operations the store's field text reaches through this table (editing, selection,
// undo, attributes, copying and streaming of ranges), so that its tests can bring doubles. Start-up
// fills each entry whose module is present; an empty entry is an operation that is not present,
// and its callers report unimpErr (-4) rather than a result they did not get.
#pragma once

#include "platform/core/routelist.h"

#include "textengine/txfonts.h"
#include "textengine/txtypes.h"

struct txroutes {
  // Copying and streaming of ranges: TEXT, styl (options 0) and SOUP (options 2) into the given
  // handles; one flavour (WEcf, WEst, WEpf, WEru, ...) into the output handle.
  OSErr (*TXCopyRange)(SInt32 start, SInt32 end, Handle text, Handle styl, Handle soup, TXHandle rec);
  OSErr (*TXStreamRange)(SInt32 start, SInt32 end, OSType flavorType, UInt32 options, Handle output, TXHandle rec);
  // Editing: replaces [start, end) by the text with all flavours at once; applies a style scrap to
  // the selection; sets style fields chosen by mode.
  OSErr (*TXPut)(SInt32 start, SInt32 end, const void* text, SInt32 length, UInt32 encoding, UInt32 options,
                 UInt32 flavorCount, const OSType* flavorTypes, const Handle* flavorHandles, TXHandle rec);
  OSErr (*TXUseStyleScrap)(Handle stylScrap, TXHandle rec);
  OSErr (*TXSetStyle)(UInt32 mode, const TXStyleAttributes* style, TXHandle rec);
  // Selection.
  void (*TXSetSelection)(SInt32 start, SInt32 end, TXHandle rec);
  // Attributes: one tagged attribute at an offset (pjst: full, cent, left, rght); paragraph alignment.
  OSErr (*TXGetOneAttribute)(SInt32 offset, OSType tag, void* value, SInt32 size, TXHandle rec);
  OSErr (*TXSetAlignment)(SInt16 alignment, TXHandle rec);
  // Undo: the modification count, and its reset with the undo and redo histories.
  UInt32 (*TXGetModCount)(TXHandle rec);
  void (*TXResetModCount)(TXHandle rec);
};

extern txroutes texthooks;

// Every entry, once: the build checks the list is whole, the route walk that each is filled.
inline constexpr std::array texthookslist{
    route<&txroutes::TXCopyRange>("TXCopyRange"),
    route<&txroutes::TXStreamRange>("TXStreamRange"),
    route<&txroutes::TXPut>("TXPut"),
    route<&txroutes::TXUseStyleScrap>("TXUseStyleScrap"),
    route<&txroutes::TXSetStyle>("TXSetStyle"),
    route<&txroutes::TXSetSelection>("TXSetSelection"),
    route<&txroutes::TXGetOneAttribute>("TXGetOneAttribute"),
    route<&txroutes::TXSetAlignment>("TXSetAlignment"),
    route<&txroutes::TXGetModCount>("TXGetModCount"),
    route<&txroutes::TXResetModCount>("TXResetModCount"),
};
static_assert(listseverymember(texthookslist));

// Fills every entry whose module is present.
void installtexthooks();

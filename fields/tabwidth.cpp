// Tab widths live on the text record so the text engine's hooks can read them with only the record.
#include "fields/tabwidth.h"

#include "shell/globals.h"
#include "textengine/txinfo.h"

namespace {
constexpr OSType kTabWidthTag = fourcc("tbsz");
}

SInt32 TXGetTabSize(TXHandle rec) {
  uintptr_t width = 0;
  if (TXGetUserInfo(kTabWidthTag, &width, rec) != noErr) return kDefaultTabWidth;
  return SInt32(width);
}

OSErr TXSetTabSize(SInt32 width, TXHandle rec) {
  if (mainglobals.pasting != 0) return noErr;
  return TXSetUserInfo(kTabWidthTag, uintptr_t(width != 0 ? width : mainglobals.tabsize), rec);
}

// One drag item into a text record.
#include "textengine/editing/txdrop.h"

#include <vector>

#include "platform/core/memory.h"
#include "shell/textrecordflags.h"
#include "textengine/editing/txclipboard.h"
#include "textengine/editing/txedit.h"
#include "textengine/objects/embeddedobjects.h"
#include "textengine/objects/objecthandlers.h"
#include "textengine/txmemory.h"

namespace {

constexpr OSErr kNothingUsable = -1852;

// The flavor's bytes in a new handle: -1852 when the item lacks it, memFullErr when it does not fit.
OSErr fetch(DragRef drag, DragItemRef item, FlavorType type, Handle* out) {
  *out = nullptr;
  Size size = 0;
  if (GetFlavorDataSize(drag, item, type, &size) != noErr) return kNothingUsable;
  Handle h = NewHandle(size);
  if (h == nullptr) return memFullErr;
  if (const OSErr err = GetFlavorData(drag, item, type, *h, &size, 0); err != noErr) {
    DisposeHandle(h);
    return err;
  }
  SetHandleSize(h, size);
  *out = h;
  return noErr;
}

// The handles one drop fetched, released when it ends.
struct Fetched {
  std::vector<FlavorType> types;
  std::vector<Handle> handles;
  ~Fetched() {
    for (Handle& h : handles) _TXForgetHandle(&h);
  }
};

}  // namespace

OSErr _TXReceiveDragItem(DragRef drag, DragItemRef item, SInt32 dropOffset, TXHandle rec) {
  Handle text = nullptr;
  if (fetch(drag, item, fourcc("TEXT"), &text) == noErr) {
    Fetched flavors;
    if (((*rec)->features & FeatureBit(featureMonoStyled)) == 0) {
      const auto walk = _TXPasteLookup();
      for (SInt16 i = 0; walk[std::size_t(i)].flavor != 0;) {
        const TXPasteStep& step = walk[std::size_t(i)];
        Handle h = nullptr;
        const bool present = fetch(drag, item, step.flavor, &h) == noErr;
        if (present) {
          flavors.types.push_back(step.flavor);
          flavors.handles.push_back(h);
        }
        i = present ? step.ifPresent : step.ifAbsent;
      }
    }
    const OSErr err = TXPut(dropOffset, dropOffset, *text, SInt32(GetHandleSize(text)), kTXEncodingMultiRun, 0,
                            UInt32(flavors.types.size()), flavors.types.data(), flavors.handles.data(), rec);
    DisposeHandle(text);
    return err;
  }
  Handle unicode = nullptr;
  if (const OSErr err = fetch(drag, item, fourcc("utxt"), &unicode); err == noErr) {
    const OSErr put = TXPut(dropOffset, dropOffset, *unicode, SInt32(GetHandleSize(unicode)), kTXEncodingUnicode,
                            putOptionByteOrder, 0, nullptr, nullptr, rec);
    DisposeHandle(unicode);
    return put;
  } else if (err != kNothingUsable) {
    return err;
  }
  if (!GetAllowObjectsFlag(rec)) return kNothingUsable;
  OSType type = 0;
  for (SInt32 i = 0; _TXGetIndObjectType(i, &type, rec) == noErr; ++i) {
    Handle data = nullptr;
    const OSErr err = fetch(drag, item, type, &data);
    if (err == kNothingUsable) continue;
    if (err != noErr) return err;
    const OSErr inserted = _TXInsertObjectAtOffset(dropOffset, type, data, Point{0, 0}, rec);
    if (inserted != noErr) DisposeHandle(data);  // on success the object owns it
    return inserted;
  }
  return kNothingUsable;
}

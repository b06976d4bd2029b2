// The flavor list of a drag and the dragData text of one flavor.
#include "exchange/drag/dragflavors.h"

#include "exchange/drag/dragstate.h"
#include "platform/core/bigendian.h"
#include "platform/core/memory.h"
#include "store/reftexts.h"
#include "system/longpaths.h"

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Answers for scripts are built as text in new handles that pass to the caller. ListDragFlavors
// walks items and flavors and keeps what it gathered when the drag stops answering. GetDragData
// checks drag, item, flavor and size in turn, reads the bytes, and then picks a form by flavor. An
// object drag is described from gDragRead rather than from its bytes, and a file record is decoded
// into a path or codes.
constexpr UInt32 kAllowDrag = 0x10000;
constexpr std::string_view kNoDrag = "DragReference is empty!";

// Empty text gives a handle of size 0; null means that memory ran out.
Handle texthandle(std::string_view text) {
  Handle h = NewHandle(Size(text.size()));
  if (h && !text.empty()) std::memcpy(*h, text.data(), text.size());
  return h;
}

Handle errortext(OSErr err) { return texthandle("Error " + std::to_string(err)); }

void appendcode(std::string& out, OSType code) {
  // The high byte goes first: 0x54455854 gives 54, 45, 58, 54, which reads "TEXT".
  for (int shift = 24; shift >= 0; shift -= 8) out += char(code >> shift);
}

Handle longreference(const objread& d) {
  Handle out = NewHandle(0);
  if (out) buildspotid(&d, stylelong, out);
  return out;
}

// One line per selected object of the list that allows dragging.
Handle selectionreferences(const objread& d) {
  Handle out = NewHandle(0);
  if (!out || !d.spotlist || !*d.spotlist) return out;
  const SInt16 n = SInt16(GetHandleSize(d.spotlist) / Size(sizeof(spot)));
  for (SInt16 i = 0; i < n; ++i) {
    const spot& s = reinterpret_cast<const spot*>(*d.spotlist)[i];
    if (s.hilite == 0 || !(s.flags & kAllowDrag)) continue;
    // Works on a copy, because the caller passes the shared gDragRead, which must keep describing
    // the whole selection.
    objread one = d;
    one.kind = refspot;
    one.spotindex = i;
    Handle line = longreference(one);
    if (!line) continue;
    HandAndHand(line, out);
    DisposeHandle(line);
    // Every reference ends with a return, the last one included, unlike the separators in
    // ListDragFlavors.
    const char ret = '\r';
    PtrAndHand(&ret, out, 1);
  }
  return out;
}

// The file of an 'hfs ' flavor as its path or its type and creator.
Handle filetext(const std::vector<UInt8>& hfs, SInt16 mode) {
  // Byte 16 is the name's length and the name follows it, so a 5-character name needs 22 bytes.
  // The first test keeps byte 16 from being read when it is absent.
  if (hfs.size() < 17 || hfs.size() < std::size_t(hfs[16]) + 17) return errortext(cantGetFlavorErr);
  if (mode == dragdatatype) {
    std::string text;
    // A zero code adds nothing but the comma stays, so a file with neither code gives ",".
    if (const OSType type = getbe32(hfs.data())) appendcode(text, type);
    text += ',';
    if (const OSType creator = getbe32(hfs.data() + 4)) appendcode(text, creator);
    return texthandle(text);
  }
  Str255 name{};
  // Length byte and characters together are at most 256 bytes, which is what Str255 holds.
  std::memcpy(name, hfs.data() + 16, std::size_t(hfs[16]) + 1);
  Handle path = nullptr;
  const SInt32 err = newgetlongpath(name, SInt16(getbe16(hfs.data() + 10)), SInt32(getbe32(hfs.data() + 12)), &path,
                                    nullptr);
  if (err != 0) {
    if (path) DisposeHandle(path);
    return errortext(OSErr(err));
  }
  return path;
}

}  // namespace

Handle ListDragFlavors(DragRef drag) {
  std::string out;
  UInt16 items = 0;
  if (drag && CountDragItems(drag, &items) == noErr) {
    for (UInt16 i = 1; i <= items; ++i) {
      DragItemRef ref = 0;
      UInt16 flavors = 0;
      if (GetDragItemReferenceNumber(drag, i, &ref) != noErr || CountDragItemFlavors(drag, ref, &flavors) != noErr)
        break;
      bool stopped = false;
      for (UInt16 f = 1; f <= flavors; ++f) {
        FlavorType type = 0;
        if (GetFlavorType(drag, ref, f, &type) != noErr) {
          stopped = true;
          break;
        }
        appendcode(out, type);
        if (f < flavors) out += ',';
      }
      if (stopped) break;
      // Items with TEXT and PICT, then 'hfs ', give "TEXT,PICT", a return and "hfs ".
      if (i < items) out += '\r';
    }
  }
  return texthandle(out);
}

Handle GetDragData(DragRef drag, SInt32 item, FlavorType type, SInt16 mode) {
  if (!drag) return texthandle(kNoDrag);
  UInt16 count = 0;
  if (const OSErr err = CountDragItems(drag, &count)) return errortext(err);
  // An item out of range is answered with empty text, not with an error or null.
  if (item < 1 || item > count) return NewHandle(0);
  DragItemRef ref = 0;
  if (const OSErr err = GetDragItemReferenceNumber(drag, UInt16(item), &ref)) return errortext(err);
  FlavorFlags flags = 0;
  if (const OSErr err = GetFlavorFlags(drag, ref, type, &flags)) return errortext(err);
  Size size = 0;
  if (const OSErr err = GetFlavorDataSize(drag, ref, type, &size)) return errortext(err);
  if (size == 0) return nullptr;
  std::vector<UInt8> bytes(static_cast<std::size_t>(size));
  if (const OSErr err = GetFlavorData(drag, ref, type, bytes.data(), &size, 0)) return errortext(err);
  // The read stores the actual count in size, so surplus bytes are cut off.
  bytes.resize(std::size_t(size));
  // The bytes were still read first, so a failed read reports its error even for an object drag.
  // Other kinds fall through to the raw bytes.
  if (type == kObjectDragFlavor) {
    if (gDragRead.kind == dragkindspot) return longreference(gDragRead);
    if (gDragRead.kind == dragkindselection) return selectionreferences(gDragRead);
  }
  if (type == kHFSFlavor) return filetext(bytes, mode);
  return texthandle(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// Fuzz entry of another program's drags: any MIME types and bytes (a text/uri-list among them
// names files) dragged over a window of the engine and dropped. The receiver reads the drag as
// scripts do: its flavor list and every flavor of every item, as bytes, paths and types. Checks
// that the drop reaches the receiver once, that the list has one line per item, that each
// dragData text of a flavor other than a file is the flavor's bytes, and that nothing is left
// behind.
//
// Input: up to four pieces, each a u8 MIME type length, the type, then a u16 length and the data
// (pieces cut short by the end of the input are taken as they are).
#include <QtGlobal>

#include <string>
#include <vector>

#include "exchange/drag/dragflavors.h"
#include "platform/core/memory.h"
#include "platform/gui/drag.h"
#include "platform/gui/windows.h"
#include "tests/fuzz/fuzzentries.h"
#include "tests/fuzz/fuzzrecord.h"
#include "tests/fuzz/fuzzsupport.h"
#include "tests/support/dragdriver.h"

namespace {

constexpr int kPieces = 4;
const Rect kWindowBounds{40, 40, 140, 240};

std::string textofhandle(Handle h) {
  std::string out = h ? std::string(*h, std::size_t(GetHandleSize(h))) : std::string();
  if (h) DisposeHandle(h);
  return out;
}

void checkdrag(DragRef drag) {
  UInt16 items = 0;
  fuzzcheck(CountDragItems(drag, &items) == noErr);
  const std::string list = textofhandle(ListDragFlavors(drag));
  std::size_t lines = items == 0 ? 0 : 1;
  for (char c : list) lines += c == '\r';
  fuzzcheck(lines == items);
  for (UInt16 i = 1; i <= items; ++i) {
    DragItemRef item = 0;
    UInt16 flavors = 0;
    fuzzcheck(GetDragItemReferenceNumber(drag, i, &item) == noErr);
    fuzzcheck(CountDragItemFlavors(drag, item, &flavors) == noErr);
    for (UInt16 f = 1; f <= flavors; ++f) {
      FlavorType type = 0;
      fuzzcheck(GetFlavorType(drag, item, f, &type) == noErr);
      for (SInt16 mode : {dragdatapath, dragdatatype}) {
        Handle data = GetDragData(drag, i, type, mode);
        Size size = 0;
        const OSErr err = GetFlavorDataSize(drag, item, type, &size);
        if (type != kHFSFlavor && err == noErr && size > 0) fuzzcheck(data && GetHandleSize(data) == size);
        textofhandle(data);
      }
    }
  }
  fuzzcheck(textofhandle(GetDragData(drag, 0, fourcc("TEXT"), dragdatapath)).empty());
  fuzzcheck(textofhandle(GetDragData(drag, SInt32(items) + 1, fourcc("TEXT"), dragdatapath)).empty());
}

int received = 0;

OSErr receive(WindowRef, void*, DragRef drag) {
  ++received;
  checkdrag(drag);
  return noErr;
}

}  // namespace

int fuzzforeigndrag(const std::uint8_t* data, std::size_t size) {
  fuzzstartonce("foreigndrag");
  static const WindowRef window = [] {
    WindowRef w = nullptr;
    WindowDefSpec def{kWindowDefProcID, {}};
    def.u.procID = kWindowDocumentProc;
    CreateCustomWindow(&def, kDocumentWindowClass, 0, &kWindowBounds, &w);
    InstallReceiveHandler(receive, w, nullptr);
    return w;
  }();
  fuzzinput input(data, size);
  const foreigndrag drag = fuzzdragformats(input, kPieces);
  // Shown only for its own drop: entries run after it in one process drop onto windows of theirs.
  ShowWindow(window);
  {
    handlebalance balance;
    const int before = received;
    fuzzcheck(sendforeigndrag(drag, {{Point{60, 60}, 0}, {Point{70, 80}, 0}}, true));
    fuzzcheck(received == before + 1);
  }
  HideWindow(window);
  return 0;
}

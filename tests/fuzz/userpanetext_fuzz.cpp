// Fuzz entry of the resources that fill a user-pane text control: a word gives the length of a
// 'MUUP' 128, the rest is a 'TEXT' 128, both in a fork in memory. A fill either takes the text
// whole or, for a short record or a text id that names nothing, answers -192 and leaves the pane
// empty; then a focused pane types, scrolls by lines and pages within its bar, and goes. Built
// as a libFuzzer target with -DKV_FUZZ=ON under clang. A broken invariant traps.
#include <string>

#include "fields/userpanetext.h"
#include "platform/core/memory.h"
#include "platform/core/resourcefile.h"
#include "platform/core/resourceformat.h"
#include "platform/gui/controlparts.h"
#include "tests/fuzz/fuzzentries.h"
#include "tests/fuzz/fuzzrecord.h"
#include "tests/fuzz/fuzzsupport.h"
#include "tests/support/guiapplication.h"
#include "textengine/txrecord.h"

namespace {

SInt32 textlength(ControlRef pane) {
  Handle h = NewHandle(0);
  MUUPGetText(pane, h);
  const SInt32 length = SInt32(GetHandleSize(h));
  DisposeHandle(h);
  return length;
}

}  // namespace

int fuzzuserpanetext(const std::uint8_t* data, std::size_t size) {
  fuzzcheck(StartGuiApplication());
  WindowRef window = fuzzwindow();
  fuzzinput input(data, size);
  const std::string_view record = textof(input.take(input.word()));
  const std::string_view text = textof(input.rest());
  std::string fork;
  fuzzcheck(BuildResourceFork({{fourcc("MUUP"), 128, 0, std::nullopt, record},
                               {fourcc("TEXT"), 128, 0, std::nullopt, text}},
                              0, {}, &fork) == noErr);
  const short file = openfork(std::move(fork));
  fuzzcheck(file != -1);
  const Rect bounds{10, 10, 114, 210};
  ControlRef pane = nullptr;
  fuzzcheck(MUUPCreateControl(window, &bounds, &pane) == noErr);
  const bool names = record.size() >= 8 && UInt8(record[6]) == 0 && UInt8(record[7]) == 128;
  const OSStatus filled = MUUPFillControl(pane, 128);
  fuzzcheck(filled == (names ? OSStatus(noErr) : OSStatus(kMUUPResourceMissing)));
  fuzzcheck(textlength(pane) == (names ? SInt32(text.size()) : 0));
  SetKeyboardFocus(window, pane, kMUUPFocusPart);
  HandleControlKey(pane, 0, 'x', 0);
  fuzzcheck(textlength(pane) == (names ? SInt32(text.size()) : 0) + 1);
  ControlRef bar = (**reinterpret_cast<userpanetexthandle>(GetControlReference(pane))).scrollbar;
  for (SInt16 part : {kControlPageDownPart, kControlDownButtonPart, kControlPageDownPart, kControlPageUpPart}) {
    TPScrollActionProc(bar, part);
    fuzzcheck(GetControl32BitValue(bar) >= 0 && GetControl32BitValue(bar) <= GetControl32BitMaximum(bar));
  }
  MUUPDisposeControl(pane);
  CloseResFile(file);
  return 0;
}

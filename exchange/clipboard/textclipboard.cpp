// Cut, copy, clear and paste of field and message-box text.
#include "exchange/clipboard/textclipboard.h"

#include "exchange/clipboard/systemclipboard.h"
#include "fields/fieldscroll.h"
#include "platform/core/memory.h"
#include "platform/gui/scrap.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/windowports.h"
#include "platform/gui/windows.h"
#include "shell/globals.h"
#include "shell/messagebox.h"
#include "shell/scrapseeds.h"
#include "shell/textkeys.h"
#include "store/fieldtext.h"
#include "textengine/editing/txclipboard.h"
#include "textengine/editing/txedit.h"
#include "textengine/editing/txselection.h"
#include "textengine/editing/txupdate.h"
#include "textengine/txrecord.h"

namespace {

constexpr ScrapFlavorType kText = 'TEXT';

bool hasselection(TXHandle rec) {
  SInt32 start = 0;
  SInt32 end = 0;
  TXGetSelection(&start, &end, rec);
  return start != end;
}

TXHandle openfield() { return mainglobals.openfield >= 0 ? mainglobals.openfieldrec : nullptr; }

TXHandle visiblebox() {
  const auto box = mainglobals.msgwindow;
  return box != nullptr && IsWindowVisible(box) ? messagerecord() : nullptr;
}

// The open field's window is the port while its text changes, so that it redraws there.
class fieldport {
 public:
  fieldport() {
    GetPort(&saved_);
    if (const auto window = static_cast<WindowRef>(mainglobals.openfieldwindow)) SetPort(GetWindowPort(window));
  }
  ~fieldport() { SetPort(saved_); }
  fieldport(const fieldport&) = delete;
  fieldport& operator=(const fieldport&) = delete;

 private:
  GrafPtr saved_ = nullptr;
};

void fieldchanged(TXHandle rec) {
  mainglobals.openfieldchanged = 1;
  SetTXRecDirtyFlag(rec, 1);
}

void fieldshown(TXHandle rec) {
  TXSelView(rec);
  updatewescrollbar(mainglobals.openfieldspots, mainglobals.openfield, nullptr, nullptr, nullptr, rec);
}

// Cut and clear share their targets; only what happens to the selection differs.
template <typename Change>
short removeselection(Change change) {
  if (TXHandle field = openfield(); field != nullptr && hasselection(field)) {
    if (mainglobals.openfieldlocked) return 0;
    const fieldport port;
    fieldchanged(field);
    change(field);
    TXUpdate(nullptr, field);
    SaveScrapSeed();
    return 1;
  }
  if (TXHandle box = visiblebox(); box != nullptr && hasselection(box)) {
    change(box);
    SaveScrapSeed();
    return 1;
  }
  return 0;
}

// The clipboard's text without its styles, inserted as typed text is.
void pasteplain(TXHandle rec) {
  Handle text = nullptr;
  if (_TXGetScrapHandle(kText, 0, &text) != noErr) return;
  HLock(text);
  weinsert(*text, GetHandleSize(text), rec);
  DisposeHandle(text);
}

}  // namespace

short textcut() { return removeselection([](TXHandle rec) { TXCut(rec); }); }

short textclear() { return removeselection([](TXHandle rec) { TXDelete(rec); }); }

short textcopy() {
  if (TXHandle field = openfield(); field != nullptr && hasselection(field)) {
    TXCopy(field);
    // An embedded picture went out as a 'PICT' too: the import makes it the object scrap's.
    if (ScrapHasFlavor(nullptr, 'PICT') > 0) {
      checkscrap();
    } else {
      SaveScrapSeed();
    }
    return 1;
  }
  if (TXHandle box = visiblebox(); box != nullptr && hasselection(box)) {
    TXCopy(box);
    SaveScrapSeed();
    return 1;
  }
  return 0;
}

short textpaste(short* pasted, short withstyle) {
  *pasted = 0;
  if (ScrapHasFlavor(nullptr, kText) <= 0) return 0;
  if (TXHandle field = openfield()) {
    if (mainglobals.openfieldlocked) return 0;
    const fieldport port;
    fieldchanged(field);
    if (withstyle) {
      wepaste(field);
    } else {
      pasteplain(field);
    }
    fieldshown(field);
    *pasted = 1;
    return 0;
  }
  if (TXHandle box = visiblebox()) {
    if (mainglobals.msginactive) TXSetSelection(0, TXGetTextLength(box), box);
    *pasted = tepaste(box) ? 1 : 0;
  }
  return 0;
}

short fieldpaste(short* pasted) {
  *pasted = 0;
  TXHandle field = openfield();
  if (field == nullptr || mainglobals.openfieldlocked || !TXCanPaste(field)) return 0;
  const fieldport port;
  fieldchanged(field);
  TXPaste(field);
  fieldshown(field);
  *pasted = 1;
  return 0;
}

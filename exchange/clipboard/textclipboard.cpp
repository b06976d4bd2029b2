// Cut, copy, clear and paste of text-graphic, field and message-box text.
#include "exchange/clipboard/textclipboard.h"

#include "exchange/clipboard/systemclipboard.h"
#include "fields/fieldscroll.h"
#include "fields/newobjecttarget.h"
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
#include "tools/autohilite.h"
#include "tools/textgraphics.h"

namespace {

// Each operation looks for its text in a fixed order: open text graphic, open field, visible
// message box. Cut, clear and copy pass over a target without a selection, while paste takes the
// first one that is open. Changes to a graphic or field run with its window as the port, and each
// kind of target then has its own follow-up: layer and rectangle, changed flags and scroll bar, or
// the kept message text. Operations on a selection also record the scrap seed.
constexpr ScrapFlavorType kText = fourcc("TEXT");

bool hasselection(TXHandle rec) {
  SInt32 start = 0;
  SInt32 end = 0;
  TXGetSelection(&start, &end, rec);
  return start != end;
}

// The index decides, not the record: 0 is a valid field, and a negative index means none is open
// whatever openfieldrec holds.
TXHandle openfield() { return mainglobals.openfield >= 0 ? mainglobals.openfieldrec : nullptr; }

TXHandle opengraphic() { return mainglobals.selectedgraphic >= 0 ? mainglobals.graphicrec : nullptr; }

// A hidden box counts as no target, so text nobody can see is not changed.
TXHandle visiblebox() {
  const auto box = mainglobals.msgwindow;
  return box != nullptr && IsWindowVisible(box) ? messagerecord() : nullptr;
}

// The edited text's window is the port while its text changes, so that it redraws there.
class textport {
 public:
  // The port is saved even for a null window, so the destructor can restore it in either case.
  explicit textport(void* window) {
    GetPort(&saved_);
    if (window != nullptr) SetPort(GetWindowPort(static_cast<WindowRef>(window)));
  }
  ~textport() { SetPort(saved_); }
  textport(const textport&) = delete;
  textport& operator=(const textport&) = delete;

 private:
  GrafPtr saved_ = nullptr;
};

// Two flags are kept: one for the open field as a whole, one in the text record itself.
void fieldchanged(TXHandle rec) {
  mainglobals.openfieldchanged = 1;
  SetTXRecDirtyFlag(rec, 1);
}

// The open text graphic's layer is to be saved, and its rectangle fits its text again.
void graphicchanged() {
  recordlayerchange(mainglobals.graphicspots, "An edited text graphic is");
  calgraphrect();
}

// The selection is scrolled into view first, so that the scroll bar is updated for the final
// position.
void fieldshown(TXHandle rec) {
  TXSelView(rec);
  updatewescrollbar(mainglobals.openfieldspots, mainglobals.openfield, nullptr, nullptr, nullptr, rec);
}

// Cut and clear share their targets; only what happens to the selection differs.
template <typename Change>
short removeselection(Change change) {
  // An open graphic with just an insertion point falls through to the field.
  if (TXHandle graphic = opengraphic(); graphic != nullptr && hasselection(graphic)) {
    const textport port(mainglobals.graphicwindow);
    change(graphic);
    graphicchanged();
    SaveScrapSeed();
    return 1;
  }
  if (TXHandle field = openfield(); field != nullptr && hasselection(field)) {
    // A locked field with a selection ends the search; the message box is not tried.
    if (mainglobals.openfieldlocked) return 0;
    const textport port(mainglobals.openfieldwindow);
    fieldchanged(field);
    change(field);
    TXUpdate(nullptr, field);
    SaveScrapSeed();
    return 1;
  }
  if (TXHandle box = visiblebox(); box != nullptr && hasselection(box)) {
    change(box);
    keepmessagetext();
    SaveScrapSeed();
    return 1;
  }
  return 0;
}

}  // namespace

short textcut() { return removeselection([](TXHandle rec) { TXCut(rec); }); }

short textclear() { return removeselection([](TXHandle rec) { TXDelete(rec); }); }

short textcopy() {
  if (TXHandle graphic = opengraphic(); graphic != nullptr && hasselection(graphic)) {
    TXCopy(graphic);
    SaveScrapSeed();
    return 1;
  }
  if (TXHandle field = openfield(); field != nullptr && hasselection(field)) {
    TXCopy(field);
    // An embedded picture went out as a 'PICT' too: the import makes it the object scrap's.
    if (ScrapHasFlavor(nullptr, fourcc("PICT")) > 0) {
      // Runs in place of SaveScrapSeed, which would record this clipboard as already known.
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
  // Without text on the clipboard no target is touched, and a picture alone is left to fieldpaste.
  if (ScrapHasFlavor(nullptr, kText) <= 0) return 0;
  // Unlike cut and copy, no selection is needed: an insertion point is enough.
  if (TXHandle graphic = opengraphic()) {
    const textport port(mainglobals.graphicwindow);
    wepaste(graphic);
    graphicchanged();
    *pasted = 1;
    return 0;
  }
  if (TXHandle field = openfield()) {
    if (mainglobals.openfieldlocked) return 0;
    const textport port(mainglobals.openfieldwindow);
    // The target is taken before the text changes and announced after the field has been scrolled
    // and its bar updated.
    NewObjectTarget told = NewObjectTarget::openfield();
    fieldchanged(field);
    if (withstyle) {
      wepaste(field);
    } else {
      wepasteplain(field);
    }
    fieldshown(field);
    told.announce();
    *pasted = 1;
    return 0;
  }
  if (TXHandle box = visiblebox()) {
    // Selecting from 0 to the full length makes the paste replace the whole text of an inactive
    // box.
    if (mainglobals.msginactive) TXSetSelection(0, TXGetTextLength(box), box);
    *pasted = tepaste(box) ? 1 : 0;
    keepmessagetext();
  }
  return 0;
}

short fieldpaste(short* pasted) {
  *pasted = 0;
  TXHandle field = openfield();
  // The text engine judges the clipboard here, so content other than 'TEXT' can qualify.
  if (field == nullptr || mainglobals.openfieldlocked || !TXCanPaste(field)) return 0;
  const textport port(mainglobals.openfieldwindow);
  NewObjectTarget told = NewObjectTarget::openfield();
  fieldchanged(field);
  // Cleared first, so the value returned below comes from this paste and not from an earlier one.
  mainglobals.embedresult = 0;
  TXPaste(field);
  fieldshown(field);
  told.announce();
  *pasted = 1;
  return mainglobals.embedresult;
}

// Where the engine's own dialogs stand, and their growth for long texts.
#include "dialogs/dialogplacement.h"

#include <cstdlib>
#include <string>

#include "dialogs/dialogshellroutes.h"
#include "dialogs/itemutilities.h"
#include "platform/core/console.h"
#include "platform/core/draw/region.h"
#include "platform/gui/screens.h"
#include "platform/gui/windoworder.h"

namespace {

// The global rectangle of every visible item on standard error, for checks that click them:
// "dialog item <n>: <left>,<top>,<right>,<bottom>".
void tracedialog(DialogRef dialog) {
  Rect content{};
  GetWindowBounds(dialog, kWindowContentRgn, &content);
  for (DialogItemIndex item = 1; item <= CountDITL(dialog); ++item) {
    Rect r{};
    getdlgrect(dialog, item, &r);
    // A hidden item is known by its left edge, which lies at or beyond this offset.
    if (r.left >= kHiddenItemOffset) continue;
    // Item rectangles are local to the window; adding the content's corner makes them global.
    OffsetRect(&r, content.left, content.top);
    WriteConsoleLine("dialog item " + std::to_string(item) + ": " + std::to_string(r.left) + "," + std::to_string(r.top) +
                     "," + std::to_string(r.right) + "," + std::to_string(r.bottom));
  }
}

}  // namespace

void dialogsize(DialogRef dialog, SInt16* width, SInt16* height) {
  Rect content{};
  GetWindowBounds(dialog, kWindowContentRgn, &content);
  *width = SInt16(content.right - content.left);
  *height = SInt16(content.bottom - content.top);
}

void placedialog(DialogRef dialog, short h, short v) {
  SInt16 width = 0, height = 0;
  dialogsize(dialog, &width, &height);
  // Only both values at −1 mean that no point was given; a point with a single −1 is used as it
  // stands.
  if (h == -1 && v == -1) {
    const Rect screen = GetMainScreenBounds();
    h = short((screen.left + screen.right) / 2);
    // This is the dialog's centre, not its top. On a screen from 0 to 768 a dialog 168 high gets
    // 600 / 3 + 84 = 284, so its top lands at 200 with 400 left below.
    v = short(screen.top + (screen.bottom - screen.top - height) / 3 + height / 2);
  }
  MoveWindow(dialog, SInt16(h - width / 2), SInt16(v - height / 2), false);
}

void growwindow(DialogRef dialog, SInt16 d) {
  SInt16 width = 0, height = 0;
  dialogsize(dialog, &width, &height);
  // True adds the uncovered area to the update region, so it gets drawn.
  SizeWindow(dialog, width, SInt16(height + d), true);
}

void movebuttonsdown(DialogRef dialog, SInt16 d, std::initializer_list<DialogItemIndex> items) {
  for (const DialogItemIndex item : items) {
    DialogItemType type = 0;
    GetDialogItem(dialog, item, &type, nullptr);
    // Listed items that are not push buttons stay where they are. Both edges move by d, which
    // keeps a button's height.
    if (itemkind(UInt8(type)) == kButtonDialogItem) moveitemedges(dialog, item, d, d);
  }
}

// Equal amounts move the item, unequal ones resize it: 0 and 20 make it 20 pixels taller with its
// top in place.
void moveitemedges(DialogRef dialog, DialogItemIndex item, SInt16 top, SInt16 bottom) {
  Rect r{};
  getdlgrect(dialog, item, &r);
  r.top = SInt16(r.top + top);
  r.bottom = SInt16(r.bottom + bottom);
  SetDialogItemRect(dialog, item, &r);
}

void bringupdialog(DialogRef dialog) {
  if (dialogshell.showwindow != nullptr) dialogshell.showwindow(dialog);
  else ShowWindow(dialog);
  SelectWindow(dialog);
  setdefault(dialog);
  // Draws at once, without waiting for an update event; the default is set first so that it is in
  // place for this drawing.
  DrawDialog(dialog);
  if (const char* trace = std::getenv("KV_DIALOG_TRACE"); trace != nullptr && *trace != '\0') tracedialog(dialog);
}

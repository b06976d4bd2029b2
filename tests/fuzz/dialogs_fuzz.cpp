// Fuzz entry of the dialog resources: the first byte picks a dialog ('DLOG') or an alert
// ('ALRT') template, a word gives its length, the rest is the item list ('DITL'). A template or
// list that reads packs back to bytes that read as the same thing; a list that reads becomes a
// dialog window offscreen with one item each (none for a damaged list), drawn and disposed.
#include <QCoreApplication>
#include <QEvent>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/dialogtemplates.h"
#include "platform/gui/dialogs/dialogs.h"
#include "tests/support/guiapplication.h"
#include "tests/fuzz/fuzzentries.h"
#include "tests/fuzz/fuzzsupport.h"
#include "tests/fuzz/fuzztoolkit.h"

namespace {

bool samerect(const Rect& a, const Rect& b) {
  return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

// The dialog the list makes at the template's bounds (kept within the screen).
void checkdialog(std::string_view bytes, bool readable, Rect bounds) {
  fuzzcheck(StartGuiApplication());
  warmdialogglyphs();
  std::vector<DialogItemTemplate> items;
  ReadItemList(bytes, &items);
  bounds.top = SInt16(std::clamp<int>(bounds.top, -100, 700));
  bounds.left = SInt16(std::clamp<int>(bounds.left, -100, 700));
  bounds.bottom = SInt16(std::clamp<int>(bounds.bottom, bounds.top + 1, bounds.top + 600));
  bounds.right = SInt16(std::clamp<int>(bounds.right, bounds.left + 1, bounds.left + 800));
  const handlebalance balance;
  DialogRef dialog = NewDialog(bytes, &bounds, nullptr, false, 5, false, 0);
  fuzzcheck((dialog != nullptr) == readable);
  if (dialog == nullptr) return;
  fuzzcheck(CountDITL(dialog) == DialogItemIndex(items.size()));
  DrawDialog(dialog);
  DisposeDialog(dialog);
  // A window's widget goes once the toolkit's loop comes round, which a fuzz run never enters.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool checkitems(std::string_view bytes) {
  std::vector<DialogItemTemplate> items;
  if (ReadItemList(bytes, &items) != noErr) return false;
  fuzzcheck(items.size() * 14 <= bytes.size());
  std::vector<DialogItemTemplate> again;
  fuzzcheck(ReadItemList(PackItemList(items), &again) == noErr && again.size() == items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    fuzzcheck(itemdatakind(items[i].type) >= 0 && items[i].text.size() <= 255);
    fuzzcheck(again[i].type == items[i].type && samerect(again[i].rect, items[i].rect) &&
              again[i].text == items[i].text && again[i].resourceid == items[i].resourceid);
  }
  return true;
}

}  // namespace

int fuzzdialogs(const std::uint8_t* data, std::size_t size) {
  fuzzinput input(data, size);
  const bool alert = (input.byte() & 1) != 0;
  const std::string_view head = textof(input.take(input.word()));
  const std::string_view list = textof(input.rest());
  Rect bounds{0, 0, 100, 300};
  if (alert) {
    AlertTemplate a;
    if (ReadAlertTemplate(head, &a) == noErr) {
      bounds = a.bounds;
      AlertTemplate b;
      fuzzcheck(ReadAlertTemplate(PackAlertTemplate(a), &b) == noErr && b.itemsid == a.itemsid &&
                b.stages == a.stages && samerect(a.bounds, b.bounds));
    }
  } else {
    DialogTemplate d;
    if (ReadDialogTemplate(head, &d) == noErr) {
      bounds = d.bounds;
      DialogTemplate e;
      fuzzcheck(ReadDialogTemplate(PackDialogTemplate(d), &e) == noErr && e.title == d.title &&
                e.procid == d.procid && e.itemsid == d.itemsid && samerect(d.bounds, e.bounds));
    }
  }
  checkdialog(list, checkitems(list), bounds);
  return 0;
}

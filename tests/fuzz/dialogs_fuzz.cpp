// Fuzz entry of the dialog resources: the first byte picks a dialog ('DLOG') or an alert
// ('ALRT') template, a word gives its length, the rest is the item list ('DITL'). A template or
// list that reads packs back to bytes that read as the same thing.
#include <string>
#include <vector>

#include "platform/core/dialogtemplates.h"
#include "tests/fuzz/fuzzentries.h"
#include "tests/fuzz/fuzzsupport.h"

namespace {

bool samerect(const Rect& a, const Rect& b) {
  return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

void checkitems(std::string_view bytes) {
  std::vector<DialogItemTemplate> items;
  if (ReadItemList(bytes, &items) != noErr) return;
  fuzzcheck(items.size() * 14 <= bytes.size());
  std::vector<DialogItemTemplate> again;
  fuzzcheck(ReadItemList(PackItemList(items), &again) == noErr && again.size() == items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    fuzzcheck(itemdatakind(items[i].type) >= 0 && items[i].text.size() <= 255);
    fuzzcheck(again[i].type == items[i].type && samerect(again[i].rect, items[i].rect) &&
              again[i].text == items[i].text && again[i].resourceid == items[i].resourceid);
  }
}

}  // namespace

int fuzzdialogs(const std::uint8_t* data, std::size_t size) {
  fuzzinput input(data, size);
  const bool alert = (input.byte() & 1) != 0;
  const std::string_view head = textof(input.take(input.word()));
  const std::string_view list = textof(input.rest());
  if (alert) {
    AlertTemplate a;
    if (ReadAlertTemplate(head, &a) == noErr) {
      AlertTemplate b;
      fuzzcheck(ReadAlertTemplate(PackAlertTemplate(a), &b) == noErr && b.itemsid == a.itemsid &&
                b.stages == a.stages && samerect(a.bounds, b.bounds));
    }
  } else {
    DialogTemplate d;
    if (ReadDialogTemplate(head, &d) == noErr) {
      DialogTemplate e;
      fuzzcheck(ReadDialogTemplate(PackDialogTemplate(d), &e) == noErr && e.title == d.title &&
                e.procid == d.procid && e.itemsid == d.itemsid && samerect(d.bounds, e.bounds));
    }
  }
  checkitems(list);
  return 0;
}

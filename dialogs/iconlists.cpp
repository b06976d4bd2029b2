// The icon lists of the icon chooser over a project's resource book.
#include "dialogs/iconlists.h"

#include <algorithm>

#include "platform/gui/icons.h"
#include "shell/globals.h"
#include "store/objectcache.h"
#include "store/objectrecords.h"
#include "store/projectrecord.h"
#include "store/resourcebook.h"

namespace {

// Gathers icons into lists from a project's resource book and from the system's icon types.
// buildiconlists empties the set, runs buildlow over the project and, where offered, the shared
// file, adds the system icons and picks the list to show. Entries from a book keep their resource
// object in use in the cache, so a getvir that succeeds here needs a matching putvir, made when an
// entry is replaced or the lists are released.
constexpr SInt32 kResourceBookId = 3;
constexpr long kBookPagesAt = 16;

// How a resource of this kind meets an entry of its number already listed: the kinds it replaces
// and the kinds that make it pass over.
bool replaces(OSType incoming, OSType listed) {
  if (incoming == kColourIcon) return listed == kBlackIcon;
  if (incoming == kIconFamily) return listed == kBlackIcon || listed == kColourIcon;
  return false;
}
bool yieldsto(OSType incoming, OSType listed) {
  return listed == kIconFamily || (listed == kColourIcon && incoming != kIconFamily);
}

bool isicon(OSType kind) { return kind == kBlackIcon || kind == kColourIcon || kind == kIconFamily; }

// The resource object fetched and held; null when it cannot be read, so the icon is left out.
Handle fetchresource(file* project, UInt32 storeid) {
  Handle object = nullptr;
  if (getvir(project, SInt32(storeid), &object) != noErr) return nullptr;
  if (object == nullptr || kindof(object) != kindresource || GetHandleSize(object) < Size(sizeof(res))) {
    putvir(project, SInt32(storeid));
    return nullptr;
  }
  return object;
}

void release(const iconentry& entry) {
  if (entry.object != nullptr) putvir(entry.project, SInt32(entry.storeid));
}

}  // namespace

void buildlow(file* project, std::optional<SInt32> preselected, std::vector<iconentry>* list, SInt32* selection) {
  if (project == nullptr) return;
  Handle book = nullptr;
  if (getvir(project, kResourceBookId, &book) != noErr) return;
  if (book != nullptr && kindof(book) == kindbook && GetHandleSize(book) >= kBookPagesAt) {
    findinbook(project, book, [&](SInt32, const bookentry& found) {
      if (!isicon(found.type)) return false;
      const SInt32 number = SInt32(found.id);
      const auto replaced = std::find_if(list->begin(), list->end(), [&](const iconentry& e) {
        return e.number == number && replaces(found.type, e.kind);
      });
      // Looked at when there is nothing to replace. If 'cicn' 128 is listed, an 'ICON' 128 is
      // passed over here, while an 'icns' 128 would have found the 'cicn' to replace.
      if (replaced == list->end() && std::any_of(list->begin(), list->end(), [&](const iconentry& e) {
            return e.number == number && yieldsto(found.type, e.kind);
          }))
        return false;
      // Fetched before the old entry is given up, so an unreadable object leaves the list as it
      // was.
      Handle object = fetchresource(project, found.storeid);
      if (object == nullptr) return false;
      const iconentry entry{found.storeid, number, found.type, object, project};
      SInt32 at = 0;
      if (replaced != list->end()) {
        // The old object is handed back before its entry is overwritten. Writing in place keeps
        // the positions, so an index already stored in *selection still points at the same number.
        release(*replaced);
        *replaced = entry;
        at = SInt32(replaced - list->begin());
      } else {
        list->push_back(entry);
        at = SInt32(list->size() - 1);
      }
      if (preselected && *preselected == number) *selection = at;
      return false;
    });
  }
  putvir(project, kResourceBookId);
}

bool offerssharedicons(const file* project) {
  return project != nullptr && project->application == 0 && mainglobals.sharedfile != nullptr &&
         mainglobals.sharedfile != project;
}

void buildiconlists(iconlistset* set, file* project, std::optional<SInt32> preselected) {
  // Hands back what an earlier build still holds, so a set can be built again without losing track
  // of objects in use.
  releaseiconlists(set);
  buildlow(project, preselected, &set->lists[kProjectIcons], &set->selections[kProjectIcons]);
  if (offerssharedicons(project))
    buildlow(mainglobals.sharedfile, preselected, &set->lists[kSharedIcons], &set->selections[kSharedIcons]);
  std::vector<iconentry>& system = set->lists[kSystemIcons];
  for (const OSType code : SystemIconTypes()) {
    // The size before the append is the index the new entry will get.
    if (preselected && OSType(*preselected) == code) set->selections[kSystemIcons] = SInt32(system.size());
    system.push_back(iconentry{0, SInt32(code), kIconFamily, nullptr, nullptr});
  }
  const bool projecthas = !set->lists[kProjectIcons].empty(), sharedhas = !set->lists[kSharedIcons].empty();
  // Resource numbers fit in 16 signed bits, so 70000 can only be meant as a type code and shows
  // the system list, even when no system icon matches. A preselected 200 found in the shared file
  // alone shows that file's list.
  if (preselected && (*preselected < -32768 || *preselected > 32767))
    set->layer = kSystemIcons;
  else if ((sharedhas && !projecthas) ||
           (preselected && set->selections[kProjectIcons] < 0 && set->selections[kSharedIcons] >= 0))
    set->layer = kSharedIcons;
  else
    set->layer = kProjectIcons;
}

// The project pointers in the entries are used here, so call it while those projects are still
// open. System entries have no object and are just dropped.
void releaseiconlists(iconlistset* set) {
  for (std::vector<iconentry>& list : set->lists) {
    for (const iconentry& entry : list) release(entry);
    list.clear();
  }
  set->selections = {-1, -1, -1};
  set->layer = kProjectIcons;
}

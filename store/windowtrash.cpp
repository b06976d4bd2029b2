// Deleting a window's records.
#include "store/windowtrash.h"

#include <set>
#include <vector>

#include "store/cardindex.h"
#include "store/fatal.h"
#include "store/objectcache.h"
#include "store/objectrecords.h"

// Deletes the cards and backgrounds, then the index pages, and last the window record, which
// supplies the card count and page ids.
void trashobjects(file* f, SInt32 windowstoreid) {
  Handle window = nullptr;
  checkerr(getvir(f, windowstoreid, &window));
  const SInt32 cards = SInt32(recordsof<windowobject>(window)->cards);
  std::set<UInt32> backgrounds;
  for (SInt32 n = 1; n <= cards; ++n) {
    cardentry entry{};
    if (getword(f, window, n, &entry) != 0) continue;
    checkerr(deletevir(f, SInt32(entry.cardstoreid)));
    // The insert succeeds only for a new id: backgrounds 7, 7, 9 are deleted as 7 and 9.
    if (backgrounds.insert(entry.backstoreid).second) checkerr(deletevir(f, SInt32(entry.backstoreid)));
  }
  // The directory lies after the window record in its block.
  const SInt16 pages = recordsof<windowobject>(window)->dircount;
  // Copied out first, so no pointer into the window's block is held across deletevir.
  std::vector<UInt32> pageids;
  for (SInt16 i = 0; i < pages; ++i)
    pageids.push_back(reinterpret_cast<const windowdirentry*>(*window + sizeof(windowobject))[i].pageid);
  for (const UInt32 id : pageids) checkerr(deletevir(f, SInt32(id)));
  checkerr(putvir(f, windowstoreid));
  checkerr(deletevir(f, windowstoreid));
}

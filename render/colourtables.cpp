// Card colour tables by id, with the engine's default tables as the last resort.
#include "render/colourtables.h"

#include "platform/core/memory.h"
#include "platform/core/resourcefile.h"
#include "platform/core/draw/colortable.h"
#include "platform/gui/screens.h"
#include "store/resourcebook.h"
#include "shell/globals.h"

namespace {

constexpr ResType kClut = fourcc("clut");

// Packed 'clut' data into a native table, with a fresh seed while colour drawing is on.
CTabHandle tablefrom(Handle data) {
  CTabHandle table = ClutDataToCTab(*data, GetHandleSize(data));
  if (table != nullptr && mainglobals.colourdrawing) (**table).ctSeed = GetCTSeed();
  return table;
}

// The engine's own default table; the standard table of the depth when the resource is missing.
CTabHandle defaulttable() {
  const SInt16 id = defclutid();
  if (Handle own = GetResource(kClut, id)) {
    CTabHandle table = tablefrom(own);
    if (table != nullptr) return table;
  }
  CTabHandle table = GetCTable(SInt16(id == 1002 ? 2 : id == 1001 ? 4 : 8));
  if (table != nullptr && mainglobals.colourdrawing) (**table).ctSeed = GetCTSeed();
  return table;
}

}  // namespace

SInt16 defclutid() {
  const GDHandle screen = GetMainDevice();
  const SInt16 depth = screen != nullptr && (**screen).gdPMap != nullptr ? GetPixDepth((**screen).gdPMap) : 32;
  return depth == 2 ? 1002 : depth == 4 ? 1001 : 1000;
}

SInt16 lowclut(file* project, SInt32 id, CTabHandle* table) {
  Handle data = nullptr;
  SInt32 found = 0;
  if (!lowrez(project, kClut, nullptr, UInt32(id), &found, &data) || data == nullptr) return 0;
  CTabHandle copy = tablefrom(data);
  DisposeHandle(data);
  if (copy == nullptr) return 0;
  *table = copy;
  return 1;
}

void getclut(file* project, SInt32 id, CTabHandle* table) {
  if (lowclut(project, id, table)) return;
  if (mainglobals.sharedfile != nullptr && lowclut(mainglobals.sharedfile, id, table)) return;
  *table = defaulttable();
}

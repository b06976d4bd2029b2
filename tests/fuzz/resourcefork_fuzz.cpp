// Fuzz entry of the resource-fork reader: any bytes parsed; a fork that parses is built again
// from its entries and parses to the same entries, grouped by type as the builder groups them.
// A fork that parses is then the fork of a new project whose import flag is set: the import acts
// on whatever its list holds, clears the flag and leaves no handle behind.
#include <algorithm>
#include <string>
#include <vector>

#include "externals/importlist.h"
#include "platform/core/files/catalog.h"
#include "platform/core/files/fsobjects.h"
#include "platform/core/files/resourcefork.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "platform/core/resourceformat.h"
#include "store/objectcache.h"
#include "store/projectrecord.h"
#include "tests/support/fixtureproject.h"
#include "tests/fuzz/fuzzentries.h"
#include "tests/fuzz/fuzzsupport.h"

namespace {

// The entries in the order the builder writes them: by type in order of first appearance.
std::vector<ResourceForkEntry> groupedbytype(const std::vector<ResourceForkEntry>& entries) {
  std::vector<ResourceForkEntry> grouped;
  for (const ResourceForkEntry& first : entries) {
    const bool seen = std::any_of(grouped.begin(), grouped.end(), [&](const auto& e) { return e.type == first.type; });
    if (seen) continue;
    for (const ResourceForkEntry& e : entries)
      if (e.type == first.type) grouped.push_back(e);
  }
  return grouped;
}

bool sameentry(const ResourceForkEntry& a, std::string_view afork, const ResourceForkEntry& b, std::string_view bfork) {
  return a.type == b.type && a.id == b.id && a.attributes == b.attributes && a.named == b.named && a.name == b.name &&
         afork.substr(a.dataStart, a.dataLength) == bfork.substr(b.dataStart, b.dataLength);
}

// A new project with the fork and its import flag set, imported from and closed.
void importfrom(std::string_view fork) {
  FSRef folder{};
  Boolean isfolder = false;
  fuzzcheck(FSPathMakeRef(reinterpret_cast<const UInt8*>(fuzzfolder().c_str()), &folder, &isfolder) == noErr);
  Str255 name;
  SetPascal(name, "Import");
  HDelete(folder.volume, SInt32(folder.node), name);
  fixtureproject p;
  p.flags = 1;
  fuzzcheck(writefixtureproject(p, folder.volume, SInt32(folder.node), name, nullptr) == noErr);
  fuzzcheck(SidecarResourceStorage(fuzzfolder() + "/Import")->writeAll(fork));
  handlebalance balance;
  file* f = reinterpret_cast<file*>(NewPtrClear(sizeof(file)));
  fuzzcheck(openvir(folder.volume, SInt32(folder.node), name, f) == noErr);
  initload(f);
  fuzzcheck((f->header.projectflags & 1) == 0);
  fuzzcheck(closevir(f) == noErr);
}

}  // namespace

int fuzzresourcefork(const std::uint8_t* data, std::size_t size) {
  handlebalance balance;
  const std::string_view fork = textof({data, size});
  ResourceForkMap map;
  if (ParseResourceFork(fork, &map) != noErr) return 0;
  const auto grouped = groupedbytype(map.entries);  // the items' names point into it
  std::vector<ResourceForkItem> items;
  for (const ResourceForkEntry& e : grouped) {
    fuzzcheck(e.dataStart <= fork.size() && e.dataLength <= fork.size() - e.dataStart);
    ResourceForkItem item{e.type, e.id, e.attributes, std::nullopt, fork.substr(e.dataStart, e.dataLength)};
    if (e.named) item.name = e.name;
    items.push_back(item);
  }
  std::string built;
  const OSErr err = BuildResourceFork(items, map.fileAttributes, map.reserved, &built);
  if (err == addResFailed) return 0;  // entries sharing names or data may not fit once written apart
  fuzzcheck(err == noErr);
  ResourceForkMap again;
  fuzzcheck(ParseResourceFork(built, &again) == noErr);
  fuzzcheck(again.fileAttributes == map.fileAttributes && again.entries.size() == items.size());
  fuzzcheck(again.reserved.compare(0, map.reserved.size(), map.reserved) == 0);
  for (size_t i = 0; i < grouped.size(); ++i) fuzzcheck(sameentry(grouped[i], fork, again.entries[i], built));
  importfrom(fork);
  return 0;
}

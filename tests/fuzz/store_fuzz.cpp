// Fuzz entry of the project store: any bytes as a store file, opened and verified; every record
// read and unpacked as every kind of object, with its scripts read as scripts see them; then
// records added, deleted, rewritten and the store compacted, flushed and opened again, where every
// record must read as it was left.
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/files/catalog.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "properties/scriptproperty.h"
#include "store/objectrecords.h"
#include "store/packedobjects.h"
#include "store/storefile.h"
#include "tests/fuzz/fuzzentries.h"
#include "values/fred.h"
#include "tests/fuzz/fuzzsupport.h"

namespace {

using Bytes = std::vector<UInt8>;

struct storeplace {
  SInt16 volume = 0;
  SInt32 folder = 0;
  Str255 name{};
  std::string path;
};

const storeplace& place() {
  static const storeplace p = [] {
    storeplace made;
    FSRef folder{};
    Boolean isfolder = false;
    fuzzcheck(FSPathMakeRef(reinterpret_cast<const UInt8*>(fuzzfolder().c_str()), &folder, &isfolder) == noErr);
    made.volume = folder.volume;
    made.folder = SInt32(folder.node);
    SetPascal(made.name, "Fuzzed");
    made.path = fuzzfolder() + "/Fuzzed";
    fuzzcheck(createstar(made.volume, made.folder, made.name) == noErr);
    return made;
  }();
  return p;
}

// The record's bytes, or nothing when the id holds no record.
std::optional<Bytes> record(file* f, SInt32 id) {
  Handle data = NewHandle(0);
  std::optional<Bytes> bytes;
  if (getstar(f, id, data) == noErr) bytes = handlebytes(data);
  DisposeHandle(data);
  return bytes;
}

// Every script the unpacked object holds, read as the script property reads it.
void readscripts(Handle object, SInt16 kind) {
  const auto read = [](Handle script) {
    fred value{};
    fuzzcheck(scriptvalue(script, &value) == 0);
    fuzzcheck(script == nullptr || getfredsize(&value) <= long(GetHandleSize(script)));
    disposfred(&value);
  };
  const auto readspots = [&](Handle spots) {
    for (long i = 0; spots != nullptr && i < countof<spot>(spots); ++i) read(recordsof<spot>(spots)[i].script);
  };
  switch (kind) {
    case kindproject: read(recordsof<project>(object)->script); break;
    case kindwindow: read(recordsof<windowobject>(object)->script); break;
    case kindmenu: read(recordsof<menu>(object)->script); break;
    case kindcard:
      read(recordsof<card>(object)->script);
      readspots(recordsof<card>(object)->spots);
      break;
    case kindbackground:
      read(recordsof<back>(object)->script);
      readspots(recordsof<back>(object)->spots);
      break;
    default: break;
  }
}

void unpackaseverykind(const Bytes& bytes) {
  if (bytes.size() < 2) return;
  for (SInt16 kind = kindproject; kind <= kindbackground; ++kind) {
    Bytes asked = bytes;
    asked[0] = UInt8(UInt16(kind) >> 8);
    asked[1] = UInt8(kind);
    Handle object = handleof(asked);
    if (unpack(object) == noErr) {
      readscripts(object, kind);
      getsize(object);
      Handle out = NewHandle(0);
      fast(object, out);
      DisposeHandle(out);
      dump(object);
    } else {
      DisposeHandle(object);
    }
  }
}

Handle texthandle(std::string_view text) { return handleof({reinterpret_cast<const UInt8*>(text.data()), text.size()}); }

}  // namespace

int fuzzstore(const std::uint8_t* data, std::size_t size) {
  const storeplace& p = place();
  std::ofstream(p.path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), long(size));
  handlebalance balance;
  verifystar(p.volume, p.folder, p.name);
  auto f = std::make_unique<file>();
  if (openstar(p.volume, p.folder, p.name, f.get()) != noErr) return 0;
  std::map<SInt32, Bytes> records;
  for (SInt32 id = 0; id < f->header.nextid; ++id) {
    const auto bytes = record(f.get(), id);
    if (!bytes) continue;
    SInt32 recordsize = -1;
    fuzzcheck(sizestar(f.get(), id, &recordsize) == noErr && recordsize == SInt32(bytes->size()));
    UInt8 tail[260];
    fuzzcheck(namestar(f.get(), id, tail) == noErr);
    unpackaseverykind(*bytes);
    records[id] = *bytes;
  }
  fuzzcheck(SInt64(records.size()) == SInt64(f->header.nextid) - f->header.freedcount);

  // The change: the first record goes, the last is rewritten longer, one is added; then compaction.
  Handle added = texthandle("added by the fuzz entry");
  SInt32 addedid = -1;
  fuzzcheck(addstar(f.get(), &addedid, added) == noErr);
  fuzzcheck(records.count(addedid) == 0);
  records[addedid] = handlebytes(added);
  DisposeHandle(added);
  const SInt32 deleted = records.begin()->first;
  fuzzcheck(delstar(f.get(), deleted) == noErr);
  records.erase(deleted);
  if (!records.empty()) {
    auto& [id, bytes] = *records.rbegin();
    bytes.insert(bytes.end(), 100, 0x5A);
    Handle longer = handleof(bytes);
    fuzzcheck(savestar(f.get(), id, longer) == noErr);
    DisposeHandle(longer);
  }
  fuzzcheck(compactstar(f.get()) == noErr);
  f->dirty = 1;
  fuzzcheck(flushstar(f.get()) == noErr);
  fuzzcheck(closestar(f.get()) == noErr);

  f = std::make_unique<file>();
  fuzzcheck(openstar(p.volume, p.folder, p.name, f.get()) == noErr);
  fuzzcheck(!record(f.get(), deleted));
  for (const auto& [id, bytes] : records) fuzzcheck(record(f.get(), id) == bytes);
  fuzzcheck(closestar(f.get()) == noErr);
  return 0;
}

// Fuzz entry of the resource book walk: any bytes as a project's resource book, its page and the
// data of a 'CURS' and a 'clut', searched by number and by name through the cursor lookup (a
// table found must hold every entry its count promises), and the project's code directory built
// over it (one record for each it counts, none without a store record).
//
// The input splits at its first two 0xFF 0xFE pairs into the book record, the page record and
// the resources' data; each replaces, in the object cache of one open project, the bytes of the
// book (store record 3), of its first page and of both resources' data (an empty part keeps what
// the project holds). Built as a libFuzzer target with -DKV_FUZZ=ON under clang; the property
// suite also drives it with seeded mutations of a sound book. A broken invariant traps.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "externals/codelife.h"
#include "externals/coderecords.h"
#include "externals/projectcode.h"
#include "platform/core/bigendian.h"
#include "platform/core/files/catalog.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "properties/cursorresources.h"
#include "store/cardindex.h"
#include "store/objectcache.h"
#include "store/objectrecords.h"
#include "store/resourcebook.h"
#include "tests/fuzz/fuzzentries.h"
#include "tests/fuzz/fuzzsupport.h"
#include "tests/support/fixtureproject.h"

namespace {

std::string_view cut(std::string_view* rest) {
  const size_t at = rest->find("\xFF\xFE");
  const std::string_view head = rest->substr(0, at);
  *rest = at == std::string_view::npos ? std::string_view() : rest->substr(at + 2);
  return head;
}

// The project, open for the whole process, with every record of it in the cache (so that a
// lookup through a damaged book loads nothing new and the live handles stay balanced).
struct bookproject {
  file* f = nullptr;
  SInt32 page = 0;
  std::vector<SInt32> resources;
};

const bookproject& bookfile() {
  static const bookproject made = [] {
    fixtureproject p;
    addresource(p, fourcc("CURS"), 128, "Pen", std::string(68, 'c'));
    addresource(p, fourcc("clut"), 129, "Pen", "table");
    addresource(p, fourcc("Xcmd"), 130, "Pen", "a fragment");
    addresource(p, fourcc("XCmd"), 131, "pen", "a library");
    FSRef folder{};
    Boolean isfolder = false;
    fuzzcheck(FSPathMakeRef(reinterpret_cast<const UInt8*>(fuzzfolder().c_str()), &folder, &isfolder) == noErr);
    Str255 name;
    SetPascal(name, "Resources");
    fixtureids ids;
    fuzzcheck(writefixtureproject(p, folder.volume, SInt32(folder.node), name, &ids) == noErr);
    bookproject open;
    open.f = reinterpret_cast<file*>(NewPtrClear(sizeof(file)));
    fuzzcheck(openvir(folder.volume, SInt32(folder.node), name, open.f) == noErr);
    Handle book = nullptr;
    fuzzcheck(getvir(open.f, storeresources, &book) == noErr);
    open.page = SInt32(getbe32(*book + 18));
    putvir(open.f, storeresources);
    open.resources = ids.resources;
    std::vector<SInt32> all{storeproject, storewindows, storemenus, storeresources, storespare, open.page};
    all.insert(all.end(), ids.resources.begin(), ids.resources.end());
    for (const SInt32 id : all) {
      Handle object = nullptr;
      fuzzcheck(getvir(open.f, id, &object) == noErr);
      putvir(open.f, id);
    }
    return open;
  }();
  return made;
}

// Puts bytes into a cached handle for the length of one input and the old ones back after.
class swappedbytes {
 public:
  swappedbytes(Handle h, std::string_view bytes) : handle_(h), saved_(*h, size_t(GetHandleSize(h))) {
    if (bytes.empty()) return;
    SetHandleSize(handle_, Size(bytes.size()));
    fuzzcheck(MemError() == noErr);
    BlockMove(bytes.data(), *handle_, Size(bytes.size()));
  }
  ~swappedbytes() {
    SetHandleSize(handle_, Size(saved_.size()));
    BlockMove(saved_.data(), *handle_, Size(saved_.size()));
  }
  swappedbytes(const swappedbytes&) = delete;
  swappedbytes& operator=(const swappedbytes&) = delete;

 private:
  Handle handle_;
  std::string saved_;
};

// A cached object held for the length of one input.
Handle held(SInt32 id) {
  Handle object = nullptr;
  fuzzcheck(getvir(bookfile().f, id, &object) == noErr && object != nullptr);
  return object;
}

SInt32 usesof(file* f) {
  SInt32 uses = 0;
  for (SInt32 i = 0; i < f->cachecount; ++i) uses += virentries(f)[i].usecount;
  return uses;
}

}  // namespace

int fuzzresourcebook(const std::uint8_t* data, std::size_t size) {
  const bookproject& p = bookfile();
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  const std::string_view book = cut(&rest);
  const std::string_view page = cut(&rest);
  const handlebalance balance;
  {
    const swappedbytes bookbytes(held(storeresources), book);
    const swappedbytes pagebytes(held(p.page), page);
    const swappedbytes cursbytes(recordsof<res>(held(p.resources[0]))->data, rest);
    const swappedbytes clutbytes(recordsof<res>(held(p.resources[1]))->data, rest);
    const SInt32 uses = usesof(p.f);
    for (const char* text : {"128", "129", "Pen", "pen", "-1"}) {
      Str255 name;
      SetPascal(name, text);
      SInt32 id = 0;
      Handle curs = nullptr;
      if (findefaultcursrez(p.f, fourcc("CURS"), name, &id, &curs) == 0 && curs != nullptr) {
        fuzzcheck(validcursor(curs));
        DisposeHandle(curs);
      }
      Handle table = nullptr;
      if (lowrez(p.f, fourcc("clut"), nullptr, UInt32(id), &id, &table) && table != nullptr) DisposeHandle(table);
      table = nullptr;
      if (findefaultcursrez(p.f, fourcc("clut"), name, &id, &table) == 0 && table != nullptr) {
        // A table found by text holds its header and every entry it counts.
        const Size size = GetHandleSize(table);
        fuzzcheck(size >= 8 && size >= 8 + 8 * (Size(getbe16(*table + 6)) + 1));
        DisposeHandle(table);
      }
      fuzzcheck(usesof(p.f) == uses);
    }
    // The code directory over the same book: one record for each it counts, each naming a record.
    xinit(p.f);
    fuzzcheck(p.f->codedir != nullptr && p.f->codedircount == GetHandleSize(p.f->codedir) / Size(sizeof(XCodeRecord)));
    for (SInt16 i = 0; i < p.f->codedircount; ++i) fuzzcheck(reinterpret_cast<XCodeRecord*>(*p.f->codedir)[i].storeid != 0);
    closeprojectcode(p.f);
    fuzzcheck(usesof(p.f) == uses);
  }
  for (const SInt32 id : {SInt32(storeresources), p.page, p.resources[0], p.resources[1]}) putvir(p.f, id);
  return 0;
}

// Resource requests of external code: read, replace, renumber, add, delete and rename a resource
// of the current project, with its code directory kept in step.
#include "externals/resourcerequests.h"

#include <algorithm>

#include "externals/codelife.h"
#include "externals/coderecords.h"
#include "externals/projectcode.h"
#include "platform/core/bigendian.h"
#include "platform/core/memory.h"
#include "shell/globals.h"
#include "store/cardindex.h"
#include "store/fatal.h"
#include "store/memoryguard.h"
#include "store/namedresources.h"
#include "store/objectcache.h"
#include "store/objectrecords.h"
#include "store/resourcebook.h"
#include "store/storefile.h"
#include "values/namekeys.h"
#include "values/strings.h"

namespace {

constexpr int16_t kFailed = 1;
// Reserves that roomfor adds to a request's own bytes: the record count goes into the totalstar
// estimate, the byte count straight into the sum.
constexpr SInt32 kSpareRecords = 20;
constexpr SInt32 kSpareBytes = 30000;

// The one answer block of getresourceinfo. External code gets its address, not a copy, so the next
// successful request overwrites what an earlier one returned.
kvx_resourceinfo theinfo;

// The current project's resource book, held for one request.
class heldbook {
 public:
  // getvir here and putvir in the destructor form a pair, so each early return of a request still
  // gives the book back. Copying is deleted because a second owner would put it back twice.
  explicit heldbook(file* project) : project_(project) { checkerr(getvir(project, storeresources, &book_)); }
  ~heldbook() { checkerr(putvir(project_, storeresources)); }
  heldbook(const heldbook&) = delete;
  heldbook& operator=(const heldbook&) = delete;
  Handle get() const { return book_; }

 private:
  file* project_;
  Handle book_ = nullptr;
};

OSType typeword(const kvx_xcmdblock* block) { return OSType(block->inArgs[0]); }
ConstStr255Param textword(intptr_t word) { return reinterpret_cast<ConstStr255Param>(word); }
Handle handleword(intptr_t word) { return reinterpret_cast<Handle>(word); }

// The 0-based position of the resource the block's first two words name, else -1.
SInt32 findresource(file* project, Handle book, const kvx_xcmdblock* block, resourcekey by) {
  // A null name pointer finds nothing and is not handed to nametoindex.
  if (by == resourcekey::name)
    return block->inArgs[1] != 0 ? nametoindex(project, book, typeword(block), textword(block->inArgs[1])) : -1;
  return idtoindex(project, book, typeword(block), SInt32(block->inArgs[1]));
}

// The resource record of an entry; null for a damaged book's entry naming no resource record.
Handle fetchresource(file* project, const bookentry& entry) {
  // On success the record is still held, and the caller must give it back with putvir. On a null
  // return it has already been put back, so the caller must not do it again.
  Handle object = nullptr;
  checkerr(getvir(project, SInt32(entry.storeid), &object));
  if (object != nullptr && kindof(object) == kindresource && GetHandleSize(object) >= Size(sizeof(res))) return object;
  checkerr(putvir(project, SInt32(entry.storeid)));
  return nullptr;
}

bookentry entryat(file* project, Handle book, SInt32 position) {
  bookentry entry{};
  // Positions here count from 0 and the book's from 1, so position 0 reads book entry 1. The entry
  // starts zeroed, and getbook's result is not looked at.
  getbook(project, book, position + 1, &entry);
  return entry;
}

SInt32 packedsize(file* project, const bookentry& entry) {
  SInt32 size = 0;
  checkerr(sizevir(project, SInt32(entry.storeid), &size));
  return size;
}

// With an estimate of 10000 bytes from totalstar and 5000 bytes of new data, the disk is asked for
// 10000 + 5000 + 30000 = 45000. nodiskspace answers 0 when that fits.
bool roomfor(file* project, Size bytes) {
  SInt32 needed = 0;
  checkerr(totalstar(project, kSpareRecords, &needed));
  return nodiskspace(project, needed + SInt32(bytes) + kSpareBytes) == 0;
}

// This points into the handle's block, which moves when the block grows or memory is compacted.
// The loops below therefore call it afresh for each access instead of keeping the pointer.
XCodeRecord* directory(file* project) { return reinterpret_cast<XCodeRecord*>(*project->codedir); }
long directorysize(file* project) { return project->codedir != nullptr ? project->codedircount : 0; }

// A record whose name cannot be read matches nothing, so a search passes over it.
bool storenamed(file* project, const XCodeRecord& record, ConstStr255Param name) {
  Str255 own;
  return namevir(project, SInt32(record.storeid), own) == noErr && myequalstring(own, name) != 0;
}

// The first directory record of a kind `accept` takes whose resource bears the name, else -1.
template <class Accept>
long finddirectory(file* project, ConstStr255Param name, Accept accept) {
  for (long i = 0; i < directorysize(project); ++i)
    if (accept(directory(project)[i]) && storenamed(project, directory(project)[i], name)) return i;
  return -1;
}

void appenddirectory(file* project, SInt8 kind, const bookentry& entry) {
  const XCodeRecord record = newcoderecord(project, kind, entry);
  // A project may have no directory yet. An empty handle is made for it, so the append below works
  // the same for the first record as for later ones.
  if (project->codedir == nullptr) checkerr((project->codedir = NewHandle(0)) != nullptr ? OSErr(noErr) : MemError());
  checkerr(PtrAndHand(&record, project->codedir, Size(sizeof record)));
  // Counted only after the bytes are in place, so the count never runs ahead of the records in the
  // handle.
  ++project->codedircount;
}

file* writableproject(kvx_xcmdblock* block) {
  file* project = mainglobals.current.project;
  // The failure is already written to the block here, so a caller that gets null can simply
  // return.
  if (project == nullptr || islocked(project) != 0) {
    block->result = kFailed;
    return nullptr;
  }
  return project;
}

}  // namespace

void getstarx(kvx_xcmdblock* block, resourcekey by) {
  file* project = mainglobals.current.project;
  // Failure is the preset answer. Each early return below relies on it, and only a finished copy
  // turns it into 0.
  block->result = kFailed;
  if (project == nullptr) return;
  const heldbook book(project);
  const SInt32 position = findresource(project, book.get(), block, by);
  if (position < 0) return;
  const bookentry entry = entryat(project, book.get(), position);
  // Asks for three times the packed size before the record is loaded, since the record and its
  // copy have to be in memory together. A packed size of 2000 asks for 6000 bytes.
  if (nomemory(3 * Size(packedsize(project, entry))) != 0) return;
  Handle object = fetchresource(project, entry);
  if (object == nullptr) return;
  Handle copy = recordsof<res>(object)->data;
  // HandToHand replaces the handle in `copy` with a new duplicate. The external gets that one, and
  // the record keeps its own data.
  if (copy != nullptr && HandToHand(&copy) == noErr) {
    block->outArgs[0] = reinterpret_cast<intptr_t>(copy);
    block->result = 0;
  }
  // Pairs with the getvir inside fetchresource, and is reached whether or not the copy succeeded.
  checkerr(putvir(project, SInt32(entry.storeid)));
}

void altstarx(kvx_xcmdblock* block, resourcekey by) {
  file* project = writableproject(block);
  Handle data = handleword(block->inArgs[2]);
  if (project == nullptr || data == nullptr || !roomfor(project, GetHandleSize(data))) {
    block->result = kFailed;
    return;
  }
  const heldbook book(project);
  const SInt32 position = findresource(project, book.get(), block, by);
  if (position < 0) {
    block->result = kFailed;
    return;
  }
  const bookentry entry = entryat(project, book.get(), position);
  // The external's handle stays its own: HandToHand below puts a duplicate in `copy`, and that
  // duplicate goes into the record.
  Handle copy = data;
  if (nomemory(3 * (GetHandleSize(data) + packedsize(project, entry))) != 0 || HandToHand(&copy) != noErr) {
    block->result = kFailed;
    return;
  }
  Handle object = fetchresource(project, entry);
  if (object == nullptr) {
    // The record has not taken the duplicate over yet, so it must be freed here.
    DisposeHandle(copy);
    block->result = kFailed;
    return;
  }
  // Prepared code keeps running from its own copy until it is released.
  if (recordsof<res>(object)->data != nullptr) DisposeHandle(recordsof<res>(object)->data);
  // By now each step that answers with a failure lies behind, so the old data is given up only
  // when its replacement is ready.
  recordsof<res>(object)->data = copy;
  // The record is marked changed while it is still held. Without the mark the store would have no
  // notice of the new data.
  checkerr(changevir(project, SInt32(entry.storeid)));
  checkerr(putvir(project, SInt32(entry.storeid)));
  checkerr(flushstar(project));
}

// The code directory needs no update here: its records find their resource by store id, kind and
// name key, and a new number alters none of these.
void setstarid(kvx_xcmdblock* block) {
  file* project = writableproject(block);
  if (project == nullptr) return;
  const OSType type = typeword(block);
  const auto oldnumber = SInt32(block->inArgs[1]);
  const auto newnumber = SInt32(block->inArgs[2]);
  {
    // The inner block ends the hold on the book before flushstar runs.
    const heldbook book(project);
    const SInt32 position = idtoindex(project, book.get(), type, oldnumber);
    // A number already in use within the type is refused. That includes setting a resource to the
    // number it already has, since the lookup then finds the resource itself.
    if (idtoindex(project, book.get(), type, newnumber) >= 0 || position < 0) {
      block->result = kFailed;
      return;
    }
    bookentry entry = entryat(project, book.get(), position);
    entry.id = UInt32(newnumber);
    putbook(project, book.get(), position + 1, &entry);
    // Numbers only grow: the counter passes any number set.
    if (newnumber >= SInt32(booknextid(book.get()))) {
      // With a next number of 10, renumbering to 25 stores 26, while renumbering to 5 leaves 10.
      // This writes straight into the book's bytes, so the book has to be marked changed by hand.
      putbe32(*book.get() + 6, UInt32(newnumber) + 1);
      checkerr(changevir(project, storeresources));
    }
  }
  checkerr(flushstar(project));
}

void addstarx(kvx_xcmdblock* block) {
  file* project = mainglobals.current.project;
  const OSType type = typeword(block);
  ConstStr255Param name = textword(block->inArgs[1]);
  // Zero stands for every failure here: no project, no name, or a refusal by addres. A real
  // resource number is therefore never 0.
  const SInt32 number = project != nullptr && name != nullptr ? addres(type, name, handleword(block->inArgs[2]), project) : 0;
  if (number == 0) {
    block->result = kFailed;
    return;
  }
  block->outArgs[0] = number;
  const SInt8 kind = codekind(type);
  // A resource that holds no code has no place in the directory, so the request is complete.
  if (kind < 0) return;
  // The new code takes the place of code of its kind and name, and of the fragment it shadows.
  dropfromdirectory(project, finddirectory(project, name, [&](const XCodeRecord& r) {
                      return r.kind == kind || (islibrarykind(kind) && r.kind == kind - kCodeLibraryXcmd);
                    }));
  // addres gives back only a number, so the entry is looked up again for the store id and name key
  // that the directory record needs.
  const heldbook book(project);
  const SInt32 position = idtoindex(project, book.get(), type, number);
  if (position < 0) {
    block->result = kFailed;
    return;
  }
  appenddirectory(project, kind, entryat(project, book.get(), position));
}

void delstarx(kvx_xcmdblock* block, resourcekey by) {
  file* project = writableproject(block);
  if (project == nullptr) return;
  {
    const heldbook book(project);
    const SInt32 position = findresource(project, book.get(), block, by);
    if (position < 0) {
      block->result = kFailed;
      return;
    }
    // The directory record of that very resource: another of its kind and name keeps its own.
    const UInt32 storeid = entryat(project, book.get(), position).storeid;
    // Stays -1 for a resource without a directory record, such as one that holds no code.
    long record = -1;
    for (long i = 0; i < directorysize(project) && record < 0; ++i)
      if (directory(project)[i].storeid == storeid) record = i;
    // The store first: a resource it keeps (one in use) keeps its directory record too.
    if (const OSErr err = delresat(project, book.get(), position); err != noErr) {
      // kObjectError is an ordinary refusal, answered to the external as a failed request. Any
      // other error goes to checkerr.
      if (err != kObjectError) checkerr(err);
      block->result = kFailed;
      return;
    }
    dropfromdirectory(project, record);
  }
  checkerr(flushstar(project));
}

void setstarname(kvx_xcmdblock* block) {
  file* project = writableproject(block);
  ConstStr255Param name = textword(block->inArgs[2]);
  if (project == nullptr || name == nullptr) {
    block->result = kFailed;
    return;
  }
  const OSType type = typeword(block);
  {
    const heldbook book(project);
    const SInt32 position = idtoindex(project, book.get(), type, SInt32(block->inArgs[1]));
    bookentry entry{};
    // With no position the entry stays zeroed. The test below checks the position first, so the
    // sizes and the record of an empty entry are never asked for.
    if (position >= 0) entry = entryat(project, book.get(), position);
    Handle object = nullptr;
    // The order matters: fetchresource comes last, so when an earlier test fails no record is held
    // and the early return has nothing to put back.
    if (position < 0 || nomemory(3 * (packedsize(project, entry) + name[0])) != 0 ||
        (object = fetchresource(project, entry)) == nullptr) {
      block->result = kFailed;
      return;
    }
    Handle& own = recordsof<res>(object)->name;
    // An existing name handle is refilled in place, and a missing one is created from the
    // characters after the length byte. The two calls report success differently, so both are
    // turned into one flag.
    const bool renamed = own != nullptr ? stringtohand(name, own) == 0 : PtrToHand(name + 1, &own, name[0]) == noErr;
    if (!renamed) {
      checkerr(putvir(project, SInt32(entry.storeid)));
      block->result = kFailed;
      return;
    }
    // The key is derived from the name and is kept in the book entry as well as in the directory
    // record. Both must follow the rename, or a lookup by name would compare against the old key.
    getkey(name, &entry.namekey);
    checkerr(changevir(project, SInt32(entry.storeid)));
    putbook(project, book.get(), position + 1, &entry);
    checkerr(putvir(project, SInt32(entry.storeid)));
    const SInt8 kind = codekind(type);
    // A kind of -1 ends the loop before its first step, as such a resource has no directory
    // record.
    for (long i = 0; kind >= 0 && i < directorysize(project); ++i) {
      if (directory(project)[i].storeid != entry.storeid) continue;
      directory(project)[i].namekey = entry.namekey;
      // A fragment renamed like a library of its counterpart kind is shadowed by it.
      if (!islibrarykind(kind) &&
          finddirectory(project, name, [&](const XCodeRecord& r) { return r.kind == kind + kCodeLibraryXcmd; }) >= 0)
        dropfromdirectory(project, i);
      // Stops at the record of this store id. Going on after a drop would also use an index into a
      // directory that has just changed.
      break;
    }
  }
  checkerr(flushstar(project));
}

void countresources(kvx_xcmdblock* block) {
  file* project = mainglobals.current.project;
  if (project == nullptr) {
    block->result = kFailed;
    return;
  }
  const heldbook book(project);
  block->outArgs[0] = intptr_t(bookcount(book.get()));
}

void getresourceinfo(kvx_xcmdblock* block) {
  file* project = mainglobals.current.project;
  block->result = kFailed;
  if (project == nullptr) return;
  const auto type = OSType(block->inArgs[1]);
  const heldbook book(project);
  const SInt32 count = SInt32(bookcount(book.get()));
  // A start below 1 is raised to 1. The answer carries the position found, so an external walks
  // all resources by passing that position plus one: after a find at 3 it asks from 4, until the
  // request fails.
  for (SInt32 position = std::max<SInt32>(SInt32(block->inArgs[0]), 1); position <= count; ++position) {
    bookentry entry{};
    if (getbook(project, book.get(), position, &entry) != 0) return;
    // Type 0 accepts every resource. Otherwise entries of other types are skipped, and the
    // position reported is still the one in the whole book, not a count within the type.
    if (type != 0 && entry.type != type) continue;
    Str255 name;
    if (namevir(project, SInt32(entry.storeid), name) != noErr) return;
    theinfo = kvx_resourceinfo{entry.type, UInt32(packedsize(project, entry)), entry.id, UInt32(position), {}};
    // The length byte travels with the characters: a name of 5 characters moves 6 bytes.
    BlockMove(name, theinfo.name, name[0] + 1);
    block->outArgs[0] = reinterpret_cast<intptr_t>(&theinfo);
    block->result = 0;
    return;
  }
}

// The Resource Manager: the chain of open resource files and the calls that read and change them.
//
// Each open file keeps the image of its fork as last read or written; a resource's data stays in
// that image until the resource is read into a handle. A changed resource (resChanged) is written
// from its handle, every other one from the image, and the whole fork is rebuilt on each write.
// Resources of one type are kept together in the order the fork will hold them, so that indexed
// calls see the same order before and after a write.
#include "platform/core/resourcefile.h"

#include <algorithm>
#include <filesystem>
#include <unordered_map>
#include <vector>

#include "platform/core/files/nametext.h"
#include "platform/core/macroman.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"

namespace {

constexpr short kNoFile = -1;
constexpr short kFirstUniqueID = 128;

struct Resource {
  ResType type = 0;
  SInt16 id = 0;
  UInt8 attributes = 0;
  bool named = false;
  std::string name;
  bool onDisk = false;  // the data is at dataStart in the file's image
  UInt32 dataStart = 0;
  UInt32 dataLength = 0;
  Handle handle = nullptr;
};

struct ResFile {
  short refNum = 0;
  std::unique_ptr<ResourceStorage> storage;
  std::string identity;
  bool readOnly = false;
  UInt16 attributes = 0;
  std::string image;
  std::string reserved;
  std::vector<std::unique_ptr<Resource>> resources;
};

struct Owner {
  ResFile* file;
  Resource* resource;
};

struct Manager {
  std::vector<std::unique_ptr<ResFile>> chain;  // the top of the chain first
  short current = 0;
  short lastRefNum = 0;
  OSErr error = noErr;
  std::unordered_map<Handle, Owner> owners;
};

Manager& rm() {
  static Manager* manager = new Manager;  // never destroyed: callers may hold resource handles at exit
  return *manager;
}

void setError(OSErr err) { rm().error = err; }

bool handleAlive(const Resource& r) { return r.handle != nullptr && IsHandleValid(r.handle); }

// An added resource whose handle its caller disposed has nothing left to show or write.
bool visible(const Resource& r) { return r.onDisk || handleAlive(r); }

ResFile* fileFor(short refNum) {
  for (auto& file : rm().chain)
    if (file->refNum == refNum) return file.get();
  return nullptr;
}

size_t indexOf(short refNum) {
  auto& chain = rm().chain;
  for (size_t i = 0; i < chain.size(); ++i)
    if (chain[i]->refNum == refNum) return i;
  return chain.size();
}

// The owner of a live resource handle; forgets handles disposed behind the manager's back.
const Owner* ownerOf(Handle h) {
  auto& owners = rm().owners;
  auto found = owners.find(h);
  if (found == owners.end()) return nullptr;
  if (!IsHandleValid(h)) {
    found->second.resource->handle = nullptr;
    owners.erase(found);
    return nullptr;
  }
  return &found->second;
}

short allocateRefNum() {
  Manager& m = rm();
  do {
    m.lastRefNum = m.lastRefNum >= 0x7FFF ? 1 : short(m.lastRefNum + 1);
  } while (fileFor(m.lastRefNum) != nullptr);
  return m.lastRefNum;
}

std::string_view storedData(const ResFile& file, const Resource& r) {
  return std::string_view(file.image).substr(r.dataStart, r.dataLength);
}

std::string handleBytes(Handle h) { return std::string(*h, size_t(GetHandleSize(h))); }

Handle load(ResFile& file, Resource& r) {
  setError(noErr);
  if (handleAlive(r)) return r.handle;
  if (r.handle != nullptr) rm().owners.erase(r.handle);
  r.handle = nullptr;
  const std::string_view data = storedData(file, r);
  Handle h = nullptr;
  if (PtrToHand(data.data(), &h, Size(data.size())) != noErr) {
    setError(memFullErr);
    return nullptr;
  }
  r.handle = h;
  rm().owners[h] = Owner{&file, &r};
  return h;
}

bool namesEqual(const std::string& a, ConstStr255Param b) {
  Str255 pa;
  SetPascal(pa, a);
  return EqualString(pa, b, false, true);
}

template <typename Match>
Handle findAndLoad(size_t first, size_t last, ResType type, Match match) {
  auto& chain = rm().chain;
  for (size_t i = first; i < last && i < chain.size(); ++i) {
    ResFile& file = *chain[i];
    for (auto& r : file.resources)
      if (r->type == type && visible(*r) && match(*r)) return load(file, *r);
  }
  setError(resNotFound);
  return nullptr;
}

size_t currentIndex() { return indexOf(rm().current); }

// The resources of the chain that the unqualified calls see: from the current file down.
template <typename Visit>
void forEachFromCurrent(bool currentOnly, ResType type, Visit visit) {
  auto& chain = rm().chain;
  const size_t first = currentIndex();
  const size_t last = currentOnly ? std::min(first + 1, chain.size()) : chain.size();
  for (size_t i = first; i < last; ++i)
    for (auto& r : chain[i]->resources)
      if (r->type == type && visible(*r))
        if (!visit(*chain[i], *r)) return;
}

bool needsWrite(const ResFile& file) {
  if (file.attributes & mapChanged) return true;
  return std::any_of(file.resources.begin(), file.resources.end(),
                     [](const auto& r) { return (r->attributes & resChanged) && visible(*r); });
}

// Rebuilds the fork and writes it. only: write just that resource's new data (WriteResource);
// null: every changed resource (UpdateResFile). Added resources not yet committed stay out of it.
OSErr writeFile(ResFile& file, const Resource* only) {
  auto commits = [only](const Resource& r) {
    return (r.attributes & resChanged) && handleAlive(r) && (only == nullptr || only == &r);
  };
  std::vector<Resource*> written;
  std::vector<std::string> newData;
  newData.reserve(file.resources.size());  // items below keep views into it
  std::vector<ResourceForkItem> items;
  for (auto& r : file.resources) {
    if (!visible(*r) || (!commits(*r) && !r->onDisk)) continue;
    ResourceForkItem item;
    item.type = r->type;
    item.id = r->id;
    item.attributes = UInt8(r->attributes & ~resChanged);
    if (r->named) item.name = r->name;
    if (commits(*r)) {
      newData.push_back(handleBytes(r->handle));
      item.data = newData.back();
    } else {
      item.data = storedData(file, *r);
    }
    items.push_back(item);
    written.push_back(r.get());
  }
  std::string image;
  OSErr err = BuildResourceFork(items, UInt16(file.attributes & ~mapChanged), file.reserved, &image);
  if (err != noErr) return err;
  // Reading our own fork back gives the new data positions and proves it opens again.
  ResourceForkMap map;
  if (ParseResourceFork(image, &map) != noErr || map.entries.size() != written.size()) return mapReadErr;
  if (!file.storage->writeAll(image)) return ioErr;

  file.image = std::move(image);
  for (size_t i = 0; i < written.size(); ++i) {
    Resource& r = *written[i];
    // A change whose handle its caller disposed is gone; the stored data was written instead.
    const bool changeGone = only == nullptr && !handleAlive(r);
    if (commits(r) || changeGone) r.attributes = UInt8(r.attributes & ~resChanged);
    r.onDisk = true;
    r.dataStart = map.entries[i].dataStart;
    r.dataLength = map.entries[i].dataLength;
  }
  if (only == nullptr) file.attributes = UInt16(file.attributes & ~mapChanged);
  return noErr;
}

// The entries with each type's resources together, types in order of first appearance.
std::vector<ResourceForkEntry> groupedByType(std::vector<ResourceForkEntry> entries) {
  std::vector<ResourceForkEntry> grouped;
  grouped.reserve(entries.size());
  std::vector<bool> taken(entries.size(), false);
  for (size_t i = 0; i < entries.size(); ++i) {
    if (taken[i]) continue;
    for (size_t j = i; j < entries.size(); ++j) {
      if (taken[j] || entries[j].type != entries[i].type) continue;
      taken[j] = true;
      grouped.push_back(std::move(entries[j]));
    }
  }
  return grouped;
}

OSErr writeChanges(ResFile& file) {
  if (file.readOnly || !needsWrite(file)) return noErr;
  return writeFile(file, nullptr);
}

std::string pathFromPascal(ConstStr255Param fileName) {
  return fileName == nullptr ? std::string() : PosixFileText(PascalView(fileName));
}

// A resource that may be changed: its file writable, and unprotected unless protection is allowed.
OSErr changeAllowed(const Owner& owner, bool protectionMatters, OSErr refusal) {
  if (owner.file->readOnly) return refusal;
  if (protectionMatters && (owner.resource->attributes & resProtected)) return refusal;
  return noErr;
}

// The owner of a resource that is about to change, or null with the error set: `missing` when
// the handle is no resource, changeAllowed's refusal when the change may not be made.
const Owner* ownerForChange(Handle resource, OSErr missing, bool protectionMatters, OSErr refusal) {
  const Owner* owner = ownerOf(resource);
  if (owner == nullptr) {
    setError(missing);
    return nullptr;
  }
  if (const OSErr err = changeAllowed(*owner, protectionMatters, refusal); err != noErr) {
    setError(err);
    return nullptr;
  }
  return owner;
}

}  // namespace

short OpenResStorage(std::unique_ptr<ResourceStorage> storage, SInt8 permission) {
  if (storage == nullptr || permission < fsCurPerm || permission > fsRdWrPerm) {
    setError(paramErr);
    return kNoFile;
  }
  std::string identity = storage->identity();
  if (!identity.empty()) {
    for (auto& file : rm().chain) {
      if (file->identity == identity) {
        setError(noErr);
        return file->refNum;
      }
    }
  }
  const bool wantsWrite = permission == fsWrPerm || permission == fsRdWrPerm;
  if (wantsWrite && !storage->writable()) {
    setError(permErr);
    return kNoFile;
  }
  auto file = std::make_unique<ResFile>();
  if (!storage->readAll(&file->image)) {
    setError(ioErr);
    return kNoFile;
  }
  ResourceForkMap map;
  const OSErr err = ParseResourceFork(file->image, &map);
  if (err != noErr) {
    setError(err);
    return kNoFile;
  }
  file->readOnly = permission == fsRdPerm || !storage->writable() || (map.fileAttributes & mapReadOnly);
  file->storage = std::move(storage);
  file->identity = std::move(identity);
  file->attributes = map.fileAttributes;
  file->reserved = std::move(map.reserved);
  for (auto& entry : groupedByType(std::move(map.entries))) {
    auto r = std::make_unique<Resource>();
    r->type = entry.type;
    r->id = entry.id;
    r->attributes = UInt8(entry.attributes & ~resChanged);
    r->named = entry.named;
    r->name = std::move(entry.name);
    r->onDisk = true;
    r->dataStart = entry.dataStart;
    r->dataLength = entry.dataLength;
    file->resources.push_back(std::move(r));
  }
  file->refNum = allocateRefNum();
  const short refNum = file->refNum;
  rm().chain.insert(rm().chain.begin(), std::move(file));
  rm().current = refNum;
  setError(noErr);
  return refNum;
}

short FSOpenResFile(const std::string& posixPath, SInt8 permission) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(posixPath, ec)) {
    setError(fnfErr);
    return kNoFile;
  }
  return OpenResStorage(ResourceStorageForPath(posixPath), permission);
}

void FSCreateResFile(const std::string& posixPath) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (fs::exists(posixPath, ec)) {
    // Only an empty file may become a resource file: anything else would be overwritten.
    const bool empty = fs::is_regular_file(posixPath, ec) && fs::file_size(posixPath, ec) == 0 && !ec;
    if (!empty) {
      setError(dupFNErr);
      return;
    }
  } else {
    const fs::path folder = fs::path(posixPath).parent_path();
    if (!folder.empty() && !fs::is_directory(folder, ec)) {
      setError(dirNFErr);
      return;
    }
  }
  std::string fork;
  OSErr err = BuildResourceFork({}, 0, {}, &fork);
  if (err == noErr && !ResourceStorageForPath(posixPath)->writeAll(fork)) err = ioErr;
  setError(err);
}

short OpenResFile(ConstStr255Param fileName) { return FSOpenResFile(pathFromPascal(fileName), fsCurPerm); }

void CreateResFile(ConstStr255Param fileName) { FSCreateResFile(pathFromPascal(fileName)); }

void CloseResFile(short refNum) {
  Manager& m = rm();
  const size_t index = indexOf(refNum);
  if (index == m.chain.size()) {
    setError(resFNotFound);
    return;
  }
  ResFile& file = *m.chain[index];
  const OSErr err = writeChanges(file);
  for (auto& r : file.resources) {
    if (r->handle == nullptr) continue;
    m.owners.erase(r->handle);
    if (IsHandleValid(r->handle)) DisposeHandle(r->handle);
  }
  m.chain.erase(m.chain.begin() + long(index));
  // The file opened before the closed one takes its place as current.
  if (m.current == refNum) {
    if (index < m.chain.size())
      m.current = m.chain[index]->refNum;
    else
      m.current = m.chain.empty() ? 0 : m.chain.front()->refNum;
  }
  setError(err);
}

void UpdateResFile(short refNum) {
  ResFile* file = fileFor(refNum);
  if (file == nullptr) {
    setError(resNotFound);
    return;
  }
  setError(writeChanges(*file));
}

void UseResFile(short refNum) {
  if (fileFor(refNum) == nullptr) {
    setError(resFNotFound);
    return;
  }
  rm().current = refNum;
  setError(noErr);
}

short CurResFile() { return rm().current; }

short HomeResFile(Handle resource) {
  const Owner* owner = ownerOf(resource);
  if (owner == nullptr) {
    setError(resNotFound);
    return kNoFile;
  }
  setError(noErr);
  return owner->file->refNum;
}

OSErr GetTopResourceFile(short* refNum) {
  auto& chain = rm().chain;
  *refNum = chain.empty() ? kNoFile : chain.front()->refNum;
  setError(chain.empty() ? resFNotFound : noErr);
  return ResError();
}

OSErr GetNextResourceFile(short refNum, short* nextRefNum) {
  auto& chain = rm().chain;
  const size_t index = indexOf(refNum);
  if (index == chain.size()) {
    *nextRefNum = kNoFile;
    setError(resFNotFound);
    return resFNotFound;
  }
  *nextRefNum = index + 1 < chain.size() ? chain[index + 1]->refNum : kNoFile;
  setError(noErr);
  return noErr;
}

OSErr ResError() { return rm().error; }

Handle GetResource(ResType type, short id) {
  return findAndLoad(currentIndex(), rm().chain.size(), type, [id](const Resource& r) { return r.id == id; });
}

Handle Get1Resource(ResType type, short id) {
  const size_t first = currentIndex();
  return findAndLoad(first, first + 1, type, [id](const Resource& r) { return r.id == id; });
}

Handle GetNamedResource(ResType type, ConstStr255Param name) {
  return findAndLoad(currentIndex(), rm().chain.size(), type,
                     [name](const Resource& r) { return r.named && namesEqual(r.name, name); });
}

Handle Get1NamedResource(ResType type, ConstStr255Param name) {
  const size_t first = currentIndex();
  return findAndLoad(first, first + 1, type,
                     [name](const Resource& r) { return r.named && namesEqual(r.name, name); });
}

namespace {

short countOf(bool currentOnly, ResType type) {
  long count = 0;
  forEachFromCurrent(currentOnly, type, [&](ResFile&, Resource&) { return ++count < 0x7FFF; });
  setError(noErr);
  return short(count);
}

Handle indexed(bool currentOnly, ResType type, short index) {
  ResFile* foundFile = nullptr;
  Resource* found = nullptr;
  long remaining = index;
  if (remaining >= 1) {
    forEachFromCurrent(currentOnly, type, [&](ResFile& file, Resource& r) {
      if (--remaining > 0) return true;
      foundFile = &file;
      found = &r;
      return false;
    });
  }
  if (found == nullptr) {
    setError(resNotFound);
    return nullptr;
  }
  return load(*foundFile, *found);
}

// The types of the current file in order of first appearance.
std::vector<ResType> currentTypes() {
  std::vector<ResType> types;
  ResFile* file = fileFor(rm().current);
  if (file == nullptr) return types;
  for (auto& r : file->resources)
    if (visible(*r) && std::find(types.begin(), types.end(), r->type) == types.end()) types.push_back(r->type);
  return types;
}

short uniqueID(bool currentOnly, ResType type) {
  std::vector<SInt16> used;
  auto& chain = rm().chain;
  const size_t first = currentOnly ? currentIndex() : 0;
  const size_t last = currentOnly ? std::min(first + 1, chain.size()) : chain.size();
  for (size_t i = first; i < last; ++i)
    for (auto& r : chain[i]->resources)
      if (r->type == type && visible(*r)) used.push_back(r->id);
  short id = kFirstUniqueID;
  while (std::find(used.begin(), used.end(), id) != used.end() && id < 0x7FFF) ++id;
  setError(noErr);
  return id;
}

}  // namespace

short CountResources(ResType type) { return countOf(false, type); }

short Count1Resources(ResType type) { return countOf(true, type); }

Handle GetIndResource(ResType type, short index) { return indexed(false, type, index); }

Handle Get1IndResource(ResType type, short index) { return indexed(true, type, index); }

short Count1Types() {
  setError(noErr);
  return short(currentTypes().size());
}

void Get1IndType(ResType* type, short index) {
  const std::vector<ResType> types = currentTypes();
  *type = index >= 1 && size_t(index) <= types.size() ? types[size_t(index) - 1] : 0;
  setError(noErr);
}

void LoadResource(Handle resource) { setError(ownerOf(resource) != nullptr ? noErr : resNotFound); }

long GetResourceSizeOnDisk(Handle resource) {
  const Owner* owner = ownerOf(resource);
  if (owner == nullptr) {
    setError(resNotFound);
    return -1;
  }
  setError(noErr);
  const Resource& r = *owner->resource;
  return r.onDisk ? long(r.dataLength) : long(GetHandleSize(r.handle));
}

void GetResInfo(Handle resource, short* id, ResType* type, StringPtr name) {
  const Owner* owner = ownerOf(resource);
  if (owner == nullptr) {
    setError(resNotFound);
    return;
  }
  const Resource& r = *owner->resource;
  if (id != nullptr) *id = r.id;
  if (type != nullptr) *type = r.type;
  if (name != nullptr) SetPascal(name, r.name);
  setError(noErr);
}

void SetResInfo(Handle resource, short id, ConstStr255Param name) {
  const Owner* owner = ownerForChange(resource, resNotFound, true, resAttrErr);
  if (owner == nullptr) return;
  Resource& r = *owner->resource;
  r.id = id;
  if (name != nullptr) {
    r.name.assign(PascalView(name));
    r.named = !r.name.empty();
  }
  owner->file->attributes |= mapChanged;
  setError(noErr);
}

short GetResAttrs(Handle resource) {
  const Owner* owner = ownerOf(resource);
  if (owner == nullptr) {
    setError(resNotFound);
    return 0;
  }
  setError(noErr);
  return owner->resource->attributes;
}

void SetResAttrs(Handle resource, short attrs) {
  const Owner* owner = ownerForChange(resource, resNotFound, false, resAttrErr);
  if (owner == nullptr) return;
  owner->resource->attributes = UInt8(attrs);
  owner->file->attributes |= mapChanged;
  setError(noErr);
}

void AddResource(Handle data, ResType type, short id, ConstStr255Param name) {
  ResFile* file = fileFor(rm().current);
  if (file == nullptr || file->readOnly || data == nullptr || !IsHandleValid(data) || ownerOf(data) != nullptr) {
    setError(addResFailed);
    return;
  }
  const std::string_view nameBytes = name != nullptr ? PascalView(name) : std::string_view();
  size_t nameBytesTotal = nameBytes.empty() ? 0 : nameBytes.size() + 1;
  std::vector<ResType> types{type};
  for (auto& r : file->resources) {
    if (!visible(*r)) continue;
    if (std::find(types.begin(), types.end(), r->type) == types.end()) types.push_back(r->type);
    if (r->named) nameBytesTotal += r->name.size() + 1;
  }
  if (!ResourceMapFits(types.size(), file->resources.size() + 1, nameBytesTotal)) {
    setError(addResFailed);
    return;
  }
  auto r = std::make_unique<Resource>();
  r->type = type;
  r->id = id;
  r->attributes = resChanged;
  r->named = !nameBytes.empty();
  r->name.assign(nameBytes);
  r->handle = data;
  rm().owners[data] = Owner{file, r.get()};
  // After the last resource of its type, so the type's resources stay together.
  auto& list = file->resources;
  auto last = std::find_if(list.rbegin(), list.rend(), [type](const auto& e) { return e->type == type; });
  list.insert(last == list.rend() ? list.end() : last.base(), std::move(r));
  file->attributes |= mapChanged;
  setError(noErr);
}

void RemoveResource(Handle resource) {
  const Owner* owner = ownerForChange(resource, rmvResFailed, true, rmvResFailed);
  if (owner == nullptr) return;
  ResFile& file = *owner->file;
  const Resource* r = owner->resource;
  rm().owners.erase(resource);
  file.resources.erase(std::find_if(file.resources.begin(), file.resources.end(),
                                    [r](const auto& e) { return e.get() == r; }));
  file.attributes |= mapChanged;
  setError(noErr);
}

void ChangedResource(Handle resource) {
  const Owner* owner = ownerForChange(resource, resNotFound, true, resAttrErr);
  if (owner == nullptr) return;
  owner->resource->attributes |= resChanged;
  setError(noErr);
}

void WriteResource(Handle resource) {
  const Owner* owner = ownerOf(resource);
  if (owner == nullptr) {
    setError(resNotFound);
    return;
  }
  const bool pending = !owner->file->readOnly && (owner->resource->attributes & resChanged);
  setError(pending ? writeFile(*owner->file, owner->resource) : OSErr(noErr));
}

void ReleaseResource(Handle resource) {
  const Owner* owner = ownerOf(resource);
  if (owner == nullptr) {
    setError(resNotFound);
    return;
  }
  // A changed resource keeps its handle until it is written: releasing it would lose the change.
  if (!(owner->resource->attributes & resChanged)) {
    owner->resource->handle = nullptr;
    rm().owners.erase(resource);
    DisposeHandle(resource);
  }
  setError(noErr);
}

void DetachResource(Handle resource) {
  const Owner* owner = ownerOf(resource);
  if (owner == nullptr) {
    setError(resNotFound);
    return;
  }
  if (owner->resource->attributes & resChanged) {
    setError(resAttrErr);
    return;
  }
  owner->resource->handle = nullptr;
  rm().owners.erase(resource);
  setError(noErr);
}

short UniqueID(ResType type) { return uniqueID(false, type); }

short Unique1ID(ResType type) { return uniqueID(true, type); }

void GetIndString(Str255 theString, short strListID, short index) {
  theString[0] = 0;
  Handle list = GetResource(fourcc("STR#"), strListID);
  if (list == nullptr) return;
  const std::string_view bytes(*list, size_t(GetHandleSize(list)));
  if (bytes.size() < 2 || index < 1) return;
  const long count = SInt16((UInt8(bytes[0]) << 8) | UInt8(bytes[1]));
  if (index > count) return;
  size_t at = 2;
  for (short i = 1; i < index; ++i) {
    if (at >= bytes.size()) return;
    at += 1 + UInt8(bytes[at]);
  }
  if (at >= bytes.size()) return;
  const size_t length = UInt8(bytes[at]);
  if (length > bytes.size() - at - 1) return;
  SetPascal(theString, bytes.substr(at + 1, length));
}

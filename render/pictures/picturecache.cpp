// The picture cache: finding, loading, rendering, filtering and evicting cached pictures.
#include "render/pictures/picturecache.h"

#include "platform/core/asciitext.h"
#include "platform/core/memory.h"
#include "platform/gui/draw/quickdraw.h"
#include "fields/imageimport.h"
#include "render/pictures/filterlist.h"
#include "render/pictures/pictinfo.h"
#include "render/pictures/picturefilters.h"
#include "shell/globals.h"
#include "store/altlists.h"
#include "store/memoryguard.h"
#include "store/objectrecords.h"
#include "store/objread.h"
#include "system/filerefs.h"
#include "system/fileopeners.h"
#include "values/stringlists.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <vector>

namespace {

// Looks up a spot's picture by a key built from its data; on a miss it loads the embedded copy or
// the file, tries to draw it into a filtered offscreen world and stores the entry. The functions
// share one vector of entries, stamped from a single counter: a hit or a new entry takes the next
// stamp, and eviction picks the lowest. Callers get a copy of the entry struct, but the picture
// and buffer in it still belong to the cache and last only until that entry is killed.
enum : short { kCannotImport = 14, kNoPictureData = 81, kNotAPictureFile = 123 };
constexpr Size kBitsMemoryFloor = 100000;

// The vector is built on first use. References and indexes into it can go stale once an entry is
// added or erased, so they are not kept across such calls.
std::vector<pictbuffer>& cache() {
  static std::vector<pictbuffer> entries;
  return entries;
}
SInt32 usecounter = 0;

SInt32 newstamp() { return usecounter = usecounter == INT_MAX ? 1 : usecounter + 1; }

void setresult(short text) {
  if (!mainglobals.resulttext) return;
  const StringPtr s = resultstr(text);
  PtrToXHand(s + 1, mainglobals.resulttext, s[0]);
}

// FNV-1a over the picture's bytes.
UInt64 digest(const char* bytes, Size size) {
  UInt64 h = 1469598103934665603ull;
  for (Size i = 0; i < size; ++i) h = (h ^ UInt8(bytes[i])) * 1099511628211ull;
  return h;
}

// Frees what the entry owns; killonepict then erases the entry itself. An entry still held as a
// picture has no buffer, which is why the kind is tested first.
void dispose(pictbuffer& e) {
  if (e.kind == pictkindbits) DeleteTempBuffer(&e.buffer);
  if (e.picture) KillPicture(e.picture);
  e.picture = nullptr;
}

// Loads the spot's picture: a copy of embedded data, or a file read by path.
SInt32 loadpicture(spot* s, PicHandle* picture, SInt32* kind) {
  *picture = nullptr;
  Handle data = getaltdata(s->alts, altpicture);
  if (!data || !*data || GetHandleSize(data) == 0) return kNoPictureData;
  if (getStorageMode(s->alts) == 0) {
    // HandToHand puts a new handle into copy, so the spot keeps its own data and the cache can
    // kill its picture independently.
    Handle copy = data;
    if (HandToHand(&copy) != noErr) return memFullErr;
    *picture = reinterpret_cast<PicHandle>(copy);
    *kind = pictkindembedded;
    return 0;
  }
  *kind = pictkindfile;
  Str255 name;
  SInt16 volume = 0;
  SInt32 folder = 0;
  Handle read = nullptr;
  SInt32 err = decomposepath(data, name, &volume, &folder, nullptr);
  if (err == 0) err = getpicture(&read, name, volume, folder, 0, name, 0);
  // Only this error leads on to the importers; other errors are returned as they are. An imported
  // picture keeps the file kind set above.
  if (err == kNotAPictureFile) {
    // Not a picture file: the image importers read it.
    if (read) DisposeHandle(read);
    PicHandle imported = nullptr;
    if (importimage(data, &imported) != 0 || !imported) return kCannotImport;
    *picture = imported;
    return 0;
  }
  if (err != 0) {
    if (read) DisposeHandle(read);
    return err;
  }
  if (!read) return kNoPictureData;
  *picture = reinterpret_cast<PicHandle>(read);
  return 0;
}

// Step 5: the picture drawn into a temporary world of the depth, then filtered.
void renderbits(spot* s, pictbuffer& e, SInt16 depth) {
  // The frame is moved to 0,0: left 20, right 220, top 10, bottom 110 gives a world 200 wide and
  // 100 high. Each early return below leaves e unchanged, so the caller still caches it as a
  // picture.
  const Rect rect{0, 0, SInt16(e.bounds.bottom - e.bounds.top), SInt16(e.bounds.right - e.bounds.left)};
  TempBuffer buffer{};
  if (!CreateTempBuffer(depth, &rect, &buffer)) return;
  if (nomemory(kBitsMemoryFloor)) {
    DeleteTempBuffer(&buffer);
    return;
  }
  if (!LockPixels(buffer.pixMap)) {
    DeleteTempBuffer(&buffer);
    return;
  }
  CGrafPtr savedPort;
  GDHandle savedDevice;
  GetGWorld(&savedPort, &savedDevice);
  SetGWorld(buffer.world, nullptr);
  EraseRect(&rect);
  ClipRect(&rect);
  PenNormal();
  DrawPicture(e.picture, &rect);
  // The caller's port is restored before the filters run; they work directly on the pixels, which
  // must stay locked until they finish.
  SetGWorld(savedPort, savedDevice);
  runfilters(s, *buffer.pixMap, rect);
  UnlockPixels(buffer.pixMap);
  // The picture is given up only now that the bits exist. Clearing the pointer keeps dispose from
  // killing it a second time.
  KillPicture(e.picture);
  e.picture = nullptr;
  e.buffer = buffer;
  e.kind = pictkindbits;
}

}  // namespace

void setpictcachelimit(SInt32 limit) { mainglobals.pictcachelimit = std::clamp<SInt32>(limit, 1, kPictureCacheDefault); }
SInt16 getpictcachelimit() { return SInt16(std::clamp<SInt32>(mainglobals.pictcachelimit, 1, kPictureCacheDefault)); }
long pictcachecount() { return long(cache().size()); }

short get_id_from_spot(spot* s, std::string* key, SInt32 number) {
  if (!s || !s->alts) return 0;
  Handle data = getaltdata(s->alts, altpicture);
  if (!data || !*data || GetHandleSize(data) == 0) return 0;
  const Size size = GetHandleSize(data);
  // A path key leaves out the number, so spots naming the same file share an entry. It also
  // ignores the file's contents: a changed file is not reread while its entry remains.
  if (getStorageMode(s->alts) == 1) {
    std::string path(*data, std::size_t(size));
    while (!path.empty() && path.back() == '\0') path.pop_back();
    *key = path;
    return 1;
  }
  char text[64];
  std::snprintf(text, sizeof text, "%ld:%016llx:%ld", long(size), static_cast<unsigned long long>(digest(*data, size)),
                long(number));
  *key = text;
  return 1;
}

namespace {

long findkey(const std::string& key) {
  const auto& entries = cache();
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (AsciiEqualIgnoringCase(entries[i].key, key)) return long(i);
  return -1;
}

void stamp(pictbuffer& e) {
  if (e.stamp >= 0) e.stamp = newstamp();
}

}  // namespace

long findpictbuffer(spot* s, pictbuffer* entry) {
  std::string key;
  if (!get_id_from_spot(s, &key, s ? SInt32(s->id) : 0)) return -1;
  const long index = findkey(key);
  if (index < 0) return -1;
  pictbuffer& e = cache()[std::size_t(index)];
  stamp(e);
  if (entry) *entry = e;
  return index;
}

long swapictbuffer(const objread* descriptor, SInt32 oldnumber, SInt32 newnumber, short rename) {
  if (!descriptor || descriptor->kind != refspot || !descriptor->spotlist || descriptor->spotindex < 0 ||
      descriptor->spotindex >= countof<spot>(descriptor->spotlist))
    return -1;
  spot* s = &recordsof<spot>(descriptor->spotlist)[descriptor->spotindex];
  std::string key;
  // The key combines the spot's present data with the old number, which is how an embedded picture
  // is found under its former id.
  if (!get_id_from_spot(s, &key, oldnumber)) return -1;
  const long index = findkey(key);
  if (index < 0) return -1;
  if (!descriptor->location.window) {
    killonepict(index);
    return -1;
  }
  pictbuffer& e = cache()[std::size_t(index)];
  if (rename) {
    std::string renamed;
    if (get_id_from_spot(s, &renamed, newnumber)) e.key = std::move(renamed);
  }
  stamp(e);
  return index;
}

SInt16 pictbufferdepth(spot* s, PicHandle picture, const Rect& bounds) {
  SInt16 depth = mainglobals.maindepth > 0 ? mainglobals.maindepth : 32;
  // For these inks the picture's own depth can raise the result above the screen's, but never
  // lower it.
  if (s && s->word54 > 255) {
    PictInfoSummary info{};
    GetPictInfo(picture, &info);
    depth = std::max(depth, info.depth);
  }
  // Halves the depth until a row fits the limit: 5000 pixels at depth 32 need 20000 bytes, over
  // 16380, so the depth becomes 16 with 10000 bytes.
  const long width = bounds.right - bounds.left;
  while (depth > 1 && width * (depth / 8) > kPictureRowLimit) depth = SInt16(depth / 2);
  return depth;
}

short getcachepicture(spot* s, pictbuffer* entry) {
  if (!s) return 0;
  if (findpictbuffer(s, entry) >= 0) return 1;
  if (!s->alts) return 0;
  pictbuffer e{};
  const SInt32 err = loadpicture(s, &e.picture, &e.kind);
  if (err != 0 || !e.picture) {
    if (err == kCannotImport || err == kNoPictureData) setresult(short(err));
    return 0;
  }
  QDGetPictureBounds(e.picture, &e.bounds);
  // Without a key the entry could not be found again, so the loaded picture is released instead of
  // cached.
  if (!get_id_from_spot(s, &e.key, SInt32(s->id))) {
    dispose(e);
    return 0;
  }
  PictInfo info;
  const bool hasblock = readpictinfo(s->alts, &info);
  // Without a record, with dontCache set or with an empty frame, the entry stays a picture: it is
  // played back at each draw and no filters are run on it here.
  if (hasblock && !(info.flags & pictflagdontcache) && e.bounds.right > e.bounds.left && e.bounds.bottom > e.bounds.top)
    renderbits(s, e, pictbufferdepth(s, e.picture, e.bounds));
  e.stamp = newstamp();
  cache().push_back(e);
  if (entry) *entry = e;
  // Eviction follows the insertion, so with a limit of 20 the cache holds 21 entries for a moment.
  if (long(cache().size()) > getpictcachelimit()) cleanpicts();
  return 1;
}

void killonepict(long index) {
  auto& entries = cache();
  if (index < 0 || index >= long(entries.size())) return;
  dispose(entries[std::size_t(index)]);
  // Later entries move down by one, so an index obtained earlier may now name another picture.
  entries.erase(entries.begin() + index);
}

void killpictbuffer(spot* s) {
  const long index = findpictbuffer(s, nullptr);
  if (index >= 0) killonepict(index);
}

// Returns 0 when it finds nothing to evict, which is what ends the loop in purgepictbuffer.
short cleanpicts() {
  auto& entries = cache();
  long oldest = -1;
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (entries[i].stamp < INT_MAX && (oldest < 0 || entries[i].stamp < entries[std::size_t(oldest)].stamp))
      oldest = long(i);
  if (oldest < 0) return 0;
  killonepict(oldest);
  return 1;
}

void purgepictbuffer() {
  while (cleanpicts()) {
  }
}

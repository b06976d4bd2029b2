// The life of prepared external code: prepared once, released at once or at the next idle pass.
#include "externals/codelife.h"

#include <algorithm>

#include "externals/libraryimage.h"
#include "externals/xrtnevents.h"
#include "platform/core/memory.h"
#include "shell/globals.h"
#include "store/projectrecord.h"

namespace {


// Rebuilds the loader's view from the three fields that preparelibrary stored, which is what
// closelibrary needs.
libraryimage imageof(const XCodeRecord& record) {
  libraryimage image;
  image.module = record.module;
  image.descriptor = record.image;
  image.entry = record.entry;
  return image;
}

// An XRTN hears that its code goes, and stops hearing anything else.
void warnxrtn(const XCodeRecord& record) {
  if (!isxrtnkind(record.kind) || record.code == nullptr) return;
  // The event goes out while the code is still loaded. The registrations are removed afterwards,
  // so any the XRTN makes while handling the event go too.
  sendxrtneventoxrtn(nullptr, kXrtnUnloading, nullptr, record.code);
  killxrtnevents(record.owner, record.code);
}

bool samecode(const XCodeRecord& a, const XCodeRecord& b) {
  const bool common = a.namekey == b.namekey && a.owner == b.owner && a.kind == b.kind && a.code == b.code &&
                      a.storeid == b.storeid;
  // The library fields are compared only for library kinds; for code fragments the common fields
  // decide.
  if (!common || !islibrarykind(a.kind)) return common;
  return a.module == b.module && a.entry == b.entry && a.image == b.image && a.connection == b.connection;
}

// The records a list holds, never more than its handle has room for.
template <typename Record>
long recordcount(Handle list, long stated) {
  return list == nullptr ? 0 : std::min<long>(stated, GetHandleSize(list) / long(sizeof(Record)));
}
template <typename Record>
long recordcount(Handle list) {
  return list == nullptr ? 0 : GetHandleSize(list) / long(sizeof(Record));
}

void disposelist(Handle* list) {
  if (*list != nullptr) DisposeHandle(*list);
  *list = nullptr;
}

// Code never prepared has nothing to release.
void dropcode(XCodeRecord* record) {
  if (record->code == nullptr) return;
  // A depth of 0 means no external is running. Otherwise the code might be the caller itself, and
  // closing its library would pull away the instructions it returns to.
  if (mainglobals.xcalldepth == 0) freeaway(record);
  else condemnaway(record);
}

// Removes the first record of the list whose code is `code`; true when one was there.
template <typename Record>
bool removecode(Handle list, SInt16* count, void* code, XCodeRecord& (*of)(Record&)) {
  // The function passed as `of` finds the code record inside either record type, so one loop
  // serves both the directory and the loaded list.
  const long n = recordcount<Record>(list, *count);
  for (long i = 0; i < n; ++i) {
    XCodeRecord& record = of(reinterpret_cast<Record*>(*list)[i]);
    if (record.code != code) continue;
    releasecode(&record);
    // With a null target Munger replaces the given bytes at the offset, here by none, which cuts
    // the record out. The replacement pointer must not be null, or Munger would change nothing.
    Munger(list, i * long(sizeof(Record)), nullptr, long(sizeof(Record)), "", 0);
    *count = SInt16(n - 1);
    return true;
  }
  return false;
}

XCodeRecord& codeof(XCodeRecord& record) { return record; }
XCodeRecord& loadedcodeof(XLoadedRecord& entry) { return entry.record; }

}  // namespace

// The record is written only after the library has opened, so a failure leaves it as it was.
short preparelibrary(XCodeRecord* record, const unsigned char* bytes, std::size_t size, const char* name) {
  libraryimage image;
  if (const short err = openlibrary(bytes, size, name, &image); err != 0) return err;
  record->code = image.module;
  record->module = image.module;
  record->image = image.descriptor;
  record->entry = image.entry;
  return 0;
}

// Can be called again on the same record: module is null after the first time, so the library is
// closed once per record.
void releasecode(XCodeRecord* record) {
  if (islibrarykind(record->kind) && record->module != nullptr) {
    libraryimage image = imageof(*record);
    closelibrary(&image);
  }
  record->code = nullptr;
  record->module = nullptr;
  record->entry = nullptr;
  record->image = -1;
}

// The warning must come first, because it calls into the code that releasecode closes.
void freeaway(XCodeRecord* record) {
  warnxrtn(*record);
  releasecode(record);
}

// Stores a copy and leaves the caller's record untouched, so the caller may discard its own
// without closing the library. The XRTN is warned only when its record is newly added; a repeated
// call returns 0 earlier, and a failed one warns nobody.
short condemnaway(const XCodeRecord* record) {
  Handle& list = mainglobals.condemnedcode;
  const long n = recordcount<XCodeRecord>(list);
  for (long i = 0; i < n; ++i)
    if (samecode(reinterpret_cast<XCodeRecord*>(*list)[i], *record)) return 0;
  if (list == nullptr && (list = NewHandle(0)) == nullptr) return 37;
  if (PtrAndHand(record, list, Size(sizeof *record)) != noErr) {
    // A list that was only just made is disposed of again, so no empty list stays behind.
    if (n == 0) disposelist(&list);
    return 37;
  }
  warnxrtn(*record);
  return 0;
}

void killcondemnedaways() {
  Handle list = mainglobals.condemnedcode;
  if (list == nullptr) return;
  // The global is cleared before the loop, so code condemned while this list is being released
  // would start a new list rather than change this one.
  mainglobals.condemnedcode = nullptr;
  const long n = recordcount<XCodeRecord>(list);
  for (long i = 0; i < n; ++i) releasecode(reinterpret_cast<XCodeRecord*>(*list) + i);
  disposelist(&list);
}

// Releases at once, whatever the call depth, and sends no unloading event. The owner is looked for
// among the open projects before its lists are touched, so a project no longer open loses only its
// event registrations.
void killcode(void* code, file* owner) {
  killxrtnevents(owner, code);
  for (file* project = mainglobals.openfiles; project != nullptr; project = project->next) {
    if (project != owner) continue;
    removecode<XCodeRecord>(project->codedir, &project->codedircount, code, codeof);
    removecode<XLoadedRecord>(project->loadedlist, &project->loadedcount, code, loadedcodeof);
  }
}

// An index out of range does nothing. The code is dropped before the record is cut out, since
// dropcode works on the record in place.
void dropfromdirectory(file* project, long index) {
  if (index < 0 || index >= recordcount<XCodeRecord>(project->codedir, project->codedircount)) return;
  dropcode(reinterpret_cast<XCodeRecord*>(*project->codedir) + index);
  Munger(project->codedir, index * long(sizeof(XCodeRecord)), nullptr, long(sizeof(XCodeRecord)), "", 0);
  --project->codedircount;
}

void closeprojectcode(file* project) {
  const long directory = recordcount<XCodeRecord>(project->codedir, project->codedircount);
  // The handle is dereferenced anew on each pass, because dropping code can run an XRTN's handler
  // or grow the condemned list, and either may move memory.
  for (long i = 0; i < directory; ++i) dropcode(reinterpret_cast<XCodeRecord*>(*project->codedir) + i);
  const long loaded = recordcount<XLoadedRecord>(project->loadedlist, project->loadedcount);
  for (long i = 0; i < loaded; ++i) dropcode(&reinterpret_cast<XLoadedRecord*>(*project->loadedlist)[i].record);
  // The lists can go even during an external's call: condemned records were copied to the global
  // list, which keeps their libraries open until they are released there.
  disposelist(&project->codedir);
  disposelist(&project->loadedlist);
  project->codedircount = project->loadedcount = 0;
}

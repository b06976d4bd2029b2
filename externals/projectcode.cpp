// Building a project's code directory: one record per code resource of its resource book, in
// book order, where a shared library of a name shadows the PowerPC fragment of that name.
#include "externals/projectcode.h"

#include <array>
#include <vector>

#include "externals/coderecords.h"
#include "externals/importlist.h"
#include "externals/routinetable.h"
#include "platform/core/memory.h"
#include "shell/globals.h"
#include "store/fatal.h"
#include "store/objectcache.h"
#include "store/objectrecords.h"
#include "store/projectrecord.h"
#include "store/resourcebook.h"
#include "values/strings.h"

namespace {

std::array<routine, kToolboxEntries> carbonprocs;

// Built by the first project that opens, and kept for the run.
void buildcarbonprocs() {
  if (mainglobals.carbonprocsaddr != nullptr) return;
  buildtoolbox(&carbonprocs);
  mainglobals.carbonprocsaddr = carbonprocs.data();
}


std::vector<XCodeRecord> listcode(file* project) {
  std::vector<XCodeRecord> records;
  Handle book = nullptr;
  checkerr(getvir(project, storeresources, &book));
  if (book != nullptr && kindof(book) == kindbook)
    findinbook(project, book, [&](SInt32, const bookentry& entry) {
      // An entry of store id 0 names no record: a damaged book's.
      if (const SInt8 kind = codekind(entry.type); kind >= 0 && entry.storeid != 0)
        records.push_back(newcoderecord(project, kind, entry));
      return false;
    });
  checkerr(putvir(project, storeresources));
  return records;
}

// A name that cannot be read (a damaged book's entry) matches nothing.
bool samename(file* project, const XCodeRecord& a, const XCodeRecord& b) {
  Str255 first;
  Str255 second;
  return namevir(project, SInt32(a.storeid), first) == noErr && namevir(project, SInt32(b.storeid), second) == noErr &&
         myequalstring(first, second) != 0;
}

// A fragment goes when a library of its counterpart kind bears its name.
void dropshadowed(file* project, std::vector<XCodeRecord>* records) {
  std::vector<XCodeRecord> kept;
  for (const XCodeRecord& record : *records) {
    bool shadowed = false;
    if (!islibrarykind(record.kind))
      for (const XCodeRecord& other : *records)
        if (other.kind == record.kind + kCodeLibraryXcmd && other.namekey == record.namekey &&
            samename(project, record, other)) {
          shadowed = true;
          break;
        }
    if (!shadowed) kept.push_back(record);
  }
  *records = std::move(kept);
}

void builddirectory(file* project) {
  std::vector<XCodeRecord> records = listcode(project);
  dropshadowed(project, &records);
  Handle directory = nullptr;
  checkerr(PtrToHand(records.data(), &directory, Size(records.size() * sizeof(XCodeRecord))));
  project->codedir = directory;
  project->codedircount = SInt16(records.size());
}

}  // namespace

XCodeRecord newcoderecord(file* project, SInt8 kind, const bookentry& entry) {
  XCodeRecord record{};
  record.kind = kind;
  record.calltype = kind == kCodeFragmentXcmd || kind == kCodeLibraryXcmd ? kCallCommand : kCallFunction;
  record.namekey = entry.namekey;
  record.storeid = entry.storeid;
  record.owner = project;
  record.image = -1;
  return record;
}

SInt8 codekind(OSType type) {
  constexpr OSType kCodeTypes[] = {fourcc("Xcmd"), fourcc("Xfcn"), fourcc("Xrtn"),
                                   fourcc("XCmd"), fourcc("XFcn"), fourcc("XRtn")};
  for (SInt8 kind = 0; kind < SInt8(std::size(kCodeTypes)); ++kind)
    if (kCodeTypes[kind] == type) return kind;
  return -1;
}

OSErr xinit(file* project) {
  if (project->referenceonly != 0) return noErr;
  initload(project);
  buildcarbonprocs();
  builddirectory(project);
  return noErr;
}


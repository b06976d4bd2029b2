// launch, import and unmount over the system services and the picture sources.
#include "commands/outsidecommands.h"

#include <string>

#include "commands/statementparts.h"
#include "commands/wholenumber.h"
#include "exchange/clipboard/objectscrap.h"
#include "exchange/clipboard/systemclipboard.h"
#include "exchange/pictures/picturegather.h"
#include "platform/core/files/volumes.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "platform/core/resourcefile.h"
#include "platform/gui/draw/gworld.h"
#include "platform/gui/scrap.h"
#include "properties/globalrows.h"
#include "properties/objectproperty.h"
#include "render/pictures/pictinfo.h"
#include "script/atom.h"
#include "script/evaluator.h"
#include "shell/globals.h"
#include "store/objectrecords.h"
#include "store/objread.h"
#include "store/namedresources.h"
#include "store/objref.h"
#include "system/fileopeners.h"
#include "system/filerefs.h"
#include "system/launch.h"
#include "system/volumelist.h"
#include "values/conversions.h"
#include "values/fred.h"
#include "values/numberformat.h"
#include "values/resulttext.h"
#include "values/variables.h"

namespace {

constexpr short kErrUnexpected = 2, kErrNotAPart = 11, kErrNoMemory = 37, kErrNoFrom = 46;
constexpr SInt16 tkclut = 4069, tkresource = 11286;
constexpr short kNoPicture = 46, kCannotOpenFile = 13, kNoSuchVolume = 79, kStartupVolume = 80,
                kVolumeInUse = 115;
constexpr SInt32 kNoPictureResource = 130;
constexpr ResType kPictType = 0x50494354;  // 'PICT'
constexpr ResType kClutType = fourcc("clut");
constexpr short kNoColourTable = 9;
constexpr SInt16 tkas = 11006;

// The expression's text, NUL-terminated, in a new handle.
short expressioncstring(hier* context, atom* atoms, const char* source, Handle variables, long* used, Handle* text) {
  fred value{};
  if (const short err = expression(context, atoms, source, variables, used, &value)) return err;
  const short err = fredtonewcstrh(&value, text);
  disposfred(&value);
  return err;
}

// A picture file or a picture resource of a file, by the path text.
SInt32 picturefromfile(ConstStr255Param path, SInt16 resflag, ConstStr255Param resname, SInt16 resid,
                       Handle* picture) {
  Handle full = nullptr;
  if (PtrToHand(PascalView(path).data(), &full, Size(path[0])) != noErr) return kErrNoMemory;
  Str255 name;
  SInt16 volume = 0;
  SInt32 folderid = 0;
  SInt32 err = decomposepath(full, name, &volume, &folderid, nullptr);
  DisposeHandle(full);
  if (err == 0) err = getpicture(picture, name, volume, folderid, resflag, resname, resid);
  return err;
}

// What the source after `from` gives: 0 with *picture (null when there is none, *missing then
// holding the result text that says so), or a script error.
struct picturesource {
  Handle picture = nullptr;
  short missing = kNoPicture;
  atom* after = nullptr;  // the word after the source
};

short filesource(hier* context, atom* at, const char* source, Handle variables, picturesource* out) {
  long used = 0;
  Str255 path;
  if (const short err = textoperand(context, at, source, variables, &used, path)) return err;
  out->after = at + used;
  const Str255 noname{0};
  const SInt32 err = picturefromfile(path, 0, noname, 0, &out->picture);
  if (err == kErrNoMemory) return kErrNoMemory;
  if (err != 0) out->missing = err == kNoPictureResource ? kNoPicture : kCannotOpenFile;
  return 0;
}

short resourcesource(hier* context, atom* at, const char* source, Handle variables, picturesource* out) {
  long used = 0;
  Str255 which;
  if (const short err = textoperand(context, at, source, variables, &used, which)) return err;
  at += used;
  SInt32 id = 0;
  const bool byid = stringisnumber(which) == 1 && stringtolong(which, &id) == 0;
  Str255 name;
  SetPascal(name, byid ? std::string_view() : PascalView(which));
  if (at->token == tkof) {
    ++at;
    if (at->token == tkfile) ++at;
    Str255 path;
    if (const short err = textoperand(context, at, source, variables, &used, path)) return err;
    out->after = at + used;
    const SInt32 err = picturefromfile(path, 1, name, SInt16(id), &out->picture);
    if (err == kErrNoMemory) return kErrNoMemory;
    if (err != 0) out->missing = err == kNoPictureResource ? kNoPicture : kCannotOpenFile;
    return 0;
  }
  out->after = at;
  Handle found = byid ? GetResource(kPictType, SInt16(id)) : GetNamedResource(kPictType, name);
  if (found != nullptr) DetachResource(found);
  out->picture = found;
  return 0;
}

short clipboardsource(atom* at, picturesource* out) {
  out->after = at + 1;
  const Size size = ScrapHasFlavor(nullptr, kPictType);
  if (size == 0) return 0;
  Handle data = NewHandle(size);
  if (data == nullptr) return kErrNoMemory;
  ScrapRef scrap = nullptr;
  Size copied = size;
  if (GetCurrentScrap(&scrap) != noErr || GetScrapFlavorData(scrap, kPictType, &copied, *data) != noErr) {
    DisposeHandle(data);
    return 0;
  }
  SetHandleSize(data, copied);
  out->picture = data;
  return 0;
}

short objectsource(hier* context, atom* at, const char* source, Handle variables, picturesource* out) {
  objread d{};
  long used = 0;
  if (const short err = scanobj(context, at, source, variables, &used, &d)) return err;
  out->after = at + used;
  short err = 0;
  if (d.kind != refspot) {
    err = kErrNotAPart;
  } else if (Handle data = GetPictDataHandle(namedspot(d).alts); data != nullptr && GetHandleSize(data) > 0) {
    if (HandToHand(&data) != noErr) err = kErrNoMemory;
    else out->picture = data;
  }
  writeobj(&d);
  return err;
}

short readsource(hier* context, atom* at, const char* source, Handle variables, picturesource* out) {
  switch (at->token) {
    case tkfile: return filesource(context, at + 1, source, variables, out);
    case tkresource: return resourcesource(context, at + 1, source, variables, out);
    case tkclipboard: return clipboardsource(at, out);
    default: return objectsource(context, at, source, variables, out);
  }
}

// The colour table the picture's first 8-bit image draws with (a new handle), captured by drawing
// it in a scratch world; null when it has none. The capture fills the object scrap's table, so
// that table is kept and put back.
Handle capturedclut(Handle picture) {
  Handle scrapclut = objectscrapclut();
  Handle kept = scrapclut;
  if (scrapclut == nullptr || HandToHand(&kept) != noErr) return nullptr;
  const Rect scratch{0, 0, 1, 1};
  GWorldPtr world = nullptr;
  Handle clut = nullptr;
  if (NewGWorld(&world, 32, &scratch, nullptr, nullptr, 0) == noErr) {
    CGrafPtr savedport = nullptr;
    GDHandle saveddevice = nullptr;
    GetGWorld(&savedport, &saveddevice);
    SetGWorld(world, nullptr);
    SetHandleSize(scrapclut, 0);
    extractclut(reinterpret_cast<PicHandle>(picture));
    SetGWorld(savedport, saveddevice);
    DisposeGWorld(world);
    clut = scrapclut;
    if (GetHandleSize(clut) == 0 || HandToHand(&clut) != noErr) clut = nullptr;
  }
  PtrToXHand(*kept, scrapclut, GetHandleSize(kept));
  DisposeHandle(kept);
  return clut;
}

// `as` a name and `into` an object's project, then the table added there as a 'clut' resource
// whose id goes into `it`.
short storeclut(hier* context, atom* at, const char* source, Handle variables, Handle clut) {
  long used = 0;
  Str255 name{0};
  if (at->token == tkas) {
    if (const short err = textoperand(context, at + 1, source, variables, &used, name)) return err;
    at += 1 + used;
  }
  objread into{};
  file* project = mainglobals.current.project;
  if (at->token == tkinto) {
    if (const short err = scanobj(context, at + 1, source, variables, &used, &into)) return err;
    at += 1 + used;
    project = into.location.project;
  }
  short err = 0;
  if (!statementends(at->token)) {
    err = kErrWordsLeft;
  } else if (const SInt32 id = project != nullptr ? addres(kClutType, name, clut, project) : 0; id == 0) {
    err = kErrNoMemory;
  } else {
    Str255 number;
    NumToString(id, number);
    err = stringtoit(number, variables);
  }
  writeobj(&into);
  return err;
}

// The volume a path's first name names, through its root's file reference.
bool volumeofname(const std::string& name, SInt16* volume) {
  if (name.empty()) return false;
  const std::string root = name + ":";
  FSRef ref{};
  if (hfspath2fsref(root.c_str(), &ref) != 0) return false;
  Str255 leaf;
  SInt32 parent = 0;
  return decomposefsref(&ref, leaf, volume, &parent) == noErr;
}

}  // namespace

short comlaunch(hier* context, atom* atoms, const char* source, Handle variables) {
  long used = 0;
  Handle first = nullptr, second = nullptr;
  if (const short err = expressioncstring(context, atoms + 1, source, variables, &used, &first)) return err;
  if (atoms[1 + used].token == tkwith) {
    long more = 0;
    if (const short err = expressioncstring(context, atoms + 2 + used, source, variables, &more, &second)) {
      DisposeHandle(first);
      return err;
    }
  }
  HLock(first);
  if (second != nullptr) HLock(second);
  // `launch DOCUMENT with APPLICATION`, or `launch ITEM` alone.
  const short err = second != nullptr ? newlaunch(*second, *first) : newlaunch(*first, nullptr);
  DisposeHandle(first);
  if (second != nullptr) DisposeHandle(second);
  return err;
}

short comimport(hier* context, atom* atoms, const char* source, Handle variables) {
  if (atoms[1].token != tkclut) return kErrUnexpected;
  if (atoms[2].token != tkfrom) return kErrNoFrom;
  const Str255 empty{0};
  if (const short err = stringtoit(empty, variables)) return err;
  picturesource found;
  if (const short err = readsource(context, atoms + 3, source, variables, &found)) return err;
  if (found.picture == nullptr) return putresulttext(found.missing);
  Handle clut = capturedclut(found.picture);
  DisposeHandle(found.picture);
  if (clut == nullptr) return putresulttext(kNoColourTable);
  const short err = storeclut(context, found.after, source, variables, clut);
  DisposeHandle(clut);
  return err;
}

short comunmount(hier* context, atom* atoms, const char* source, Handle variables) {
  atom* at = atoms + 1;
  if (at->token == tkvolume) ++at;
  long used = 0;
  Str255 text;
  if (const short err = textoperand(context, at, source, variables, &used, text)) return err;
  const std::string_view path = PascalView(text);
  const std::string name(path.substr(0, path.find(':')));
  SInt16 volume = 0;
  if (!volumeofname(name, &volume)) return putresulttext(kNoSuchVolume);
  if (volume == VolumeOfPosixPath("/").vRefNum) return putresulttext(kStartupVolume);
  const OSErr err = UnmountAndEject(volume);
  if (err == nsvErr) return putresulttext(kNoSuchVolume);
  if (err == fBsyErr) return putresulttext(kVolumeInUse);
  return err == noErr ? 0 : resultfilesystemerr(err);
}

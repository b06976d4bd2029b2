// Delivering exported images: files through the image writers, picture files, the clipboard and
// containers.
#include "exchange/export/imagedelivery.h"

#include "exchange/clipboard/objectscrap.h"
#include "exchange/export/exportfiles.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "fields/imageimport.h"
#include "platform/gui/scrap.h"
#include "properties/globalrows.h"
#include "render/pictures/pictinfo.h"
#include "script/chunkexpr.h"
#include "script/tokens.h"
#include "store/objectrecords.h"
#include "system/filerefs.h"
#include "system/fileopeners.h"
#include "values/fred.h"
#include "values/pututil.h"

#include <string>

namespace {

constexpr short kErrNoMemory = 37, kErrCannotCreate = 72, kErrExportFailed = 226;
constexpr short kNotAPictureFile = 123, kResultCannotImport = 14;
constexpr std::size_t kPictureFileHeader = 512;
constexpr OSType kPictType = fourcc("PICT");

}  // namespace

// Wraps the bytes in a new value and puts it with tkinto. The length is passed along, so zero
// bytes inside image or picture data do not end the value early.
short putbytes(objdest* container, const void* bytes, Size size) {
  fred value{};
  if (charstonewfred(static_cast<const char*>(bytes), long(size), &value) != 0) return kErrNoMemory;
  return pututil(container, &value, tkinto);
}

short gworldtoimagefile(Handle path, GWorldPtr world, const Rect& rect, imagekind kind, SInt16 option,
                        objdest* container) {
  std::string posix;
  // The path is resolved before the costly encoding, and only when a file is wanted: with a
  // container the path is never looked at and may be null.
  if (container == nullptr)
    if (const SInt32 err = exportpath(path, &posix)) return short(err);
  std::string bytes;
  PixMapHandle pixels = GetGWorldPixMap(world);
  // The pixels must stay locked while the encoder reads through the dereferenced pixel map. The
  // unlock comes before the result is tested, so a failed encoding leaves nothing locked.
  LockPixels(pixels);
  const SInt32 encoded = EncodeImage(reinterpret_cast<const BitMap*>(*pixels), &rect, kind, option, &bytes);
  UnlockPixels(pixels);
  if (encoded != 0) return kErrExportFailed;
  if (container != nullptr) return putbytes(container, bytes.data(), Size(bytes.size()));
  // Type 0 makes writeexportfile record no file type.
  return writeexportfile(posix, bytes, 0) ? 0 : kErrExportFailed;
}

short newimagefile(Handle path, Handle data, OSType type) {
  std::string posix;
  if (const SInt32 err = exportpath(path, &posix)) return short(err);
  std::string bytes;
  // Picture files begin with a 512-byte header that readers skip, so a picture of 1000 bytes
  // becomes a file of 1512. Null data still leaves a file holding just the header.
  if (type == kPictType) bytes.assign(kPictureFileHeader, '\0');
  if (data != nullptr) bytes.append(*data, std::size_t(GetHandleSize(data)));
  return writeexportfile(posix, bytes, type == 0 ? fourcc("????") : type) ? 0 : kErrCannotCreate;
}

short pictoscrap(PicHandle picture) {
  dumpspot(objectscraplist(), spotsall);
  SetHandleSize(objectscrapclut(), 0);
  // The reference is fetched after clearing because clearing starts a new scrap and makes older
  // references stale. A null picture ends here with the clipboard already emptied.
  if (ClearCurrentScrap() != noErr || picture == nullptr) return 0;
  ScrapRef scrap = nullptr;
  if (GetCurrentScrap(&scrap) != noErr) return 0;
  Handle bytes = reinterpret_cast<Handle>(picture);
  // deliverpicture kills the picture as soon as this function returns, so nothing here may keep
  // the handle for later.
  PutScrapFlavor(scrap, kPictType, 0, GetHandleSize(bytes), *bytes);
  return 0;
}

// Mode 0 takes the data held by the object; any other mode reads the file its path names, first as
// a picture file and then through the image import. An object with no data or no path is not an
// error: it gives 0 and a null picture.
short getpdpict(spot* s, PicHandle* picture) {
  *picture = nullptr;
  if (getStorageMode(s->alts) == 0) {
    Handle data = GetPictDataHandle(s->alts);
    // HandToHand swaps the local handle for a copy, so what the caller receives is separate from
    // the object's own data. If the copy fails, *picture stays null and the answer is still 0.
    if (data != nullptr && GetHandleSize(data) > 0 && HandToHand(&data) == noErr)
      *picture = reinterpret_cast<PicHandle>(data);
    return 0;
  }
  Handle path = GetPictPathHandle(s->alts);
  if (path == nullptr || GetHandleSize(path) == 0) return 0;
  Str255 name;
  SInt16 volume = 0;
  SInt32 folderid = 0;
  if (const SInt32 err = decomposepath(path, name, &volume, &folderid, nullptr)) return short(err);
  Handle read = nullptr;
  const Str255 noname{0};
  const SInt32 err = getpicture(&read, name, volume, folderid, 0, noname, 0);
  if (err == 0) {
    *picture = reinterpret_cast<PicHandle>(read);
    return 0;
  }
  // Only 123 means the file was read but is not a picture file, which is worth an import; other
  // errors go straight back.
  if (err != kNotAPictureFile) return short(err);
  const SInt32 imported = importimage(path, picture);
  // An import that answers 0 without a picture also counts as failed and is returned as 123. Both
  // failures set the result text first.
  if (imported != 0 || *picture == nullptr) {
    putresulttext(kResultCannotImport);
    return short(imported != 0 ? imported : kNotAPictureFile);
  }
  return 0;
}

// Image import: finding the file, picture files read as they are, other images through Qt's
// readers, and the frame normalised after.
#include "fields/imageimport.h"

#include "media/namedpictures.h"
#include "platform/core/asciitext.h"
#include "platform/core/files/appledouble.h"
#include "platform/core/files/hfspaths.h"
#include "platform/core/files/nametext.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "platform/gui/imagefiles.h"
#include "store/memoryguard.h"
#include "system/imagesearch.h"
#include "system/longpaths.h"

#include <fstream>
#include <string_view>

namespace {

enum : SInt32 { kNoMemory = 37, kPictTooShort = 123, kNoImporter = 182, kNoFile = 183, kNotValid = 190 };
constexpr std::streamoff kPictFileHeader = 512;
// Added to the picture's size when the memory guard is asked, so a picture of 100000 bytes is read
// only if the guard accepts 140000.
constexpr Size kReadReserve = 40000;

// The memory guard asked for an image's pixels before they are decoded.
SInt32 pixelsfit(SInt64 bytes) { return nomemory(Size(bytes)) != 0 ? kNoMemory : 0; }

// The Finder type is tried first, so a file of type 'PICT' counts whatever its name. Otherwise the
// extension decides, compared in lower case, so "Map.PCT" counts too.
bool ispicturefile(const std::string& path) {
  if (ReadFinderInfo(path).fileType == fourcc("PICT")) return true;
  const auto dot = path.find_last_of('.');
  // A slash after the last dot means the dot belongs to a folder: "/a.b/photo" has no extension.
  if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return false;
  const std::string ext = AsciiLowered(path.substr(dot + 1));
  return ext == "pict" || ext == "pct";
}

// The bytes after a picture file's header, as they are.
SInt32 readpicturefile(const std::string& path, PicHandle* picture) {
  // Opened at its end so that tellg gives the file's length; the seek below then goes back to the
  // first byte after the header.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return kNoFile;
  const std::streamoff length = std::streamoff(in.tellg()) - kPictFileHeader;
  // A file of exactly 512 bytes gives 0 here and holds no picture.
  if (length <= 0) return kPictTooShort;
  if (nomemory(Size(length) + kReadReserve) != 0) return kNoMemory;
  Handle bytes = NewHandle(Size(length));
  if (!bytes) return kNoMemory;
  in.seekg(kPictFileHeader);
  // A short read gives the handle back and leaves *picture as the caller set it, which is null.
  if (!in.read(*bytes, length)) {
    DisposeHandle(bytes);
    return kNoFile;
  }
  *picture = reinterpret_cast<PicHandle>(bytes);
  return 0;
}

// The data handle given to the importer of its subtype; always disposed of or kept as the picture.
SInt32 importdata(Handle data, OSType subtype, PicHandle* picture) {
  if (!data) return kNoImporter;
  if (subtype == fourcc("PICT")) {
    // Only the size is checked: the data must at least hold the fixed part of a picture. The
    // handle then becomes the picture, so it is not disposed of here.
    if (GetHandleSize(data) < Size(sizeof(Picture))) {
      DisposeHandle(data);
      return kNotValid;
    }
    *picture = reinterpret_cast<PicHandle>(data);
    return 0;
  }
  const SInt32 err = ImportImageData(*data, GetHandleSize(data), picture, subtype, pixelsfit);
  DisposeHandle(data);
  return err;
}

// The POSIX path the path text names; empty when there is no such file.
std::string locate(Handle path) {
  // The path text has no terminator; the handle's size is its length.
  const std::string_view stored(*path, std::size_t(GetHandleSize(path)));
  const std::string text = PosixFileText(stored);
  if (text.empty()) return {};
  if (text[0] == '/') return text;
  // Without a colon or a leading slash the text is a name to search for. The search gets the
  // stored bytes, not the converted text.
  if (text.find(':') == std::string::npos) return findimagename(stored);
  const auto mapped = HFSPathToPosix(text);
  // A mapping that is not absolute counts as no file.
  return mapped && !mapped->empty() && (*mapped)[0] == '/' ? *mapped : std::string();
}

}  // namespace

SInt32 importimagefile(const std::string& posixPath, PicHandle* picture) {
  *picture = nullptr;
  if (ispicturefile(posixPath)) return readpicturefile(posixPath, picture);
  const SInt32 err = ImportImageFile(posixPath, picture, pixelsfit);
  if (err == 0 && *picture) normalisepictureframe(reinterpret_cast<Handle>(*picture));
  return err;
}

SInt32 lowimportimage(Handle path, PicHandle* picture, Handle data, OSType subtype) {
  *picture = nullptr;
  // Data wins when both are given. With neither, importdata gets a null handle and the result is
  // 182.
  if (data || !path) {
    const SInt32 err = importdata(data, subtype, picture);
    if (err == 0 && *picture) normalisepictureframe(reinterpret_cast<Handle>(*picture));
    return err;
  }
  // An emptied handle (null master pointer) is treated like a path that names nothing.
  const std::string posix = *path ? locate(path) : std::string();
  if (posix.empty()) return kNoFile;
  return importimagefile(posix, picture);
}

SInt32 importimage(Handle path, PicHandle* picture) { return lowimportimage(path, picture, nullptr, 0); }

SInt32 importimagedata(Handle data, PicHandle* picture, OSType subtype) {
  return lowimportimage(nullptr, picture, data, subtype);
}

// The length byte sets how much is copied. The temporary handle is disposed of here, because the
// import leaves a path handle with its caller.
SInt32 importimageshort(ConstStr255Param path, PicHandle* picture) {
  *picture = nullptr;
  Handle h = nullptr;
  if (PtrToHand(path + 1, &h, path[0]) != noErr) return kNoMemory;
  const SInt32 err = importimage(h, picture);
  DisposeHandle(h);
  return err;
}

// The path must have room for 256 bytes. The name is joined without a separator, so the folder
// text has to end in its colon. The whole is built in a string first, since the path is both
// source and destination.
void fullpathoffile(const FSSpec* file, Str255 path) {
  getpath(path, 256, file->vRefNum, file->parID);
  const std::string full = std::string(PascalView(path)) + std::string(PascalView(file->name));
  SetPascal(path, full);  // cut at 255
}

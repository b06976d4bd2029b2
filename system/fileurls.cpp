// Files made from file URLs.
#include "system/fileurls.h"

#include "platform/core/files/fsobjects.h"
#include "platform/core/files/hfspaths.h"
#include "platform/core/files/items.h"

#include <memory>

namespace {

struct URLRelease {
  void operator()(const FileURL* url) const { CFURLRelease(url); }
};
using URLHolder = std::unique_ptr<const FileURL, URLRelease>;

}  // namespace

OSErr FURLCreateFileWithCFURL(CFURLRef url, FSCatalogInfoBitmap whichInfo, const FSCatalogInfo* catalogInfo,
                              FSRef* ref) {
  if (url == nullptr) return paramErr;
  URLHolder folderURL(CFURLCreateCopyDeletingLastPathComponent(url));
  auto name = CFURLCopyLastPathComponent(url);
  if (!folderURL || !name) return memFullErr;
  HFSUniStr255 unicode;
  if (!UnicodeNameFromPosix(SwapNameSeparators(*name), &unicode)) return bdNamErr;
  FSRef folder;
  if (!CFURLGetFSRef(folderURL.get(), &folder)) return fnfErr;
  FSRef made;
  OSErr err = FSCreateFileUnicode(&folder, unicode.length, unicode.unicode, whichInfo, catalogInfo, &made, nullptr);
  if (err == noErr && ref != nullptr) *ref = made;
  return err;
}

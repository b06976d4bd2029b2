// Files made from file URLs.
#pragma once

#include "platform/core/files/filetypes.h"
#include "platform/core/files/fileurl.h"

// Creates the file a URL names, by the Unicode name of its last component, with the catalog
// information given (Finder information when whichInfo has kFSCatInfoFinderInfo). -50 without a
// URL, -108 when the URL has no last component, -43 when its folder does not exist.
OSErr FURLCreateFileWithCFURL(CFURLRef url, FSCatalogInfoBitmap whichInfo, const FSCatalogInfo* catalogInfo,
                              FSRef* ref);

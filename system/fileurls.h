// Files made from file URLs, and the file descriptors of Apple events.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/appleevents/descriptors.h"
#include "platform/core/files/filetypes.h"
#include "platform/core/files/fileurl.h"

// Creates the file a URL names, by the Unicode name of its last component, with the catalog
// information given (Finder information when whichInfo has kFSCatInfoFinderInfo). -50 without a
// URL, -108 when the URL has no last component, -43 when its folder does not exist.
OSErr FURLCreateFileWithCFURL(CFURLRef url, FSCatalogInfoBitmap whichInfo, const FSCatalogInfo* catalogInfo,
                              FSRef* ref);

// File descriptors of Apple events: 'furl' (the URL's absolute string in UTF-8, blanks and other
// bytes outside a URL percent-escaped) and the forms this platform carries as the target's
// absolute POSIX path in UTF-8: 'alis' (our alias records), 'fsrf' (file references) and 'fss '
// (file specifications).

// The path of a file URL ("file:///a%20b" or "file://localhost/a%20b"), its escapes decoded.
std::string fileurlpath(std::string_view url);
// A 'furl' of a POSIX path in UTF-8.
OSErr FURLCreateDescFromPOSIXPath(const std::string& utf8Path, AEDesc* result);
// 'fsrf', 'fss ' and 'alis' as a 'furl'; a text ('TEXT', 'utf8', 'utxt') holding a file URL, or an
// absolute path that gets its percent escapes; a 'furl' copied. -1700 for other types or targets,
// -50 for a path that is not absolute.
OSErr FURLCoerceDescToFURL(const AEDesc* from, DescType toType, long refcon, AEDesc* result);
// A 'furl''s URL as text ('TEXT', 'utf8', 'utxt'), or as the path of 'fsrf', 'fss ' and 'alis';
// -4960 for bytes that are no file URL, -1700 for other types.
OSErr FURLCoerceFURLPtrToDesc(DescType toType, const void* data, Size size, long refcon, AEDesc* result);
// Installs the two above as the coercions between 'furl' and the other file forms and texts, so an
// event handler reads a file parameter in whichever form its sender chose.
void installfileurlcoercions();
// The POSIX path (UTF-8) a 'furl', 'alis', 'fsrf' or 'fss ' descriptor names; false for another
// type or a URL that is no file URL.
bool filedescriptorposixpath(const AEDesc& desc, std::string* utf8Path);
// The full HFS path (Mac Roman) of a file descriptor.
bool filedescriptorpath(const AEDesc& desc, std::string* hfsPath);
// Puts the file an HFS path (Mac Roman) names into the event's direct parameter as a list of one
// alias; -43 when no such file exists.
OSErr putfileparameter(AppleEvent* event, const std::string& hfsPath);

// FISH font tables: writing, reading with every count and offset checked, renumbering scraps.
#include "textengine/fonttable.h"

#include "platform/core/bigendian.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "platform/core/textencoding.h"
#include "platform/gui/draw/fontregistry.h"
#include "textengine/txfonts.h"
#include "textengine/txmemory.h"
#include "textengine/txruns.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr Size kHeaderSize = 16;
constexpr Size kEntrySize = 16;
constexpr Size kStyleScrapElementSize = 20;
// The writer stores all four bytes, but checkedEntryCount compares only the first of them, so
// tables that differ in the other three are still read.
constexpr UInt8 kVersion[4] = {0x01, 0x01, 0x80, 0x00};
// Family of a name that no installed font has: the application font of the entry's script, or
// of the system script when that script is not enabled (or no script at all, above 31).
SInt16 missingFontFamily(ScriptCode script) { return _TXScriptAppFont(script > 31 ? ScriptCode(smRoman) : script); }

// GetFNum answers 0 both for the system font and for a name it does not find; this comparison,
// which ignores case but not diacritics, lets _TXMapFontName tell the two apart.
bool isSystemFontName(ConstStr255Param name) {
  Str255 systemName;
  GetFontName(GetSysFont(), systemName);
  return EqualString(name, systemName, false, true);
}

// Checks the header and the entry area; the entry count on success.
OSErr checkedEntryCount(Handle table, SInt32* count) {
  const Size size = GetHandleSize(table);
  const UInt8* p = reinterpret_cast<const UInt8*>(*table);
  if (size < kHeaderSize || std::memcmp(p, "FISH", 4) != 0) return kTXErrMalformedData;
  const SInt32 n = getbe32s(p + 8);
  // The product is taken in 64 bits so that a huge count cannot wrap round and pass. A table of 48
  // bytes has room for at most (48 - 16) / 16 = 2 entries.
  if (n < 0 || kHeaderSize + SInt64(n) * kEntrySize > size) return kTXErrMalformedData;
  if (p[4] != 1) return kTXErrUnsupportedVersion;
  for (SInt32 i = 0; i < n; ++i) {
    const UInt32 nameOffset = getbe32(p + kHeaderSize + i * kEntrySize + 12);
    // The offset is tested first because the second test reads the length byte it points to. In a
    // table of 40 bytes a name at 36 may have 3 characters, 36 + 1 + 3 = 40, but not 4.
    if (nameOffset >= UInt64(size) || nameOffset + 1 + UInt64(p[nameOffset]) > UInt64(size))
      return kTXErrMalformedData;
  }
  *count = n;
  return noErr;
}

}  // namespace

void _TXFontFamilyOfName(ConstStr255Param name, ScriptCode script, SInt16* family) {
  // Script 0 skips the lookup by script and goes straight to GetFNum, as do codes above 31 and
  // scripts that are not enabled.
  const FMFontFamily inScript =
      script > 0 && script <= 31 && _TXIsScriptEnabled(script) ? FMGetFontFamilyFromNameInScript(name, script)
                                                               : kInvalidFontFamily;
  if (inScript != kInvalidFontFamily)
    *family = inScript;
  else
    GetFNum(name, family);
}

OSErr _TXFontFamilyToQDFontName(TXFontIDToNameProcPtr fontNameRoutine, SInt16 family, Str255 name) {
  // Clearing the whole string leaves an empty name, not stack contents, if neither lookup fills it
  // in. The routine then gets the name found so far and may replace it.
  std::memset(name, 0, sizeof(Str255));
  if (FMGetFontFamilyName(family, name) != noErr) GetFontName(family, name);
  return fontNameRoutine ? fontNameRoutine(family, name) : OSErr(noErr);
}

OSErr _TXMapFontName(ConstStr255Param name, SInt16 oldFamily, ScriptCode script,
                     TXFontNameToIDProcPtr fontNumberRoutine, SInt16* family) {
  _TXFontFamilyOfName(name, script, family);
  // A 0 stands only if the name really is the system font's; otherwise the script's application
  // font takes its place. This comes before the routine is called, so the routine sees the final
  // default in *family.
  if (*family == 0 && !isSystemFontName(name)) *family = missingFontFamily(script);
  return fontNumberRoutine ? fontNumberRoutine(name, oldFamily, family) : OSErr(noErr);
}

OSErr _TXQDFontNameToFontFamily(ConstStr255Param name, SInt16 oldFamily, UInt32 encoding,
                                TXFontNameToIDProcPtr fontNumberRoutine, SInt16* family) {
  // The encodings of the scripts carry the script code in their low byte.
  return _TXMapFontName(name, oldFamily, ScriptCode(encoding & 0xFF), fontNumberRoutine, family);
}

OSErr _TXBuildFontTableForRange(SInt32 start, SInt32 end, Handle table, TXFontIDToNameProcPtr fontNameRoutine,
                                TXHandle rec) {
  if (table == nullptr) return nilHandleErr;
  // The record's own hook stands in for a missing routine; it may be null too, in which case the
  // plain font name is used.
  if (fontNameRoutine == nullptr) fontNameRoutine = (*rec)->fontFamilyToNameHook;
  Handle list = nullptr;
  if (OSErr err = _TXAllocate(0, 0, &list)) return err;
  SInt32 count = 0;
  OSErr err = _TXGetUniqueStyles(start, end, list, &count, rec);
  std::string entries, names;
  for (SInt32 i = 0; err == noErr && i < count; ++i) {
    // The style is copied out of the list, so no pointer into the relocatable block is held while
    // the font calls run.
    const TXStyleAttributes style = reinterpret_cast<TXStyleListEntry*>(*list)[i].style;
    bool written = false;
    // Entries are searched by their first field, so styles that differ only in size or face share
    // one entry, and the encoding stored is that of the first style with the family.
    for (size_t e = 0; e < entries.size() && !written; e += kEntrySize)
      written = getbe16s(entries.data() + e) == style.tsFont;
    if (written) continue;
    Str255 name;
    err = _TXFontFamilyToQDFontName(fontNameRoutine, style.tsFont, name);
    // A failure ends the collecting, but the entries gathered so far are still written to the
    // table and the error is returned at the end.
    if (err) break;
    const UInt32 nameOffset = UInt32(names.size());
    names.append(reinterpret_cast<const char*>(name), size_t(name[0]) + 1);
    // Length byte and characters are rounded up to a multiple of 4, which keeps the next offset
    // aligned. A first name of 6 characters takes 7 bytes: (0 + 6 + 4) & ~3 = 8.
    names.resize((size_t(nameOffset) + name[0] + 4) & ~size_t(3), '\0');
    appendbe16(&entries, UInt16(style.tsFont));
    appendbe16(&entries, UInt16(style.tsFont));
    appendbe32(&entries, style.tsEncoding);
    appendbe32(&entries, 0);
    appendbe32(&entries, nameOffset);
  }
  _TXForgetHandle(&list);
  const SInt32 n = SInt32(entries.size() / kEntrySize);
  // Name offsets were counted from the start of the names, because the size of the entry area is
  // known only now. With two entries each offset grows by 16 + 2 * 16 = 48, where the first name
  // begins.
  for (SInt32 i = 0; i < n; ++i) {
    char* field = entries.data() + i * kEntrySize + 12;
    putbe32(field, getbe32(field) + UInt32(kHeaderSize + n * kEntrySize));
  }
  std::string bytes("FISH", 4);
  bytes.append(reinterpret_cast<const char*>(kVersion), 4);
  appendbe32(&bytes, UInt32(n));
  appendbe32(&bytes, 0);
  bytes += entries;
  bytes += names;
  if (OSErr sizeErr = PtrToXHand(bytes.data(), table, Size(bytes.size()))) return sizeErr;
  return err;
}

OSErr TXBuildFontTable(Handle table, TXFontIDToNameProcPtr fontNameRoutine, TXHandle rec) {
  return _TXBuildFontTableForRange(0, (*rec)->textLength, table, fontNameRoutine, rec);
}

OSErr TXUpdateFontTable(Handle table, TXFontNameToIDProcPtr fontNumberRoutine, Boolean* changed) {
  *changed = false;
  if (table == nullptr) return nilHandleErr;
  SInt32 count = 0;
  if (OSErr err = checkedEntryCount(table, &count)) return err;
  // Every name is read before any family is written: a name may lie over another entry's
  // fields, and only the table as it came was checked.
  std::vector<SInt16> readings(static_cast<size_t>(count));
  for (SInt32 i = 0; i < count; ++i) {
    const UInt8* entry = reinterpret_cast<const UInt8*>(*table) + kHeaderSize + i * kEntrySize;
    const UInt8* stored = reinterpret_cast<const UInt8*>(*table) + getbe32(entry + 12);
    Str255 name;
    // The length byte is at most 255, so the copy fits a Str255. The copy also keeps the name
    // valid if the font calls or the routine move the table.
    std::memcpy(name, stored, size_t(stored[0]) + 1);
    const SInt16 writing = getbe16s(entry);
    // The family starts out as the writing system's number. An error in this loop returns before
    // the second loop, so a failed update leaves the table as it was.
    readings[size_t(i)] = writing;
    if (OSErr err = _TXMapFontName(name, writing, ScriptCode(getbe32(entry + 4) & 0xFF), fontNumberRoutine,
                                   &readings[size_t(i)]))
      return err;
  }
  for (SInt32 i = 0; i < count; ++i) {
    UInt8* entry = reinterpret_cast<UInt8*>(*table) + kHeaderSize + i * kEntrySize;
    // Only the reading field is changed. The writing number has to stay, since TXUpdateStyleScrap
    // finds the fonts to renumber by it.
    putbe16(entry + 2, UInt16(readings[size_t(i)]));
    if (readings[size_t(i)] != getbe16s(entry)) *changed = true;
  }
  return noErr;
}

OSErr TXUpdateStyleScrap(Handle table, Handle styleScrap) {
  if (table == nullptr || styleScrap == nullptr) return nilHandleErr;
  SInt32 count = 0;
  if (OSErr err = checkedEntryCount(table, &count)) return err;
  const Size scrapSize = GetHandleSize(styleScrap);
  if (scrapSize < 2) return kTXErrMalformedData;
  const SInt16 elements = getbe16s(*styleScrap);
  // The scrap may be longer than its count needs, but not shorter: 3 elements need 2 + 3 * 20 = 62
  // bytes.
  if (elements < 0 || 2 + Size(elements) * kStyleScrapElementSize > scrapSize) return kTXErrMalformedData;
  for (SInt32 i = 0; i < count; ++i) {
    const UInt8* entry = reinterpret_cast<const UInt8*>(*table) + kHeaderSize + i * kEntrySize;
    const SInt16 writing = getbe16s(entry), reading = getbe16s(entry + 2);
    // Equal numbers need no work. In a table fresh from TXBuildFontTable all pairs are equal, so
    // TXUpdateFontTable has to run before this call can change a scrap.
    if (writing == reading) continue;
    for (SInt16 e = 0; e < elements; ++e) {
      char* font = *styleScrap + 2 + e * kStyleScrapElementSize + 8;
      if (getbe16s(font) == writing) putbe16(font, UInt16(reading));
    }
  }
  return noErr;
}

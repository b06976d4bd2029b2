// Copy, cut and paste of text records over the scrap.
#include "textengine/editing/txclipboard.h"

#include "fields/rtf/rtfentries.h"
#include "platform/core/memory.h"
#include "platform/core/textencoding.h"
#include "platform/gui/scrap.h"
#include "shell/globals.h"
#include "shell/textrecordflags.h"
#include "textengine/editing/txedit.h"
#include "textengine/editing/txstreaming.h"
#include "textengine/editing/txundo.h"
#include "textengine/editing/txupdate.h"
#include "textengine/formats/formatruns.h"
#include "textengine/formats/objectsoup.h"
#include "textengine/formats/unicodetext.h"
#include "textengine/objects/embeddedobjects.h"
#include "textengine/objects/objectaccess.h"
#include "textengine/objects/objecthandlers.h"
#include "textengine/txmemory.h"
#include "values/diagnostics.h"

#include <algorithm>
#include <array>
#include <new>
#include <string>
#include <vector>

namespace {

// Moves text between records and the current scrap. A copy clears the scrap, then streams the
// selection once for each flavor through a single reused handle. A paste reads flavors into
// temporary handles and passes them to the RTF reader, to TXPut or, for an embedded object, to
// TXInsertObject. The formats that accompany TEXT are picked by walking a small table. Cut and
// paste label the newest undo action last, once the edit that made it has succeeded.
constexpr FlavorType kText = fourcc("TEXT"), kUnicodeText = fourcc("utxt"), kRichText = fourcc("RTF ");

constexpr std::array<FlavorType, 9> kStandardFlavors = {kRichText,      kText,          fourcc("styl"),
                                                        fourcc("FISH"), fourcc("WEpf"), fourcc("WEru"),
                                                        fourcc("WEcf"), fourcc("WEst"), fourcc("SOUP")};
constexpr std::array<FlavorType, 1> kMonoStyledFlavors = {kText};

// Each row holds a flavor, the row to visit next if it was read, and the row to visit next if not.
// The numbers are positions in this array, so inserting or moving a row means renumbering the
// others. Every successor lies further down than its own row, which is what guarantees that the
// walk ends.
constexpr std::array<TXPasteStep, 8> kPasteLookup = {{
    {fourcc("WEcf"), 1, 2},
    {fourcc("WEst"), 4, 2},
    {fourcc("styl"), 3, 4},
    {fourcc("FISH"), 4, 4},
    {fourcc("WEpf"), 5, 6},
    {fourcc("WEru"), 6, 6},
    {fourcc("SOUP"), 7, 7},
    {0, 0, 0},
}};

// Nonzero puts utxt ahead of TEXT in the next paste. RTF still goes ahead of both when formatted
// pasting is on.
SInt16 preferUnicodePaste = 0;

UInt32 putOptions(TXHandle rec) {
  return featureOn(rec, featureIntelligentCutPaste) ? UInt32(putOptionIntelligentPaste) : 0u;
}

// The handle every copy streams through, made once and kept.
Handle copyWorkHandle() {
  static Handle work = NewHandle(0);
  return work;
}

// Does nothing when the record has no current action.
void markNewestAction(SInt16 kind, TXHandle rec) {
  if (TXActionHandle action = _TXCurrentAction(rec)) (**action).actionKind = kind;
}

// The handles one paste read, released when it ends.
struct ScrapHandles {
  // Entry i of types describes entry i of handles. TXPut receives both arrays with a single count,
  // so they must grow together, through add.
  std::vector<FlavorType> types;
  std::vector<Handle> handles;
  ~ScrapHandles() {
    // The handles stay owned here even while TXPut reads them, so every return path of a paste
    // releases them.
    for (Handle& h : handles) _TXForgetHandle(&h);
  }
  void add(FlavorType type, Handle h) {
    types.push_back(type);
    handles.push_back(h);
  }
};

OSErr putScrapHandle(Handle h, UInt32 encoding, UInt32 options, const ScrapHandles* flavors, TXHandle rec) {
  // Null flavors give a count of 0 and two null arrays: the text goes in with no formats of its
  // own.
  const UInt32 count = flavors ? UInt32(flavors->types.size()) : 0;
  return TXPut(-1, -1, *h, SInt32(GetHandleSize(h)), encoding, options, count, flavors ? flavors->types.data() : nullptr,
               flavors ? flavors->handles.data() : nullptr, rec);
}

OSErr pasteUnicode(Handle unicode, TXHandle rec) {
  return putScrapHandle(unicode, kTXEncodingUnicode, putOptions(rec) | putOptionByteOrder, nullptr, rec);
}

// Reads the flavor into a handle of scratch; absent or unreadable counts as not there.
Handle readOptionalFlavor(FlavorType type, ScrapHandles& scratch) {
  Handle h = nullptr;
  if (_TXGetScrapHandle(type, kTXAllocTempFirst, &h) != noErr) return nullptr;
  // scratch owns the handle from here on; the caller gets it only to look at and must not release
  // it.
  scratch.add(type, h);
  return h;
}

OSErr pasteText(Handle text, TXHandle rec) {
  // With formatted pasting off, or in a mono-styled record, the formatting flavors are not even
  // read.
  if (!mainglobals.pasteformatted || featureOn(rec, featureMonoStyled))
    return putScrapHandle(text, kTXEncodingMultiRun, putOptions(rec), nullptr, rec);
  ScrapHandles flavors;
  // The table, not a counter, moves i. With WEcf and WEst present the rows run 0, 1, 4 and styl is
  // never tried; with WEcf but no WEst they run 0, 1, 2, so styl still gets its chance.
  for (SInt16 i = 0; kPasteLookup[std::size_t(i)].flavor != 0;) {
    const TXPasteStep& step = kPasteLookup[std::size_t(i)];
    i = readOptionalFlavor(step.flavor, flavors) ? step.ifPresent : step.ifAbsent;
  }
  return putScrapHandle(text, kTXEncodingMultiRun, putOptions(rec), &flavors, rec);
}

// The first registered object type on the clipboard, inserted as an object; noTypeErr for none.
OSErr pasteObject(TXHandle rec) {
  if (!GetAllowObjectsFlag(rec)) return noTypeErr;
  OSType type = 0;
  // The order of registration decides between several object types on the scrap. The first one
  // present settles the result: if reading or inserting it fails, later types are not tried.
  for (SInt32 i = 0; _TXGetIndObjectType(i, &type, rec) == noErr; ++i) {
    if (!_TXHasScrapFlavor(type)) continue;
    Handle data = nullptr;
    const UInt16 allocation = featureOn(rec, featureUseTempMem) ? kTXAllocTempFirst : 0;
    if (OSErr err = _TXGetScrapHandle(type, allocation, &data)) return err;
    const OSErr err = TXInsertObject(type, data, Point{0, 0}, rec);
    if (err) _TXForgetHandle(&data);  // on success the object owns it
    return err;
  }
  return noTypeErr;
}

OSErr pasteFromScrap(TXHandle rec) {
  // An RTF flavor commits the paste to RTF; a failure below is returned and TEXT is not tried
  // instead.
  if (mainglobals.pasteformatted && _TXHasScrapFlavor(kRichText)) {
    ScrapHandles scratch;
    Handle rtf = readOptionalFlavor(kRichText, scratch);
    if (!rtf) return noTypeErr;
    const OSErr err = NarrowRTFResult(RTFReadHandleCrutch((*rec)->selStart, (*rec)->selEnd, rec, rtf));
    // The update runs before the error is looked at, so it follows a failed read as well.
    TXUpdate(nullptr, rec);
    if (!err) markNewestAction(actionKindPaste, rec);
    return err;
  }
  ScrapHandles scratch;
  Handle unicode = nullptr;
  // The error is kept, not returned, because TEXT may still serve. It counts only once TEXT proves
  // to be absent.
  const OSErr unicodeErr = _TXGetScrapHandle(kUnicodeText, kTXAllocTempFirst, &unicode);
  if (unicode) {
    scratch.add(kUnicodeText, unicode);
    if (preferUnicodePaste || _TXHoldsOtherScriptText(unicode)) return pasteUnicode(unicode, rec);
  }
  Handle h = nullptr;
  const OSErr err = _TXGetScrapHandle(kText, kTXAllocTempFirst, &h);
  if (err == noErr) {
    scratch.add(kText, h);
    return pasteText(h, rec);
  }
  // Only a missing TEXT leads on to the fallbacks; any other failure to read it ends the paste.
  if (err != noTypeErr) return err;
  // A scrap with nothing but Roman utxt arrives here: the earlier test passed it over in favor of
  // TEXT, and there was none.
  if (unicode) return pasteUnicode(unicode, rec);
  // A utxt that is there but could not be read reports its own error rather than letting an object
  // be pasted in its place.
  if (unicodeErr != noTypeErr) return unicodeErr;
  return pasteObject(rec);
}

// 9 to 13 runs from tab to return, and 0xCA is the non-breaking space of Mac Roman. The parameter
// is unsigned because a signed char would hold 0xCA as a negative number and never match.
bool isIndentation(unsigned char c) { return c == ' ' || (c >= 9 && c <= 13) || c == 0xCA; }

// The lines of text with their leading white space dropped, joined by returns as they were.
std::string withoutIndentation(const std::string& text) {
  // A closing return is set aside and added back at the end, so it does not open one more, empty
  // line. A tab, "a", return, two spaces, "b", return becomes "a", return, "b", return.
  const bool endsWithReturn = !text.empty() && text.back() == '\r';
  std::string out;
  std::size_t lineStart = 0;
  const std::size_t end = endsWithReturn ? text.size() - 1 : text.size();
  while (true) {
    // find gives npos on a last line without a return; the minimum turns that into end.
    const std::size_t lineEnd = std::min(text.find('\r', lineStart), end);
    std::size_t first = lineStart;
    while (first < lineEnd && isIndentation(static_cast<unsigned char>(text[first]))) ++first;
    // The return is written before each line except the first, which alone starts at 0.
    if (lineStart > 0) out += '\r';
    out.append(text, first, lineEnd - first);
    if (lineEnd >= end) break;
    lineStart = lineEnd + 1;
  }
  if (endsWithReturn) out += '\r';
  return out;
}

// Outside double quotes, tabs, line feeds, zero bytes and non-breaking spaces become spaces.
void flattenOutsideQuotes(std::string& text) {
  // A quote flips the state and is itself kept. Returns are not among the replaced bytes, so the
  // lines survive, and the length never changes because bytes are replaced in place.
  bool inside = false;
  for (char& c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (b == '"') inside = !inside;
    else if (!inside && (b == 9 || b == 10 || b == 0 || b == 0xCA)) c = ' ';
  }
}

}  // namespace

Boolean _TXHasScrapFlavor(FlavorType flavorType) {
  ScrapRef scrap = nullptr;
  ScrapFlavorFlags flags = 0;
  // Asking for the flags finds out whether the flavor is there without fetching its data.
  return GetCurrentScrap(&scrap) == noErr && GetScrapFlavorFlags(scrap, flavorType, &flags) == noErr;
}

OSErr _TXGetScrapHandle(FlavorType flavorType, UInt16 allocationOptions, Handle* data) {
  *data = nullptr;
  Handle h = nullptr;
  // The handle is allocated before the scrap is looked at, so each later step only has to set err;
  // the single exit below releases it.
  if (OSErr err = _TXAllocate(0, allocationOptions, &h)) return err;
  ScrapRef scrap = nullptr;
  Size size = 0;
  OSStatus err = GetCurrentScrap(&scrap);
  if (!err) err = GetScrapFlavorSize(scrap, flavorType, &size);
  if (!err) {
    SetHandleSize(h, size);
    // SetHandleSize returns nothing; MemError holds its outcome and must be read before another
    // memory call replaces it.
    err = MemError();
  }
  if (!err) err = GetScrapFlavorData(scrap, flavorType, &size, *h);
  // GetScrapFlavorData sets size to the bytes it found, so the handle is fitted to the real
  // length.
  if (!err && size != GetHandleSize(h)) SetHandleSize(h, size);
  if (err) {
    _TXForgetHandle(&h);
    return OSErr(err);
  }
  *data = h;
  return noErr;
}

void _TXPutScrapHandle(FlavorType flavorType, Handle data) {
  ScrapRef scrap = nullptr;
  if (!data || GetCurrentScrap(&scrap) != noErr) return;
  PutScrapFlavor(scrap, flavorType, 0, GetHandleSize(data), *data);
}

SInt16 inquote(Handle text, SInt32 offset) {
  if (!text || offset <= 0) return 0;
  // The count stops at the end of the text, so an offset beyond it is harmless. In x"ab"c, offset
  // 3 has one quote before it and gives 1; offset 5 has two and gives 0.
  const Size n = std::min<Size>(offset, GetHandleSize(text));
  SInt32 quotes = 0;
  for (Size i = 0; i < n; ++i)
    if ((*text)[i] == '"') ++quotes;
  return SInt16(quotes & 1);
}

OSErr TXCopy(TXHandle rec) {
  const SInt32 start = (*rec)->selStart, end = (*rec)->selEnd;
  // Tested before the scrap is cleared, so copying nothing keeps the old clipboard.
  if (start == end) return kTXErrEmptySelection;
  ScrapRef scrap = nullptr;
  if (OSStatus err = GetCurrentScrap(&scrap)) return OSErr(err);
  if (OSStatus err = ClearCurrentScrap()) return OSErr(err);
  TXObjectHandle object = nullptr;
  // A selected object goes out under its own type alone; the text flavors are skipped.
  if (TXGetSelectedObject(&object, rec) == noErr && object) {
    TXStreamedObject streamed;
    if (OSErr err = _TXGetStreamedObject(kTXDestClipboard, object, &streamed)) return err;
    const OSStatus err = PutScrapFlavor(scrap, streamed.type, 0, GetHandleSize(streamed.data), *streamed.data);
    _TXReleaseStreamedObject(&streamed);
    return OSErr(err);
  }
  Handle work = copyWorkHandle();
  if (!work) return memFullErr;
  for (const FlavorType flavor : _TXFlavorList(rec)) {
    // RTF is written only by the fields' export, never onto the clipboard here.
    if (flavor == kRichText) continue;
    OSStatus err = TXStreamRange(start, end, flavor, 0, work, rec);
    if (!err) err = PutScrapFlavor(scrap, flavor, 0, GetHandleSize(work), *work);
    // Emptied before err is tested, so a failed copy leaves no bytes behind in the shared handle.
    SetHandleSize(work, 0);
    if (err) return OSErr(err);
  }
  return noErr;
}

OSErr TXCut(TXHandle rec) {
  // Nothing is deleted unless the copy succeeded, so a failed cut loses no text.
  if (OSErr err = TXCopy(rec)) return err;
  if (OSErr err = TXDelete(rec)) return err;
  markNewestAction(actionKindCut, rec);
  return noErr;
}

OSErr TXPaste(TXHandle rec) {
  OSErr err = kTXErrReadOnly;
  if (!featureOn(rec, featureReadOnly)) {
    err = pasteFromScrap(rec);
    if (err == noErr) markNewestAction(actionKindPaste, rec);
  }
  // Outside the test above, so a paste refused or failed uses up the preference too.
  preferUnicodePaste = 0;
  return err;
}

std::span<const TXPasteStep> _TXPasteLookup() { return kPasteLookup; }

std::span<const FlavorType> _TXFlavorList(TXHandle rec) {
  if (featureOn(rec, featureMonoStyled)) return kMonoStyledFlavors;
  return kStandardFlavors;
}

Boolean TXCanPaste(TXHandle rec) {
  // The tests below check presence only; a paste can still fail when it reads the data.
  if (featureOn(rec, featureReadOnly)) return false;
  if (_TXHasScrapFlavor(kText) || _TXHasScrapFlavor(kUnicodeText)) return true;
  // Other programs may offer RTF alone; a formatted paste reads it.
  if (mainglobals.pasteformatted && _TXHasScrapFlavor(kRichText)) return true;
  if (!GetAllowObjectsFlag(rec)) return false;
  OSType type = 0;
  for (SInt32 i = 0; _TXGetIndObjectType(i, &type, rec) == noErr; ++i)
    if (_TXHasScrapFlavor(type)) return true;
  return false;
}

void TXSetPreferUTXTFlag(SInt16 flag) { preferUnicodePaste = flag; }

OSErr TXGetScrapPlainText(Handle* text, UInt32* encoding) {
  if (_TXGetScrapHandle(kUnicodeText, 0, text) == noErr) {
    if (_TXHoldsOtherScriptText(*text)) {
      *encoding = kTXEncodingUnicode;
      return noErr;
    }
    // Must come before the next read, which sets *text to null and would lose this handle.
    _TXForgetHandle(text);
  }
  *encoding = kTXEncodingMultiRun;
  return _TXGetScrapHandle(kText, 0, text);
}

OSErr TXPasteTextMinusIndenting(TXHandle rec) {
  if (featureOn(rec, featureReadOnly)) return kTXErrReadOnly;
  Handle h = nullptr;
  if (OSErr err = _TXGetScrapHandle(kText, kTXAllocTempFirst, &h)) return err;
  // Built with an explicit length, so zero bytes in the clipboard text do not cut it short.
  std::string text(*h, std::size_t(GetHandleSize(h)));
  _TXForgetHandle(&h);
  // Leading blanks are dropped only when the insertion starts outside a quoted string, where they
  // would be part of its content.
  if (!inquote((*rec)->hText, (*rec)->selStart)) {
    try {
      text = withoutIndentation(text);
    } catch (const std::bad_alloc&) {
      KVBeep(0);  // the text goes in as it came
    }
  }
  // Runs after the stripping, so it meets only the blanks left inside lines: tab, "put 1", tab,
  // "into x" ends as "put 1 into x".
  flattenOutsideQuotes(text);
  const OSErr err =
      TXPut(-1, -1, text.data(), SInt32(text.size()), kTXEncodingMultiRun, putOptions(rec), 0, nullptr, nullptr, rec);
  if (!err) markNewestAction(actionKindPaste, rec);
  return err;
}

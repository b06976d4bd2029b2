// The text record: lifecycle, feature switches and lookups.
#include "textengine/txrecord.h"

#include "platform/core/gestalt.h"
#include "platform/core/memory.h"
#include "platform/gui/controls.h"
#include "platform/gui/draw/port.h"
#include "platform/core/draw/region.h"
#include "shell/globals.h"
#include "textengine/editing/txinline.h"
#include "textengine/editing/txundo.h"
#include "textengine/txarrays.h"
#include "textengine/txcollection.h"
#include "textengine/txfonts.h"
#include "textengine/txgeometry.h"
#include "textengine/txinfo.h"
#include "textengine/txhooks.h"
#include "textengine/txlayout.h"
#include "textengine/txmemory.h"
#include "textengine/txobjects.h"
#include "textengine/txruns.h"
#include "textengine/txstyleindex.h"

#include <algorithm>

namespace {

constexpr SInt32 kSystemVersionWithFetchFontInfo = 0x085F;
constexpr SInt32 kColorDrawingVersion = 0xFF;

// The entry of a sorted array of starts that holds the offset; the sentinel after the last
// entry makes start(mid + 1) always readable.
template <typename StartOf>
SInt32 searchStarts(SInt32 count, SInt32 offset, StartOf startOf) {
  SInt32 low = 0, high = count;
  for (;;) {
    const SInt32 mid = (low + high) / 2;
    if (offset < startOf(mid)) {
      high = mid;
      if (mid <= low) return mid;
    } else if (offset < startOf(mid + 1)) {
      return mid;
    } else {
      low = mid + 1;
      if (high <= low) return mid;
    }
  }
}

UInt32 environmentFlags() {
  UInt32 flags = 0;
  SInt32 response = 0;
  if (Gestalt(fourcc("qd  "), &response) == noErr && response > kColorDrawingVersion) flags |= flagColorQD;
  if (_TXEnabledScriptCount() > 1) {
    flags |= flagMultiScript;
    if (_TXHasTwoByteScript()) flags |= flagDoubleByte;
    if (_TXHasRightToLeftScript()) flags |= flagBidi;
  }
  if (Gestalt(fourcc("sysv"), &response) == noErr && response > kSystemVersionWithFetchFontInfo)
    flags |= flagHasFetchFontInfo;
  return flags;
}

OSErr allocateBlocks(TXHandle rec, UInt16 options) {
  TXRec& r = **rec;
  const struct {
    Handle* block;
    Size size;
  } blocks[] = {
      {&r.hText, 0},
      {&r.hLines, 2 * sizeof(TXLineEntry)},
      {&r.hStyles, sizeof(TXStyleEntry)},
      {&r.hStyleRuns, 2 * sizeof(TXStyleRunEntry)},
      {&r.hRulers, sizeof(TXRulerEntry)},
      {&r.hParaRuns, 2 * sizeof(TXParaRunEntry)},
      {&r.hUserInfo, sizeof(TXUserInfoPair)},
  };
  for (const auto& b : blocks) {
    Handle h = nullptr;
    if (OSErr err = _TXAllocate(b.size, options, &h)) return err;
    *b.block = h;
  }
  Handle sentinel = nullptr;
  if (OSErr err = _TXAllocate(sizeof(TXObjectDesc), kTXAllocClear, &sentinel)) return err;
  (*rec)->hObjectList = (*rec)->hObjectSentinel = reinterpret_cast<TXObjectHandle>(sentinel);
  return noErr;
}

OSErr makeFirstStyle(TXHandle rec) {
  TXStyleAttributes portStyle{};
  if (GrafPtr port = (*rec)->port) {
    portStyle.tsFont = port->txFont;
    portStyle.tsFace = port->txFace;
    portStyle.tsSize = port->txSize;
    if ((*rec)->flags & flagColorQD) portStyle.tsColor = port->rgbFgColor;
  }
  TXStyleAttributes first{};
  first.tsBackColor = RGBColor{0xFFFF, 0xFFFF, 0xFFFF};
  first.tsTransferMode = 1;
  _TXCopyStyle(&portStyle, &first, 0, kTXCopyBasic);
  _TXFontFamilyToTextEncoding(first.tsFont, &first.tsEncoding);
  if (OSErr err = _TXCalcFontMetrics(&first, rec)) return err;
  TXStyles(rec)[0] = TXStyleEntry{1, first};
  return noErr;
}

OSErr buildRecord(TXHandle rec, const LongRect* destRect, const LongRect* viewRect, UInt32 features) {
  (*rec)->port = CurrentPort();
  const UInt16 options = (features & FeatureBit(featureUseTempMem)) ? (kTXAllocTempFirst | kTXAllocClear)
                                                                     : kTXAllocClear;
  if (OSErr err = allocateBlocks(rec, options)) return err;
  TXRec& r = **rec;
  r.flags = environmentFlags();
  r.nLines = r.nStyles = r.nStyleRuns = r.nRulers = r.nParaRuns = 1;
  r.viewRect = *viewRect;
  r.destRect = *destRect;
  r.features = features;
  r.tsmAreaStart = r.tsmAreaEnd = r.dragCaretOffset = -1;
  // No earlier click for a first one to continue as a double click.
  r.clickOffset = -1;
  _TXSetStandardHooks(rec);
  if (OSErr err = _TXCreateNewRgn(&(*rec)->viewRgn)) return err;
  Rect view;
  TXLongRectToRect(viewRect, &view);
  RectRgn((*rec)->viewRgn, &view);
  TXStyleRuns(rec)[1] = TXStyleRunEntry{1, -1};
  TXParaRuns(rec)[1] = TXParaRunEntry{1, -1};
  (**(*rec)->hObjectList).offset = 1;
  TXRulerEntry& ruler = TXRulers(rec)[0];
  ruler.refCount = 1;
  ruler.ruler.direction = 1;
  if (OSErr err = makeFirstStyle(rec)) return err;
  if (OSErr err = TXCalText(rec)) return err;
  return mainglobals.allowinline ? _TXRegisterWithTSM(rec) : OSErr(noErr);
}

void forgetRecordBlocks(TXHandle rec) {
  TXRec& r = **rec;
  TXClearUndo(rec);
  _TXForgetHandle(&r.hText);
  _TXForgetHandle(&r.hLines);
  _TXForgetHandle(&r.hStyles);
  _TXForgetHandle(&r.hStyleRuns);
  _TXForgetHandle(&r.hRulers);
  _TXForgetHandle(&r.hParaRuns);
  _TXForgetHandle(&r.hUserInfo);
  _TXForgetHandle(&r.hObjectHandlers);
  _TXDisposeCollection(&r.properties);
  while (TXObjectHandle object = (*rec)->hObjectList) {
    (*rec)->hObjectList = (**object).hNext;
    _TXForgetHandle(&object);
  }
  (*rec)->hObjectSentinel = nullptr;
  _TXForgetRgn(&(*rec)->viewRgn);
  if ((*rec)->tsmDocument) {
    DeleteTSMDocument((*rec)->tsmDocument);
    (*rec)->tsmDocument = nullptr;
  }
}

}  // namespace

UInt32 TXVersion() { return kTXVersion; }

OSErr TXNew(const LongRect* destRect, const LongRect* viewRect, UInt32 features, TXHandle* rec) {
  Handle block = nullptr;
  *rec = nullptr;
  if (OSErr err = _TXAllocate(sizeof(TXRec), kTXAllocClear, &block)) return err;
  TXHandle made = reinterpret_cast<TXHandle>(block);
  if (OSErr err = buildRecord(made, destRect, viewRect, features)) {
    forgetRecordBlocks(made);
    DisposeHandle(block);
    return err;
  }
  // A record that once lived at this address without being disposed leaves no index behind.
  _TXForgetStyleIndex(made);
  *rec = made;
  return noErr;
}

void TXDispose(TXHandle rec) {
  if (rec == nullptr) return;
  if ((*rec)->offscreenPort) {
    DisposeGWorld((*rec)->offscreenPort);
    (*rec)->offscreenPort = nullptr;
  }
  _TXResetStyleTable(rec);
  // A field's scroll bar lives on its record and goes with it.
  ControlRef bar = nullptr;
  SInt32 size = 0;
  if (TXGetProperty(fourcc("JOVR"), fourcc("scrl"), sizeof bar, &size, &bar, rec) == noErr && size == sizeof bar)
    DisposeControl(bar);
  forgetRecordBlocks(rec);
  DisposeHandle(reinterpret_cast<Handle>(rec));
}

void _TXResetStyleTable(TXHandle rec) {
  _TXForgetStyleIndex(rec);
  for (SInt32 i = 0; i < (*rec)->nStyles; ++i) {
    TXStyleEntry& entry = TXStyles(rec)[i];
    if (entry.refCount > 0 && entry.style.tsObject) {
      TXObjectHandle object = entry.style.tsObject;
      entry.style.tsObject = nullptr;
      _TXFreeObject(object);
    }
    TXStyles(rec)[i].refCount = 0;
  }
  // The objects' handlers may have looked for slots meanwhile.
  _TXForgetStyleIndex(rec);
}

OSErr TXUseText(Handle text, TXHandle rec) {
  if (text == nullptr) return nilHandleErr;
  TXStopInlineSession(rec);
  (*rec)->modCount = 0;
  TXClearUndo(rec);
  _TXResetStyleTable(rec);
  if ((*rec)->hText != text) _TXForgetHandle(&(*rec)->hText);
  (*rec)->hText = text;
  const SInt32 length = SInt32(GetHandleSize(text));
  (*rec)->textLength = length;

  // Shrinking never fails, so the two entries of each array are always there.
  const SInt32 firstStyle = TXStyleRuns(rec)[0].styleIndex;
  SetHandleSize((*rec)->hStyleRuns, 2 * sizeof(TXStyleRunEntry));
  (*rec)->nStyleRuns = 1;
  TXStyleRuns(rec)[0] = TXStyleRunEntry{0, firstStyle};
  TXStyleRuns(rec)[1] = TXStyleRunEntry{length + 1, -1};
  TXStyles(rec)[firstStyle].refCount = 1;

  const SInt32 firstRuler = TXParaRuns(rec)[0].rulerIndex;
  SetHandleSize((*rec)->hParaRuns, 2 * sizeof(TXParaRunEntry));
  (*rec)->nParaRuns = 1;
  TXParaRuns(rec)[0] = TXParaRunEntry{0, firstRuler};
  TXParaRuns(rec)[1] = TXParaRunEntry{length + 1, -1};
  for (SInt32 i = 0; i < (*rec)->nRulers; ++i) TXRulers(rec)[i].refCount = 0;
  TXRulers(rec)[firstRuler].refCount = 1;

  (**(*rec)->hObjectSentinel).offset = length + 1;

  SetHandleSize((*rec)->hLines, 2 * sizeof(TXLineEntry));
  (*rec)->nLines = 1;
  TXLines(rec)[0] = TXLineEntry{};
  TXLines(rec)[1] = TXLineEntry{};
  TXLines(rec)[1].lineStart = length;

  TXRec& r = **rec;
  r.dragCaretOffset = r.tsmAreaStart = r.tsmAreaEnd = -1;
  r.clickCount = 0;
  r.clickOffset = -1;
  r.selStart = r.selEnd = 0;
  r.firstByte = 0;
  return noErr;
}

SInt16 TXFeatureFlag(SInt16 feature, SInt16 action, TXHandle rec) {
  if (feature < 0 || feature > 31) return 0;
  const UInt32 bit = FeatureBit(feature);
  const SInt16 before = ((*rec)->features & bit) ? 1 : 0;
  if (action == 1)
    (*rec)->features |= bit;
  else if (action == 0)
    (*rec)->features &= ~bit;
  else if (action == -2)
    (*rec)->features ^= bit;
  return before;
}

// ---- lookups ----

SInt32 TXOffsetToLine(SInt32 offset, TXHandle rec) {
  const TXLineEntry* lines = TXLines(rec);
  return searchStarts((*rec)->nLines, offset, [&](SInt32 i) { return lines[i].lineStart; });
}

SInt32 TXCountLines(TXHandle rec) { return (*rec)->nLines; }

void TXGetLineRange(SInt32 line, SInt32* start, SInt32* end, TXHandle rec) {
  line = _TXPinInRange(line, 0, (*rec)->nLines - 1);
  if (start) *start = TXLines(rec)[line].lineStart;
  if (end) *end = TXLines(rec)[line + 1].lineStart;
}

SInt32 _TXPixelToLine(SInt32 v, TXHandle rec) {
  const TXLineEntry* lines = TXLines(rec);
  return searchStarts((*rec)->nLines, v, [&](SInt32 i) { return lines[i].lineOrigin; });
}

SInt32 TXOffsetToRun(SInt32 offset, TXHandle rec) {
  const TXStyleRunEntry* runs = TXStyleRuns(rec);
  return searchStarts((*rec)->nStyleRuns, offset, [&](SInt32 i) { return runs[i].runStart; });
}

SInt32 TXCountRuns(TXHandle rec) { return (*rec)->nStyleRuns; }

void TXGetRunRange(SInt32 run, SInt32* start, SInt32* end, TXHandle rec) {
  run = _TXPinInRange(run, 0, (*rec)->nStyleRuns - 1);
  if (start) *start = TXStyleRuns(rec)[run].runStart;
  if (end) *end = std::min(TXStyleRuns(rec)[run + 1].runStart, (*rec)->textLength);
}

void _TXGetIndStyle(SInt32 run, TXRunInfo* info, TXHandle rec) {
  const TXStyleRunEntry* runs = TXStyleRuns(rec);
  info->runStart = runs[run].runStart;
  info->runEnd = runs[run + 1].runStart;
  info->runStyle = TXStyles(rec)[runs[run].styleIndex].style;
}

SInt16 _TXGetIndDirection(SInt32 run, TXHandle rec) {
  return (TXStyles(rec)[TXStyleRuns(rec)[run].styleIndex].style.tsFlags & kTXRightToLeftFlag) ? 1 : 0;
}

SInt32 TXOffsetToParaRun(SInt32 offset, TXHandle rec) {
  const TXParaRunEntry* runs = TXParaRuns(rec);
  return searchStarts((*rec)->nParaRuns, offset, [&](SInt32 i) { return runs[i].paraStart; });
}

SInt32 TXCountParaRuns(TXHandle rec) { return (*rec)->nParaRuns; }

void TXGetParaRunRange(SInt32 run, SInt32* start, SInt32* end, TXHandle rec) {
  run = _TXPinInRange(run, 0, (*rec)->nParaRuns - 1);
  if (start) *start = TXParaRuns(rec)[run].paraStart;
  if (end) *end = std::min(TXParaRuns(rec)[run + 1].paraStart, (*rec)->textLength);
}

void _TXGetIndRuler(SInt32 run, TXParaInfo* info, TXHandle rec) {
  const TXParaRunEntry* runs = TXParaRuns(rec);
  info->paraStart = runs[run].paraStart;
  info->paraEnd = runs[run + 1].paraStart;
  info->paraRuler = TXRulers(rec)[runs[run].rulerIndex].ruler;
}

void TXGetIndParaInfo(SInt32 run, TXParaInfo* info, TXHandle rec) {
  _TXGetIndRuler(_TXPinInRange(run, 0, (*rec)->nParaRuns - 1), info, rec);
}

void _TXGetExtParaInfo(SInt32 offset, TXParaInfo* info, TXHandle rec) {
  _TXGetIndRuler(TXOffsetToParaRun(offset, rec), info, rec);
}

void TXGetParaInfo(SInt32 offset, TXParaInfo* info, TXHandle rec) {
  _TXGetExtParaInfo(offset == -1 ? (*rec)->selStart : offset, info, rec);
}

void TXGetIndRunInfo(SInt32 run, TXRunInfo* info, TXHandle rec) {
  run = _TXPinInRange(run, 0, (*rec)->nStyleRuns - 1);
  TXGetRunRange(run, &info->runStart, &info->runEnd, rec);
  // Only the caller-visible style fields; the rest stays as the caller left it.
  const TXStyleAttributes& s = TXStyles(rec)[TXStyleRuns(rec)[run].styleIndex].style;
  TXStyleAttributes& d = info->runStyle;
  d.runHeight = s.runHeight;
  d.runAscent = s.runAscent;
  d.tsFont = s.tsFont;
  d.tsFace = s.tsFace;
  d.tsFlags = s.tsFlags;
  d.tsSize = s.tsSize;
  d.tsColor = s.tsColor;
  d.tsObject = s.tsObject;
}

void _TXGetExtRunInfo(SInt32 offset, TXRunInfo* info, TXHandle rec) {
  const SInt32 run = TXOffsetToRun(offset, rec);
  TXGetRunRange(run, &info->runStart, &info->runEnd, rec);
  info->runStyle = TXStyles(rec)[TXStyleRuns(rec)[run].styleIndex].style;
}

void TXGetRunInfo(SInt32 offset, TXRunInfo* info, TXHandle rec) {
  TXGetIndRunInfo(TXOffsetToRun(offset == -1 ? (*rec)->selStart : offset, rec), info, rec);
}

SInt16 TXGetRunDirection(SInt32 offset, TXHandle rec) {
  if (offset == -1) offset = (*rec)->selStart;
  // The system direction is left to right: no right-to-left script is installed.
  if (offset < 0 || offset >= (*rec)->textLength) return 0;
  return _TXGetIndDirection(TXOffsetToRun(offset, rec), rec);
}

SInt16 TXGetAlignment(TXHandle rec) {
  TXParaInfo info;
  _TXGetExtParaInfo((*rec)->selStart, &info, rec);
  return info.paraRuler.alignment;
}

SInt16 TXGetDirection(TXHandle rec) {
  TXParaInfo info;
  _TXGetExtParaInfo((*rec)->selStart, &info, rec);
  return info.paraRuler.direction;
}

SInt32 TXGetHeight(SInt32 startLine, SInt32 endLine, TXHandle rec) {
  startLine = _TXPinInRange(startLine, 0, (*rec)->nLines);
  endLine = _TXPinInRange(endLine, 0, (*rec)->nLines);
  _TXReorder(&startLine, &endLine);
  return TXLines(rec)[endLine].lineOrigin - TXLines(rec)[startLine].lineOrigin;
}

Handle TXGetText(TXHandle rec) { return (*rec)->hText; }

SInt32 TXGetTextLength(TXHandle rec) { return (*rec)->textLength; }

SInt16 TXGetChar(SInt32 offset, TXHandle rec) {
  if (offset < 0 || offset >= (*rec)->textLength) return 0;
  return UInt8(TXTextPtr(rec)[offset]);
}

void TXGetSelection(SInt32* start, SInt32* end, TXHandle rec) {
  if (start) *start = (*rec)->selStart;
  if (end) *end = (*rec)->selEnd;
}

void TXSetDestRect(const LongRect* r, TXHandle rec) { (*rec)->destRect = *r; }

void TXGetDestRect(LongRect* r, TXHandle rec) { *r = (*rec)->destRect; }

void TXSetViewRect(const LongRect* r, TXHandle rec) {
  (*rec)->viewRect = *r;
  Rect view;
  TXLongRectToRect(r, &view);
  RectRgn((*rec)->viewRgn, &view);
}

void TXGetViewRect(LongRect* r, TXHandle rec) { *r = (*rec)->viewRect; }

Boolean _TXOffsetInRange(SInt32 offset, SInt8 edge, SInt32 rangeStart, SInt32 rangeEnd) {
  if (edge == 0) --offset;
  return rangeStart <= offset && offset < rangeEnd;
}

void _TXSynchNullStyle(TXHandle rec) {
  const SInt32 run = TXOffsetToRun((*rec)->selStart - 1, rec);
  if (!((*rec)->flags & flagNullStyleValid)) {
    (*rec)->nullStyle = TXStyles(rec)[TXStyleRuns(rec)[run].styleIndex].style;
    (*rec)->flags |= flagNullStyleValid;
  }
  if (!((*rec)->flags & flagMultiScript) || featureOn(rec, featureNoKeyboardSync)) return;
  // The typing font follows the keyboard: the nearest font of its script before the caret.
  const ScriptCode keyboard = _TXKeyboardScript();
  if (_TXFontScript((*rec)->nullStyle.tsFont) == keyboard) return;
  SInt16 font = _TXScriptAppFont(keyboard);
  for (SInt32 r = run; r >= 0; --r) {
    const SInt16 runFont = TXStyles(rec)[TXStyleRuns(rec)[r].styleIndex].style.tsFont;
    if (_TXFontScript(runFont) == keyboard) {
      font = runFont;
      break;
    }
  }
  (*rec)->nullStyle.tsFont = font;
}

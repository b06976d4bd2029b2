// Test helpers for the text engine.
#include "textsupport.h"

#include "platform/core/memory.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/draw/text.h"
#include "textengine/fonttable.h"
#include "textengine/formats/formatruns.h"
#include "textengine/formats/objectsoup.h"
#include "textengine/formats/stylescrap.h"
#include "textengine/formats/unicodetext.h"
#include "textengine/txarrays.h"
#include "textengine/txlayout.h"
#include "textengine/txrecord.h"
#include "textengine/txruns.h"
#include "textengine/txstyleindex.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <sstream>
#include <vector>

// Gives the text engine tests a drawing port and a text record that clean up after themselves, and
// functions that inspect or fill such a record. The checkers walk the run arrays, slot tables,
// line array and object list and return what they find as text, so an empty string means success
// and a failure explains itself. The other helpers link an object into a record, measure text or
// run the scrap writers over the whole text. Worlds save the port they replace, so nested ones
// must end in reverse order of creation.
CurrentWorld::CurrentWorld(SInt16 font, SInt16 size) {
  GetPort(&saved_);
  const Rect bounds{0, 0, 100, 400};
  EXPECT_EQ(NewGWorld(&world_, 32, &bounds, nullptr, nullptr, 0), noErr);
  SetPort(world_);
  TextFont(font);
  TextSize(size);
  TextFace(0);
}

// The old port is restored first, so the disposed world is never the current port.
CurrentWorld::~CurrentWorld() {
  SetPort(saved_);
  DisposeGWorld(world_);
}

TestRecord::TestRecord(SInt32 width, UInt32 features) {
  // The rectangle starts with no height; its bottom is expected to follow the text once that is
  // laid out, which RecordProblems checks.
  const LongRect r{0, 0, 0, width};
  // EXPECT and not ASSERT, because gtest's ASSERT macros return from the function and cannot be
  // used in a constructor.
  EXPECT_EQ(TXNew(&r, &r, features, &rec_), noErr);
}

TestRecord::~TestRecord() { TXDispose(rec_); }

// The bytes are copied into a new handle, so the view need only last for the call. The handle then
// goes to the record and is not disposed here. The layout must be redone last, as the lines still
// describe the old text.
void TestRecord::setText(std::string_view bytes) {
  Handle h = nullptr;
  ASSERT_EQ(PtrToHand(bytes.data(), &h, Size(bytes.size())), noErr);
  ASSERT_EQ(TXUseText(h, rec_), noErr);
  ASSERT_EQ(TXCalText(rec_), noErr);
}

std::string TestRecord::text() const { return std::string(TXTextPtr(rec_), size_t((*rec_)->textLength)); }

namespace {

// Checks either kind of run array; the two accessors hide the entry type. The array holds count
// runs and then a sentinel with start length + 1 and slot -1: for 5 characters with runs at 0 and
// 3, the sentinel starts at 6. Each run also adds one to its slot in uses, which the caller
// compares with the reference counts.
template <typename Entry, typename StartOf, typename SlotOf>
std::string runProblems(const char* what, const Entry* runs, SInt32 count, SInt32 length, SInt32 slots,
                        bool emptyLastAllowed, StartOf startOf, SlotOf slotOf, std::map<SInt32, SInt32>* uses) {
  std::ostringstream out;
  if (count < 1) out << what << ": no runs; ";
  if (startOf(runs[0]) != 0) out << what << ": first run starts at " << startOf(runs[0]) << "; ";
  if (startOf(runs[count]) != length + 1 || slotOf(runs[count]) != -1) out << what << ": bad sentinel; ";
  for (SInt32 i = 0; i < count; ++i) {
    if (slotOf(runs[i]) < 0 || slotOf(runs[i]) >= slots) out << what << " " << i << ": bad slot; ";
    ++(*uses)[slotOf(runs[i])];
    // The last run ends at the text length, not at the sentinel's start, which is one further.
    const SInt32 end = i + 1 == count ? length : startOf(runs[i + 1]);
    // A lone run in an empty text is allowed. So is a last paragraph run at the very end when
    // emptyLastAllowed is set: "ab\r" may have runs at 0 and 3.
    if ((length > 0 || count > 1) && startOf(runs[i]) >= end && !(i + 1 == count && emptyLastAllowed))
      out << what << " " << i << ": empty run; ";
    if (i > 0 && startOf(runs[i]) <= startOf(runs[i - 1])) out << what << " " << i << ": not ascending; ";
    // Adjacent runs with the same slot should have been merged into one.
    if (i > 0 && slotOf(runs[i]) == slotOf(runs[i - 1])) out << what << " " << i << ": neighbours share a slot; ";
  }
  return out.str();
}

// The style index answers, for the style of every slot, what a walk of the whole table finds.
std::string styleIndexProblems(TXHandle rec) {
  std::ostringstream out;
  const SInt32 n = (*rec)->nStyles;
  for (SInt32 probe = 0; probe < n; ++probe) {
    const TXStyleAttributes& style = TXStyles(rec)[probe].style;
    TXStyleSlotSearch walked;
    // The walk fixes which slot wins when several qualify: the first for equal, the last for
    // sameFont, sameMetrics and free. With slots 0 to 2 all in one font and slot 1 unused,
    // sameFont is 2 and free is 1.
    for (SInt32 i = 0; i < n; ++i) {
      const TXStyleEntry& e = TXStyles(rec)[i];
      // An unused slot counts only as free, even if its old style would match.
      if (e.refCount == 0) {
        walked.free = i;
        continue;
      }
      if (walked.equal < 0 && _TXSameSlotStyle(e.style, style)) walked.equal = i;
      if (e.style.tsFont != style.tsFont) continue;
      walked.sameFont = i;
      if (e.style.tsFace == style.tsFace && e.style.tsSize == style.tsSize) walked.sameMetrics = i;
    }
    const TXStyleSlotSearch indexed = _TXSearchStyleSlots(style, rec);
    if (indexed.equal != walked.equal || indexed.sameFont != walked.sameFont ||
        indexed.sameMetrics != walked.sameMetrics || indexed.free != walked.free)
      out << "style index for slot " << probe << " answers " << indexed.equal << "," << indexed.sameFont << ","
          << indexed.sameMetrics << "," << indexed.free << " where the table holds " << walked.equal << ","
          << walked.sameFont << "," << walked.sameMetrics << "," << walked.free << "; ";
  }
  return out.str();
}

}  // namespace

std::string RecordProblems(TXHandle rec) {
  std::ostringstream out;
  const TXRec& r = **rec;
  const SInt32 length = r.textLength;
  if (GetHandleSize(r.hText) != length) out << "text size differs from textLength; ";
  std::map<SInt32, SInt32> styleUses, rulerUses;
  out << runProblems("style run", TXStyleRuns(rec), r.nStyleRuns, length, r.nStyles, false,
                     [](const TXStyleRunEntry& e) { return e.runStart; },
                     [](const TXStyleRunEntry& e) { return e.styleIndex; }, &styleUses);
  // A paragraph run starts at the end of the text only after a final return.
  const bool endsInReturn = length > 0 && TXTextPtr(rec)[length - 1] == 13;
  out << runProblems("para run", TXParaRuns(rec), r.nParaRuns, length, r.nRulers, endsInReturn,
                     [](const TXParaRunEntry& e) { return e.paraStart; },
                     [](const TXParaRunEntry& e) { return e.rulerIndex; }, &rulerUses);
  // The map yields 0 for a slot no run uses, so such a slot must have a reference count of 0.
  for (SInt32 i = 0; i < r.nStyles; ++i)
    if (TXStyles(rec)[i].refCount != styleUses[i])
      out << "style " << i << " counts " << TXStyles(rec)[i].refCount << " uses " << styleUses[i] << "; ";
  for (SInt32 i = 0; i < r.nRulers; ++i)
    if (TXRulers(rec)[i].refCount != rulerUses[i])
      out << "ruler " << i << " counts " << TXRulers(rec)[i].refCount << " uses " << rulerUses[i] << "; ";
  for (SInt32 i = 1; i < r.nParaRuns; ++i) {
    const SInt32 s = TXParaRuns(rec)[i].paraStart;
    if (TXTextPtr(rec)[s - 1] != 13) out << "para run " << i << " starts mid-paragraph; ";
  }
  out << styleIndexProblems(rec);
  // The line array has nLines entries and a sentinel whose start is the text length and whose
  // origin is the bottom of the last line.
  const TXLineEntry* lines = TXLines(rec);
  if (r.nLines < 1 || lines[0].lineStart != 0 || lines[0].lineOrigin != 0) out << "bad first line; ";
  if (lines[r.nLines].lineStart != length) out << "line sentinel at " << lines[r.nLines].lineStart << "; ";
  for (SInt32 i = 1; i <= r.nLines; ++i) {
    // The sentinel is exempt because an empty text has one line at 0 and its sentinel at 0 as
    // well.
    if (i < r.nLines && lines[i].lineStart <= lines[i - 1].lineStart) out << "line " << i << " not ascending; ";
    if (lines[i].lineOrigin <= lines[i - 1].lineOrigin) out << "line " << i << " origin not below; ";
  }
  SInt32 total = lines[r.nLines].lineOrigin;
  if (length > 0 && TXTextPtr(rec)[length - 1] == 13)
    total += lines[r.nLines].lineOrigin - lines[r.nLines - 1].lineOrigin;
  if (r.destRect.bottom - r.destRect.top != total) out << "destRect height differs from the text height; ";
  // The list is never empty: its last descriptor is a sentinel with a null hNext and offset length
  // + 1.
  TXObjectHandle object = r.hObjectList;
  while ((**object).hNext) object = (**object).hNext;
  if ((**object).offset != length + 1) out << "object sentinel at " << (**object).offset << "; ";
  return out.str();
}

// Returns are shown as | and runs as start:slot, with the sentinel included. "a\rb" in one style
// and one ruler gives 0:0 4:-1 for both arrays when slot 0 is used.
std::string RecordDump(TXHandle rec) {
  std::ostringstream out;
  std::string text(TXTextPtr(rec), size_t((*rec)->textLength));
  for (char& c : text)
    if (c == 13) c = '|';
  out << "text \"" << text << "\" styles";
  for (SInt32 i = 0; i <= (*rec)->nStyleRuns; ++i)
    out << " " << TXStyleRuns(rec)[i].runStart << ":" << TXStyleRuns(rec)[i].styleIndex;
  out << " paras";
  for (SInt32 i = 0; i <= (*rec)->nParaRuns; ++i)
    out << " " << TXParaRuns(rec)[i].paraStart << ":" << TXParaRuns(rec)[i].rulerIndex;
  return out.str();
}

std::string LayoutDifference(TXHandle rec) {
  const SInt32 n = (*rec)->nLines;
  // Copied, sentinel included, because TXCalText rebuilds the array being compared.
  const std::vector<TXLineEntry> before(TXLines(rec), TXLines(rec) + n + 1);
  const LongRect dest = (*rec)->destRect;
  TXCalText(rec);
  std::ostringstream out;
  if ((*rec)->nLines != n) out << "lines " << n << " vs " << (*rec)->nLines << " from scratch; ";
  if ((*rec)->destRect.bottom != dest.bottom) out << "height differs; ";
  // Stops at the first difference, so a changed line count or height is reported alone.
  for (SInt32 i = 0; i <= std::min(n, (*rec)->nLines) && out.str().empty(); ++i) {
    const TXLineEntry& a = before[size_t(i)];
    const TXLineEntry& b = TXLines(rec)[i];
    // Slop and justification step are left out for the sentinel, which is no real line.
    if (a.lineStart != b.lineStart || a.lineOrigin != b.lineOrigin || a.lineAscent != b.lineAscent ||
        (i < n && (a.lineSlop != b.lineSlop || a.lineJustStep != b.lineJustStep)))
      out << "line " << i << ": start " << a.lineStart << "/" << b.lineStart << " origin " << a.lineOrigin << "/"
          << b.lineOrigin << " ascent " << a.lineAscent << "/" << b.lineAscent << " slop " << a.lineSlop << "/"
          << b.lineSlop;
  }
  return out.str();
}

// The placeholder byte goes in first, so the list is searched with the offsets as they stand after
// the insertion. The descriptor is then linked in, and last the one-character style is made to
// point to it.
TXObjectHandle AttachObject(TXHandle rec, SInt32 offset, SInt16 height, SInt16 width) {
  EXPECT_EQ(_TXInsertText(offset, "\x01", 1, rec), noErr);
  auto object = reinterpret_cast<TXObjectHandle>(NewHandleClear(sizeof(TXObjectDesc)));
  TXObjectHandle next = (*rec)->hObjectList;
  TXObjectHandle prev = nullptr;
  // Stops before the first descriptor past offset, or at the sentinel, so the new one always lands
  // ahead of the sentinel. With objects at 2 and 6, offset 4 goes between them.
  while ((**next).hNext && (**next).offset <= offset) {
    prev = next;
    next = (**next).hNext;
  }
  TXObjectDesc& desc = **object;
  desc.offset = offset;
  desc.objectType = fourcc("PICT");
  desc.hData = NewHandle(4);
  desc.handlerIndex = -1;
  desc.owner = rec;
  desc.size = Point{height, width};
  desc.hNext = next;
  desc.hPrev = prev;
  (**next).hPrev = object;
  // Without a predecessor the new descriptor becomes the head of the list.
  if (prev)
    (**prev).hNext = object;
  else
    (*rec)->hObjectList = object;
  TXStyleAttributes carrier{};
  carrier.tsObject = object;
  EXPECT_EQ(_TXSetStyleRange(offset, offset + 1, kTXCopyObject, &carrier, rec), noErr);
  return object;
}

TXStyleAttributes FaceStyle(UInt8 face) {
  TXStyleAttributes s{};
  s.tsFace = face;
  return s;
}

// Leaves the font, size and face set in the current port. The length is cast to 16 bits, so the
// text must be under 32768 bytes.
SInt32 WidthOf(std::string_view bytes, SInt16 font, SInt16 size, UInt8 face) {
  TextFont(font);
  TextSize(size);
  TextFace(face);
  return TextWidth(bytes.data(), 0, SInt16(bytes.size()));
}

std::array<std::string, 8> WrittenFlavors(TXHandle rec) {
  const SInt32 n = (*rec)->textLength;
  std::array<Handle, 8> h{};
  for (Handle& x : h) x = NewHandle(0);
  _TXBuildStyleScrap(0, n, 0x102, h[0], rec);
  _TXBuildRulerScrap(0, n, h[1], rec);
  _TXBuildCharFormatScrap(0, n, h[2], rec);
  _TXBuildParaFormatScrap(0, n, h[3], rec);
  // This writer fills memory through a pointer and cannot grow the handle, so the size is computed
  // and set beforehand.
  SetHandleSize(h[4], _TXCalcTextEditStyleScrapSize(0, n, rec));
  _TXFillTextEditStyleScrap(0, n, *h[4], rec);
  _TXBuildSoup(0, n, h[5], 2, rec);
  _TXBuildFontTableForRange(0, n, h[6], nullptr, rec);
  // The Unicode writer gets run scraps of its own, so nothing it does to them can reach h[2] and
  // h[3].
  Handle charRuns = NewHandle(0), paraRuns = NewHandle(0);
  _TXBuildCharFormatScrap(0, n, charRuns, rec);
  _TXBuildParaFormatScrap(0, n, paraRuns, rec);
  TXGetTextRangeAsUnicode(0, n, h[7], charRuns, paraRuns, 0, 0, 0, rec);
  std::array<std::string, 8> pieces;
  // Built with an explicit size, since the data is binary and may contain zero bytes.
  for (size_t i = 0; i < 8; ++i) pieces[i] = std::string(*h[i], size_t(GetHandleSize(h[i])));
  for (Handle x : h) DisposeHandle(x);
  DisposeHandle(charRuns);
  DisposeHandle(paraRuns);
  return pieces;
}

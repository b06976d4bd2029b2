// The indentation scanner: word codes, line copying with the selection kept in step, and the
// recursive block rules.
#include "script/indent.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "platform/core/asciitext.h"
#include "platform/core/memory.h"
#include "platform/gui/windowports.h"
#include "values/diagnostics.h"
#include "values/fieldrecords.h"

namespace {

enum word : short {
  wend = 0,      // end of the text
  wline = 1,     // end of a line, or a comment
  wother = 2,
  won = 3,
  wif = 4,
  welse = 5,
  wrepeat = 6,
  wendword = 7,  // "end"
  wthen = 8,
  wcase = 9,
  wswitch = 10,
  wtry = 11,
  wcatch = 12,
  wfunction = 13,
};

struct keyword {
  std::string_view text;
  word code;
};
constexpr std::array<keyword, 11> kKeys{{{"on", won},
                                         {"if", wif},
                                         {"else", welse},
                                         {"repeat", wrepeat},
                                         {"end", wendword},
                                         {"then", wthen},
                                         {"case", wcase},
                                         {"switch", wswitch},
                                         {"try", wtry},
                                         {"catch", wcatch},
                                         {"function", wfunction}}};

constexpr UInt8 kReturn = 13;
constexpr UInt8 kContinuation = 194;
constexpr SInt32 kMaxSpaces = 8;
constexpr Size kOutputStep = 16000;
constexpr short kBeepUnused = 2;

enum copymode : short { wholeline = 14, toscan = 15 };

// One re-indentation: the input, the copy and scan positions, the output (text mode) or the line
// table (text-record mode), the level and the selection kept in output coordinates.
class indenter {
 public:
  indenter(const UInt8* in, SInt32 size, SInt32 spaces) : in_(in), size_(size), tab_(spaces) {}

  // Text mode: the output grows in steps; false when it cannot be had.
  bool startoutput() {
    out_ = NewHandle(kOutputStep);
    return out_ != nullptr;
  }
  // Text-record mode: levels go into the line table.
  void uselines(TXLineEntry* lines, SInt32 count) {
    lines_ = lines;
    linecount_ = count;
  }
  void setselection(SInt32 start, SInt32 end) {
    ins1_ = start;
    while (ins1_ < size_ && in_[ins1_] == ' ') ++ins1_;
    ins2_ = end == start - 1 ? ins1_ - 1 : std::max(end, ins1_);
  }

  void run() {
    if (tab_ == 0) {
      copyrest();
    } else {
      while (dostatement(wend) != wend) {
      }
      copyrest();
    }
    // The caret line after a last return takes the level reached, in both forms.
    if (lines_ != nullptr && atlinestart_) storelevel(level_);
    const SInt32 caret = SInt32(level_) * tab_;
    if (lines_ == nullptr && outsize_ > 0 && (*out_)[outsize_ - 1] == char(kReturn))
      for (SInt32 i = 0; i < caret; ++i) put(' ');
  }

  bool toobig() const { return toobig_; }
  bool changedlevels() const { return changedlevels_; }
  Handle output() { return out_; }
  SInt32 outsize() const { return outsize_; }
  SInt32 start() const { return std::clamp(ins1_, SInt32(0), outsize_); }
  SInt32 end() const { return std::clamp(ins2_, SInt32(0), outsize_); }

 private:
  std::string_view lastword() const {
    return {reinterpret_cast<const char*>(in_) + wordstart_, size_t(wordend_ - wordstart_)};
  }

  word getaword() {
    for (;;) {
      while (scan_ < size_ && in_[scan_] == ' ') ++scan_;
      wordstart_ = wordend_ = scan_;
      if (scan_ >= size_) return wend;
      if (in_[scan_] != kContinuation) break;
      while (scan_ < size_ && in_[scan_] != kReturn) ++scan_;
      if (scan_ < size_) ++scan_;
    }
    const UInt8 first = in_[scan_];
    if (first == kReturn) {
      wordend_ = ++scan_;
      return wline;
    }
    if (first == '"') {
      ++scan_;
      while (scan_ < size_ && in_[scan_] != '"' && in_[scan_] != kReturn) ++scan_;
      if (scan_ < size_ && in_[scan_] == '"') ++scan_;
      wordend_ = scan_;
      return wother;
    }
    while (scan_ < size_ && in_[scan_] != ' ' && in_[scan_] != kReturn && in_[scan_] != kContinuation &&
           in_[scan_] != '"')
      ++scan_;
    wordend_ = scan_;
    const std::string_view text = lastword();
    if (text.starts_with("--")) return wline;
    for (const keyword& k : kKeys)
      if (AsciiEqualIgnoringCase(text, k.text)) return k.code;
    return wother;
  }
  // Puts the scan position back before the last word read.
  void unread() { scan_ = wordstart_; }

  void put(char c) {
    if (toobig_) return;
    if (outsize_ >= GetHandleSize(out_)) {
      SetHandleSize(out_, GetHandleSize(out_) + kOutputStep);
      if (MemError() != noErr) {
        toobig_ = true;
        return;
      }
    }
    (*out_)[outsize_++] = c;
  }

  // The level of the line being started, in the line table: every display line of the
  // paragraph (a wrapped line has several) gets it.
  void storelevel(SInt16 level) {
    if (line_ >= linecount_) return;
    SInt32 paragraphend = lines_[line_].lineStart;
    while (paragraphend < size_ && in_[paragraphend] != kReturn) ++paragraphend;
    for (SInt32 j = line_; j < linecount_ && (j == line_ || lines_[j].lineStart <= paragraphend); ++j) {
      if (lines_[j].lineIndentLevel != level) changedlevels_ = true;
      lines_[j].lineIndentLevel = level;
    }
  }
  // After the return at `offset`: the next paragraph's first line entry.
  void nextline(SInt32 offset) {
    atlinestart_ = true;
    while (line_ < linecount_ && lines_[line_].lineStart <= offset) ++line_;
  }

  void addindent(short extra) {
    const SInt16 level = SInt16(level_ + extra);
    if (lines_ != nullptr) {
      if (!atlinestart_) return;
      storelevel(level);
      atlinestart_ = false;
      while (copy_ < size_ && in_[copy_] == ' ') ++copy_;
      return;
    }
    if (outsize_ == 0 || (*out_)[outsize_ - 1] != char(kReturn)) return;
    for (SInt32 i = 0; i < SInt32(level) * tab_; ++i) {
      if (ins1_ >= outsize_) ++ins1_;
      if (ins2_ >= outsize_) ++ins2_;
      put(' ');
    }
    // The offsets count output bytes: one that lies past a dropped space comes one nearer.
    while (copy_ < size_ && in_[copy_] == ' ') {
      ++copy_;
      if (ins1_ > outsize_) --ins1_;
      if (ins2_ > outsize_) --ins2_;
    }
  }

  void copyline(copymode mode) {
    addindent(0);
    bool quoted = false;
    bool comment = false;
    bool continued = false;
    while (copy_ < size_ && !(mode == toscan && copy_ >= scan_)) {
      const UInt8 c = in_[copy_];
      if (c == kReturn) {
        if (lines_ == nullptr) put(char(c));
        ++copy_;
        if (lines_ != nullptr) nextline(copy_ - 1);
        // A condition continued over lines is copied up to its then: its lines are indented too.
        if (mode == wholeline && !continued) break;
        addindent(continued ? 1 : 0);
        continued = quoted = comment = false;
        continue;
      }
      if (c == '"' && !comment) {
        quoted = !quoted;
      } else if (c == '-' && !quoted && !comment && copy_ + 1 < size_ && in_[copy_ + 1] == '-') {
        comment = true;
      } else if (c == kContinuation && !quoted && !comment) {
        continued = true;
      }
      if (lines_ == nullptr) put(char(c));
      ++copy_;
    }
    scan_ = copy_;
  }

  // What is left keeps the level reached: the structure no longer matches.
  void copyrest() {
    while (copy_ < size_) copyline(wholeline);
    scan_ = copy_;
  }

  // Blocks outside handlers are not indented.
  bool raise(SInt16 by) {
    if (level_ <= 0) return false;
    level_ = SInt16(level_ + by);
    return true;
  }
  void lower(bool raised, SInt16 by) {
    if (raised) level_ = SInt16(std::max(0, level_ - by));
  }

  word dostatement(word stop) {
    const word w = getaword();
    if (w == stop) return w;
    switch (w) {
      case wline:
      case wother: copyline(wholeline); break;
      case won:
      case wfunction: handler(); break;
      case wif: ifblock(); break;
      case wrepeat: repeatblock(); break;
      case wswitch: groupblock(wswitch, wcase); break;
      case wtry: groupblock(wtry, wcatch); break;
      default: break;
    }
    return w;
  }

  void handler() {
    if (getaword() < wother || level_ != 0) {
      copyrest();
      return;
    }
    const std::string_view name = lastword();
    copyline(wholeline);
    ++level_;
    word w;
    while ((w = dostatement(wend)) != wend && w != wendword) {
    }
    if (w == wend) return;
    getaword();
    if (!AsciiEqualIgnoringCase(lastword(), name)) {
      copyrest();
      return;
    }
    level_ = SInt16(std::max(0, level_ - 1));
    copyline(wholeline);
  }

  // The word after "end" must name the block; otherwise the rest keeps its level.
  void closeblock(word own, bool raised, SInt16 by) {
    if (getaword() != own) {
      copyrest();
      return;
    }
    lower(raised, by);
    copyline(wholeline);
  }

  void repeatblock() {
    copyline(wholeline);
    const bool raised = raise(1);
    word w;
    while ((w = dostatement(wend)) != wend && w != wendword) {
    }
    if (w == wendword) closeblock(wrepeat, raised, 1);
  }

  // switch with its case lines, try with its catch lines.
  void groupblock(word own, word part) {
    copyline(wholeline);
    const bool raised = raise(2);
    for (;;) {
      const word w = dostatement(wend);
      if (w == wend) return;
      if (w == wendword) break;
      if (w == part) {
        lower(raised, 1);
        copyline(wholeline);
        if (raised) ++level_;
      }
    }
    closeblock(own, raised, 2);
  }

  // A line-ending else after a one-line if opens an else part; else on a line with its statement
  // ends there. Anything else is the caller's.
  void elseafteroneline() {
    word w;
    while ((w = getaword()) == wline) copyline(wholeline);
    if (w != welse) {
      unread();
      return;
    }
    const word next = getaword();
    if (next == wline || next == wend) {
      copyline(wholeline);
      domultielse();
      return;
    }
    unread();
    copyline(toscan);
    dostatement(wend);
  }

  // The rest of a one-line if after its then: to the end of the line, an else on it included.
  void onelineif() {
    bool elsehere = false;
    word w;
    while ((w = getaword()) != wend && w != wline)
      if (w == welse) elsehere = true;
    copyline(wholeline);
    if (!elsehere) elseafteroneline();
  }

  void ifblock() {
    word w;
    while ((w = getaword()) != wthen && w != wline && w != wend && w != wif && w != welse) {
    }
    if (w == wif || w == welse) {
      raise(1);
      copyrest();
      return;
    }
    if (w == wthen) {
      copyline(toscan);
      const word next = getaword();
      switch (next) {
        case wline:
        case wend: copyline(wholeline); domulti(); return;
        case wif: ifblock(); return;
        case wrepeat: repeatblock(); return;
        case wswitch: groupblock(wswitch, wcase); return;
        case wtry: groupblock(wtry, wcatch); return;
        default: onelineif(); return;
      }
    }
    // The condition ends its line: then must begin the next line that is not empty.
    copyline(wholeline);
    while ((w = getaword()) == wline) copyline(wholeline);
    if (w != wthen) {
      raise(1);
      copyrest();
      return;
    }
    copyline(toscan);
    const word next = getaword();
    if (next == wline || next == wend) {
      copyline(wholeline);
      domulti();
      return;
    }
    unread();
    dostatement(wend);
    elseafteroneline();
  }

  // The lines after a line-ending then, to end if; an else part may follow.
  void domulti() {
    const bool raised = raise(1);
    for (;;) {
      const word w = dostatement(welse);
      if (w == wend) return;
      if (w == wendword) {
        closeblock(wif, raised, 1);
        return;
      }
      if (w != welse) continue;
      const word next = getaword();
      if (next == wline || next == wend) {
        lower(raised, 1);
        copyline(wholeline);
        if (raised) ++level_;
        continue;
      }
      // else with its statement on the line: the statement (an else-if chain too) ends the block.
      lower(raised, 1);
      unread();
      copyline(toscan);
      dostatement(wend);
      return;
    }
  }

  // The lines after a line-ending else of a one-line if, to end if.
  void domultielse() {
    const bool raised = raise(1);
    for (;;) {
      const word w = dostatement(welse);
      if (w == wend) return;
      if (w == welse) {
        copyrest();
        return;
      }
      if (w == wendword) {
        closeblock(wif, raised, 1);
        return;
      }
    }
  }

  const UInt8* in_;
  SInt32 size_;
  SInt32 tab_;
  SInt32 copy_ = 0;
  SInt32 scan_ = 0;
  SInt32 wordstart_ = 0;
  SInt32 wordend_ = 0;
  Handle out_ = nullptr;
  SInt32 outsize_ = 0;
  SInt16 level_ = 0;
  SInt32 ins1_ = 0;
  SInt32 ins2_ = 0;
  bool toobig_ = false;
  TXLineEntry* lines_ = nullptr;
  SInt32 linecount_ = 0;
  SInt32 line_ = 0;
  bool atlinestart_ = true;
  bool changedlevels_ = false;
};

SInt32 clampspaces(SInt32 spaces) { return std::clamp(spaces, SInt32(0), kMaxSpaces); }

}  // namespace

Handle indent(Handle text, SInt32* start, SInt32* end, SInt32 spaces, short inplace) {
  if (text == nullptr || *text == nullptr) {
    KVBeep(kBeepUnused);
    return nullptr;
  }
  const SInt32 size = SInt32(GetHandleSize(text));
  // The scanner reads a copy: the handle may be replaced in place at the end.
  Handle input = text;
  if (HandToHand(&input) != noErr) {
    KVBeep(kBeepUnused);
    return nullptr;
  }
  indenter pass(reinterpret_cast<const UInt8*>(*input), size, clampspaces(spaces));
  if (!pass.startoutput()) {
    DisposeHandle(input);
    KVBeep(kBeepUnused);
    return nullptr;
  }
  pass.setselection(std::max(*start, SInt32(0)), std::min(*end, size));
  pass.run();
  DisposeHandle(input);
  Handle out = pass.output();
  if (pass.toobig()) {
    DisposeHandle(out);
    KVBeep(kBeepUnused);
    return nullptr;
  }
  SetHandleSize(out, pass.outsize());
  *start = pass.start();
  *end = pass.end();
  if (inplace == 0) return out;
  if (PtrToXHand(*out, text, pass.outsize()) != noErr) KVBeep(kBeepUnused);
  DisposeHandle(out);
  return nullptr;
}

void xkv4indent(Handle text, SInt32* start, SInt32* end, SInt32 spaces) { indent(text, start, end, spaces, 1); }

void xkv3indent(Handle text, SInt16* start, SInt16* end, SInt32 spaces) {
  const SInt32 size = text != nullptr && *text != nullptr ? SInt32(GetHandleSize(text)) : 0;
  SInt32 first = std::clamp(SInt32(*start), SInt32(0), size);
  SInt32 last = std::clamp(SInt32(*end), SInt32(0), size);
  indent(text, &first, &last, spaces, 1);
  *start = SInt16(std::min(first, SInt32(INT16_MAX)));
  *end = SInt16(std::min(last, SInt32(INT16_MAX)));
}

void PscriRTautoindentproc(SInt32, SInt32, TXHandle rec) {
  if (rec == nullptr || *rec == nullptr || (*rec)->hText == nullptr || (*rec)->hLines == nullptr) {
    KVBeep(kBeepUnused);
    return;
  }
  TXRec& r = **rec;
  const SInt32 size = std::min(r.textLength, SInt32(GetHandleSize(r.hText)));
  const SInt32 count = std::min(r.nLines, SInt32(GetHandleSize(r.hLines) / Size(sizeof(TXLineEntry))));
  indenter pass(reinterpret_cast<const UInt8*>(*r.hText), size, clampspaces(GetAutoIndentSize(rec)));
  pass.uselines(reinterpret_cast<TXLineEntry*>(*r.hLines), count);
  pass.run();
  if (!pass.changedlevels() || r.port == nullptr) return;
  if (const WindowRef window = GetWindowFromPort(r.port)) {
    const Rect view{SInt16(r.viewRect.top), SInt16(r.viewRect.left), SInt16(r.viewRect.bottom),
                    SInt16(r.viewRect.right)};
    InvalWindowRect(window, &view);
  }
}

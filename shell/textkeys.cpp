// Keys and inserted text into text-engine records.
#include "shell/textkeys.h"

#include "platform/core/memory.h"
#include "shell/globals.h"
#include "store/fieldtext.h"
#include "textengine/editing/txclipboard.h"
#include "textengine/editing/txedit.h"
#include "textengine/editing/txselection.h"
#include "textengine/txrecord.h"
#include "values/diagnostics.h"

void wekey(UInt8 key, TXHandle rec) {
  const SInt16 scrolled = TXFeatureFlag(featureAutoScroll, 1, rec);
  TXKey(key, mainglobals.theevent.modifiers, rec);
  if (!scrolled) TXFeatureFlag(featureAutoScroll, 0, rec);
  SetTXRecDirtyFlag(rec, 1);
}

namespace {

// A script's edit reaches read-only records too and never adjusts the spaces around it;
// intelligent cut and paste is on afterwards.
class scriptedit {
 public:
  explicit scriptedit(TXHandle rec) : rec_(rec) {
    TXFeatureFlag(featureIntelligentCutPaste, 0, rec_);
    readonly_ = TXFeatureFlag(featureReadOnly, 0, rec_);
  }
  ~scriptedit() {
    if (readonly_) TXFeatureFlag(featureReadOnly, 1, rec_);
    TXFeatureFlag(featureIntelligentCutPaste, 1, rec_);
  }
  scriptedit(const scriptedit&) = delete;
  scriptedit& operator=(const scriptedit&) = delete;

 private:
  TXHandle rec_;
  SInt16 readonly_ = 0;
};

// Puts the text, in either encoding TXPut takes, at the selection as weinsert inserts it.
OSErr insertplain(const void* text, SInt32 length, UInt32 encoding, TXHandle rec) {
  if (rec == nullptr) return noErr;
  const scriptedit edit(rec);
  const OSErr err = TXPut(-1, -1, text, length, encoding, 0, 0, nullptr, nullptr, rec);
  SetTXRecDirtyFlag(rec, 1);
  return err;
}

}  // namespace

OSErr weinsert(const char* text, SInt32 length, TXHandle rec) {
  return insertplain(text, length, kTXEncodingMultiRun, rec);
}

void wepasteplain(TXHandle rec) {
  Handle text = nullptr;
  UInt32 encoding = kTXEncodingMultiRun;
  if (TXGetScrapPlainText(&text, &encoding) != noErr) return;
  HLock(text);
  insertplain(*text, SInt32(GetHandleSize(text)), encoding, rec);
  DisposeHandle(text);
}

OSErr wereplace(SInt32 start, SInt32 end, const char* text, SInt32 length, TXHandle rec) {
  if (rec == nullptr) return noErr;
  const scriptedit edit(rec);
  TXSetSelection(start, end, rec);
  const OSErr deleted = TXDelete(rec);
  OSErr err = deleted;
  if (deleted == noErr && length > 0) err = TXInsert(text, length, nullptr, nullptr, rec);
  if (deleted == noErr || length <= 0) SetTXRecDirtyFlag(rec, 1);
  return err;
}

void wepaste(TXHandle rec) {
  mainglobals.pasting = 1;
  TXPaste(rec);
  mainglobals.pasting = 0;
  SetTXRecDirtyFlag(rec, 1);
}

namespace {

constexpr UInt8 kBackspace = 8, kForwardDelete = 0x7F, kFirstArrow = 0x1C, kLastArrow = 0x1F;

// Deleting and moving the caret never lengthen the text, so a full record still takes them.
bool addscharacter(UInt8 key) {
  return key != kBackspace && key != kForwardDelete && (key < kFirstArrow || key > kLastArrow);
}

// The record's length once the selection gives way to `added` characters.
SInt32 lengthafter(SInt32 added, TXHandle rec) {
  SInt32 start = 0, end = 0;
  TXGetSelection(&start, &end, rec);
  return TXGetTextLength(rec) - (end - start) + added;
}

SInt32 cliptextlength() {
  Handle text = nullptr;
  if (_TXGetScrapHandle(fourcc("TEXT"), 0, &text) != noErr || text == nullptr) return 0;
  const SInt32 length = GetHandleSize(text);
  DisposeHandle(text);
  return length;
}

}  // namespace

void tekey(UInt8 key, TXHandle rec) {
  if (addscharacter(key) && lengthafter(1, rec) > kMostPlainText) KVBeep(0);
  else wekey(key, rec);
}

bool tepaste(TXHandle rec) {
  if (lengthafter(cliptextlength(), rec) > kMostPlainText) {
    KVBeep(0);
    return false;
  }
  TXPaste(rec);
  return true;
}

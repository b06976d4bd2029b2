// Fuzz entry of another program's clipboard: any MIME types and bytes become the system clipboard,
// which the engine then imports (a picture into the object scrap) and reads through the clipboard
// functions. Checks that the flavor list, the flavors' sizes and their bytes agree, that every
// imported object is a sound graphic, and that nothing is left behind once the scrap is emptied.
// Then pasted over the middle of a record's text: what arrives replaces the selection only and
// holds no line feed (text lines end with returns), and one undo gives the text back exactly.
//
// Input: up to four pieces, each a u8 MIME type length, the type, then a u16 length and the data
// (pieces cut short by the end of the input are taken as they are).
#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <string>
#include <vector>

#include "exchange/clipboard/clipfunctions.h"
#include "exchange/clipboard/killall.h"
#include "exchange/clipboard/objectscrap.h"
#include "exchange/clipboard/systemclipboard.h"
#include "platform/core/draw/colortable.h"
#include "platform/core/memory.h"
#include "platform/gui/scrap.h"
#include "render/colourtables.h"
#include "shell/globals.h"
#include "shell/scrapseeds.h"
#include "shell/windowkinds.h"
#include "store/objectrecords.h"
#include "tests/fuzz/fuzzentries.h"
#include "tests/fuzz/fuzzrecord.h"
#include "textengine/editing/txclipboard.h"
#include "textengine/editing/txedit.h"
#include "textengine/editing/txselection.h"
#include "textengine/editing/txundo.h"
#include "textengine/txarrays.h"
#include "textengine/txrecord.h"
#include "values/fred.h"

namespace {

constexpr int kPieces = 4;

void putclipboard(fuzzinput& input) {
  auto* data = new QMimeData;
  for (int i = 0; i < kPieces; ++i) {
    const std::size_t typelength = input.byte();
    const std::string type(textof(input.take(typelength)));
    const std::size_t length = input.word();
    const auto bytes = input.take(length);
    if (type.empty()) continue;
    data->setData(QString::fromLatin1(type.data(), qsizetype(type.size())),
                  QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
  }
  QGuiApplication::clipboard()->setMimeData(data);
}

std::string take(fred& value) {
  std::string text(fredaddr(&value), std::size_t(getfredsize(&value)));
  disposfred(&value);
  return text;
}

void checkscrapobjects() {
  Handle scrap = objectscraplist();
  for (long i = 0; i < countof<spot>(scrap); ++i) {
    const spot& s = recordsof<spot>(scrap)[i];
    fuzzcheck(s.spotclass == classgraphic && s.type >= 100 && s.type <= 108);
    fuzzcheck(s.rect.left <= s.rect.right && s.rect.top <= s.rect.bottom);
    if (s.type != stylebitmap) continue;
    UInt32 size = 0;
    SInt16 rowbytes = 0;
    calcsizewidth(8, &s.rect, &size, &rowbytes);
    fuzzcheck(s.data != nullptr && GetHandleSize(s.data) >= Size(size));
  }
}

void checkflavors() {
  fred names{};
  fuzzcheck(clipflavors(&names) == 0);
  const std::string list = take(names);
  ScrapRef scrap = nullptr;
  fuzzcheck(GetCurrentScrap(&scrap) == noErr);
  UInt32 count = 0;
  fuzzcheck(GetScrapFlavorCount(scrap, &count) == noErr);
  fuzzcheck(list.size() == (count == 0 ? 0 : count * 5 - 1));
  std::vector<ScrapFlavorType> types(count);
  UInt32 got = count;
  fuzzcheck(count == 0 || GetScrapFlavorTypes(scrap, &got, types.data()) == noErr);
  fuzzcheck(got == count);
  for (UInt32 n = 0; n <= count + 1; ++n) {
    fred value{};
    fuzzcheck(clipflavor(SInt32(n), &value) == 0);
    const std::string bytes = take(value);
    if (n == 0 || n > count) {
      fuzzcheck(bytes.empty());
      continue;
    }
    fuzzcheck(Size(bytes.size()) == ScrapHasFlavor(nullptr, types[n - 1]));
  }
}

void checkpaste() {
  const LongRect frame{0, 0, 80, 120};
  TXHandle rec = nullptr;
  fuzzcheck(TXNew(&frame, &frame, 1u << featureUndo, &rec) == noErr);
  const std::string_view before = "ab\rcd";
  fuzzcheck(TXPut(0, 0, before.data(), SInt32(before.size()), kTXEncodingMultiRun, 0, 0, nullptr, nullptr, rec) ==
            noErr);
  TXSetSelection(1, 3, rec);
  const OSErr err = TXPaste(rec);
  fuzzcheckrecord(rec);
  const std::string_view after(TXTextPtr(rec), std::size_t((*rec)->textLength));
  if (err == noErr) {
    fuzzcheck(after.size() >= 3 && after.substr(0, 1) == "a" && after.substr(after.size() - 2) == "cd");
    fuzzcheck(after.find('\n') == std::string_view::npos);
    fuzzcheck(TXUndo(rec) == noErr);
    fuzzcheckrecord(rec);
  }
  fuzzcheck(std::string_view(TXTextPtr(rec), std::size_t((*rec)->textLength)) == before);
  TXDispose(rec);
}

}  // namespace

int fuzzforeignclipboard(const std::uint8_t* data, std::size_t size) {
  fuzzstartonce("foreignclipboard");
  for (Handle& h : mainglobals.objectscrap)
    if (h == nullptr) h = NewHandle(0);
  static const bool warm = [] {
    // The default colour table's resource stays loaded once read: read it before counting.
    CTabHandle table = nullptr;
    getclut(nullptr, defclutid(), &table);
    DisposeCTable(table);
    return true;
  }();
  (void)warm;
  fuzzinput input(data, size);
  putclipboard(input);
  checkpaste();
  {
    handlebalance balance;
    checkscrap();
    checkscrapobjects();
    checkflavors();
    for (short (*read)(fred*) : {clipname, cliptext, cliprtf}) {
      fred value{};
      fuzzcheck(read(&value) == 0);
      disposfred(&value);
    }
    fuzzcheck(readesk() == 0 || readesk() == 1);
    checkscrapobjects();
    killall();
  }
  return 0;
}

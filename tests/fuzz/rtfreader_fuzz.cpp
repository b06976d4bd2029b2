// Fuzz entry of the RTF reader: any bytes read as RTF into a record of text, with or without
// embedded objects and an RTFD package.
//
// Input: one byte of switches (bit 0 objects allowed, bit 1 a package folder holding "TXT.rtf",
// "a.png" and "b.jpg"), then the RTF. A read that fails must leave the record's text as it was;
// any read leaves a sound record and no handle behind.
#include "fields/rtf/rtfentries.h"
#include "platform/core/files/wholefile.h"
#include "platform/core/memory.h"
#include "platform/core/files/catalog.h"
#include "shell/fieldflags.h"
#include "tests/fuzz/fuzzentries.h"
#include "tests/fuzz/fuzzrecord.h"
#include "tests/fuzz/fuzzsupport.h"
#include "textengine/txrecord.h"

#include <QBuffer>
#include <QImage>

#include <sys/stat.h>

#include <string>

namespace {

std::string ImageBytes(const char* format) {
  QImage image(6, 4, QImage::Format_RGB32);
  image.fill(Qt::blue);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return std::string(bytes.constData(), std::size_t(bytes.size()));
}

// The package's text item, made once.
const FSSpec& PackageItem() {
  static const FSSpec item = [] {
    const std::string folder = fuzzfolder() + "/package.rtfd";
    ::mkdir(folder.c_str(), 0755);
    ReplaceWholeFile(folder + "/a.png", folder + "/.XXXXXX", ImageBytes("PNG"), 0644);
    ReplaceWholeFile(folder + "/b.jpg", folder + "/.XXXXXX", ImageBytes("JPEG"), 0644);
    ReplaceWholeFile(folder + "/TXT.rtf", folder + "/.XXXXXX", "", 0644);
    FSRef ref{};
    FSSpec location{};
    const std::string path = folder + "/TXT.rtf";
    FSPathMakeRef(reinterpret_cast<const UInt8*>(path.c_str()), &ref, nullptr);
    FSGetCatalogInfo(&ref, 0, nullptr, nullptr, &location, nullptr);
    return location;
  }();
  return item;
}

}  // namespace

int fuzzrtfreader(const std::uint8_t* data, std::size_t size) {
  fuzzstartonce("rtfreader");
  fuzzinput input(data, size);
  const UInt8 switches = input.byte();
  const FSSpec* package = (switches & 2) ? &PackageItem() : nullptr;
  const handlebalance balance;
  const LongRect frame{0, 0, 0, 200};
  TXHandle rec = nullptr;
  fuzzcheck(TXNew(&frame, &frame, 0, &rec) == noErr);
  SetAllowObjectsFlag(rec, switches & 1);
  Handle old = handleof(std::string_view("old text"));
  fuzzcheck(TXUseText(old, rec) == noErr);
  Handle rtf = handleof(input.rest());
  const SInt32 result = RTFDReadHandleCrutch(0, 3, rec, rtf, package);
  if (result != 0) {
    fuzzcheck(TXGetTextLength(rec) == 8);
    fuzzcheck(std::string_view(*TXGetText(rec), 8) == "old text");
  }
  fuzzcheckrecord(rec);
  DisposeHandle(rtf);
  TXDispose(rec);
  return 0;
}

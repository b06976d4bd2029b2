// Fuzz entry of the embedded objects of field text: any bytes as a packed iota (either form), a
// picture, TIFF data or a link descriptor inserted into a record with the field object handlers.
//
// Input: one byte choosing the object type, then for links a byte of size change and four pieces
// (content, target, image type, name), else the object's data. Every object that is taken is
// streamed into the engine's object stream and back; a refused object leaves the text as it was,
// and nothing leaves a handle behind.
#include "fields/fieldobjects.h"
#include "platform/core/memory.h"
#include "store/objectrecords.h"
#include "tests/fuzz/fuzzentries.h"
#include "tests/fuzz/fuzzrecord.h"
#include "tests/fuzz/fuzzsupport.h"
#include "textengine/formats/objectsoup.h"
#include "textengine/objects/embeddedobjects.h"
#include "textengine/objects/objectaccess.h"
#include "textengine/txrecord.h"

#include <array>
#include <string>

namespace {

constexpr std::array<OSType, 7> kTypes = {fourcc("Iota"), fourcc("iota"), fourcc("PICT"), fourcc("TIFF"),
                                          fourcc("TLnk"), fourcc("ILnk"), fourcc("ALnk")};

bool islink(OSType type) { return type == fourcc("TLnk") || type == fourcc("ILnk") || type == fourcc("ALnk"); }

Handle piece(const std::string& bytes) { return bytes.empty() ? nullptr : handleof(std::string_view(bytes)); }

// A descriptor of the link type or, by the input's choice, of another kind or size; *parts keeps
// its handles, which the caller still owns when the descriptor is refused.
Handle descriptor(fuzzinput& input, OSType type, linkdescriptor* parts) {
  const UInt8 change = input.byte();
  std::string pieces[4];
  fuzzreadpieces(textof(input.rest()), pieces, 4);
  Handle h = NewHandleClear(sizeof(linkdescriptor));
  *parts = linkdescriptor{(change & 0x80) ? kTypes[change % kTypes.size()] : type, piece(pieces[0]), piece(pieces[1]),
                          piece(pieces[2]), piece(pieces[3])};
  *recordsof<linkdescriptor>(h) = *parts;
  if (change & 0x40) SetHandleSize(h, Size(sizeof(linkdescriptor)) + ((change & 1) ? 1 : -1));
  return h;
}

}  // namespace

int fuzzfieldobjects(const std::uint8_t* data, std::size_t size) {
  fuzzstartonce("fieldobjects");
  fuzzinput input(data, size);
  const OSType type = kTypes[input.byte() % kTypes.size()];
  const handlebalance balance;
  const LongRect frame{0, 0, 200, 200};
  TXHandle rec = nullptr;
  fuzzcheck(TXNew(&frame, &frame, 0, &rec) == noErr);
  for (auto install : {InstallPictureObject, InstallTIFFObject, InstallHyperlinkObjects, InstallIotaObject})
    fuzzcheck(install(rec) == noErr);
  Handle old = handleof(std::string_view("ab"));
  fuzzcheck(TXUseText(old, rec) == noErr);
  linkdescriptor parts{};
  Handle object = islink(type) ? descriptor(input, type, &parts) : handleof(input.rest());
  if (_TXInsertObjectAtOffset(1, type, object, Point{0, 0}, rec) != noErr) {
    fuzzcheck(TXGetTextLength(rec) == 2);
    for (Handle part : {parts.content, parts.target, parts.imagetype, parts.name})
      if (part) DisposeHandle(part);
    DisposeHandle(object);
  } else {
    TXObjectHandle taken = nullptr;
    fuzzcheck(TXGetObjectAtOffset(1, &taken, rec) == noErr);
    TXStreamedObject streamed{};
    if (_TXGetStreamedObject(kTXDestObjectStream, taken, &streamed) == noErr && streamed.data && streamed.dispose) {
      Handle again = streamed.data;
      streamed.data = nullptr;
      if (_TXInsertObjectAtOffset(0, streamed.type, again, Point{0, 0}, rec) != noErr) DisposeHandle(again);
    }
    _TXReleaseStreamedObject(&streamed);
    if (_TXGetStreamedObject(kTXDestClipboard, taken, &streamed) == noErr) _TXReleaseStreamedObject(&streamed);
  }
  fuzzcheckrecord(rec);
  TXDispose(rec);
  return 0;
}

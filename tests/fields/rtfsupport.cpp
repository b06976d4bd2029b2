// Helpers for the RTF tests.
#include "rtfsupport.h"

#include "fields/rtf/rtfentries.h"
#include "platform/core/bigendian.h"
#include "platform/core/files/catalog.h"
#include "platform/core/files/wholefile.h"
#include "platform/core/memory.h"
#include "platform/gui/draw/gworld.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/draw/drawprocs.h"
#include "store/altlists.h"
#include "store/objectrecords.h"
#include "textengine/objects/embeddedobjects.h"
#include "textengine/objects/objectaccess.h"
#include "textengine/txattributes.h"
#include "textengine/txrecord.h"

#include <gtest/gtest.h>

namespace {

// Builds the inputs the RTF tests need and fetches the results: attributes set on a record, a
// recorded picture, an embedded object with its alt entries, a record written out as RTF, and
// files as specs or bytes. Handles made for an object are placed in its record and not freed here,
// whereas the output handle of WrittenRTF is copied to a string and freed. Failures are reported
// as test failures inside the helpers, so callers get plain values back.
Handle BytesHandle(std::string_view bytes) {
  Handle h = nullptr;
  EXPECT_EQ(PtrToHand(bytes.data(), &h, Size(bytes.size())), noErr);
  return h;
}

Handle CodeHandle(OSType code) {
  char bytes[4];
  // Stored big-endian, so the four bytes read in the order of the code's letters on any machine.
  putbe32(bytes, code);
  return BytesHandle(std::string_view(bytes, 4));
}

}  // namespace

void SetAttributeBytes(TXHandle rec, SInt32 start, SInt32 end, OSType tag, const void* value, UInt32 size) {
  // A failed assertion leaves only this helper; the calling test goes on.
  ASSERT_EQ(TXSetOneAttribute(start, end, tag, value, size, rec), noErr) << "tag " << tag;
}

PicHandle FramedPicture(SInt16 width, SInt16 height) {
  GWorldPtr world = nullptr;
  const Rect frame{0, 0, height, width};
  EXPECT_EQ(NewGWorld(&world, 32, &frame, nullptr, nullptr, 0), noErr);
  CGrafPtr savedPort = nullptr;
  GDHandle savedDevice = nullptr;
  // The current port is saved before the switch, as the picture is recorded from drawing in
  // whichever port is current.
  GetGWorld(&savedPort, &savedDevice);
  SetGWorld(world, nullptr);
  PicHandle picture = OpenPicture(&frame);
  // Two points in from each side: a 20 by 10 picture holds a filled rectangle of 16 by 6.
  const Rect inner{2, 2, SInt16(height - 2), SInt16(width - 2)};
  PaintRect(&inner);
  ClosePicture();
  // The old port comes back before the world is disposed of, so the current port never points at
  // freed memory.
  SetGWorld(savedPort, savedDevice);
  DisposeGWorld(world);
  return picture;
}

TXObjectHandle InsertIota(TXHandle rec, SInt32 offset, OSType kind, Handle data, Point size, std::string_view target,
                          OSType linkKind, std::string_view name, OSType imageType) {
  // The list always exists, even when it is empty; an entry is added only for a target, link kind
  // or image type that was given.
  Handle alts = NewHandle(0);
  if (!target.empty()) setaltdata(alts, BytesHandle(target), 300);
  if (linkKind != 0) setaltdata(alts, CodeHandle(linkKind), 301);
  if (imageType != 0) setaltdata(alts, CodeHandle(imageType), 302);
  Handle record = NewHandleClear(sizeof(iota));
  *recordsof<iota>(record) =
      iota{iotatag, 100, kind, data, name.empty() ? nullptr : BytesHandle(name), nullptr, alts, nullptr};
  EXPECT_EQ(_TXInsertObjectAtOffset(offset, iotatag, record, size, rec), noErr);
  TXObjectHandle object = nullptr;
  TXGetObjectAtOffset(offset, &object, rec);
  return object;
}

std::string WrittenRTF(TXHandle rec, SInt16 flags, const char* footer) {
  Handle out = NewHandle(0);
  EXPECT_EQ(RTFWriteHandleCrutch(0, TXGetTextLength(rec), rec, out, footer, flags), 0);
  std::string text(*out, std::size_t(GetHandleSize(out)));
  DisposeHandle(out);
  return text;
}

FSSpec SpecOf(const std::string& path) {
  // The path goes to an FSRef and from there to an FSSpec. The first step needs an existing file,
  // so tests create the file beforehand.
  FSRef ref{};
  EXPECT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(path.c_str()), &ref, nullptr), noErr) << path;
  FSSpec location{};
  EXPECT_EQ(FSGetCatalogInfo(&ref, 0, nullptr, nullptr, &location, nullptr), noErr);
  return location;
}

std::string FileBytes(const std::string& path) {
  std::string bytes;
  ReadWholeFile(path, &bytes);
  return bytes;
}

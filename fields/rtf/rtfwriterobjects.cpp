// The RTF writer's embedded objects: pictures, text links and image links.
#include "fields/rtf/rtfexception.h"
#include "fields/rtf/rtfpackage.h"
#include "fields/rtf/rtfwriter.h"
#include "fields/fieldobjects.h"
#include "platform/core/bigendian.h"
#include "platform/core/memory.h"
#include "platform/gui/imagefiles.h"
#include "store/altlists.h"
#include "store/objectrecords.h"
#include "textengine/objects/objectaccess.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <sys/stat.h>

namespace {

// Writes the content of a one-character run that holds an embedded object. WriteParagraphRun first
// calls WriteLinkPrefixFor, which may open a HYPERLINK field, then writes its format words and
// calls WriteEmbeddedObject, which picks the picture, text link or image link path from the
// record. Both link paths end in WriteLinkClosing, and linkOpen_ tells it whether there is a field
// to close. Outside a package, pictures go inline as hex; in a package with a base item they
// become files that the RTF refers to by name.
constexpr OSType kPictureKind = fourcc("PICT"), kTextLink = fourcc("TLnk"), kImageLink = fourcc("ILnk");
constexpr SInt32 kAltTarget = 300, kAltLinkKind = 301, kAltImageType = 302;
constexpr OSType kNameOwner = fourcc("JOVR"), kNameTag = fourcc("pnam");
constexpr char kAttachmentMark = char(0xAC);

bool LiveOrNull(Handle h) { return h == nullptr || IsHandleValid(h); }

// The iota record of an embedded object. Objects whose data is still in its packed form (or any
// other bytes) are not records and give nothing.
std::optional<iota> IotaRecordOf(TXObjectHandle object) {
  const OSType type = TXGetObjectType(object);
  if (type != iotatag && type != legacyiotatag) return std::nullopt;
  Handle data = TXGetObjectDataHandle(object);
  // The size is checked before the bytes are read as an iota. The result is a copy whose handles
  // still belong to the object, so its users must not free them.
  if (!data || GetHandleSize(data) != Size(sizeof(iota))) return std::nullopt;
  const iota record = *recordsof<iota>(data);
  if (record.tag != type || !LiveOrNull(record.data) || !LiveOrNull(record.name) || !LiveOrNull(record.further) ||
      !LiveOrNull(record.alts) || !LiveOrNull(record.userprops))
    return std::nullopt;
  return record;
}

std::string_view BytesOf(Handle h) {
  return h ? std::string_view(*h, std::size_t(GetHandleSize(h))) : std::string_view();
}

// A missing alternate and one shorter than four bytes both give the absent value; otherwise the
// first four bytes are read as a big-endian code.
OSType AltCode(const iota& record, SInt32 type, OSType absent) {
  const std::string_view bytes = BytesOf(getaltdata(record.alts, type));
  return bytes.size() >= 4 ? getbe32(bytes.data()) : absent;
}

// The alternate outranks the record's own kind. WriteLinkPrefixFor and WriteEmbeddedObject both
// ask here, so they agree on what is a link.
OSType EffectiveKind(const iota& record) { return AltCode(record, kAltLinkKind, record.kind); }

// The scale of a frame drawn at a size, in percent; 100 for a frame without extent.
long ScalePercent(SInt32 size, SInt32 frame) {
  // Adding 0.5 before trunc rounds positive values to the nearest: 2 over 3 is 66.67 percent and
  // gives 67.
  return frame == 0 ? 100 : long(std::trunc(size * 100.0 / frame + 0.5));
}

// Qt's image format for an image type code; null for one it has no name for.
const char* ImageFormatOf(OSType type) {
  switch (type) {
    case fourcc("JPEG"): return "jpeg";
    case fourcc("PNGf"): return "png";
    case fourcc("TIFF"): return "tiff";
    case fourcc("GIFf"): return "gif";
    case fourcc("BMPf"):
    case fourcc("BMP "): return "bmp";
    default: return nullptr;
  }
}

// Leaves the group open: the caller adds the scale words if it has them, the space, the hex data
// and the closing brace.
void PutPictureHead(RTFOutputStream& out, PicHandle picture) {
  Rect frame{};
  QDGetPictureBounds(picture, &frame);
  out.PutChar('{');
  out.PutKeyword("pict");
  out.PutKeyword("macpict");
  out.PutKeyword("picw");
  out.PutInt(frame.right - frame.left);
  out.PutKeyword("pich");
  out.PutInt(frame.bottom - frame.top);
}

// The inner group holds the word, name and size, and the mark follows it inside the outer group.
// The name goes out without escapes, so callers pass one that IsPlainAttachmentName accepted or
// NextPictureName made.
void PutNeXTGraphic(RTFOutputStream& out, std::string_view name, long width, long height, bool starred,
                    bool noOrient) {
  out.PutString("{{");
  if (starred) out.PutKeyword("*");
  out.PutKeyword("NeXTGraphic");
  out.PutChar(' ');
  out.PutString(name);
  out.PutChar(' ');
  out.PutKeyword("width");
  out.PutInt(width);
  if (noOrient) out.PutChar(' ');
  out.PutKeyword("height");
  out.PutInt(height);
  if (noOrient) {
    out.PutChar(' ');
    out.PutKeyword("noorient");
  }
  out.PutChar('}');
  out.PutChar(kAttachmentMark);
  out.PutChar('}');
}

bool Exists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

}  // namespace

std::string RTFWriter::NextPictureName() { return maketiffname(++pictureCounter_); }

std::string RTFWriter::PackageFolder() const { return baseItem_ ? PackageFolderOf(*baseItem_) : std::string(); }

void RTFWriter::WriteEmbeddedObject(RTFOutputStream& out, TXObjectHandle object) {
  const std::optional<iota> record = IotaRecordOf(object);
  // This return leaves no field open, since WriteLinkPrefixFor needs the same record before it
  // opens one.
  if (!record) return;
  switch (EffectiveKind(*record)) {
    case kPictureKind: WritePICTObject(out, object, *record); break;
    case kTextLink: WriteTextLink(out, *record); break;
    case kImageLink: WriteImageLink(out, object, *record); break;
    default: break;  // anchors and unknown kinds have nothing to show
  }
}

void RTFWriter::WritePICTObject(RTFOutputStream& out, TXObjectHandle object, const iota& record) {
  auto picture = reinterpret_cast<PicHandle>(record.data);
  if (!picture) return;
  if (package_ && baseItem_) WriteNeXTGraphics(out, object, picture);
  else WriteEmbeddedPicture(out, object, picture);
}

void RTFWriter::WriteEmbeddedPicture(RTFOutputStream& out, TXObjectHandle object, PicHandle picture) {
  Rect frame{};
  QDGetPictureBounds(picture, &frame);
  // The frame is the picture's own extent, the object's size the one it is drawn at: a frame 200
  // wide drawn at 150 gives \picscalex75.
  const Point size = TXGetObjectSize(object);
  PutPictureHead(out, picture);
  out.PutKeyword("picscalex");
  out.PutInt(ScalePercent(size.h, frame.right - frame.left));
  out.PutKeyword("picscaley");
  out.PutInt(ScalePercent(size.v, frame.bottom - frame.top));
  out.PutChar(' ');
  out.PutHandleAsHex(reinterpret_cast<Handle>(picture));
  out.PutChar('}');
}

void RTFWriter::WriteNeXTGraphics(RTFOutputStream& out, TXObjectHandle object, PicHandle picture) {
  std::string name(255, '\0');
  SInt32 length = 0;
  if (TXGetObjectProperty(object, kNameOwner, kNameTag, 255, &length, name.data()) == noErr)
    name.resize(std::size_t(std::clamp<SInt32>(length, 0, 255)));
  else name.clear();
  // The stored name needs more than the five characters of ".tiff" itself, so "a.tiff" can pass; a
  // name that fails a test is replaced by a numbered one.
  if (!(name.size() > 5 && name.ends_with(".tiff") && IsPlainAttachmentName(name))) name = NextPictureName();
  const std::string folder = PackageFolder();
  if (folder.empty()) return;
  std::string tiff;
  if (ExportPictureData(picture, "tiff", &tiff) != 0) throw RTFException(kRTFErrNoGraphicsWriter);
  // Without the file no reference is written, so the RTF does not name an attachment that could
  // not be stored. A failed conversion, in contrast, throws.
  if (!WriteAttachment(AttachmentPath(folder, name), tiff)) return;
  Rect frame{};
  QDGetPictureBounds(picture, &frame);
  // Twenty twips make a point, so a frame 100 wide gives \width2000. The size is the picture's own
  // frame, while WriteImageLink passes the object's size.
  PutNeXTGraphic(out, name, (frame.right - frame.left) * 20L, (frame.bottom - frame.top) * 20L, true, false);
}

void RTFWriter::WriteLinkPrefixFor(RTFOutputStream& out, TXObjectHandle object) {
  if (TXGetObjectType(object) != iotatag) return;
  const std::optional<iota> record = IotaRecordOf(object);
  if (!record) return;
  const OSType kind = EffectiveKind(*record);
  if (kind != kTextLink && kind != kImageLink) return;
  Handle target = getaltdata(record->alts, kAltTarget);
  // Without a target no field opens and linkOpen_ stays false, so the link's content appears
  // without a field around it.
  if (!target) return;
  out.PutChar('{');
  out.PutKeyword("field");
  out.PutChar('{');
  out.PutKeyword("*");
  out.PutKeyword("fldinst");
  out.PutString("{HYPERLINK \"");
  // The target sits in a quoted argument: braces and backslashes are escaped, quotes dropped.
  for (char c : BytesOf(target)) {
    if (c == '"') continue;
    if (c == '\\' || c == '{' || c == '}') out.PutChar('\\');
    out.PutChar(c);
  }
  // Two groups remain open after this, \field and \fldrslt, which are the two braces
  // WriteLinkClosing writes.
  out.PutString("\"}}{");
  out.PutKeyword("fldrslt");
  out.PutChar(' ');
  linkOpen_ = true;
}

void RTFWriter::WriteLinkClosing(RTFOutputStream& out) {
  if (linkOpen_) out.PutString("}}");
  linkOpen_ = false;
}

void RTFWriter::WriteTextLink(RTFOutputStream& out, const iota& record) {
  const std::string_view text = BytesOf(record.data);
  WriteText(out, text.data(), SInt32(text.size()));
  WriteLinkClosing(out);
}

void RTFWriter::WriteImageLink(RTFOutputStream& out, TXObjectHandle object, const iota& record) {
  // A package without a base item takes neither branch, so no picture is written for it.
  if (record.data && !package_) {
    const OSType type = AltCode(record, kAltImageType, kPictureKind);
    PicHandle picture = nullptr;
    bool converted = false;
    if (type == kPictureKind) {
      picture = reinterpret_cast<PicHandle>(record.data);
    } else if (const char* format = ImageFormatOf(type)) {
      const std::string_view bytes = BytesOf(record.data);
      // converted marks a picture made here, which this method must kill on both the normal and
      // the exception path; a PICT taken from the record stays the record's.
      converted = ImportImageDataAs(bytes.data(), Size(bytes.size()), format, &picture) == 0 && picture;
    }
    if (picture) {
      try {
        PutPictureHead(out, picture);
        out.PutChar(' ');
        out.PutHandleAsHex(reinterpret_cast<Handle>(picture));
        out.PutChar('}');
      } catch (...) {
        if (converted) KillPicture(picture);
        throw;
      }
      if (converted) KillPicture(picture);
    }
  } else if (record.data && package_ && baseItem_) {
    std::string name = std::string(BytesOf(record.name));
    while (!name.empty() && name.back() == '\0') name.pop_back();
    if (name.size() > 255) name.resize(255);
    if (!IsPlainAttachmentName(name)) name = NextPictureName();
    const std::string folder = PackageFolder();
    const std::string path = folder.empty() ? std::string() : AttachmentPath(folder, name);
    // An attachment already there is not rewritten.
    if (!path.empty() && (Exists(path) || WriteAttachment(path, BytesOf(record.data)))) {
      const Point size = TXGetObjectSize(object);
      PutNeXTGraphic(out, name, size.h * 20L, size.v * 20L, false, true);
    }
  }
  // Reached also when no picture was written, so a field opened for this run is closed unless an
  // exception leaves the method.
  WriteLinkClosing(out);
}

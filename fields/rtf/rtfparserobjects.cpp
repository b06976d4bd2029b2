// The RTF reader's objects: pictures, RTFD attachments and hyperlink fields.
#include "fields/imageimport.h"
#include "fields/rtf/rtfexception.h"
#include "fields/rtf/rtfpackage.h"
#include "fields/rtf/rtfparser.h"
#include "fields/rtf/rtfparserdestinations.h"
#include "platform/core/asciitext.h"
#include "platform/core/files/appledouble.h"
#include "platform/core/files/wholefile.h"
#include "platform/core/macroman.h"
#include "platform/core/memory.h"
#include "platform/gui/imagefiles.h"
#include "shell/textrecordflags.h"
#include "store/objectrecords.h"
#include "textengine/editing/txedit.h"
#include "textengine/editing/txselection.h"
#include "textengine/objects/objectaccess.h"
#include "textengine/objects/objecthandlers.h"
#include "textengine/txrecord.h"
#include "textengine/txruns.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sys/stat.h>

namespace {

constexpr OSType kPict = fourcc("PICT"), kTextLink = fourcc("TLnk"), kImageLink = fourcc("ILnk");
constexpr OSType kNameOwner = fourcc("JOVR"), kNameTag = fourcc("pnam");
// PutPicture compares these with pictureType_, so they must agree with the parameter that
// ApplyPictureProperty stores for id 69. Any other value inserts no picture.
constexpr SInt32 kMacPict = 6, kJpeg = 2, kPng = 1;

// Copies the bytes into a new handle that the caller must free or hand on. A failed allocation
// throws, so the result needs no null check.
Handle HandleOf(std::string_view bytes) {
  Handle h = nullptr;
  RTFException::ThrowIfError(PtrToHand(bytes.data(), &h, Size(bytes.size())));
  return h;
}

OwnedHandle OwnedHandleOf(std::string_view bytes) { return OwnedHandle(HandleOf(bytes)); }

// A side scaled in percent and rounded to the nearest point.
SInt16 Scaled(SInt32 side, SInt16 percent) {
  // Adding 0.5 before truncating rounds halves up: 101 at 50 percent is 50.5, then 51. The clamp
  // comes before the cast because a large side times a large percentage would not fit an SInt16.
  return SInt16(std::clamp<double>(std::trunc(side * double(percent) / 100.0 + 0.5), -32767, 32767));
}

// Null for data that does not decode: a damaged picture is left out, as a damaged pasted one.
PicHandle PictureOf(std::string_view bytes, const char* format) {
  PicHandle picture = nullptr;
  if (ImportImageDataAs(bytes.data(), Size(bytes.size()), format, &picture) != 0) return nullptr;
  return picture;
}

std::string Extension(std::string_view name) {
  // Only the last dot counts: "a.b.png" gives "png". A name without a dot, or ending in one, gives
  // an empty string, which matches no known type.
  const std::size_t dot = name.rfind('.');
  return dot == std::string_view::npos ? std::string() : std::string(name.substr(dot + 1));
}

// The image type of a linked attachment by its type code, else its extension (any case).
OSType LinkedImageType(const std::string& path, const std::string& name) {
  // The type code wins over the name, so a file coded PNGf but named "x.gif" is PNGf. A result of
  // 0 makes PutNeXTGraphics insert no image link.
  const OSType code = ReadFinderInfo(path).fileType;
  for (OSType known : {kPict, fourcc("JPEG"), fourcc("GIFf"), fourcc("PNGf"), fourcc("TIFF"), fourcc("8BIM")})
    if (code == known) return code;
  const std::string ext = AsciiLowered(Extension(name));
  if (ext == "pict") return kPict;
  if (ext == "jpeg" || ext == "jpg") return fourcc("JPEG");
  if (ext == "png") return fourcc("PNGf");
  if (ext == "gif") return fourcc("GIFf");
  if (ext == "tif" || ext == "tiff") return fourcc("TIFF");
  if (ext == "psd") return fourcc("8BIM");
  return 0;
}

// A plain attachment is read only under an extension written in lowercase.
bool LoadableAttachment(const std::string& name) {
  for (const char* ext : {".tiff", ".jpeg", ".jpg", ".gif", ".png", ".psd", ".pict"})
    if (name.ends_with(ext)) return true;
  return false;
}

// The attachment's path when the file exists inside the package folder itself.
std::string PathInside(const std::string& folder, const std::string& name) {
  if (folder.empty() || !IsPlainAttachmentName(name)) return {};
  const std::string path = AttachmentPath(folder, name);
  // realpath resolves symbolic links and gives null for a path that does not exist. Both strings
  // are allocated by the call, so they are freed below on every outcome.
  char* real = ::realpath(path.c_str(), nullptr);
  char* base = ::realpath(folder.c_str(), nullptr);
  std::string inside;
  if (real && base) {
    const std::string r(real), b(base);
    struct stat info {};
    // The slash in the compared prefix keeps "/a/pkg2/x" from passing as inside "/a/pkg", and the
    // search after it turns down files in subfolders. Only a regular file of at most kRTFDataLimit
    // bytes passes.
    if (r.size() > b.size() + 1 && r.compare(0, b.size() + 1, b + "/") == 0 && r.find('/', b.size() + 1) == std::string::npos &&
        ::stat(real, &info) == 0 && S_ISREG(info.st_mode) && std::size_t(info.st_size) <= kRTFDataLimit)
      inside = path;
  }
  std::free(real);
  std::free(base);
  return inside;
}

}  // namespace

bool RTFParser::ObjectsAllowed() const { return GetAllowObjectsFlag(rec_) != 0; }

bool RTFParser::HandlesObjects(OSType type) const {
  // The record's own handlers are searched before the global table; an index of 0 or more in
  // either counts as handled.
  return _TXLookupObjectType((*rec_)->hObjectHandlers, type) >= 0 ||
         _TXLookupObjectType(_txGlobalObjectHandlerTable, type) >= 0;
}

void RTFParser::InsertLink(LinkParts parts) {
  // The descriptor holds bare handles that parts still owns. If InsertObject throws, it has
  // disposed of the descriptor alone, and the four handles are freed with parts.
  OwnedHandle descriptor(NewHandleClear(sizeof(linkdescriptor)));
  if (!descriptor) throw RTFException(memFullErr);
  *recordsof<linkdescriptor>(descriptor.get()) =
      linkdescriptor{parts.kind, parts.content.get(), parts.target.get(), parts.imageType.get(), parts.name.get()};
  InsertObject(parts.kind, descriptor.release(), Point{0, 0});
  // Only after the insertion has succeeded do the parts give up their handles. Released earlier,
  // they would leak on a failure; not released, they would be freed under the new object.
  for (OwnedHandle* taken : {&parts.content, &parts.target, &parts.imageType, &parts.name}) (void)taken->release();
}

// Takes over data from the moment of the call: both failure paths dispose of it before throwing,
// so a caller must not free it again.
TXObjectHandle RTFParser::InsertObject(OSType type, Handle data, Point size) {
  try {
    ApplyChangedProperties();
    ClearSelectedRange();
  } catch (...) {
    DisposeHandle(data);
    throw;
  }
  const OSErr err = TXInsertObject(type, data, size, rec_);
  if (err != noErr) {
    DisposeHandle(data);
    throw RTFException(err);
  }
  SInt32 start = 0, end = 0;
  TXGetSelection(&start, &end, rec_);
  // The lookup counts on the insertion leaving the selection's end just behind the object, which
  // puts the object at end - 1. The pointer starts as null, and callers test it before use.
  TXObjectHandle object = nullptr;
  TXGetObjectAtOffset(end - 1, &object, rec_);
  return object;
}

void RTFParser::BeginPicture() {
  data_.clear();
  pictureType_ = 0;
  pictureHeight_ = pictureWidth_ = 0;
  scaleX_ = scaleY_ = 100;
}

void RTFParser::ApplyPictureProperty(SInt32 id, long p) {
  const auto side = [](long v) { return SInt16(std::clamp<long>(v, -32767, 32767)); };
  switch (id) {
    case 63:
      // These two sizes count only when the picture type is already kMacPict, so the type must
      // have been read first. Ids 65 and 66 apply to every type and overwrite them.
      if (pictureType_ == kMacPict) pictureHeight_ = side(p);
      break;
    case 64:
      if (pictureType_ == kMacPict) pictureWidth_ = side(p);
      break;
    // Twentieths of a point become whole points, with the remainder dropped: 1440 gives 72 and 30
    // gives 1.
    case 65: pictureHeight_ = side(p / 20); break;
    case 66: pictureWidth_ = side(p / 20); break;
    case 67: scaleX_ = side(p); break;
    case 68: scaleY_ = side(p); break;
    case 69: pictureType_ = SInt32(p); break;
    default: break;
  }
}

void RTFParser::PutPicture() {
  PicHandle picture = nullptr;
  // A picture without data is none: no object is made that the writer would not write.
  if (pictureType_ == kMacPict && !data_.empty()) picture = reinterpret_cast<PicHandle>(HandleOf(data_));
  else if (pictureType_ == kJpeg) picture = PictureOf(data_, "jpeg");
  else if (pictureType_ == kPng) picture = PictureOf(data_, "png");
  // Both branches above have made their own picture from the bytes, so the buffer can go before
  // the early return and before an insertion that may throw.
  data_.clear();
  if (!picture) return;  // metafiles, bitmaps of other programs and damaged data are left out
  InsertObject(kPict, reinterpret_cast<Handle>(picture),
               Point{Scaled(pictureHeight_, scaleY_), Scaled(pictureWidth_, scaleX_)});
  pictureType_ = 0;
}

void RTFParser::PutNeXTGraphics() {
  const bool linked = linkAddress_ && addressComplete_;
  // The last byte of the text is not part of the name, so seven bytes give a name of six, the
  // shortest accepted.
  if (baseItem_ && text_.size() >= 7) {
    const std::string name = text_.substr(0, text_.size() - 1);
    const std::string lower = AsciiLowered(name);
    // The file is looked up under the lowercased name, while LoadableAttachment tests the name as
    // written: "Photo.png" reads "photo.png", but "Photo.PNG" is not loaded as a picture.
    const std::string path = PathInside(PackageFolderOf(*baseItem_), lower);
    if (linked && HandlesObjects(kImageLink) && !path.empty()) {
      if (const OSType type = LinkedImageType(path, name)) {
        std::string bytes;
        if (ReadWholeFile(path, &bytes)) {
          // Shifting from the high byte down writes the code in reading order on any processor:
          // PICT becomes P, I, C, T.
          const char code[4] = {char(type >> 24), char(type >> 16), char(type >> 8), char(type)};
          InsertLink(LinkParts{kImageLink, OwnedHandleOf(bytes), OwnedHandleOf(*linkAddress_),
                               OwnedHandleOf(std::string_view(code, 4)), OwnedHandleOf(lower)});
          // The image link has used the address. Clearing it keeps PutHyperlink from adding a text
          // link for the same field, and lets the end of this method set skipEnclosing_.
          ClearLink();
        }
      }
    } else if (!path.empty() && LoadableAttachment(name)) {
      PicHandle picture = nullptr;
      if (importimagefile(path, &picture) != 0 || !picture) {
        text_.clear();
        return;
      }
      Rect frame{};
      QDGetPictureBounds(picture, &frame);
      TXObjectHandle object = InsertObject(kPict, reinterpret_cast<Handle>(picture),
                                           Point{Scaled(frame.bottom - frame.top, scaleY_),
                                                 Scaled(frame.right - frame.left, scaleX_)});
      if (object) TXSetObjectProperty(object, kNameOwner, kNameTag, SInt32(lower.size()), lower.data());
    }
  }
  text_.clear();
  // While a link is still open the enclosing group must be read on, since it may hold more of the
  // field's result.
  if (!linkAddress_) skipEnclosing_ = true;
}

// An empty optional means that no link is being collected, which is different from an empty
// string: the byte handlers drop their input while theirs is unset.
void RTFParser::ClearLink() {
  linkAddress_.reset();
  linkResult_.reset();
  linkCharacter_.reset();
  firstWordSeen_ = addressComplete_ = resultComplete_ = quoteOpen_ = false;
}

void RTFParser::BeginField() {
  ClearLink();
  // The text buffer doubles as the buffer for the instruction's first word, so leftover text would
  // spoil the comparison with HYPERLINK.
  text_.clear();
  destination_ = kInField;
}

// A field nested in this one's instruction or result took the link's buffers when it ended,
// so this field's bytes have nowhere to go and it inserts nothing.
void RTFParser::FieldInstructionByte(UInt8 byte) {
  if (!linkAddress_) return;
  if (!firstWordSeen_) {
    // Spaces before the first word are passed over because the buffer is still empty. The word is
    // judged at the space that follows it, and only an exact, uppercase HYPERLINK keeps the field
    // going.
    if (byte != ' ') {
      if (text_.size() >= 254) {
        ClearLink();
        destination_ = kInSkipped;
        return;
      }
      text_.push_back(char(byte));
    } else if (!text_.empty()) {
      const bool hyperlink = text_ == "HYPERLINK";
      text_.clear();
      if (!hyperlink) {
        ClearLink();
        destination_ = kInSkipped;
        return;
      }
      firstWordSeen_ = true;
    }
    return;
  }
  if (byte == '"') {
    if (addressComplete_) return;
    // The first quote opens the address and the second completes it; later quotes are ignored.
    // PutHyperlink and PutNeXTGraphics use an address only once it is complete.
    if (quoteOpen_) addressComplete_ = true;
    quoteOpen_ = !quoteOpen_;
    return;
  }
  if (linkAddress_->size() >= kRTFDataLimit) throw RTFException(memFullErr);
  linkAddress_->push_back(char(byte));
}

void RTFParser::FieldResultByte(UInt8 byte, bool escaped) {
  // A package's attachment character (the byte ac) is no text; an escaped \'ac is a character.
  if ((byte == 0xAC && !escaped) || !linkResult_) return;
  // A byte that only begins a character of several bytes decodes to nothing yet; the character is
  // added when its last byte arrives.
  if (const std::optional<char32_t> c = DecodeByte(byte)) PutLinkCharacter(*c);
}

void RTFParser::PutLinkCharacter(char32_t c) {
  if (!linkResult_) return;
  if (linkResult_->size() >= kRTFDataLimit) throw RTFException(memFullErr);
  // The link takes the properties of its text's first character.
  if (!linkCharacter_) linkCharacter_ = character_;
  const int roman = MacRomanFromUnicode(c);
  // Each character adds exactly one byte, as one that Mac Roman lacks becomes a question mark.
  linkResult_->push_back(char(roman < 0 ? '?' : roman));
}

void RTFParser::PutHyperlink() {
  if (linkAddress_ && addressComplete_ && linkResult_ && !linkResult_->empty()) {
    // The link's properties stand in for the current ones during the insertion. The flag is set
    // before it so that InsertObject applies them, and again after it so that the following text
    // returns to the surrounding style.
    const CharacterProperties around = character_;
    character_ = linkCharacter_.value_or(around);
    propertiesChanged_ = true;
    InsertLink(LinkParts{kTextLink, OwnedHandleOf(*linkResult_), OwnedHandleOf(*linkAddress_), nullptr, nullptr});
    character_ = around;
    propertiesChanged_ = true;
  }
  ClearLink();
  text_.clear();
}

// The export command: its syntax, the choice of source, target, format and option value, and its
// errors. The writers are in exchange/export.
//
// Errors: 2 raw without a picture word, or an into that names no container; 5 of/in missing;
// 7 to missing; 11 not an object; 19 words left; 37 memory; 66 a from/to rectangle outside the
// source; 73 file missing, or a format the target lacks (pdf, or file after into … as); 112 an
// object without picture data; 122 no text, card or picture word; 130 a picture by path without
// a path; 162 text of a non-field; 182 a text format outside the nine; 183 the picture file of
// a raw export cannot be found; 199 neither to nor into; 200 a quality word outside the table.
#include "commands/export.h"

#include "commands/statementparts.h"
#include "exchange/export/cardworlds.h"
#include "exchange/export/imagedelivery.h"
#include "exchange/export/imageexport.h"
#include "exchange/export/textexport.h"
#include "platform/core/draw/region.h"
#include "platform/core/files/catalog.h"
#include "platform/core/files/wholefile.h"
#include "platform/core/memory.h"
#include "properties/objectproperty.h"
#include "properties/propertyconverters.h"
#include "properties/rtfproperty.h"
#include "render/pictures/pictinfo.h"
#include "script/atom.h"
#include "script/chunkexpr.h"
#include "script/evaluator.h"
#include "store/memoryguard.h"
#include "store/objectrecords.h"
#include "store/objread.h"
#include "store/objref.h"
#include "system/filerefs.h"
#include "values/conversions.h"
#include "values/fred.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace {

constexpr short kErrUnexpected = 2, kErrNoOf = 5, kErrNoTo = 7, kErrNotAnObject = 11, kErrNoMemory = 37,
                kErrOutsideSource = 66, kErrNoFile = 73, kErrNoPicture = 112, kErrNoSource = 122,
                kErrNoPath = 130, kErrNotAField = 162, kErrTextFormat = 182, kErrNoPictureFile = 183,
                kErrNoTarget = 199, kErrQuality = 200;

constexpr SInt16 tkraw = 11280, tktransparent = 11341, tkpict = 11245, tkpictdata = 4208, tkstandard = 11320,
                 tkcompressed = 11051, tkinterlaced = 11152, tkquality = 11275, tkas = 11006, tkpdf = 11237;
constexpr SInt16 kNormalQuality = 512;
constexpr std::size_t kPictureFileHeader = 512;

constexpr auto kQualities = std::to_array<std::pair<SInt16, SInt16>>(
    {{11197, 0}, {11183, 256}, {11214, kNormalQuality}, {11141, 768}, {11186, 1023}, {11182, 1024}});

constexpr auto kTextFormats = std::to_array<std::pair<SInt16, OSType>>({
    {11331, fourcc("TEXT")}, {11357, fourcc("utxt")}, {11356, fourcc("UTF8")},
    {11290, fourcc("RTF ")}, {11291, fourcc("RTFD")}, {11144, fourcc("HTML")},
    {11367, fourcc("weba")}, {11376, fourcc("W8BN")}, {11377, fourcc("DOCX")},
});

constexpr auto kImageFormats = std::to_array<std::pair<SInt16, imagekind>>({
    {11165, imagekind::jpeg}, {11129, imagekind::gif}, {11022, imagekind::bmp}, {11241, imagekind::photoshop},
    {11253, imagekind::png}, {11332, imagekind::targa}, {11335, imagekind::tiff}, {11274, imagekind::qtif},
});

constexpr auto kPictureStyles = std::to_array<SInt16>({100, 101, 102, 104, 106, 107, 211});

template <typename Table>
auto lookup(const Table& table, SInt16 token) -> std::optional<std::remove_cvref_t<decltype(table[0].second)>> {
  for (const auto& [word, value] : table)
    if (word == token) return value;
  return std::nullopt;
}

// The statement and the place being read.
struct reader {
  hier* context;
  atom* at;
  const char* source;
  Handle variables;
  SInt16 token() const { return at->token; }
  bool ended() const { return statementends(at->token); }
};

// A word of the format and option lists: the keyword itself, or the first word of an
// expression's value. 0 with *token, or the expression's error.
short listword(reader& r, SInt16* token) {
  static constexpr auto kWords = std::to_array<SInt16>({tkstandard, tkcompressed, tkinterlaced, tkfile, tkclipboard,
                                                        tkpict, tkpdf, tkwith, tkquality});
  const SInt16 here = r.token();
  if (r.ended() || std::find(kWords.begin(), kWords.end(), here) != kWords.end() || lookup(kImageFormats, here) ||
      lookup(kQualities, here)) {
    *token = here;
    if (!r.ended()) ++r.at;
    return 0;
  }
  long used = 0;
  fred value{};
  if (const short err = factor(r.context, r.at, r.source, r.variables, &used, &value)) return err;
  r.at += used;
  *token = firstwordtoken(std::string_view(fredaddr(&value), std::size_t(getfredsize(&value))));
  disposfred(&value);
  return 0;
}

short pathexpression(reader& r, Handle* path) {
  long used = 0;
  fred value{};
  if (const short err = expression(r.context, r.at, r.source, r.variables, &used, &value)) return err;
  r.at += used;
  const short err = fredtonewh(&value, path);
  disposfred(&value);
  return err;
}

// with quality-word [quality]: the option value, or the default when there is no with.
short quality(reader& r, SInt16* option, bool withdefault) {
  if (r.token() != tkwith) {
    if (withdefault) *option = kNormalQuality;
    return 0;
  }
  ++r.at;
  SInt16 word = 0;
  // A word that is neither a quality nor a container holding one is a quality outside the table.
  if (listword(r, &word) != 0) return kErrQuality;
  const auto value = lookup(kQualities, word);
  if (!value) return kErrQuality;
  *option = *value;
  if (r.token() == tkquality) ++r.at;
  return 0;
}

// A handle freed on every path.
struct heldhandle {
  Handle h = nullptr;
  ~heldhandle() {
    if (h != nullptr) DisposeHandle(h);
  }
};

// The destination after into, held until the command ends.
struct heldcontainer {
  objdest dest{};
  bool read = false;
  ~heldcontainer() {
    if (read) releasedestination(&dest);
  }
};

short readcontainer(reader& r, heldcontainer* out) {
  long used = 0;
  if (destination(r.context, r.at, r.source, r.variables, &used, &out->dest, 1, 0) != 0) return kErrUnexpected;
  out->read = true;
  r.at += used;
  return 0;
}

// The first word of a format list that is no option: standard is skipped, compressed and
// interlaced set the option value to 1.
short formatword(reader& r, SInt16* option, SInt16* word) {
  for (;;) {
    if (const short err = listword(r, word)) return err;
    if (*word == tkcompressed || *word == tkinterlaced) *option = 1;
    else if (*word != tkstandard) return 0;
  }
}

// to …: the format words up to the path, then the quality.
short totarget(reader& r, imagetarget* target, heldhandle* path) {
  SInt16 word = 0;
  if (const short err = formatword(r, &target->option, &word)) return err;
  if (word == tkclipboard) {
    target->destination = imagedestination::clipboard;
    return 0;
  }
  if (word == tkfile) {
    target->destination = imagedestination::picturefile;
  } else if (const auto kind = lookup(kImageFormats, word)) {
    target->destination = imagedestination::imagefile;
    target->kind = *kind;
    if (r.token() != tkfile) return kErrNoFile;
    ++r.at;
  } else {
    return kErrNoFile;
  }
  if (const short err = pathexpression(r, &path->h)) return err;
  target->path = path->h;
  return quality(r, &target->option, true);
}

// into container [as …]: the container, then the format and its quality.
short intotarget(reader& r, imagetarget* target, heldcontainer* container) {
  if (const short err = readcontainer(r, container)) return err;
  target->container = &container->dest;
  target->destination = imagedestination::container;
  if (r.token() != tkas) return 0;
  ++r.at;
  SInt16 word = 0;
  if (const short err = formatword(r, &target->option, &word)) return err;
  if (const auto kind = lookup(kImageFormats, word)) {
    target->destination = imagedestination::imagefile;
    target->kind = *kind;
  } else if (word != tkpict) {
    return kErrNoFile;  // pdf and file have no container form
  }
  return quality(r, &target->option, false);
}

short wordsleft(const reader& r) { return r.ended() ? 0 : kErrWordsLeft; }

// export text of field to format file path
short exporttext(reader& r) {
  ++r.at;
  if (r.token() != tkof) return kErrNoOf;
  ++r.at;
  objread d{};
  long used = 0;
  if (const short err = scanobj(r.context, r.at, r.source, r.variables, &used, &d)) return err;
  r.at += used;
  short result = 0;
  heldhandle path;
  if (d.kind != refspot) {
    result = kErrNotAnObject;
  } else if (namedspot(d).spotclass != classfield) {
    result = kErrNotAField;
  } else if (r.token() != tkto) {
    result = kErrNoTo;
  } else if (++r.at; !lookup(kTextFormats, r.token())) {
    result = kErrTextFormat;
  } else {
    const OSType type = *lookup(kTextFormats, r.token());
    ++r.at;
    if (r.token() != tkfile) {
      result = kErrNoFile;
    } else if (++r.at; (result = pathexpression(r, &path.h)) == 0) {
      const TextSourceRecord record(d);
      result = record.record() == nullptr ? kErrNoMemory : wewritefiletopath(record.record(), path.h, type, nullptr);
    }
  }
  writeobj(&d);
  return result;
}

// The bytes of a picture file a picture object names by path, its own header left out.
short pathpicturebytes(Handle path, bool picturefile, std::string* bytes) {
  Str255 name;
  SInt16 volume = 0;
  SInt32 folderid = 0;
  if (const SInt32 err = decomposepath(path, name, &volume, &folderid, nullptr)) return short(err);
  FSRef ref{};
  if (FSMakeFSRef(volume, folderid, name, &ref) != noErr) return kErrNoPictureFile;
  UInt8 posix[1024];
  if (FSRefMakePath(&ref, posix, sizeof posix) != noErr) return kErrNoPictureFile;
  const std::string file(reinterpret_cast<const char*>(posix));
  if (!ReadWholeFile(file, bytes)) return kErrNoPictureFile;
  if (nomemory(Size(2 * bytes->size()))) return kErrNoMemory;
  if (picturefile) bytes->erase(0, std::min(bytes->size(), kPictureFileHeader));
  return 0;
}

bool picturename(Handle path) {
  const std::string_view text(*path, std::size_t(GetHandleSize(path)));
  if (text.size() < 5) return false;
  std::string ext(text.substr(text.size() - 5));
  std::transform(ext.begin(), ext.end(), ext.begin(), [](char c) { return char(std::tolower(UInt8(c))); });
  return ext == ".pict";
}

// raw picture of object to clipBoard | to [pict] file path | into container: the stored data.
short exportraw(reader& r, spot& s) {
  const SInt16 how = r.token();
  if (how != tkto && how != tkinto) return kErrNoTarget;
  ++r.at;
  std::string bytes;
  OSType type = fourcc("PICT");
  const bool tofile = how == tkto && r.token() != tkclipboard;
  heldhandle target;
  if (tofile) {
    if (r.token() == tkpict) ++r.at;
    if (r.token() != tkfile) return kErrNoFile;
    ++r.at;
    if (const short err = pathexpression(r, &target.h)) return err;
  }
  heldcontainer container;
  if (how == tkinto)
    if (const short err = readcontainer(r, &container)) return err;
  if (how == tkto && !tofile) ++r.at;
  if (const short err = wordsleft(r)) return err;

  if (getStorageMode(s.alts) != 0) {
    Handle stored = GetPictPathHandle(s.alts);
    if (stored == nullptr || GetHandleSize(stored) == 0) return kErrNoPath;
    if (!picturename(stored)) type = 0;
    if (tofile)
      if (const short err = pathpicturebytes(stored, type != 0, &bytes)) return err;
  } else if (Handle data = GetPictDataHandle(s.alts); data != nullptr) {
    bytes.assign(*data, std::size_t(GetHandleSize(data)));
  }
  if (bytes.empty()) {
    PicHandle picture = nullptr;
    if (const short err = getpdpict(&s, &picture)) return err;
    if (picture == nullptr) return 0;
    Handle h = reinterpret_cast<Handle>(picture);
    bytes.assign(*h, std::size_t(GetHandleSize(h)));
    DisposeHandle(h);
  }
  if (how == tkinto) return putbytes(&container.dest, bytes.data(), Size(bytes.size()));
  heldhandle data;
  if (PtrToHand(bytes.data(), &data.h, Size(bytes.size())) != noErr) return kErrNoMemory;
  if (!tofile) return pictoscrap(reinterpret_cast<PicHandle>(data.h));
  return newimagefile(target.h, data.h, type);
}

// The picture object after picture of|in.
short pictureobject(reader& r, objread* d) {
  ++r.at;
  if (r.token() != tkof) return kErrNoOf;
  ++r.at;
  long used = 0;
  if (const short err = scanobj(r.context, r.at, r.source, r.variables, &used, d)) return err;
  r.at += used;
  if (d->kind != refspot) return kErrNotAnObject;
  const SInt16 style = namedspot(*d).type;
  if (std::find(kPictureStyles.begin(), kPictureStyles.end(), style) == kPictureStyles.end()) return kErrNoPicture;
  return 0;
}

// from point to point, cut to the source rectangle.
short fromto(reader& r, Rect* rect) {
  if (r.token() != tkfrom) return 0;
  ++r.at;
  long used = 0;
  short h1 = 0, v1 = 0, h2 = 0, v2 = 0;
  if (const short err = getloc(r.context, r.at, r.source, r.variables, &used, &h1, &v1)) return err;
  r.at += used;
  if (r.token() != tkto) return kErrNoTo;
  ++r.at;
  if (const short err = getloc(r.context, r.at, r.source, r.variables, &used, &h2, &v2)) return err;
  r.at += used;
  const Rect spanned{std::min(v1, v2), std::min(h1, h2), std::max(v1, v2), std::max(h1, h2)};
  Rect cut{};
  if (!SectRect(&spanned, rect, &cut)) return kErrOutsideSource;
  *rect = cut;
  return 0;
}

short exportimage(reader& r) {
  bool raw = false, transparent = false;
  if (r.token() == tkraw) {
    raw = true;
    ++r.at;
    if (r.token() != tkpict && r.token() != tkpictdata) return kErrUnexpected;
  } else if (r.token() == tktransparent) {
    transparent = true;
    ++r.at;
  }
  objread d{};
  Rect rect{};
  const bool card = r.token() == tkcard;
  if (card) {
    ++r.at;
    rect = currentcardrect();
  } else if (r.token() == tkpict || r.token() == tkpictdata) {
    if (const short err = pictureobject(r, &d)) {
      writeobj(&d);
      return err;
    }
    GetImageRect(namedspot(d).alts, &rect);
  } else {
    return kErrNoSource;
  }
  short result = 0;
  if (raw) {
    result = exportraw(r, namedspot(d));
    writeobj(&d);
    return result;
  }
  imagetarget target;
  heldhandle path;
  heldcontainer container;
  if ((result = fromto(r, &rect)) == 0) {
    if (r.token() == tkto) {
      ++r.at;
      result = totarget(r, &target, &path);
    } else if (r.token() == tkinto) {
      ++r.at;
      result = intotarget(r, &target, &container);
    } else {
      result = kErrNoTarget;
    }
  }
  if (result == 0) result = wordsleft(r);
  if (result == 0)
    result = card ? exportcardimage(rect, transparent, target)
                  : exportpictureimage(&namedspot(d), rect, transparent, target);
  if (!card) writeobj(&d);
  return result;
}

}  // namespace

short comexport(hier* context, atom* atoms, const char* source, Handle variables) {
  reader r{context, atoms + 1, source, variables};
  if (r.token() == tkthe) ++r.at;
  return r.token() == tktext ? exporttext(r) : exportimage(r);
}

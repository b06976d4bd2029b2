// The picture of picture objects: its sources, and moving it between graphics.
#include "properties/picturedata.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "commands/statementparts.h"
#include "fields/imageimport.h"
#include "media/namedpictures.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "platform/core/resourcefile.h"
#include "platform/gui/scrap.h"
#include "properties/aliasresolution.h"
#include "properties/globalrows.h"
#include "properties/objectproperty.h"
#include "properties/propertyconverters.h"
#include "properties/sethead.h"
#include "render/pictures/picturecache.h"
#include "render/pictures/picturegeometry.h"
#include "render/pictures/pictinfo.h"
#include "render/spotfields.h"
#include "render/spotgeometry.h"
#include "script/atom.h"
#include "script/evaluator.h"
#include "script/tokens.h"
#include "shell/globals.h"
#include "store/altlists.h"
#include "store/memoryguard.h"
#include "store/objectrecords.h"
#include "store/objread.h"
#include "store/objref.h"
#include "store/packedlists.h"
#include "system/filerefs.h"
#include "system/projectfile.h"
#include "system/fileopeners.h"
#include "values/conversions.h"
#include "values/fred.h"
#include "values/runtimetexts.h"

namespace {

// Stores a new picture in a graphic or an image well button, or moves one between graphics.
// setpicturedata has readsourceafter turn the words after `to` into a picturesource, then resolves
// the target and passes both to lowsetpicturedata; a move is finished inside movedpicture instead.
// A source that yields nothing usable gives a result text and leaves the object alone, while a
// null picture without one clears it. Picture handles are owned here until stored, and an alt list
// detached from its source goes back there if the target refuses it. Changes are stored in the
// list first, then reported, then redrawn.
constexpr short kErrBadWord = 2;
constexpr short kErrOfExpected = 5;
constexpr short kErrNotASpot = 11;
constexpr short kErrNoMemory = 37;
constexpr short kErrCannotHold = 112;
constexpr short kErrNoSourcePicture = 151;
constexpr short kErrNotPictData = 180;
constexpr short kErrNotAGraphic = 185;
constexpr short kResultUnreadable = 14;
constexpr short kResultNoProjectPicture = 15;
constexpr short kResultNoPicture = 46;
constexpr short kResultNoFile = 56;
constexpr Size kSmallestPicture = 10;
constexpr short kData = 1;
constexpr short kPath = 0;

bool graphicpicturecode(SInt16 code) {
  return code == stylerectangle || code == styleroundrect || code == styleoval || code == stylepolygon ||
         code == styletext || code == stylearc;
}
bool holdspicture(const spot& s) {
  // Of the buttons only an image well qualifies, and a field does not.
  return s.spotclass == classgraphic ? graphicpicturecode(s.type)
                                     : s.spotclass == classbutton && s.type == kImageWellStyle;
}

bool wordis(const atom* a, const char* source, std::string_view word) {
  // At the end of the statement nothing matches, so callers may test an optional word without
  // first checking that there is one.
  if (statementends(a->token)) return false;
  Str255 text;
  atomtostring(a, source, text);
  return sameword(text, word);
}
template <size_t N>
bool wordin(const atom* a, const char* source, const std::array<std::string_view, N>& words) {
  return std::any_of(words.begin(), words.end(), [&](std::string_view w) { return wordis(a, source, w); });
}

// A picture of fewer than 10 bytes is none.
Handle pictureorclear(Handle h) {
  // Takes over the handle: a short one is disposed here, so the caller must go on with the
  // returned value. Null passes through as null.
  if (h != nullptr && GetHandleSize(h) < kSmallestPicture) {
    DisposeHandle(h);
    return nullptr;
  }
  return h;
}

// What a source gives: a picture to store, or a result text (the object then unchanged).
struct picturesource {
  // Owned by whoever holds the struct. Null, with no result text and with store still true, means
  // that the object's picture is to be cleared.
  Handle picture = nullptr;
  short kind = kData;
  short resulttext = 0;
  // False when an import ended without an error and without a picture; the null handle must then
  // not be taken as a request to clear.
  bool store = true;
};

// ---- sources ----

short projectpicture(hier* context, atom* at, const char* source, Handle variables, picturesource* out) {
  fred value{};
  if (const short err = setvalueafter(context, at, source, variables, &value)) return err;
  Str255 name;
  fredtostring(&value, name);
  disposfred(&value);
  Handle h = nullptr;
  // A missing name is a result text and not an error, so the function returns 0 and the caller
  // reads resulttext.
  if (!lowpict(mainglobals.current.project, name, &h)) {
    out->resulttext = kResultNoProjectPicture;
    return 0;
  }
  out->picture = pictureorclear(h);
  return 0;
}

// A 'PICT' of the open resource files by id or name.
Handle openresourcepicture(ConstStr255Param nameorid) {
  SInt32 id = 0;
  // A text that reads as a number is taken as an id, so "128" finds the resource with id 128 and
  // not one named "128".
  Handle resource = stringtolong(nameorid, &id) == 0 ? GetResource(fourcc("PICT"), short(id))
                                                     : GetNamedResource(fourcc("PICT"), nameorid);
  if (resource == nullptr) return nullptr;
  Handle copy = resource;
  // HandToHand puts a new handle in `copy`. The resource itself belongs to the resource file and
  // is released, while the copy stays valid and is the caller's.
  const OSErr err = HandToHand(&copy);
  ReleaseResource(resource);
  return err == noErr ? copy : nullptr;
}

// A 'PICT' resource of a file given by path.
Handle fileresourcepicture(ConstStr255Param nameorid, fred* path) {
  Handle pathtext = nullptr;
  if (fredtonewh(path, &pathtext) != 0) return nullptr;
  Str255 filename;
  // A bare name is the name of a file in the current project's folder.
  const projectfilefields* project = currentprojectfile();
  // Defaults for a bare name; decomposepath gets the addresses and can replace them with those of
  // a full path.
  SInt16 volume = project != nullptr ? project->volume : 0;
  SInt32 folder = project != nullptr ? project->folderid : 0;
  Handle picture = nullptr;
  if (decomposepath(pathtext, filename, &volume, &folder, nullptr) == 0) {
    SInt32 id = 0;
    const bool numeric = stringtolong(nameorid, &id) == 0;
    Str255 none{};
    // A number goes as the id with an empty name, any other text as the name. On an error the
    // handle is reset, so the caller sees only null or a usable picture.
    if (getpicture(&picture, filename, volume, folder, 1, numeric ? none : nameorid, SInt16(id)) != 0) picture = nullptr;
  }
  DisposeHandle(pathtext);
  return picture;
}

short resourcepicture(hier* context, atom* at, const char* source, Handle variables, picturesource* out) {
  fred value{};
  long used = 0;
  if (const short err = expression(context, at, source, variables, &used, &value)) return err;
  Str255 nameorid;
  fredtostring(&value, nameorid);
  // Released as soon as the name is copied, so the early returns below have no value to clean up.
  disposfred(&value);
  Handle h = nullptr;
  // With `of`, the rest names a file, and the word `file` before the path is optional. Without it
  // the open resource files are searched, and further words are an error.
  if (at[used].token == tkof) {
    atom* path = at + used + 1;
    if (wordis(path, source, "file")) ++path;
    fred file{};
    if (const short err = setvalueafter(context, path, source, variables, &file)) return err;
    h = fileresourcepicture(nameorid, &file);
    disposfred(&file);
  } else {
    if (!statementends(at[used].token)) return kErrWordsLeft;
    h = openresourcepicture(nameorid);
  }
  if (h == nullptr) {
    out->resulttext = kResultNoPicture;
    return 0;
  }
  normalisepictureframe(h);
  out->picture = pictureorclear(h);
  return 0;
}

short clipboardpicture(atom* at, picturesource* out) {
  if (!statementends(at->token)) return kErrWordsLeft;
  ScrapRef scrap = nullptr;
  Size size = 0;
  // The size is asked for first because the handle must be large enough before the data is copied.
  // A clipboard without a 'PICT' ends here with result text 46.
  if (GetCurrentScrap(&scrap) != noErr || GetScrapFlavorSize(scrap, fourcc("PICT"), &size) != noErr) {
    out->resulttext = kResultNoPicture;
    return 0;
  }
  Handle h = NewHandle(size);
  if (h == nullptr) return kErrNoMemory;
  if (GetScrapFlavorData(scrap, fourcc("PICT"), &size, *h) != noErr) {
    DisposeHandle(h);
    out->resulttext = kResultNoPicture;
    return 0;
  }
  // GetScrapFlavorData sets `size` to what it delivered, and the handle is cut to match.
  SetHandleSize(h, size);
  normalisepictureframe(h);
  out->picture = pictureorclear(h);
  return 0;
}

// The importers' answer as the property's: a picture, a result text, or an error.
short imported(SInt32 err, PicHandle picture, picturesource* out) {
  // Importer errors 182 and 123 become result text 14, and 183 becomes 56; other errors go back to
  // the caller as they are.
  if (err == 182 || err == 123) {
    out->resulttext = kResultUnreadable;
    return 0;
  }
  if (err == 183) {
    out->resulttext = kResultNoFile;
    return 0;
  }
  if (err != 0) return short(err);
  // An import without error and without picture changes nothing.
  out->store = picture != nullptr;
  out->picture = reinterpret_cast<Handle>(picture);
  return 0;
}

// How the bytes are treated: `picture` stores them as given, `imported` sends them through the
// importer, and `unreadable` accepts the word but only sets result text 14.
enum class imagetype : UInt8 { picture, imported, unreadable };
struct typeword {
  std::string_view word;
  imagetype type;
  OSType subtype;  // the importer's, tried first
};
// The types that Qt 6.4's readers do not know (MacPaint, Photoshop, SGI, QuickTime images) are
// named but give result text 14.
constexpr auto kTypeWords = std::to_array<typeword>({
    {"pict", imagetype::picture, 0},
    {"picture", imagetype::picture, 0},
    {"jpeg", imagetype::imported, fourcc("JPEG")},
    {"bmp", imagetype::imported, fourcc("BMPf")},
    {"gif", imagetype::imported, fourcc("GIFf")},
    {"png", imagetype::imported, fourcc("PNGf")},
    {"targa", imagetype::imported, fourcc("TPIC")},
    {"tga", imagetype::imported, fourcc("TPIC")},
    {"tiff", imagetype::imported, fourcc("TIFF")},
    {"MacPaint", imagetype::unreadable, 0},
    {"Photoshop", imagetype::unreadable, 0},
    {"sgi", imagetype::unreadable, 0},
    {"qtif", imagetype::unreadable, 0},
});

short displaypicture(hier* context, atom* at, const char* source, Handle variables, picturesource* out) {
  fred value{};
  long used = 0;
  if (const short err = expression(context, at, source, variables, &used, &value)) return err;
  imagetype type = imagetype::picture;
  OSType subtype = 0;
  // The value is still held here, so each exit before it is turned into bytes must dispose it.
  if (wordis(at + used, source, "as")) {
    const atom* word = at + used + 1;
    const auto found = std::find_if(kTypeWords.begin(), kTypeWords.end(),
                                    [&](const typeword& t) { return wordis(word, source, t.word); });
    if (found == kTypeWords.end()) {
      disposfred(&value);
      return kErrBadWord;
    }
    type = found->type;
    subtype = found->subtype;
    // Steps over `as` and the type word, so the next test looks at the atom after them.
    used += 2;
  }
  if (!statementends(at[used].token)) {
    disposfred(&value);
    return kErrWordsLeft;
  }
  Handle bytes = nullptr;
  short err = fredtonewh(&value, &bytes);
  disposfred(&value);
  if (err != 0) return err;
  if (type == imagetype::unreadable) {
    DisposeHandle(bytes);
    out->resulttext = kResultUnreadable;
    return 0;
  }
  // Data of fewer than 10 bytes takes this way whatever its type: 4 bytes `as png` skip the
  // importer, pictureorclear disposes them, and the null picture clears the object.
  if (type == imagetype::picture || GetHandleSize(bytes) < kSmallestPicture) {
    out->picture = pictureorclear(bytes);
    return 0;
  }
  PicHandle picture = nullptr;
  err = short(importimagedata(bytes, &picture, subtype));  // the bytes are its now
  return imported(err, picture, out);
}

// On success the caller owns the new handle in *path. The evaluated value is disposed whether or
// not the conversion worked.
short pathtext(hier* context, atom* at, const char* source, Handle variables, Handle* path) {
  fred value{};
  if (const short err = setvalueafter(context, at, source, variables, &value)) return err;
  const short err = fredtonewh(&value, path);
  disposfred(&value);
  return err;
}

short referencepicture(hier* context, atom* at, const char* source, Handle variables, picturesource* out) {
  if (wordis(at, source, "file")) ++at;
  // The path text itself is stored in place of picture data; no file is opened here to see whether
  // it exists.
  if (const short err = pathtext(context, at, source, variables, &out->picture)) return err;
  out->kind = kPath;
  return 0;
}

short filepicture(hier* context, atom* at, const char* source, Handle variables, picturesource* out) {
  Handle path = nullptr;
  if (const short err = pathtext(context, at, source, variables, &path)) return err;
  // An empty path is answered here with result text 56 and does not reach the importer.
  if (GetHandleSize(path) == 0) {
    DisposeHandle(path);
    out->resulttext = kResultNoFile;
    return 0;
  }
  // A path that names an alias reads its target; one that names nothing is the importer's to report.
  resolvenamethrualias(path);
  PicHandle picture = nullptr;
  const SInt32 err = importimage(path, &picture);
  DisposeHandle(path);
  return imported(err, picture, out);
}

// ---- pictures of other objects ----

constexpr auto kObjectWords = std::to_array<std::string_view>(
    {"button", "btn", "control", "indicator", "card", "cd", "graphic", "grc", "backGround", "bg", "bkgnd"});

short readsource(hier* context, atom* at, const char* source, Handle variables, objread* d) {
  long used = 0;
  // The listed object words go to readobj, anything else to scanobj.
  const short err = wordin(at, source, kObjectWords) ? readobj(context, at, source, variables, &used, d)
                                                     : scanobj(context, at, source, variables, &used, d);
  return err;
}

// The source's picture: its kind and the handle (the source's own).
Handle ownpicture(const spot& s, short* kind) {
  // On null, *kind keeps the caller's value. Otherwise the handle still belongs to the spot: copy
  // it or move the whole alt list, but do not dispose it.
  Handle h = getaltdata(s.alts, altpicture);
  if (h == nullptr) return nullptr;
  *kind = getStorageMode(s.alts) == 1 ? kPath : kData;
  return h;
}

short copiedpicture(hier* context, atom* at, const char* source, Handle variables, picturesource* out) {
  objread d{};
  if (const short err = readsource(context, at, source, variables, &d)) return err;
  short err = 0;
  if (d.kind != refspot) {
    err = kErrNotASpot;
  } else if (const spot& s = namedspot(d); s.spotclass != classgraphic && s.type != kImageWellStyle) {
    // A graphic passes whatever its type; one without a picture then fails the next test with 151.
    err = kErrNotAGraphic;
  } else if (Handle own = ownpicture(s, &out->kind); own == nullptr) {
    err = kErrNoSourcePicture;
  } else {
    Handle copy = own;
    // Memory is checked for the full size before the copy is made. The copy must exist before
    // writeobj lets go of the source.
    if (nomemory(GetHandleSize(own)) != 0 || HandToHand(&copy) != noErr) err = kErrNoMemory;
    else out->picture = copy;
  }
  writeobj(&d);
  return err;
}

// Redraws the spot where it is shown and visible.
void redrawshown(const objread& d, const Rect& before) {
  wind open{};
  // A spot that is hidden or not shown in an open window needs no drawing.
  if (!spotonscreen(d, &open)) return;
  Rect after{};
  // Computed from the stored spot, so the change must be in the list by now; `before` must have
  // been taken before the change.
  calcspot(d.spotlist, d.spotindex, &after);
  redrawunion(&open, before, after);
}

// pictData from graphic: the source's alt list taken over by the target.
short movedpicture(hier* context, atom* atoms, atom* at, const char* source, Handle variables) {
  const bool graphicword = wordis(at, source, "graphic") || wordis(at, source, "grc");
  // Accepts two words such as `card graphic` or `bg grc`. Other sources are refused with 185
  // before anything is resolved.
  const bool layered = (wordis(at, source, "card") || wordis(at, source, "cd") || wordis(at, source, "backGround") ||
                        wordis(at, source, "bg") || wordis(at, source, "bkgnd")) &&
                       (wordis(at + 1, source, "graphic") || wordis(at + 1, source, "grc"));
  if (!graphicword && !layered) return kErrNotAGraphic;
  objread target{};
  long used = 0;
  // This first look at the target only learns whether it can hold a picture, so an unfit target is
  // known before the source is touched. It is released at once and resolved again after the source
  // has been emptied.
  if (const short err = dofront(context, atoms, source, variables, &used, &target, 1)) return err;
  const bool targetholds = target.kind == refspot && namedspot(target).spotclass == classgraphic &&
                           graphicpicturecode(namedspot(target).type);
  writeobj(&target);
  objread from{};
  long count = 0;
  if (const short err = readobj(context, at, source, variables, &count, &from)) return err;
  short err = 0;
  short kind = kData;
  // The order decides which error wins: a card gives 11, a button 185, an unfit graphic on either
  // side 112, and a fit source without a picture 151. The last test also sets `kind` for the move.
  if (from.kind != refspot) err = kErrNotASpot;
  else if (namedspot(from).spotclass != classgraphic) err = kErrNotAGraphic;
  else if (!graphicpicturecode(namedspot(from).type) || !targetholds) err = kErrCannotHold;
  else if (ownpicture(namedspot(from), &kind) == nullptr) err = kErrNoSourcePicture;
  if (err != 0) {
    writeobj(&from);
    return err;
  }
  spot& s = namedspot(from);
  Rect before{};
  // Measured while the source still has its picture, so that the redraw covers the area it filled.
  calcspot(from.spotlist, from.spotindex, &before);
  killpictbuffer(&s);
  Handle alts = s.alts;
  const SInt32 sourceid = SInt32(s.id);
  // Detached so that two spots do not own one alt list. Until the target takes it, `alts` is this
  // function's to hand on or put back.
  s.alts = nullptr;
  spotchanged(from);
  redrawshown(from, before);
  if ((err = dofront(context, atoms, source, variables, &used, &target, 1)) == 0) {
    err = lowmovepicturedata(&target, alts, sourceid, SInt32(namedspot(target).id), kind, 1);
    // lowmovepicturedata releases the target only on success, so a failure leaves that to the
    // caller.
    if (err != 0) writeobj(&target);
  }
  if (err != 0) {
    // The move did not happen: the source keeps its picture.
    namedspot(from).alts = alts;
    spotchanged(from);
  }
  writeobj(&from);
  return err;
}

// The picture named after `to`, or the move; *moved when the move was done here.
short readsourceafter(hier* context, atom* atoms, atom* at, const char* source, Handle variables, picturesource* out,
                      bool* moved) {
  static constexpr auto cleared = std::to_array<std::string_view>({"none", "empty"});
  static constexpr auto pictdata = std::to_array<std::string_view>({"pictData", "pictureData"});
  // Nothing is filled in: the defaults, a null picture of kind data, are what lowsetpicturedata
  // takes as a request to clear.
  if (wordin(at, source, cleared)) {
    if (!statementends(at[1].token)) return kErrWordsLeft;
    return 0;
  }
  // The source words are tested before the path at the end, so a path expression that begins with
  // one of them is read as that source.
  if (wordis(at, source, "data")) return projectpicture(context, at + 1, source, variables, out);
  if (wordis(at, source, "resource")) return resourcepicture(context, at + 1, source, variables, out);
  if (wordis(at, source, "clipBoard")) return clipboardpicture(at + 1, out);
  if (wordis(at, source, "display")) return displaypicture(context, at + 1, source, variables, out);
  if (wordis(at, source, "ref") || wordis(at, source, "reference"))
    return referencepicture(context, at + 1, source, variables, out);
  const bool the = at->token == tkthe;
  // `the` is accepted only before pictData or pictureData; before another word it gives 180.
  if (the && !wordin(at + 1, source, pictdata)) return kErrNotPictData;
  if (wordin(at + (the ? 1 : 0), source, pictdata)) {
    // Steps over `the` when present: in `the pictData of`, `of` is atom 2, without `the` it is
    // atom 1. Then `of` copies the picture and `from` moves it.
    atom* after = at + (the ? 2 : 1);
    if (after->token == tkof) return copiedpicture(context, after + 1, source, variables, out);
    if (!wordis(after, source, "from")) return kErrOfExpected;
    *moved = true;
    // *moved is already set, so the caller stores nothing more even when the move fails.
    return movedpicture(context, atoms, after + 1, source, variables);
  }
  if (wordis(at, source, "file")) ++at;
  // Anything not recognised above is an expression for a file path, with or without the word
  // `file`.
  return filepicture(context, at, source, variables, out);
}

}  // namespace

short setpicturedata(hier* context, atom* atoms, const char* source, Handle variables, SInt16) {
  long used = 0;
  if (const short err = spotfront(context, atoms, source, variables, &used)) return err;
  picturesource picture;
  bool moved = false;
  short err = readsourceafter(context, atoms, atoms + used, source, variables, &picture, &moved);
  // A move has done its own storing and releasing, so only the source's handle is left to deal
  // with.
  if (err != 0 || moved) {
    DisposeHandle(picture.picture);
    return err;
  }
  // Neither case changes the object, so the target is not resolved for them.
  if (picture.resulttext != 0 || !picture.store) {
    DisposeHandle(picture.picture);
    return picture.resulttext != 0 ? putresulttext(picture.resulttext) : 0;
  }
  objread d{};
  // The target is resolved only after the source has been read, so a source that fails leaves no
  // descriptor to release.
  if ((err = dofront(context, atoms, source, variables, &used, &d, 1)) != 0) {
    DisposeHandle(picture.picture);
    return err;
  }
  // Both the picture and the descriptor are handed over; nothing may be released after this.
  return lowsetpicturedata(&d, picture.picture, picture.kind);
}

// Takes over the picture and the descriptor: on each path the picture is stored or disposed, and
// the descriptor is released with writeobj.
short lowsetpicturedata(objread* d, Handle picture, short kind) {
  if (d->kind != refspot || !holdspicture(namedspot(*d))) {
    DisposeHandle(picture);
    writeobj(d);
    return kErrCannotHold;
  }
  // The work is done on a copy that goes back into the list in one assignment, so the list does
  // not show a half-changed spot.
  spot copy = namedspot(*d);
  Rect before{};
  calcspot(d->spotlist, d->spotindex, &before);
  killpictbuffer(&copy);
  // Only a null of kind data clears; an empty path is a handle of size 0 with kind path and is
  // stored.
  if (kind == kData && picture == nullptr) {
    DeletePictInfo(&copy);
  } else {
    // Estimates the growth: with 200 from sizespot, a new picture of 5000 bytes and an alt list of
    // 1200, it is 4000, and twice that, 8000, must be free. A smaller picture can make it
    // negative, which asks for 0.
    const Size grows = Size(sizespot(d->spotlist, 2)) + GetHandleSize(picture) - Size(sizealt(copy.alts));
    PictInfo info{};
    if ((!readpictinfo(copy.alts, &info) && New_PictInfoHandle(&copy) == 0) || nomemory(2 * std::max<Size>(grows, 0))) {
      // New_PictInfoHandle may have changed the copy's alt list, so its handle is written back
      // even though the picture is refused.
      namedspot(*d).alts = copy.alts;
      DisposeHandle(picture);
      writeobj(d);
      return kErrNoMemory;
    }
    SetPictInfoHandle(&copy, picture, kind == kData ? 1 : 0);
  }
  // Stored before the next two calls, since the redraw computes its rectangle from the list.
  namedspot(*d) = copy;
  spotchanged(*d);
  redrawshown(*d, before);
  writeobj(d);
  return 0;
}

namespace {

// The alt list in place of the graphic's own; the descriptor stays held.
short installalts(objread* d, Handle alts, SInt32 sourceid, SInt32 targetid, short kind, short redraw) {
  // Only graphics are accepted, so an image well, which lowsetpicturedata takes, is refused here.
  // Nothing has changed at this point, and `alts` stays the caller's.
  if (d->kind != refspot || namedspot(*d).spotclass != classgraphic || !graphicpicturecode(namedspot(*d).type))
    return kErrCannotHold;
  spot copy = namedspot(*d);
  Rect before{};
  calcspot(d->spotlist, d->spotindex, &before);
  killpictbuffer(&copy);
  // The target's own picture and alt list go before the pointer is replaced; afterwards nothing
  // would lead to the old list.
  DeletePictInfo(&copy);
  clearalt(copy);
  copy.alts = alts;
  namedspot(*d) = copy;
  // A null or empty list carries no picture, so there is nothing to take over or reposition.
  if (alts != nullptr && GetHandleSize(alts) > 0) {
    swapictbuffer(d, sourceid, targetid, kind);
    // copy.rect is the target's own rectangle, not the source's.
    offsetpicturerects(&namedspot(*d), &copy.rect);
  }
  spotchanged(*d);
  // Only a value of 1 redraws; the change is reported either way.
  if (redraw == 1) redrawshown(*d, before);
  return 0;
}

}  // namespace

short lowmovepicturedata(objread* d, Handle alts, SInt32 sourceid, SInt32 targetid, short kind, short redraw) {
  const short err = installalts(d, alts, sourceid, targetid, kind, redraw);
  // On an error the descriptor stays held and the alt list stays the caller's, which lets
  // movedpicture put it back in the source.
  if (err == 0) writeobj(d);
  return err;
}

short shufflepicture(objread* d, SInt16 sourceindex, SInt16 targetindex, short redraw) {
  // Any kind other than a card means the background's list.
  const bool card = d->kind == refcard;
  Handle list = card ? d->location.cardspots : d->location.backspots;
  // A missing list counts as 0 spots, so the range test below refuses any index.
  const SInt32 count = list != nullptr ? countof<spot>(list) : 0;
  if (sourceindex < 0 || targetindex < 0 || sourceindex >= count || targetindex >= count) return kErrNotAGraphic;
  spot& from = recordsof<spot>(list)[sourceindex];
  const spot& to = recordsof<spot>(list)[targetindex];
  if (from.spotclass != classgraphic || to.spotclass != classgraphic) return kErrNotAGraphic;
  if (!graphicpicturecode(from.type) || !graphicpicturecode(to.type)) return kErrCannotHold;
  short kind = kData;
  if (ownpicture(from, &kind) == nullptr) return kErrNoSourcePicture;
  // A copy of the caller's descriptor made to name a spot. It has no hold of its own, so it must
  // not be passed to writeobj.
  objread source = *d;
  source.kind = refspot;
  source.spotlist = list;
  source.spotindex = sourceindex;
  // spotchanged reports this id, so it must be that of the card or background whose list is being
  // changed.
  source.holderstoreid = UInt32(card ? d->location.cardstoreid : d->location.backstoreid);
  Rect before{};
  calcspot(list, sourceindex, &before);
  killpictbuffer(&from);
  Handle alts = from.alts;
  const SInt32 sourceid = SInt32(from.id);
  from.alts = nullptr;
  spotchanged(source);
  if (redraw == 1) redrawshown(source, before);
  // Takes over list and holder from the source, so the picture moves only between spots of the
  // same card or background.
  objread target = source;
  target.spotindex = targetindex;
  // Both descriptors borrow the caller's, which stays held.
  const short err = installalts(&target, alts, sourceid, SInt32(to.id), kind, redraw);
  if (err != 0) {
    // The target refused the list, so it returns to the source, found again by index in the list.
    recordsof<spot>(list)[sourceindex].alts = alts;
    spotchanged(source);
  }
  return err;
}

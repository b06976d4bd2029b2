/*
 * Keeps the list of open films and carries out the open and close statements on it. Opening parses
 * the statement, gets a picture by one of four routes, draws it once into an offscreen world and
 * appends an entry that owns that world and the name; closing releases both. An unknown name or a
 * source without a usable picture goes to the result while the statement succeeds, whereas syntax
 * and memory errors are returned. installfilms connects these functions to the hooks.
 */
#include "media/films/filmlist.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "commands/statementparts.h"
#include "media/films/filmwords.h"
#include "media/films/playfilm.h"
#include "media/mediaroutes.h"
#include "media/namedpictures.h"
#include "media/sound/playroutes.h"
#include "media/userfiles.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "platform/core/resourcefile.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/picture.h"
#include "platform/gui/draw/port.h"
#include "fields/imageimport.h"
#include "properties/propertyconverters.h"
#include "render/offscreen.h"
#include "script/atom.h"
#include "script/evaluator.h"
#include "shell/globals.h"
#include "store/memoryguard.h"
#include "values/conversions.h"
#include "values/fred.h"
#include "values/resulttext.h"
#include "values/stringlists.h"
#include "values/strings.h"
#include "values/textcompare.h"
#include "values/variables.h"

namespace {

constexpr short kErrMemory = 37, kErrExpectedAs = 228;
constexpr short kResultNoFilm = 3, kResultNameInUse = 12, kResultCannotImport = 13, kResultNoPicture = 14,
                kResultNotFound = 15;
constexpr SInt32 kImportMissing = 183;

// Entries are plain structs without a destructor, so growing or erasing the vector frees nothing;
// closefilm releases an entry's world and name.
std::vector<filmentry> films;

// Puts result text n into the result and lets the script go on: the 0 returned is success to the
// caller. Only an answer of 37 from setresult becomes an error.
short result(short n) { return setresult(PascalView(resultstr(n))) == 37 ? kErrMemory : 0; }

enum class form { resource, data, file, container };

// The picture of the source by its form: 0 with *picture, or a result text number.
short loadpicture(form f, Handle source, Handle* picture) {
  Str255 name{};
  handtostring(source, name);
  switch (f) {
    case form::resource: {
      Handle h = GetNamedResource(fourcc("PICT"), name);
      if (h == nullptr) return kResultNotFound;
      // Detaching takes the handle away from the resource manager, so openfilm may dispose of it
      // like the other forms' pictures.
      DetachResource(h);
      *picture = h;
      return 0;
    }
    case form::data: return lowpict(mainglobals.current.project, name, picture) ? 0 : kResultNotFound;
    case form::file: {
      PicHandle imported = nullptr;
      const SInt32 err = importimage(source, &imported);
      if (err == kImportMissing) return kResultNotFound;
      if (err != 0) return kResultCannotImport;
      if (imported == nullptr) return kResultNoPicture;
      *picture = reinterpret_cast<Handle>(imported);
      return 0;
    }
    // The source handle itself becomes the picture, without a copy; openfilm compares the two
    // handles before it disposes of the source.
    case form::container:
      *picture = source;
      return 0;
  }
  return kResultNotFound;
}

// The picture drawn over transparent pixels of a 32-bit world: true when it left alpha behind (an
// image with an alpha channel). The world then keeps four components for the alpha inks, and its
// fully transparent pixels are white for the other inks, as over a white world.
bool drawnwithalpha(PicHandle picture, const Rect& bounds, PixMapHandle pixels) {
  auto* base = reinterpret_cast<UInt8*>(GetPixBaseAddr(pixels));
  const size_t rowbytes = size_t(GetPixRowBytes(pixels)), width = size_t(bounds.right), height = size_t(bounds.bottom);
  // Zero means alpha 0 everywhere, so a pixel with a nonzero top byte afterwards was put there by
  // DrawPicture.
  std::memset(base, 0, rowbytes * height);
  DrawPicture(picture, &bounds);
  const auto pixel = [&](size_t v, size_t h) { return base + v * rowbytes + h * 4; };
  const auto transparent = [](const UInt8* at) {
    UInt32 word = 0;
    std::memcpy(&word, at, 4);
    return (word >> 24) == 0;
  };
  bool alpha = false;
  for (size_t v = 0; v < height && !alpha; ++v)
    for (size_t h = 0; h < width && !alpha; ++h) alpha = !transparent(pixel(v, h));
  if (!alpha) return false;
  constexpr UInt32 kWhite = 0x00FFFFFFu;
  for (size_t v = 0; v < height; ++v)
    for (size_t h = 0; h < width; ++h)
      if (transparent(pixel(v, h))) std::memcpy(pixel(v, h), &kWhite, 4);
  (**pixels).cmpCount = 4;
  return true;
}

// The picture drawn once into a world of its own size: null when none can be made.
GWorldPtr strip(PicHandle picture, const Rect& frame) {
  const SInt32 depth = GetOffScreenWorld() != nullptr ? GetOffScreenDepth() : 32;
  // Moved to the origin, so framerect can count from 0,0 whatever the picture's own frame:
  // 10,20,330,60 gives a world 320 wide and 40 high.
  const Rect bounds{0, 0, SInt16(frame.bottom - frame.top), SInt16(frame.right - frame.left)};
  GWorldPtr world = nullptr;
  if (NewGWorld(&world, SInt16(depth), &bounds, nullptr, nullptr, noNewDevice) != noErr) return nullptr;
  CGrafPtr port = nullptr;
  GDHandle device = nullptr;
  GetGWorld(&port, &device);
  SetGWorld(world, nullptr);
  PixMapHandle pixels = GetGWorldPixMap(world);
  // The alpha trial needs 32-bit pixels. When it leaves no alpha, the world is erased and the
  // picture drawn again, since the first drawing went over zeroed pixels and not over the
  // background.
  if (GetPixDepth(pixels) != 32 || !drawnwithalpha(picture, bounds, pixels)) {
    EraseRect(&bounds);
    DrawPicture(picture, &bounds);
  }
  SetGWorld(port, device);
  return world;
}

// A frame 320 wide and 40 high at the origin gives "0,0,320,40".
short setframeasit(const Rect& frame, Handle variables) {
  const std::string text = std::to_string(frame.left) + "," + std::to_string(frame.top) + "," +
                           std::to_string(frame.right) + "," + std::to_string(frame.bottom);
  Str255 it{};
  SetPascal(it, text);
  return stringtoit(it, variables);
}

}  // namespace

Rect framerect(const filmentry& film, SInt32 index) {
  // At least one column, as the index is divided by it. With 4 columns of 80 by 40, index 5 is
  // column 1 of row 1: left 80, top 40, right 160, bottom 80.
  const SInt32 columns = std::max<SInt32>(1, film.columns);
  const SInt16 left = SInt16(index % columns * film.width), top = SInt16(index / columns * film.height);
  return Rect{top, left, SInt16(top + film.height), SInt16(left + film.width)};
}

filmentry cutstrip(const Rect& strip, SInt16 width, SInt16 height) {
  const SInt16 across = SInt16(std::max(0, strip.right - strip.left)), down = SInt16(std::max(0, strip.bottom - strip.top));
  filmentry f;
  f.width = width <= 0 || width > across ? across : width;
  f.height = height <= 0 || height > down ? down : height;
  // A strip 330 by 100 cut at 80 by 40 has 4 columns and 2 rows, so lastframe is 7; the 10 pixels
  // left at the right and 20 at the bottom belong to no frame.
  f.columns = f.width > 0 ? SInt16(across / f.width) : 0;
  const SInt32 rows = f.height > 0 ? down / f.height : 0;
  f.lastframe = SInt16(std::clamp<SInt32>(SInt32(f.columns) * rows - 1, 0, INT16_MAX));
  return f;
}

// The pointer goes into the vector, so it holds only until the next film is opened or closed.
filmentry* findfilm(Handle name) {
  for (filmentry& f : films)
    if (equalhands(f.name, name)) return &f;
  return nullptr;
}

short openfilm(hier* context, atom* atoms, const char* source, Handle variables) {
  long at = 1;
  form f = form::resource;
  switch (atoms[at].token) {
    case tkfilmdata: f = form::data; ++at; break;
    case tkfile: f = form::file; ++at; break;
    case tkfilmcontainer: f = form::container; ++at; break;
    default: break;
  }
  Handle from = nullptr, name = nullptr;
  short err = 0;
  if (f == form::container) {
    fred value{};
    long used = 0;
    err = expression(context, atoms + at, source, variables, &used, &value);
    if (err == 0) {
      at += used;
      err = fredtonewh(&value, &from);
      disposfred(&value);
    }
    // A container's content gives no text to name the film by, so the word and a name are
    // required.
    if (err == 0 && atoms[at].token != tkfilmas) err = kErrExpectedAs;
    if (err == 0) {
      ++at;
      err = evaluatetext(context, atoms, source, variables, &at, &name);
    }
  } else {
    err = evaluatetext(context, atoms, source, variables, &at, &from);
  }
  short width = 0, height = 0;
  if (err == 0 && atoms[at].token == tkusing) {
    long used = 0;
    err = getloc(context, atoms + at + 1, source, variables, &used, &width, &height);
    at += 1 + used;
  }
  if (err == 0 && !statementends(atoms[at].token)) err = kErrWordsLeft;
  if (err != 0) {
    DisposeHandle(from);
    DisposeHandle(name);
    return err;
  }
  // Outside the container form the source text is the name too. It gets its own copy because the
  // source is disposed of below while the name lives on in the list.
  if (name == nullptr) {
    name = NewHandle(GetHandleSize(from));
    if (name == nullptr) {
      DisposeHandle(from);
      return kErrMemory;
    }
    BlockMoveData(*from, *name, GetHandleSize(from));
  }
  if (findfilm(name) != nullptr) {
    DisposeHandle(from);
    DisposeHandle(name);
    return result(kResultNameInUse);
  }
  Handle picture = nullptr;
  const short missing = loadpicture(f, from, &picture);
  // For a container both are one handle, which is still needed as the picture.
  if (picture != from) DisposeHandle(from);
  if (missing != 0) {
    DisposeHandle(name);
    return result(missing);
  }
  normalisepictureframe(picture);
  Rect frame{};
  QDGetPictureBounds(reinterpret_cast<PicHandle>(picture), &frame);
  // A picture of no area has no frames to cut.
  if (frame.right <= frame.left || frame.bottom <= frame.top) {
    DisposeHandle(picture);
    DisposeHandle(name);
    return result(kResultNoPicture);
  }
  short outcome = setframeasit(frame, variables);
  filmentry entry = cutstrip(frame, width, height);
  if (outcome == 0 && nomemory(GetHandleSize(picture))) outcome = kErrMemory;
  if (outcome == 0 && (entry.world = strip(reinterpret_cast<PicHandle>(picture), frame)) == nullptr) outcome = kErrMemory;
  DisposeHandle(picture);
  // No world exists on this path: each step runs only when those before it succeeded, and strip
  // comes last. Only the name remains to release.
  if (outcome != 0) {
    DisposeHandle(name);
    return outcome;
  }
  entry.name = name;
  films.push_back(entry);
  return 0;
}

short closefilm(hier* context, atom* atoms, const char* source, Handle variables) {
  long at = 1;
  Handle name = nullptr;
  if (const short err = evaluatetext(context, atoms, source, variables, &at, &name)) return err;
  filmentry* film = findfilm(name);
  DisposeHandle(name);
  if (film == nullptr) return result(kResultNoFilm);
  if (!statementends(atoms[at].token)) return kErrWordsLeft;
  DisposeGWorld(film->world);
  DisposeHandle(film->name);
  films.erase(films.begin() + (film - films.data()));
  return setresult("") == 37 ? kErrMemory : 0;
}

void installfilms() {
  mediahooks.openfilm = openfilm;
  mediahooks.closefilm = closefilm;
  playhooks.playfilm = playfilm;
}

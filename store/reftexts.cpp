// Reference texts by object kind: id forms, name forms falling back to ids, and quoting.
#include "store/reftexts.h"

#include <string>
#include <string_view>

#include "platform/core/memory.h"
#include "store/iotalookup.h"
#include "store/objectrecords.h"
#include "store/objread.h"
#include "store/projectrecord.h"

namespace {

// Builds the phrase that names an object by appending pieces to a handle, from the object outward
// to its project. The public builders supply a word, an id or name and the builder of the
// container; idform and nameform do the shared work and call that container builder after " of ".
// Thus a long card id runs through buildcardid, buildwindid and projectof, and reads like card ID
// 12 of window ID 3 of project and the path. Short and abbreviated forms stop before the
// container. referencetext runs a builder on a temporary handle and returns the result as a
// string.
void append(Handle out, std::string_view text) {
  if (!text.empty()) PtrAndHand(text.data(), out, Size(text.size()));
}

// A name as written: at most 255 bytes, trailing zero bytes dropped.
std::string nameof(std::string_view whole) {
  // The cut comes first, so zero bytes that end the first 255 bytes are dropped even when more
  // text followed them.
  std::string name(whole.substr(0, 255));
  while (!name.empty() && name.back() == '\0') name.pop_back();
  return name;
}
std::string nameof(Handle h) { return h != nullptr ? nameof(std::string_view(*h, size_t(GetHandleSize(h)))) : std::string(); }

std::string fulltext(Handle h) { return h != nullptr ? std::string(*h, size_t(GetHandleSize(h))) : std::string(); }

}  // namespace

// Splits the name at double quotes and returns, and joins the pieces with " & ". For a"b the run a
// is written first, then the word quote, then the run b, which gives ("a" & quote & "b").
std::string quotedname(std::string_view name) {
  if (name.find_first_of("\"\r") == std::string_view::npos) return "\"" + std::string(name) + "\"";
  std::string text = "(";
  std::string run;
  auto part = [&](std::string_view piece) {
    // A size of 1 means that just the opening parenthesis is there, so the first piece gets no "&"
    // before it.
    if (text.size() > 1) text += " & ";
    text += piece;
  };
  for (const char c : name) {
    if (c != '"' && c != '\r') {
      run += c;
      continue;
    }
    // Empty runs are skipped: two quotes in a row give (quote & quote), without an empty literal
    // between them.
    if (!run.empty()) part("\"" + run + "\"");
    run.clear();
    part(c == '"' ? "quote" : "return");
  }
  if (!run.empty()) part("\"" + run + "\"");
  return text + ")";
}

namespace {

using builder = void (*)(const objread*, SInt16, Handle);

// "word ID N", then " of " and the container unless abbreviated; N alone when short.
void idform(const objread* d, SInt16 style, Handle out, std::string_view word, UInt32 id, builder container) {
  if (style == styleshort) {
    append(out, std::to_string(id));
    return;
  }
  append(out, std::string(word) + " ID " + std::to_string(id));
  if (style == styleabbreviated) return;
  append(out, " of ");
  // The style is passed on unchanged, so a long reference stays long down to the project, which is
  // then named by its path.
  container(d, style, out);
}

// "word" and the quoted name, then the container; the id form when there is no name.
void nameform(const objread* d, SInt16 style, Handle out, std::string_view word, const std::string& name,
              builder idbuilder, builder container) {
  if (name.empty()) {
    // From here on the whole rest of the phrase uses ids: an unnamed card in a named window reads
    // "card ID 12 of window ID 3". The short style appends nothing, so an empty result means that
    // the object has no name.
    if (style != styleshort) idbuilder(d, style, out);
    return;
  }
  if (style == styleshort) {
    append(out, name);
    return;
  }
  append(out, std::string(word) + " " + quotedname(name));
  if (style == styleabbreviated) return;
  append(out, " of ");
  container(d, style, out);
}

void projectof(const objread* d, SInt16 style, Handle out) {
  // Menus and their items keep their project in the menu part of the descriptor, the other kinds
  // in the location.
  buildfilename(d->kind == refmenu || d->kind == refitem ? d->menu.file : d->location.project, style, out);
}

// Compares the handles, not the contents: the object is on the card when its list is the very list
// the location holds for the card.
bool oncard(const objread* d) { return d->spotlist == d->location.cardspots; }
// The index is not checked here; the descriptor must already hold a valid list and position.
const spot& thespot(const objread* d) { return recordsof<spot>(d->spotlist)[d->spotindex]; }

std::string classword(const spot& s) {
  return s.spotclass == classbutton ? "button" : s.spotclass == classfield ? "field" : "graphic";
}
std::string spotword(const objread* d) { return (oncard(d) ? "card " : "bkgnd ") + classword(thespot(d)); }

// The holder is named in the same manner as the object, by id here and by name in holdername, so
// the id form brings in no names.
void holderid(const objread* d, SInt16 style, Handle out) { (oncard(d) ? buildcardid : buildbackid)(d, style, out); }
void holdername(const objread* d, SInt16 style, Handle out) {
  (oncard(d) ? buildcardname : buildbackname)(d, style, out);
}

std::string recordname(Handle record, SInt16 kind) {
  // A missing record counts as an empty name, which makes nameform fall back to the id.
  if (record == nullptr) return {};
  switch (kind) {
    case kindwindow: return nameof(recordsof<windowobject>(record)->name);
    case kindcard: return nameof(recordsof<card>(record)->name);
    case kindbackground: return nameof(recordsof<back>(record)->name);
    default: return nameof(recordsof<menu>(record)->name);
  }
}

const menuitem& theitem(const objread* d) { return recordsof<menuitem>(d->menu.items)[d->index]; }

}  // namespace

void buildfilename(file* f, SInt16 style, Handle out) {
  if (f == nullptr) return;
  if (style == styleshort) {
    append(out, nameof(f->fs.name));
    return;
  }
  // The path is neither cut to 255 bytes nor trimmed, since a shortened path would name another
  // file.
  append(out, "project " + quotedname(style == stylelong ? fulltext(f->fs.path) : nameof(f->fs.name)));
}

void buildwindid(const objread* d, SInt16 style, Handle out) {
  if (d != nullptr) idform(d, style, out, "window", d->location.windowid, projectof);
}
void buildwindname(const objread* d, SInt16 style, Handle out) {
  if (d == nullptr || d->location.windowrecord == nullptr) return;
  nameform(d, style, out, "window", recordname(d->location.windowrecord, kindwindow), buildwindid, projectof);
}
void buildbackid(const objread* d, SInt16 style, Handle out) {
  idform(d, style, out, "bkgnd", d->location.backid, buildwindid);
}
void buildbackname(const objread* d, SInt16 style, Handle out) {
  nameform(d, style, out, "bkgnd", recordname(d->location.backrecord, kindbackground), buildbackid, buildwindname);
}
void buildcardid(const objread* d, SInt16 style, Handle out) {
  idform(d, style, out, "card", d->location.cardid, buildwindid);
}
void buildcardname(const objread* d, SInt16 style, Handle out) {
  // The container is the window, not the background, so a card's reference leaves out its
  // background.
  nameform(d, style, out, "card", recordname(d->location.cardrecord, kindcard), buildcardid, buildwindname);
}
void buildspotid(const objread* d, SInt16 style, Handle out) {
  idform(d, style, out, spotword(d), thespot(d).id, holderid);
}
void buildspotname(const objread* d, SInt16 style, Handle out) {
  nameform(d, style, out, spotword(d), nameof(thespot(d).name), buildspotid, holdername);
}
void buildiotaid(const objread* d, SInt16 style, Handle out) {
  UInt32 id = 0;
  std::string name;
  // The id is looked up from the object's position in the field; when the lookup fails, nothing is
  // appended.
  if (!iotaat(d, d->index, &id, &name)) return;
  if (style == styleshort) {
    append(out, std::to_string(id));
    return;
  }
  append(out, "object id " + std::to_string(id) + " of ");
  // Reached in the abbreviated style as well, so that form still names the field; buildspotid then
  // stops after it, as in "object id 4 of bkgnd field ID 7".
  buildspotid(d, style, out);
}
// Does not use nameform, because the abbreviated style must go on to the field here, where
// nameform would stop.
void buildiotaname(const objread* d, SInt16 style, Handle out) {
  UInt32 id = 0;
  std::string whole;
  if (!iotaat(d, d->index, &id, &whole)) return;
  const std::string name = nameof(whole);
  if (name.empty()) {
    if (style != styleshort) buildiotaid(d, style, out);
    return;
  }
  if (style == styleshort) {
    append(out, name);
    return;
  }
  append(out, "object " + quotedname(name) + " of ");
  buildspotname(d, style, out);
}
void buildmenuid(const objread* d, SInt16 style, Handle out) { idform(d, style, out, "menu", d->menu.menuid, projectof); }
void buildmenuname(const objread* d, SInt16 style, Handle out) {
  nameform(d, style, out, "menu", recordname(d->menu.menu, kindmenu), buildmenuid, projectof);
}
void builditemid(const objread* d, SInt16 style, Handle out) {
  idform(d, style, out, "item", theitem(d).word2, buildmenuid);
}
void builditemname(const objread* d, SInt16 style, Handle out) {
  nameform(d, style, out, "item", nameof(theitem(d).text), builditemid, buildmenuname);
}

std::string referencetext(void (*builder)(const objread*, SInt16, Handle), const objread& d, SInt16 style) {
  Handle text = NewHandle(0);
  if (text == nullptr) return {};
  builder(&d, style, text);
  std::string out = fulltext(text);
  DisposeHandle(text);
  return out;
}

std::string windowreferencetext(const wind& entry, bool ids) {
  objread d{};
  // The kind has to be set, since projectof chooses by it where to read the project; refwindow
  // leads it to the location.
  d.kind = refwindow;
  d.location = entry;
  return referencetext(ids ? buildwindid : buildwindname, d);
}

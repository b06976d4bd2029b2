// The fixture writer: builds each object in memory and stores it through the cache and the indexes.
#include "tests/support/fixtureproject.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/core/bigendian.h"
#include "platform/core/memory.h"
#include "platform/core/files/catalog.h"
#include "platform/core/files/forks.h"
#include "platform/core/files/fsobjects.h"
#include "platform/core/files/resourcefork.h"
#include "platform/core/resourcefile.h"
#include "platform/core/pstring.h"
#include "platform/core/draw/pictwriter.h"
#include "platform/core/draw/region.h"
#include "render/pictures/filterlist.h"
#include "system/filerefs.h"
#include "shell/shellutils.h"
#include "store/cardindex.h"
#include "store/duplicates.h"
#include "store/objectcache.h"
#include "store/objectrecords.h"
#include "store/packedlists.h"
#include "store/packedobjects.h"
#include "store/packedtext.h"
#include "store/storefile.h"
#include "values/namekeys.h"
#include "values/objectpredicates.h"

namespace {

// Copies by the string's length, not up to a zero byte, so binary data passes through whole.
Handle bytes(const std::string& s) {
  Handle h = nullptr;
  PtrToHand(s.data(), &h, Size(s.size()));
  return h;
}

// A script handle: the text and the trailer of a new script.
Handle script(const std::string& text) {
  Handle h = newscript(0);
  // With no search text and a length of 0, Munger replaces nothing and inserts the text at offset
  // 0, ahead of the trailer that newscript made.
  Munger(h, 0, nullptr, 0, text.data(), Size(text.size()));
  return h;
}

// An empty name gives key 0 without a call to getkey, so unnamed windows, cards and menus are
// listed under 0.
UInt32 keyof(const std::string& name) {
  Str255 p;
  SetPascal(p, name);
  UInt32 key = 0;
  if (!name.empty()) getkey(p, &key);
  return key;
}

// A user-property list: {name key, name, value} entries; none for no properties.
Handle userprops(const std::vector<std::pair<std::string, std::string>>& props) {
  if (props.empty()) return nullptr;
  Handle list = NewHandleClear(Size(props.size() * sizeof(uprop)));
  // Each entry holds two handles of its own. The right side of an assignment is evaluated first in
  // C++17, so *list is read only after bytes has made its allocations.
  for (size_t i = 0; i < props.size(); ++i)
    reinterpret_cast<uprop*>(*list)[i] = uprop{keyof(props[i].first), bytes(props[i].first), bytes(props[i].second)};
  return list;
}

// The attachment type under which spotlist stores the result of objectsoup.
constexpr SInt32 altobjectsoup = 101;

// The object soup of a field: per object its offset, type, a zero word, the data size, a size of
// 16 by 16 and baseline 0, then the data.
std::string objectsoup(const std::vector<fixtureobject>& objects) {
  // Each object has a header of 24 bytes, so one with 10 bytes of data takes 34. No count goes in
  // front; the data size is what leads to the next object.
  std::string soup;
  for (const fixtureobject& o : objects) {
    appendbe32(&soup, UInt32(o.offset));
    appendbe32(&soup, o.type);
    appendbe32(&soup, 0);
    appendbe32(&soup, UInt32(o.data.size()));
    appendbe16(&soup, 16);
    appendbe16(&soup, 16);
    appendbe32(&soup, 0);
    soup += o.data;
  }
  return soup;
}

// Builds one handle of spot records in list order. Names, scripts, texts and attachments hang off
// the records as handles of their own, so the result is a tree and not a flat block.
Handle spotlist(const std::vector<fixturespot>& specs) {
  Handle list = NewHandleClear(Size(specs.size() * sizeof(spot)));
  // Ids run from 1 over all the spots. backtexts counts the same way to name a field, so the two
  // must change together.
  UInt32 id = 1;
  for (size_t i = 0; i < specs.size(); ++i) {
    const fixturespot& f = specs[i];
    spot s{};
    // Defaults come first; the lines below override only what the description sets.
    defaultspot(s);
    s.type = f.style;
    s.spotclass = f.spotclass;
    s.id = id++;
    s.flags = f.flags;
    s.rect = f.rect;
    s.name = bytes(f.name);
    s.userprops = userprops(f.userprops);
    // A negative colour keeps the default display bytes. The back colour is looked at only inside
    // this branch, so it has no effect without a fill colour.
    if (f.fillcolour >= 0) {
      s.display[0] = 0;  // no theme brush: the fill pattern in its colour
      s.display[1] = 1;
      s.display[5] = UInt8(f.fillcolour);
      s.fillpattern.fill(0xFF);
      if (f.fillback >= 0) {
        s.display[9] = UInt8(f.fillback);
        // Rows of 10101010 and 01010101 in turn make a checkerboard, with half of the pattern's
        // bits set, so both colours show.
        for (size_t row = 0; row < s.fillpattern.size(); ++row) s.fillpattern[row] = row % 2 ? 0x55 : 0xAA;
      }
    }
    if (f.ink >= 0) s.word54 = f.ink;
    // Only a button keeps its alignment here; a field passes it to its packed text below.
    if (f.spotclass == classbutton) s.word76 = f.alignment;
    s.script = f.script.empty() ? nullptr : script(f.script);  // a spot without script holds none
    // A field gets packed text even when the text is empty, a graphic of style 106 only when there
    // is some.
    if (f.spotclass == classfield || (f.spotclass == classgraphic && f.style == 106 && !f.text.empty()))
      s.data = fixturepackedtext(f.text, f.runs, f.alignment);
    // A copy, because the description is const and the object soup may have to be added to the
    // list.
    std::vector<std::pair<SInt32, std::string>> attachments = f.attachments;
    if (!f.objects.empty()) {
      attachments.emplace_back(altobjectsoup, objectsoup(f.objects));
      s.flags |= spotflagallowsobjects;
    }
    if (!attachments.empty()) {
      s.alts = NewHandle(0);
      for (const auto& [type, data] : attachments) {
        // PtrAndHand copies the small record with the handle in it, so the list takes over the
        // data handle and it must not be disposed of here.
        const alt a{type, bytes(data)};
        PtrAndHand(&a, s.alts, sizeof(alt));
      }
    }
    // The record is filled as a local and copied in last, because the allocations above could move
    // the list's block.
    recordsof<spot>(list)[i] = s;
  }
  return list;
}

// Background-field texts of a card: one entry per field of the background.
Handle backtexts(const fixturebackground& b, const fixturecard& c) {
  std::string entries;
  // Ids count every spot, texts only the fields. With a button first and a field second, the
  // field's entry carries id 2 but takes c.backtexts[0].
  UInt32 id = 1;
  size_t field = 0;
  for (const fixturespot& s : b.spots) {
    const UInt32 spotid = id++;
    if (s.spotclass != classfield) continue;
    // A card with fewer texts than the background has fields gets empty packed text for the rest;
    // surplus texts are ignored.
    Handle text = fixturepackedtext(field < c.backtexts.size() ? c.backtexts[field] : "", {});
    ++field;
    appendbe32(&entries, spotid);
    appendbe32(&entries, UInt32(GetHandleSize(text)));
    entries.append(*text, size_t(GetHandleSize(text)));
    // The bytes were copied into entries, so the temporary handle goes at once.
    DisposeHandle(text);
  }
  return bytes(entries);
}

// Copies a record into a new handle of its size. Handles inside it are copied as pointers, so they
// now belong to the stored object and the caller's local must not dispose of them.
template <class T>
Handle record(const T& r) {
  Handle h = NewHandleClear(sizeof(T));
  *recordsof<T>(h) = r;
  return h;
}

// Stores the project record and then one book for each id from storewindows to storespare. The
// store must be new: the other writers reach the books by these fixed ids.
OSErr writeproject(file* f, const fixtureproject& p) {
  project pr{};
  pr.kind = kindproject;
  pr.script = script(p.script);
  pr.patterns = NewHandle(0);
  pr.brushes = NewHandle(0);
  SInt32 id = 0;
  // A different id without an error still counts as a failure and is reported as paramErr, since
  // the lookups by constant would then hit the wrong object.
  if (const OSErr err = addvir(f, &id, record(pr)); err != noErr || id != storeproject) return err != noErr ? err : OSErr(paramErr);
  for (SInt32 n = storewindows; n <= storespare; ++n)
    if (const OSErr err = addvir(f, &id, newbook()); err != noErr || id != n) return err != noErr ? err : OSErr(paramErr);
  return noErr;
}

// Lists the window in the window book, fills in the object made for it, then stores the
// backgrounds and after them the cards. The backgrounds must come first, because a card's entry
// names its background by store id and by window id.
OSErr writewindow(file* f, const fixturewindow& described, size_t position, fixtureids* ids) {
  Handle book = nullptr;
  if (const OSErr err = getvir(f, storewindows, &book); err != noErr) return err;
  if (const short err = newind(f, book, SInt32(position)); err != 0) return err;
  // newind takes the number of entries before the new one, getbook a position counted from 1:
  // window 0 is read back as entry 1.
  bookentry listed{};
  getbook(f, book, SInt32(position + 1), &listed);
  listed.namekey = keyof(described.name);  // a named window is found by its key
  putbook(f, book, SInt32(position + 1), &listed);
  putvir(f, storewindows);
  // The book entry tells where newind stored the window object, which is fetched next and stays
  // fetched until the putvir at the end.
  const SInt32 windowid = SInt32(listed.storeid);
  Handle window = nullptr;
  if (const OSErr err = getvir(f, windowid, &window); err != noErr) return err;
  changevir(f, windowid);
  windowobject* w = recordsof<windowobject>(window);
  PtrToXHand(described.name.data(), w->name, Size(described.name.size()));
  // The name above keeps its handle and gets new contents, but the script gets a new handle, so
  // the old one is disposed of first.
  DisposeHandle(w->script);
  recordsof<windowobject>(window)->script = script(described.script);
  // A rectangle without a positive width, such as the all-zero one, leaves the rectangle that the
  // window was made with.
  if (described.rect.right > described.rect.left) recordsof<windowobject>(window)->rect = described.rect;
  std::vector<SInt32> backstore;
  std::vector<UInt32> backid;
  for (const fixturebackground& b : described.backgrounds) {
    back r{};
    r.kind = kindbackground;
    // A height or width of 0 means the window's own: with top 40 and bottom 382 the cards are 342
    // high.
    r.cardheight = b.cardheight ? b.cardheight : SInt16(w->rect.bottom - w->rect.top);
    r.cardwidth = b.cardwidth ? b.cardwidth : SInt16(w->rect.right - w->rect.left);
    r.userprops = userprops(b.userprops);
    r.flags = b.flags;
    r.name = bytes(b.name);
    r.script = script(b.script);
    r.spots = spotlist(b.spots);
    SInt32 stored = 0;
    if (const OSErr err = addvir(f, &stored, record(r)); err != noErr) return err;
    // Fetched again from the handle, because storing the background may have moved the window's
    // block.
    w = recordsof<windowobject>(window);
    backstore.push_back(stored);
    // Backgrounds and cards draw their ids from the same counter. If it stands at 10, two
    // backgrounds take 10 and 11 and the first card takes 12.
    backid.push_back(w->nextid++);
    ++w->backgrounds;
  }
  std::vector<SInt32> cardstore;
  for (const fixturecard& c : described.cards) {
    card r{};
    r.kind = kindcard;
    r.rect = w->rect2;
    r.name = bytes(c.name);
    r.script = script(c.script);
    r.userprops = userprops(c.userprops);
    r.spots = spotlist(c.spots);
    // at() throws for a background index out of range, before the unchecked lookups further down
    // use the same index.
    r.backtexts = backtexts(described.backgrounds.at(c.background), c);
    std::array<UInt8, 32> signature{};
    // The signature is computed from the finished spot list, so this must follow the line that
    // fills r.spots.
    buildhash(signature.data(), r.spots);
    SInt32 stored = 0;
    if (const OSErr err = addvir(f, &stored, record(r)); err != noErr) return err;
    w = recordsof<windowobject>(window);
    // Ties the card to its background twice, by store id and by the id within the window. The two
    // vectors are filled together, so one index fits both.
    const cardentry entry{UInt32(stored), UInt32(backstore[c.background]), w->nextid++, backid[c.background],
                          keyof(c.name), keyof(described.backgrounds[c.background].name), 0, 0, signature};
    ++w->cards;
    // The number of cards stored so far is the position of the new entry, which keeps the cards in
    // the order described. The window's count has already been raised.
    if (const short err = sumutil(f, window, windowid, SInt32(cardstore.size()), &entry); err != 0) return err;
    bumpage(f, window, windowid);
    w = recordsof<windowobject>(window);
    cardstore.push_back(stored);
  }
  // The ids are recorded only once the window's cards are all stored. The three lists grow
  // together, so one index means the same window in each.
  if (ids != nullptr) {
    ids->windows.push_back(windowid);
    ids->backgrounds.push_back(backstore);
    ids->cards.push_back(cardstore);
  }
  return putvir(f, windowid);
}

// Menus use next; resources use given, because their id is part of the description.
enum class entryid { given, next };

// Appends an entry to one of the project's books (menus, resources); `which` says whether the
// entry keeps its id or takes the book's next one.
OSErr appendbookentry(file* f, SInt32 bookstoreid, bookentry entry, entryid which) {
  Handle book = nullptr;
  if (const OSErr err = getvir(f, bookstoreid, &book); err != noErr) return err;
  changevir(f, bookstoreid);
  const UInt32 count = bookcount(book);
  if (which == entryid::next) entry.id = booknextid(book);
  // The book's header keeps the entry count at byte 2 and the next id at byte 6, both as
  // big-endian numbers of four bytes.
  putbe32(*book + 2, count + 1);
  // The next id never falls. If it is 5, a given id of 128 raises it to 129, while a given id of 3
  // leaves it at 5.
  putbe32(*book + 6, std::max(booknextid(book), entry.id + 1));
  // Takes the count from before the increase, which is the position just past the last entry.
  addutil(f, book, SInt32(count), &entry);
  bumprack(f, book);
  return putvir(f, bookstoreid);
}

OSErr writemenu(file* f, const fixturemenu& described, fixtureids* ids) {
  menu m{};
  m.kind = kindmenu;
  m.name = bytes(described.name);
  m.script = script(described.script);
  m.items = NewHandleClear(Size(described.items.size() * sizeof(menuitem)));
  for (size_t i = 0; i < described.items.size(); ++i) {
    menuitem& item = recordsof<menuitem>(m.items)[i];
    // Ids follow the order of the items: the third gets kFirstUserId + 2.
    item.word2 = UInt32(kFirstUserId + i);  // the item's id
    item.text = bytes(described.items[i]);
    // An empty script still gives a handle with the trailer in it, unlike a spot without script,
    // which holds null.
    item.script = script("");
  }
  SInt32 stored = 0;
  if (const OSErr err = addvir(f, &stored, record(m)); err != noErr) return err;
  // The id of 0 is only a placeholder; appendbookentry replaces it with the book's next one.
  const bookentry entry{UInt32(stored), 0, keyof(described.name), 0};
  if (const OSErr err = appendbookentry(f, storemenus, entry, entryid::next); err != noErr) return err;
  if (ids != nullptr) ids->menus.push_back(stored);
  return noErr;
}

OSErr writeresource(file* f, const fixtureresource& described, fixtureids* ids) {
  res r{};
  r.kind = kindresource;
  r.name = bytes(described.name);
  r.data = bytes(described.data);
  SInt32 stored = 0;
  if (const OSErr err = addvir(f, &stored, record(r)); err != noErr) return err;
  // The type goes into the entry and not into the stored object, which holds just the name and the
  // data.
  const bookentry entry{UInt32(stored), UInt32(described.id), keyof(described.name), described.type};
  if (const OSErr err = appendbookentry(f, storeresources, entry, entryid::given); err != noErr) return err;
  if (ids != nullptr) ids->resources.push_back(stored);
  return noErr;
}

}  // namespace

// Packs the text with its style table and returns a new handle that the caller must store or
// dispose of. Without runs the table is just a count of 0.
Handle fixturepackedtext(const std::string& text, const std::vector<fixturerun>& runs, SInt16 alignment) {
  std::string table;
  appendbe16(&table, UInt32(runs.size()));
  // The second number of an element is the run's size plus 4, so a size of 12 gives 16.
  for (const fixturerun& r : runs)
    appendstyleelement(&table, {r.offset, SInt16(r.size + 4), r.size, r.font, r.face, r.size, r.colour});
  // The first run also supplies the font, size and face of the text as a whole. With no runs a
  // default of size 12 takes its place, without entering the table.
  const fixturerun first = runs.empty() ? fixturerun{0, 1, 0, 12, {0, 0, 0}} : runs.front();
  Handle h = NewHandle(0);
  makepackedtext(h, table, text, {alignment, 0, first.font, first.size, first.face, 0});
  return h;
}

fixturespot button(const std::string& name, const std::string& script) {
  fixturespot s{};
  s.style = 200;
  s.spotclass = classbutton;
  s.name = name;
  s.script = script;
  return s;
}

fixturespot textfield(const std::string& name, const std::string& text, std::vector<fixturerun> runs) {
  fixturespot s{};
  s.style = styletextfield;
  s.spotclass = classfield;
  s.name = name;
  s.text = text;
  // The runs are taken by value, so they can be moved into the spot.
  s.runs = std::move(runs);
  return s;
}

// Builds the record in a handle, lets packiota turn it into its packed form and copies the bytes
// out. An empty name becomes a null handle, not an empty one.
std::string fixtureiota(UInt32 id, const std::string& name, OSType kind) {
  Handle record = NewHandleClear(Size(sizeof(iota)));
  *recordsof<iota>(record) = iota{iotatag, id, kind, nullptr, name.empty() ? nullptr : bytes(name),
                                  nullptr, nullptr, nullptr};
  packiota(record);
  // The size is read after packing, since the packed form need not be as long as the record.
  std::string packed(*record, size_t(GetHandleSize(record)));
  DisposeHandle(record);
  return packed;
}

// Two windows whose cards cover the edge cases: unnamed cards, a card without spots, backgrounds
// that alternate between cards, quotes and a return in a name, and a menu without items.
fixtureproject referencefixture() {
  fixtureproject p;
  fixturewindow& w = addwindow(p, "Main");
  const size_t paper = addbackground(w, "Paper", {textfield("Notes", "")});
  const size_t plain = addbackground(w, "Plain", {textfield("Title", "")});
  // The objects below sit at the offsets of the \x01 bytes. "rich " fills 0 to 4, so the first two
  // are at 5 and 6; " text " fills 7 to 12, so the last is at 13.
  fixturespot rich = textfield("Rich", "rich \x01\x01 text \x01");
  rich.objects = {{5, fourcc("PICT"), fixturepicturebytes(4, 4, 0xFF0000)},
                  {6, iotatag, fixtureiota(104, "Link")},
                  {13, iotatag, fixtureiota(105, "")}};
  addcard(w, paper, "Index", {button("Go"), rich, button("Stop"), graphic(100, "Line"), textfield("Last", "last text")})
      .backtexts = {"notes one"};
  addcard(w, paper, "", {textfield("Own", "own two")}).backtexts = {"notes two"};
  addcard(w, plain, "Third", {textfield("Three", "three text")}).backtexts = {"title three"};
  addcard(w, plain, "Fourth", {textfield("Four", "four text")}).backtexts = {"title four"};
  addcard(w, paper, "Fifth", {textfield("Five", "five text")}).backtexts = {"notes five"};
  // Adding a window may move the earlier ones in memory, so w must not be used from here on.
  fixturewindow& spare = addwindow(p, "Spare");
  const size_t blank = addbackground(spare, "Blank");
  addcard(spare, blank, "Alone");
  addcard(spare, blank, "say \"hi\"\rnow", {button("")});
  addmenu(p, "File", {"Open", "Close"});
  addmenu(p, "Edit", {"Cut"});
  addmenu(p, "Empty", {});
  return p;
}

fixturespot graphic(SInt16 style, const std::string& name) {
  fixturespot s{};
  s.style = style;
  s.spotclass = classgraphic;
  s.name = name;
  return s;
}

std::string fixturepicturebytes(SInt16 width, SInt16 height, UInt32 colour) {
  return fixturepicturebytes(width, height, [colour](int, int) { return colour; });
}

// Asks colourat for each pixel, row by row from the top left, and records the pixels as a picture
// drawn at its own size, with equal source and target rectangles.
std::string fixturepicturebytes(SInt16 width, SInt16 height, const std::function<UInt32(int h, int v)>& colourat) {
  std::vector<UInt32> pixels(size_t(width) * size_t(height));
  for (int v = 0; v < height; ++v)
    for (int h = 0; h < width; ++h) pixels[size_t(v) * size_t(width) + size_t(h)] = colourat(h, v);
  PixMap map{};
  // The map only points at the pixels, so the vector has to outlive the call that appends them.
  map.baseAddr = reinterpret_cast<Ptr>(pixels.data());
  // Four bytes a pixel, with the flag that marks a pixel map and not a plain bitmap: a width of 4
  // gives 16 plus the flag.
  map.rowBytes = SInt16(width * 4 | kPixMapFlag);
  map.bounds = Rect{0, 0, height, width};
  // Direct colour: 32 bits a pixel with three components of 8 bits.
  map.pixelType = 16, map.pixelSize = 32, map.cmpCount = 3, map.cmpSize = 8;
  std::string out;
  BeginPictureBytes(map.bounds, &out);
  AppendPictBits(&map, map.bounds, map.bounds, srcCopy, nullptr, false, &out);
  EndPictureBytes(&out);
  return out;
}

namespace {

fixturepicture fitted(SInt32 storage, const Rect& frame, const std::string& picture) {
  fixturepicture p;
  SetPictInfo_NotValid(&p.info);
  p.info.storageMode = storage;
  p.info.aspect = aspectfill;
  p.info.flags = pictflagframefollows;
  // Only the size of the frame is kept, moved to the origin: top 10, left 20, bottom 110, right
  // 220 becomes 0, 0, 100, 200.
  p.info.imageRect = p.info.sourceRect = Rect{0, 0, SInt16(frame.bottom - frame.top), SInt16(frame.right - frame.left)};
  p.picture = picture;
  return p;
}

// Needs at least one filter, because the list starts out null and is read at the end;
// picturegraphic calls it only when there are filters.
std::string filterbytes(const std::vector<fixturefilter>& filters) {
  Handle list = nullptr;
  for (const fixturefilter& f : filters) {
    Str255 name;
    SetPascal(name, f.name);
    Handle parameters = f.parameters.empty() ? nullptr : bytes(f.parameters);
    Handle entry = flattenFilterInfo(f.effect, f.enabled ? 1 : 0, name, parameters);
    addfilter(&list, entry);
    // The entry and its parameters are temporary, so both are freed once addfilter has taken the
    // entry into the list.
    DisposeHandle(entry);
    if (parameters) DisposeHandle(parameters);
  }
  std::string out(*list, size_t(GetHandleSize(list)));
  DisposeHandle(list);
  return out;
}

}  // namespace

namespace {

UInt32 crc32of(const std::string& bytes) {
  UInt32 crc = 0xFFFFFFFFu;
  for (const char c : bytes) {
    crc ^= UInt8(c);
    // 0u - (crc & 1) is all ones when the low bit is set and 0 otherwise, so the polynomial is
    // mixed in only for a set bit.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  return ~crc;
}

void appendchunk(std::string* png, const char* type, const std::string& data) {
  appendbe32(png, UInt32(data.size()));
  // A chunk's length counts the data alone, but its checksum covers the type as well. IEND thus
  // has length 0 and still a checksum over four bytes.
  const std::string typed = type + data;
  *png += typed;
  appendbe32(png, crc32of(typed));
}

}  // namespace

// Writes the PNG without a compressor: the rows go into stored deflate blocks, so the bytes depend
// only on the size and the colours.
std::string fixturepngbytes(int width, int height, const std::function<UInt32(int h, int v)>& colourat) {
  std::string raw;
  for (int v = 0; v < height; ++v) {
    raw.push_back('\0');  // no filter
    for (int h = 0; h < width; ++h) {
      const UInt32 argb = colourat(h, v);
      // Turns ARGB into the file's order of red, green, blue, alpha: 0x80112233 is written as 11
      // 22 33 80.
      for (const int shift : {16, 8, 0, 24}) raw.push_back(char(argb >> shift));
    }
  }
  std::string zlib = "\x78\x01";
  // A stored block holds at most 65535 bytes. The test for at == 0 makes one block even when there
  // are no rows.
  for (size_t at = 0; at < raw.size() || at == 0; at += 65535) {
    const size_t length = std::min<size_t>(65535, raw.size() - at);
    // The first byte marks the last block: 70000 bytes give a block of 65535 marked 0 and one of
    // 4465 marked 1.
    zlib.push_back(at + length >= raw.size() ? '\1' : '\0');
    // The length and its complement, low byte first; a decoder compares the two.
    for (const size_t word : {length, ~length & 0xFFFF}) zlib += {char(word), char(word >> 8)};
    zlib.append(raw, at, length);
  }
  // Adler-32 over the rows before they were split into blocks. It is stored high byte first,
  // unlike the block lengths.
  UInt32 a = 1, b = 0;
  for (const char c : raw) {
    a = (a + UInt8(c)) % 65521;
    b = (b + a) % 65521;
  }
  appendbe32(&zlib, b << 16 | a);
  std::string header;
  appendbe32(&header, UInt32(width));
  appendbe32(&header, UInt32(height));
  // The length is given because the text holds zero bytes, at which a plain literal would end.
  header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, no filter, no interlace
  std::string png = "\x89PNG\r\n\x1A\n";
  appendchunk(&png, "IHDR", header);
  appendchunk(&png, "IDAT", zlib);
  appendchunk(&png, "IEND", "");
  return png;
}

std::string fixtureclutbytes(const std::vector<RGBColor>& colours, SInt16 claimed) {
  std::string data;
  appendbe32(&data, 0);
  appendbe16(&data, 0);
  // The table stores its count less one, so 256 is written as 255. The count is the claimed one
  // and may differ from the number of colours that follow.
  appendbe16(&data, UInt16(claimed - 1));
  // Each entry is four words: a running index from 0, then red, green and blue.
  UInt16 value = 0;
  for (const RGBColor& c : colours)
    for (const UInt16 word : {value++, c.red, c.green, c.blue}) appendbe16(&data, word);
  return data;
}

std::string fixtureblackiconbytes() {
  std::string data;
  // Four bytes make a row of 32 pixels, so the upper 16 rows are black and the whole takes 128
  // bytes.
  for (int row = 0; row < 32; ++row) data += row < 16 ? std::string(4, '\xFF') : std::string(4, '\0');
  return data;
}

std::string fixturecolouriconbytes(UInt16 red, UInt16 green, UInt16 blue) {
  // The fixed part of a colour icon: a pixel map of 50 bytes, two bitmap records of 14 and a data
  // handle of 4. The offsets below follow from that, with the mask at 50 and the bitmap at 64.
  std::string p(82, '\0');
  putbe16(&p[4], 0x8000 | 2);  // pixel map: row bytes, bounds 16 by 16, one bit a pixel
  putbe16(&p[10], 16);
  putbe16(&p[12], 16);
  putbe16(&p[32], 1);
  putbe16(&p[54], 2);  // mask: row bytes, bounds
  putbe16(&p[60], 16);
  putbe16(&p[62], 16);
  putbe16(&p[68], 2);  // bitmap: row bytes, bounds
  putbe16(&p[74], 16);
  putbe16(&p[76], 16);
  // The mask and the bitmap, each 16 rows of two bytes with all bits set.
  p += std::string(32, '\xFF') + std::string(32, '\xFF');
  appendbe32(&p, 0);
  appendbe16(&p, 0);
  // The count less one: two colours follow, white at index 0 and the given colour at index 1.
  appendbe16(&p, 1);
  for (const UInt16 word : {UInt16(0), UInt16(0xFFFF), UInt16(0xFFFF), UInt16(0xFFFF), UInt16(1), red, green, blue})
    appendbe16(&p, word);
  // The pixels are all index 1, so the whole icon shows the given colour.
  return p + std::string(32, '\xFF');
}

std::string fixtureiconfamilybytes() {
  std::string member = "ics#";
  // Lengths include their own header of 8 bytes: 64 bytes of icon and mask make a member of 72,
  // and the family around it comes to 80.
  appendbe32(&member, 8 + 64);
  member += std::string(64, '\xFF');
  std::string family = "icns";
  appendbe32(&family, UInt32(8 + member.size()));
  return family + member;
}

std::string fixturesndbytes(int format, double frequency, double seconds, UInt32 extra) {
  constexpr UInt32 kRate = 22050;
  // Rounded down to whole samples: half a second gives 11025.
  const UInt32 count = UInt32(seconds * kRate);
  std::string data;
  appendbe16(&data, UInt16(format));
  if (format == 1) {
    appendbe16(&data, 1);  // one synthesizer: sampled sound, mono
    appendbe16(&data, 5);
    appendbe32(&data, 0x80);
  } else {
    appendbe16(&data, 0);  // reference count
  }
  appendbe16(&data, 1);  // one command: the buffer command with the header's offset
  // The buffer command with its top bit set, which says that its last parameter is an offset into
  // this resource.
  appendbe16(&data, 0x8051);
  appendbe16(&data, 0);
  // The header starts right after this number, hence the 4: at 20 in format 1 and at 14 in format
  // 2.
  appendbe32(&data, UInt32(data.size() + 4));
  appendbe32(&data, 0);  // sample pointer
  // With extra above 0 the header promises more samples than follow.
  appendbe32(&data, count + extra);
  // The rate is a fixed-point number with 16 bits of fraction.
  appendbe32(&data, kRate << 16);
  appendbe32(&data, 0);
  appendbe32(&data, 0);
  data.push_back('\0');  // standard header
  data.push_back(char(60));
  // Samples are unsigned bytes around 128, so the sine of height 100 stays within 28 and 228.
  for (UInt32 i = 0; i < count; ++i)
    data.push_back(char(128 + int(std::lround(100 * std::sin(2 * 3.14159265358979 * frequency * i / kRate)))));
  return data;
}

std::string fixturelongsndbytes(UInt8 encoding, UInt32 channels, UInt32 frames, UInt16 bits, OSType format,
                                SInt16 compression, const std::string& data) {
  std::string s;
  appendbe16(&s, 2), appendbe16(&s, 0), appendbe16(&s, 1);
  // The header's offset of 14 is the sum of the five words and the offset itself, written before
  // it.
  appendbe16(&s, 0x8050), appendbe16(&s, 0), appendbe32(&s, 14);
  appendbe32(&s, 0), appendbe32(&s, channels), appendbe32(&s, 22050u << 16), appendbe32(&s, 0), appendbe32(&s, 0);
  s.push_back(char(encoding)), s.push_back(60);
  appendbe32(&s, frames);
  s.append(10, '\0');  // 80-bit rate, unread
  appendbe32(&s, 0);    // markers
  // Both branches write 24 bytes, so the sample data starts 64 bytes into the header for either
  // encoding. Only the place of bits differs.
  if (encoding == 0xFF) {
    appendbe32(&s, 0), appendbe32(&s, 0), appendbe16(&s, bits), s.append(14, '\0');
  } else {
    appendbe32(&s, format), appendbe32(&s, 0), appendbe32(&s, 0), appendbe32(&s, 0);
    appendbe16(&s, UInt16(compression)), appendbe16(&s, 0), appendbe16(&s, 0), appendbe16(&s, bits);
  }
  return s + data;
}

std::string fixturewavbytes(double frequency, double seconds) {
  constexpr UInt32 kRate = 22050;
  const UInt32 count = UInt32(seconds * kRate);
  std::string data;
  // Appends the low bytes of a number, lowest first, as RIFF files want them; the sound resources
  // above use the opposite order.
  auto le = [&data](UInt32 v, int bytes) {
    for (int k = 0; k < bytes; ++k) data.push_back(char(v >> (8 * k)));
  };
  data += "RIFF";
  // Counts what follows this field: 4 bytes of "WAVE", 24 of format chunk and 8 of data header
  // make 36, then two bytes a sample.
  le(36 + count * 2, 4);
  data += "WAVEfmt ";
  le(16, 4), le(1, 2), le(1, 2), le(kRate, 4), le(kRate * 2, 4), le(2, 2), le(16, 2);
  data += "data";
  le(count * 2, 4);
  // The height of 16384 is half of the 16-bit range.
  for (UInt32 i = 0; i < count; ++i)
    le(UInt32(UInt16(SInt16(std::lround(16384 * std::sin(2 * 3.14159265358979 * frequency * i / kRate))))), 2);
  return data;
}

fixturepicture embeddedpicture(const std::string& picture) {
  Rect frame{};
  // A picture starts with a size word, then top, left, bottom and right. With fewer than 10 bytes
  // the frame stays empty.
  if (picture.size() >= 10)
    frame = Rect{getbe16s(picture.data() + 2), getbe16s(picture.data() + 4), getbe16s(picture.data() + 6),
                 getbe16s(picture.data() + 8)};
  return fitted(0, frame, picture);
}

// Storage mode 1 carries the path in place of the picture's bytes. The file is not read here, so
// the caller must give the frame.
fixturepicture pathpicture(const std::string& path, const Rect& frame) { return fitted(1, frame, path); }

fixturespot picturegraphic(SInt16 style, const std::string& name, const fixturepicture& picture) {
  fixturespot s = graphic(style, name);
  const bool well = style == 211;
  if (well) s.spotclass = classbutton;
  const Rect& image = picture.info.imageRect;
  s.rect = Rect{10, 10, SInt16(10 + image.bottom - image.top), SInt16(10 + image.right - image.left)};
  // A well is 4 larger on each side: an image 100 wide and 50 high gives 10, 10, 60, 110, which
  // grows to 6, 6, 64, 114.
  if (well) InsetRect(&s.rect, -4, -4);
  PictInfo info = picture.info;
  // Starts at the spot's final corner but keeps the image's size, so the well above gets 6, 6, 56,
  // 106.
  info.destRect = Rect{s.rect.top, s.rect.left, SInt16(s.rect.top + image.bottom - image.top),
                       SInt16(s.rect.left + image.right - image.left)};
  std::string packed(kPictInfoSize, '\0');
  packpictinfo(info, reinterpret_cast<UInt8*>(packed.data()));
  s.attachments = {{altpictinfo, packed}, {altpicture, picture.picture}};
  if (!picture.filters.empty()) s.attachments.emplace_back(altfilters, filterbytes(picture.filters));
  if (!picture.matrix.empty()) s.attachments.emplace_back(altmatrix, picture.matrix);
  return s;
}

fixturefile picturefile(const std::string& name, const std::string& picture) {
  // A picture file has 512 bytes of header before the picture itself; zeros are enough here.
  return fixturefile{name, std::string(512, '\0') + picture, fourcc("PICT")};
}

fixturespot filledrect(const std::string& name, const Rect& rect, SInt16 colour) {
  fixturespot s = graphic(100, name);
  s.rect = rect;
  s.fillcolour = colour;
  return s;
}

fixturewindow& addwindow(fixtureproject& p, const std::string& name, const std::string& script) {
  return p.windows.emplace_back(fixturewindow{name, script, {}, {}});
}

// Returns the index that addcard expects, which writewindow later turns into store ids.
size_t addbackground(fixturewindow& w, const std::string& name, std::vector<fixturespot> spots) {
  w.backgrounds.push_back(fixturebackground{name, "", std::move(spots), 0, 0, {}});
  return w.backgrounds.size() - 1;
}

// Returns the new card so that the caller can set more on it, as referencefixture does with
// backtexts.
fixturecard& addcard(fixturewindow& w, size_t background, const std::string& name, std::vector<fixturespot> spots) {
  return w.cards.emplace_back(fixturecard{name, "", background, std::move(spots), {}, {}});
}

fixturemenu& addmenu(fixtureproject& p, const std::string& name, std::vector<std::string> items) {
  return p.menus.emplace_back(fixturemenu{name, "", std::move(items)});
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string fixturefilebytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string fixturestringlist(const std::vector<std::string>& strings) {
  std::string data;
  appendbe16(&data, UInt32(strings.size()));
  // The length goes into one byte, so a text may have at most 255: "ab" becomes 02 61 62.
  for (const std::string& text : strings) data += char(text.size()) + text;
  return data;
}

void addresource(fixtureproject& p, OSType type, SInt32 id, const std::string& name, const std::string& data) {
  p.resources.push_back(fixtureresource{type, id, name, data});
}

OSErr writefile(const fixturefile& described, SInt16 volume, SInt32 folder) {
  Str255 name;
  SetPascal(name, described.name);
  if (const OSErr err = HCreate(volume, folder, name, fourcc("ttxt"), described.type); err != noErr) return err;
  FSRef ref;
  if (const OSErr err = FSMakeFSRef(volume, folder, name, &ref); err != noErr) return err;
  SInt16 fork = 0;
  // A name length of 0 with no name selects the data fork.
  if (const OSErr err = FSOpenFork(&ref, 0, nullptr, fsRdWrPermission, &fork); err != noErr) return err;
  UInt32 written = 0;
  const OSErr err = FSWriteFork(fork, fsFromStart, 0, UInt32(described.data.size()), described.data.data(), &written);
  // The fork is closed even when the write failed, and the write's error is the one returned.
  const OSErr closed = FSCloseFork(fork);
  return err != noErr ? err : closed;
}

namespace {

// The resources of the project file's own fork.
OSErr writefork(const std::vector<fixtureresource>& resources, SInt16 volume, SInt32 folder, ConstStr255Param name) {
  if (resources.empty()) return noErr;
  FSRef ref;
  if (const OSErr err = FSMakeFSRef(volume, folder, name, &ref); err != noErr) return err;
  if (const OSErr err = FSCreateResourceFork(&ref); err != noErr) return err;
  HFSUniStr255 forkname;
  FSGetResourceForkName(&forkname);
  // Opening a resource file makes it the current one, to which AddResource adds. The earlier one
  // is remembered and put back at the end.
  const short current = CurResFile();
  SInt16 fork = 0;
  if (const OSErr err = FSOpenResourceFile(&ref, forkname.length, forkname.unicode, fsRdWrPerm, &fork); err != noErr)
    return err;
  for (const fixtureresource& r : resources) {
    Str255 rname;
    SetPascal(rname, r.name);
    AddResource(bytes(r.data), r.type, SInt16(r.id), rname);
  }
  CloseResFile(fork);
  // Read before UseResFile, which sets the resource error anew.
  const OSErr err = ResError();
  UseResFile(current);
  return err;
}

}  // namespace

// Works in stages: loose files, an empty store with the project record and books, then the
// windows, menus and resources through the object cache, and at last the resource fork. The first
// error is returned and skips the stages after it, though an open store is still closed.
OSErr writefixtureproject(const fixtureproject& p, SInt16 volume, SInt32 folder, ConstStr255Param name, fixtureids* ids) {
  for (const fixturefile& described : p.files)
    if (const OSErr err = writefile(described, volume, folder); err != noErr) return err;
  if (const OSErr err = createstar(volume, folder, name); err != noErr) return err;
  // The project record and the books first, as the engine's `new` writes them: a project store
  // opens only once they are there.
  file* f = reinterpret_cast<file*>(NewPtrClear(sizeof(file)));
  OSErr err = openstar(volume, folder, name, f);
  if (err == noErr) err = writeproject(f, p);
  if (err == noErr) {
    // The header is marked as changed before the flush, so that the records just added are on disk
    // when the project is opened again.
    f->dirty = 1;
    err = flushstar(f);
  }
  if (const OSErr closed = closestar(f); err == noErr) err = closed;
  DisposePtr(reinterpret_cast<Ptr>(f));
  // The second opening, through the cache, starts from a cleared record and takes over nothing
  // from the first.
  f = reinterpret_cast<file*>(NewPtrClear(sizeof(file)));
  if (err == noErr) err = openvir(volume, folder, name, f);
  if (err != noErr) {
    DisposePtr(reinterpret_cast<Ptr>(f));
    return err;
  }
  for (size_t i = 0; err == noErr && i < p.windows.size(); ++i) err = writewindow(f, p.windows[i], i, ids);
  for (size_t i = 0; err == noErr && i < p.menus.size(); ++i) err = writemenu(f, p.menus[i], ids);
  for (size_t i = 0; err == noErr && i < p.resources.size(); ++i) err = writeresource(f, p.resources[i], ids);
  // The flags go straight into the open header, so dirty must be set for closevir to write them.
  if (p.flags != 0) {
    f->header.projectflags = p.flags;
    f->dirty = 1;
  }
  const OSErr closed = closevir(f);
  if (err == noErr) err = closed;
  // The fork is written only after the project has been closed without an error.
  return err == noErr ? writefork(p.forkresources, volume, folder, name) : err;
}

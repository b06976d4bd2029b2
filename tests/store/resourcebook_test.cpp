// Finding resources of a project's resource book by type and id or name.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/core/bigendian.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "values/namekeys.h"
#include "store/namedresources.h"
#include "store/resourcebook.h"
#include "store/cardindex.h"
#include "tests/store/openproject.h"

namespace {

// Looks up, lists, adds and deletes resources of a small project by type together with a number or
// a name, and damages the stored book to see lookups come back empty. Three resources are put in
// before the project opens, so their positions 0 to 2 are known to the tests. Tests that work on
// the book itself take it with getvir and give it back with putvir before they check allreleased.
// The find helper covers the common path from a key to the resource's bytes.
class ResourceBook : public OpenProject {
 protected:
  // Two resources share the name Pen and two share the number 128, each pair differing in type, so
  // a lookup that ignored the type would return the wrong data.
  void SetUp() override {
    fixtureproject p;
    addresource(p, fourcc("CURS"), 128, "Pen", "pen data");
    addresource(p, fourcc("CURS"), 129, "Brush", "brush data");
    addresource(p, fourcc("clut"), 128, "Pen", "table");
    openproject(p);
  }
  // The data found, or "-" for none.
  std::string find(OSType type, const char* name, UInt32 number, SInt32* id = nullptr) {
    Str255 pname;
    SetPascal(pname, name != nullptr ? name : "");
    UInt32 key = number;
    // The key has two meanings: for a search by name it is what getkey makes of the Pascal name,
    // otherwise it is the resource number, passed along with a null name.
    if (name != nullptr) getkey(pname, &key);
    SInt32 found = 0;
    Handle data = nullptr;
    if (!lowrez(f_, type, name != nullptr ? pname : nullptr, key, &found,
                &data))
      return "-";
    if (id != nullptr) *id = found;
    // The bytes carry no terminator, so the handle's size sets the length. The handle is the
    // caller's to dispose once they are copied.
    std::string out(*data, size_t(GetHandleSize(data)));
    DisposeHandle(data);
    return out;
  }
};

TEST_F(ResourceBook, FindsByTypeAndNumberOrNameAndReleasesEveryUse) {
  struct row {
    OSType type;
    const char* name;
    UInt32 number;
    const char* data;
  };
  // Names match apart from case, as "brush" and "PEN" show. The rows giving "-" cover an unused
  // number, an unused name and a type with no entries.
  for (const row& r : {row{fourcc("CURS"), nullptr, 128, "pen data"}, row{fourcc("CURS"), nullptr, 129, "brush data"},
                       row{fourcc("clut"), nullptr, 128, "table"}, row{fourcc("CURS"), "brush", 0, "brush data"},
                       row{fourcc("clut"), "PEN", 0, "table"}, row{fourcc("CURS"), nullptr, 130, "-"}, row{fourcc("CURS"), "Ink", 0, "-"},
                       row{fourcc("PICT"), nullptr, 128, "-"}})
    EXPECT_EQ(find(r.type, r.name, r.number), r.data) << r.type << " " << (r.name ? r.name : "") << r.number;
  SInt32 id = 0;
  EXPECT_EQ(find(fourcc("CURS"), "Brush", 0, &id), "brush data");
  EXPECT_EQ(id, 129);
  EXPECT_TRUE(allreleased(f_));
}

TEST_F(ResourceBook, ADamagedBookFindsNothingAndReleasesEveryUse) {
  Handle book = nullptr;
  ASSERT_EQ(getvir(f_, storeresources, &book), noErr);
  // The book holds its page count as 16 bits at offset 14 and the store id of its first page at
  // offset 18.
  const SInt32 page = SInt32(getbe32(*book + 18));
  Handle pageobject = nullptr;
  ASSERT_EQ(getvir(f_, page, &pageobject), noErr);
  // Page count far past the book's entries, and the page cut inside its first entry.
  putbe16(*book + 14, 0x7FFF);
  SetHandleSize(pageobject, 10);
  EXPECT_EQ(find(fourcc("CURS"), "Pen", 0), "-");
  // A page that cannot be fetched is no resource either.
  putbe32(*book + 18, 0x7FFFFFF0);
  EXPECT_EQ(find(fourcc("CURS"), "Pen", 0), "-");
  // The id was read before offset 18 was overwritten, so this still releases the page that was
  // fetched above.
  ASSERT_EQ(putvir(f_, page), noErr);
  ASSERT_EQ(putvir(f_, storeresources), noErr);
  EXPECT_TRUE(allreleased(f_));
}

TEST_F(ResourceBook, AcceptanceAndNoProject) {
  SInt32 id = 0;
  // The function passed last can turn down a match, and the search then reports nothing found. The
  // data pointer may be null when the bytes are not wanted.
  EXPECT_EQ(lowrez(f_, fourcc("CURS"), nullptr, 128, &id, nullptr, [](Handle) { return false; }), 0);
  EXPECT_EQ(lowrez(f_, fourcc("CURS"), nullptr, 128, &id, nullptr, [](Handle) { return true; }), 1);
  EXPECT_EQ(lowrez(nullptr, fourcc("CURS"), nullptr, 128, &id, nullptr), 0);
}

// The book's entries, each "type name number", in book order.
std::vector<std::string> listing(file* f) {
  Handle book = nullptr;
  EXPECT_EQ(getvir(f, storeresources, &book), noErr);
  std::vector<std::string> entries;
  // Returning false keeps the search going, so the callback meets every entry; the count compared
  // afterwards confirms it.
  findinbook(f, book, [&](SInt32 position, const bookentry& entry) {
    EXPECT_EQ(position, SInt32(entries.size()));
    Str255 name;
    EXPECT_EQ(namevir(f, SInt32(entry.storeid), name), noErr);
    // The first character of a type sits in its highest byte, so shifting by 24 first restores
    // reading order. The final zero ends the string.
    const char type[] = {char(entry.type >> 24), char(entry.type >> 16), char(entry.type >> 8), char(entry.type), 0};
    entries.push_back(std::string(type) + " " + std::string(PascalView(name)) + " " + std::to_string(entry.id));
    return false;
  });
  EXPECT_EQ(bookcount(book), entries.size());
  EXPECT_EQ(putvir(f, storeresources), noErr);
  return entries;
}

TEST_F(ResourceBook, PositionsByNameAndByNumber) {
  Handle book = nullptr;
  ASSERT_EQ(getvir(f_, storeresources, &book), noErr);
  Str255 name;
  struct row {
    OSType type;
    const char* name;
    SInt32 position;
  };
  // Positions run through the whole book from zero, not per type: the clut Pen is at 2 although it
  // is the first of its type.
  for (const row& r : {row{fourcc("CURS"), "pen", 0}, row{fourcc("CURS"), "Brush", 1}, row{fourcc("clut"), "Pen", 2},
                       row{fourcc("clut"), "Brush", -1}, row{fourcc("PICT"), "Pen", -1}}) {
    SetPascal(name, r.name);
    EXPECT_EQ(nametoindex(f_, book, r.type, name), r.position) << r.name;
  }
  EXPECT_EQ(idtoindex(f_, book, fourcc("CURS"), 129), 1);
  EXPECT_EQ(idtoindex(f_, book, fourcc("clut"), 128), 2);
  EXPECT_EQ(idtoindex(f_, book, fourcc("clut"), 129), -1);
  ASSERT_EQ(putvir(f_, storeresources), noErr);
  EXPECT_TRUE(allreleased(f_));
}

TEST_F(ResourceBook, AddedResourcesTakeTheNextNumberAndDeletionFindsTheFirstOfTheName) {
  Str255 name;
  SetPascal(name, "Pen");
  Handle data = NewHandle(3);
  std::memcpy(*data, "new", 3);
  const SInt32 number = addres(fourcc("CURS"), name, data, f_);
  EXPECT_GE(number, 130);
  EXPECT_EQ(GetHandleSize(data), 3);  // still the caller's
  DisposeHandle(data);
  EXPECT_EQ(listing(f_), (std::vector<std::string>{"CURS Pen 128", "CURS Brush 129", "clut Pen 128",
                                                    "CURS Pen " + std::to_string(number)}));
  // Pen 128 comes before the new Pen in the book, so it goes first. The clut Pen stays because the
  // type must match as well.
  delres(fourcc("CURS"), name, f_);
  EXPECT_EQ(find(fourcc("CURS"), "Pen", 0), "new");
  delres(fourcc("CURS"), name, f_);
  delres(fourcc("CURS"), name, f_);  // none left: nothing happens
  EXPECT_EQ(listing(f_), (std::vector<std::string>{"CURS Brush 129", "clut Pen 128"}));
  // Numbers only grow: the next one added follows the last given.
  data = NewHandle(0);
  EXPECT_EQ(addres(fourcc("CURS"), name, data, f_), number + 1);
  DisposeHandle(data);
  EXPECT_TRUE(allreleased(f_));
}

TEST_F(ResourceBook, RemovingEntriesAcrossPagesDropsAPageLeftEmpty) {
  Str255 name;
  Handle data = NewHandle(0);
  for (int i = 0; i < 400; ++i) {
    SetPascal(name, "r" + std::to_string(i));
    ASSERT_NE(addres(fourcc("DATA"), name, data, f_), 0);
  }
  DisposeHandle(data);
  Handle book = nullptr;
  ASSERT_EQ(getvir(f_, storeresources, &book), noErr);
  ASSERT_EQ(getbe16s(*book + 14), 2);  // 403 entries: the first page full, three on the next
  // Entries after a removed one move down, so position 400 names the next of the three each time.
  // The third removal empties the second page.
  for (int i = 0; i < 3; ++i) deleteobj(f_, book, 400);
  EXPECT_EQ(getbe16s(*book + 14), 1);
  EXPECT_EQ(bookcount(book), 400u);
  deleteobj(f_, book, 400);  // past the last entry: nothing changes
  deleteobj(f_, book, -1);
  EXPECT_EQ(bookcount(book), 400u);
  deleteobj(f_, book, 0);
  SetPascal(name, "r0");
  // With position 0 gone, the Brush and the clut Pen are at 0 and 1, so r0 has moved from 3 to 2.
  EXPECT_EQ(nametoindex(f_, book, fourcc("DATA"), name), 2);
  ASSERT_EQ(putvir(f_, storeresources), noErr);
  EXPECT_TRUE(allreleased(f_));
}

}  // namespace

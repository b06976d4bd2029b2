// Finding resources of a project's resource book by type and id or name.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/bigendian.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "values/namekeys.h"
#include "store/resourcebook.h"
#include "store/cardindex.h"
#include "tests/store/openproject.h"

namespace {

class ResourceBook : public OpenProject {
 protected:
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
    if (name != nullptr) getkey(pname, &key);
    SInt32 found = 0;
    Handle data = nullptr;
    if (!lowrez(f_, type, name != nullptr ? pname : nullptr, key, &found,
                &data))
      return "-";
    if (id != nullptr) *id = found;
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
  ASSERT_EQ(putvir(f_, page), noErr);
  ASSERT_EQ(putvir(f_, storeresources), noErr);
  EXPECT_TRUE(allreleased(f_));
}

TEST_F(ResourceBook, AcceptanceAndNoProject) {
  SInt32 id = 0;
  EXPECT_EQ(lowrez(f_, fourcc("CURS"), nullptr, 128, &id, nullptr, [](Handle) { return false; }), 0);
  EXPECT_EQ(lowrez(f_, fourcc("CURS"), nullptr, 128, &id, nullptr, [](Handle) { return true; }), 1);
  EXPECT_EQ(lowrez(nullptr, fourcc("CURS"), nullptr, 128, &id, nullptr), 0);
}

}  // namespace

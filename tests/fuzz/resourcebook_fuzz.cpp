// Fuzz entry of the resource book walk: any bytes as a project's resource book, its page and the
// data of a 'CURS' and a 'clut', searched by number and by name through the cursor lookup.
//
// The input splits at its first two 0xFF 0xFE pairs into the book record, the page record and
// the resources' data. Built as a libFuzzer target with -DKV_FUZZ=ON under clang; the property
// suite also drives it with seeded mutations of a sound book. A broken invariant traps.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "properties/cursorresources.h"
#include "shell/globals.h"
#include "store/resourcebook.h"
#include "tests/fuzz/fuzzentries.h"
#include "tests/properties/cachedouble.h"

namespace {

void check(bool condition) {
  if (!condition) __builtin_trap();
}

file* const kProject = reinterpret_cast<file*>(0x1000);

std::string_view cut(std::string_view* rest) {
  const size_t at = rest->find("\xFF\xFE");
  const std::string_view head = rest->substr(0, at);
  *rest = at == std::string_view::npos ? std::string_view() : rest->substr(at + 2);
  return head;
}

void replace(Handle* object, std::string_view bytes) {
  DisposeHandle(*object);
  *object = nullptr;
  PtrToHand(bytes.data(), object, Size(bytes.size()));
}

}  // namespace

int fuzzresourcebook(const std::uint8_t* data, std::size_t size) {
  const long handles = LiveHandleCount();
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  const std::string_view book = cut(&rest);
  const std::string_view page = cut(&rest);
  {
    ResourceBookDouble project;
    project.add(fourcc("CURS"), 128, "Pen", std::string(rest));
    project.add(fourcc("clut"), 129, "Pen", std::string(rest));
    // The first resource's page is record 1101; the book is record 3.
    if (!book.empty()) replace(&project.objects[3], book);
    if (!page.empty()) replace(&project.objects[1101], page);
    attachbook(kProject, &project);
    for (const char* text : {"128", "129", "Pen", "pen", "-1"}) {
      Str255 name;
      SetPascal(name, text);
      SInt32 id = 0;
      Handle curs = nullptr;
      if (findefaultcursrez(kProject, fourcc("CURS"), name, &id, &curs) == 0 && curs != nullptr) {
        check(validcursor(curs));
        DisposeHandle(curs);
      }
      Handle table = nullptr;
      if (lowrez(kProject, fourcc("clut"), nullptr, UInt32(id), &id, &table) && table != nullptr) DisposeHandle(table);
      check(project.uses == 0);
    }
    attachbook(kProject, nullptr);
  }
  check(LiveHandleCount() == handles);
  return 0;
}

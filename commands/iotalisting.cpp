// Listing lines of the iotas of a field's text.
#include "commands/iotalisting.h"

#include "fields/objectkinds.h"
#include "script/tokens.h"
#include "store/iotalookup.h"

// One line an embedded object of the field's text: its kind, number, id and name; a text or image
// link adds its target and a text link its text.
short addiotas(const objread& d, std::string* out, SInt16 mode, SInt16 what) {
  long number = 0;
  return eachiota(&d, [&](const iotafields& f) {
    std::string name = f.name;
    while (!name.empty() && (name.back() == '\0' || name.back() == '\r')) name.pop_back();
    if (name.empty()) name = "<Untitled>";
    const char kind[5] = {char(f.kind >> 24), char(f.kind >> 16), char(f.kind >> 8), char(f.kind), 0};
    const std::string n = std::to_string(++number), id = std::to_string(f.id);
    if (mode == tklist) *out += std::string(kind) + " id " + id;
    else if (what == tkobjects) *out += std::string(kind) + "\t" + n + "\t" + id + "\t" + name;
    else *out += std::string(kind) + "\t" + n + "\t" + name + "\t" + id;
    if (f.linkkind == fieldobjects::kTextLink || f.linkkind == fieldobjects::kImageLink)
      *out += "\t" + f.linktarget + "\t" + f.linktext;
    *out += "\r";
  });
}

// Fuzz entry of the binary property-list reader and of property lists turned into XML text: any
// bytes read; damage leaves the root alone with a reason; a list read comes back the same from the
// XML written of it, and the handle conversion agrees with the reader.
#include <string>

#include "platform/core/memory.h"
#include "platform/core/plist.h"
#include "tests/fuzz/fuzzentries.h"
#include "tests/fuzz/fuzzsupport.h"
#include "values/textsniffers.h"

int fuzzbinaryplist(const std::uint8_t* data, std::size_t size) {
  handlebalance balance;
  const std::string_view bytes = textof({data, size});
  PlistValue root;
  root.text = "untouched";
  std::string error;
  const bool read = ParseBinaryPlist(bytes, &root, &error);
  if (!read) fuzzcheck(root.text == "untouched" && !error.empty());

  Handle h = nullptr;
  fuzzcheck(PtrToHand(bytes.data(), &h, Size(bytes.size())) == noErr);
  long length = -1;
  const OSErr converted = convertbinaryplist(h, &length);
  if (converted != noErr) {
    fuzzcheck(converted == -1852 && !(read && IsBinaryPlist(bytes)));
    fuzzcheck(GetHandleSize(h) == Size(bytes.size()) && std::string_view(*h, bytes.size()) == bytes);
  }
  if (read) {
    fuzzcheck(converted == noErr);
    const std::string xml = WritePlistXml(root);
    fuzzcheck(length == long(xml.size()) && std::string_view(*h, xml.size()) == xml);
    PlistValue back;
    fuzzcheck(ParsePlist(xml, &back, nullptr));
    fuzzcheck(WritePlistXml(back) == xml);
  }
  DisposeHandle(h);
  return 0;
}

// Fuzz entry of reading a file's text for a field: any bytes under a name chosen by the first
// byte; the read succeeds unless the file is empty, and gives the file's bytes, a counted part of
// them, or a property list's XML text.
#include <fstream>
#include <string>

#include "fields/typedcontent.h"
#include "platform/core/files/catalog.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "tests/fuzz/fuzzentries.h"
#include "tests/fuzz/fuzzsupport.h"

int fuzzextdata(const std::uint8_t* data, std::size_t size) {
  handlebalance balance;
  if (size == 0) return 0;
  static const char* const names[] = {"read.txt", "read.txtn", "read.TxTn", "read.plist", "read.PLIST", "read",
                                      "read.rtf", "read.utxt"};
  static const SInt16 asked[] = {kContentOther, kContentRawText, kContentUnicodeText, kContentRTF};
  const char* name = names[data[0] % std::size(names)];
  const SInt16 code = asked[(data[0] >> 4) % std::size(asked)];
  const std::string bytes(textof({data + 1, size - 1}));
  {
    std::ofstream out(fuzzfolder() + "/" + name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
  }
  FSRef folder{};
  Boolean isfolder = false;
  fuzzcheck(FSPathMakeRef(reinterpret_cast<const UInt8*>(fuzzfolder().c_str()), &folder, &isfolder) == noErr);
  Str255 pname;
  SetPascal(pname, name);
  SInt16 content = code;
  Handle text = nullptr;
  const SInt16 result = getextdata(pname, folder.volume, SInt32(folder.node), &content, &text);
  if (bytes.empty()) {
    fuzzcheck(result == 163 && text == nullptr && content == code);
    return 0;
  }
  fuzzcheck(result == 0 && text != nullptr);
  const std::string got(*text, size_t(GetHandleSize(text)));
  DisposeHandle(text);
  const bool xml = got.rfind("<?xml", 0) == 0 && bytes.rfind("bplist00", 0) == 0;
  fuzzcheck(xml || bytes.find(got) != std::string::npos);
  // The file's type may say RTF or Unicode text; otherwise unknown content becomes text.
  const SInt16 expected = code == kContentOther ? SInt16(kContentText) : code;
  fuzzcheck(content == expected || content == kContentRTF || content == kContentUnicodeText);
  return 0;
}

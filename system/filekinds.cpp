// The file type an extension stands for when text or a document comes in: a fixed table read in
// order, where the keys of the current drag choose between an HTML file's or a web archive's
// source text, its HTML and its conversion to RTF; and a file's own type, creator and extension.
#include <string>
#include <string_view>

#include "exchange/drag/dragstate.h"
#include "platform/core/files/catalog.h"
#include "platform/core/files/filetypes.h"
#include "platform/core/macroman.h"
#include "platform/core/pstring.h"
#include "system/filekinds.h"
#include "textengine/objects/dragmodifiers.h"

namespace {

enum class keys { any, control, shiftup, shift };

struct kindrow {
  std::string_view extensions[13];
  keys when;
  OSType type;
};

const kindrow kKinds[] = {
    {{".TEXT", ".TXT", ".TXTN", ".UTXT", ".LOG", ".C", ".H", ".M", ".P", ".R", ".CP", ".CPP", ".PLIST"},
     keys::any,
     fourcc("TEXT")},
    {{".HTM", ".HTML", ".WEBARCHIVE"}, keys::control, fourcc("TEXT")},
    {{".PHP", ".XML", ".TTXT", ".TTRO"}, keys::any, fourcc("TEXT")},
    {{".PICT"}, keys::any, fourcc("PICT")},
    {{".RTF"}, keys::any, fourcc("RTF ")},
    {{".HTM", ".HTML", ".WEBARCHIVE"}, keys::shiftup, fourcc("RTF ")},
    {{".HTM", ".HTML"}, keys::shift, fourcc("HTML")},
    {{".DOC"}, keys::any, fourcc("W8BN")},
    {{".DOCX"}, keys::any, fourcc("DOCX")},
    {{".WEBARCHIVE"}, keys::shift, fourcc("weba")},
    {{".PDF"}, keys::any, fourcc("PDF ")},
    {{".RTFD"}, keys::any, fourcc("RTFD")},
};

bool holds(keys when, bool control, bool shift) {
  switch (when) {
    case keys::any: return true;
    case keys::control: return control;
    case keys::shiftup: return !shift;
    case keys::shift: return shift;
  }
  return false;
}

}  // namespace

OSType FileTypeFromExtension(ConstStr255Param extension) {
  if (extension == nullptr) return 0;
  const std::string_view wanted = PascalView(extension);
  if (wanted.empty()) return 0;
  // With no drag in progress no key counts as down.
  DragRef drag = dragg.currentdrag;
  const bool control = drag != nullptr && _TXIsControlDrag(drag);
  const bool shift = drag != nullptr && _TXIsShiftDrag(drag);
  for (const kindrow& row : kKinds) {
    if (!holds(row.when, control, shift)) continue;
    for (std::string_view e : row.extensions)
      if (!e.empty() && MacRomanEqualCaseless(e, wanted)) return row.type;
  }
  return 0;
}

OSType FileExtensionToType(ConstStr255Param name) {
  if (name == nullptr) return 0;
  const std::string_view whole = PascalView(name);
  const std::size_t dot = whole.rfind('.');
  if (dot == std::string_view::npos) return 0;
  Str255 extension{};
  SetPascal(extension, whole.substr(dot));
  return FileTypeFromExtension(extension);
}

// The catalog keeps type and creator; the extension comes from the name. No service here names
// a file's kind or content type: those outs stay empty.
OSStatus FSTypeAndExtension(const FSRef* ref, OSType* type, OSType* creator, StringPtr extension, StringPtr kind,
                            StringPtr contenttype) {
  OSStatus status = noErr;
  if (type != nullptr || creator != nullptr || extension != nullptr) {
    FSCatalogInfo info{};
    HFSUniStr255 name{};
    status = FSGetCatalogInfo(ref, kFSCatInfoFinderInfo, &info, &name, nullptr, nullptr);
    if (status == noErr) {
      if (type != nullptr) *type = info.finderInfo.fileType;
      if (creator != nullptr) *creator = info.finderInfo.fileCreator;
      if (extension != nullptr) {
        const std::u16string_view whole(reinterpret_cast<const char16_t*>(name.unicode), name.length);
        const std::size_t dot = whole.rfind(u'.');
        std::string roman;
        if (dot == std::u16string_view::npos) SetPascal(extension, "");
        else SetPascal(extension, "." + (UTF16ToMacRoman(whole.substr(dot + 1), &roman) ? roman : std::string()));
      }
    }
  }
  if (kind != nullptr) kind[0] = 0;
  if (contenttype != nullptr) contenttype[0] = 0;
  return status;
}

// Choosing the script of composed text and switching the typing style to it.
#include "textengine/txcomposedtext.h"

#include "platform/core/bigendian.h"
#include "platform/core/memory.h"
#include "platform/core/textencoding.h"
#include "textengine/editing/txedit.h"
#include "textengine/txfonts.h"
#include "textengine/txrecord.h"
#include "textengine/txruns.h"

#include <string>
#include <vector>

namespace {

// The whole text in the script's encoding; false when the encoding cannot hold every character.
bool encodeAll(const std::string& unicode, ScriptCode script, std::string* out) {
  const UnicodeMapping mapping{CreateTextEncoding(kTextEncodingUnicodeDefault, 0, kUnicode16BitFormat),
                               TextEncoding(script), kUnicodeUseLatestMapping};
  UnicodeToTextInfo converter = nullptr;
  if (CreateUnicodeToTextInfo(&mapping, &converter) != noErr) return false;
  out->assign(unicode.size() + 16, '\0');
  ByteCount read = 0, written = 0;
  const OSStatus status = ConvertFromUnicodeToText(converter, ByteCount(unicode.size()), unicode.data(), 0, 0,
                                                   nullptr, nullptr, nullptr, ByteCount(out->size()), &read,
                                                   &written, out->data());
  DisposeUnicodeToTextInfo(&converter);
  out->resize(written);
  return status == noErr && read == unicode.size();
}

}  // namespace

OSErr TXComposedTextInScript(const char16_t* text, SInt32 units, Handle bytes, ScriptCode* script, TXHandle rec) {
  if (!bytes || !script) return nilHandleErr;
  if (units < 0 || (units > 0 && !text)) return paramErr;
  std::string unicode;
  for (SInt32 i = 0; i < units; ++i) appendbe16(&unicode, text[i]);
  _TXSynchNullStyle(rec);
  const ScriptCode typing = _TXFontScript((*rec)->nullStyle.tsFont);
  std::vector<ScriptCode> order{typing};
  for (ScriptCode s : _TXEnabledScripts())
    if (s != typing) order.push_back(s);
  std::string encoded;
  for (ScriptCode s : order) {
    if (!_TXIsScriptEnabled(s) || !encodeAll(unicode, s, &encoded)) continue;
    SetHandleSize(bytes, Size(encoded.size()));
    if (OSErr err = MemError()) return err;
    std::copy(encoded.begin(), encoded.end(), *bytes);
    *script = s;
    if (s == typing) return noErr;
    TXStyleAttributes font{};
    font.tsFont = _TXScriptAppFont(s);
    return _TXSetNullStyle(kTXCopyFont, &font, rec);
  }
  return kTXErrUnsupportedEncoding;
}

// Language identification through the installed text-category fingerprints.
#include "glue/spellchecker/identify.h"

#include <textcat.h>

#include <QString>

namespace {

constexpr const char* kFingerprints = "/usr/share/libexttextcat/";

void* classifier() {
  static void* handle = special_textcat_Init((std::string(kFingerprints) + "fpdb.conf").c_str(), kFingerprints);
  return handle;
}

}  // namespace

std::string IdentifyLanguage(std::u16string_view text) {
  void* handle = classifier();
  if (handle == nullptr || text.empty()) return {};
  const QByteArray utf8 = QString::fromUtf16(text.data(), qsizetype(text.size())).toUtf8();
  const std::string answer = textcat_Classify(handle, utf8.constData(), size_t(utf8.size()));
  // The best category comes first, as "[en--utf8]"; anything else says the text is too short or unknown.
  if (answer.size() < 3 || answer.front() != '[') return {};
  const size_t end = answer.find_first_of("-]", 1);
  return end == std::string::npos ? std::string() : answer.substr(1, end - 1);
}

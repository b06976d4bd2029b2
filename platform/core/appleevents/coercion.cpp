// Coercion of descriptors: the installed handlers, then the built-in conversions between the text
// forms ('TEXT' Mac Roman with '?' for what it cannot hold, 'utxt' UTF-16, 'utf8'), the numbers
// ('shor', 'long', 'magn', 'doub', 'bool') and type codes ('type', 'enum') to and from text.
#include "platform/core/appleevents/coercion.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/appleevents/descriptorbody.h"
#include "platform/core/macroman.h"
#include "platform/core/utf.h"

namespace {

struct installedcoercion {
  DescType from;
  DescType to;
  AECoerceDescProcPtr handler;
  SRefCon refcon;
};

std::vector<installedcoercion>& installed() {
  static std::vector<installedcoercion> table;
  return table;
}

std::string bytesof(const AEDesc& desc) {
  if (desc.dataHandle == nullptr) return {};
  const auto& b = desc.dataHandle->bytes;
  return std::string(b.begin(), b.end());
}

OSErr make(DescType type, const std::string& bytes, AEDesc* result) {
  return AECreateDesc(type, bytes.data(), Size(bytes.size()), result);
}

bool istext(DescType type) { return type == typeChar || type == typeUnicodeText || type == typeUTF8Text; }

std::string utf8of(const AEDesc& desc) {
  const std::string bytes = bytesof(desc);
  if (desc.descriptorType == typeChar) return MacRomanToUTF8(bytes);
  if (desc.descriptorType == typeUnicodeText) {
    std::u16string units(bytes.size() / 2, u'\0');
    std::memcpy(units.data(), bytes.data(), units.size() * 2);
    return UTF16ToUTF8(units);
  }
  return ReplaceBadUTF8(bytes);
}

OSErr maketext(DescType type, const std::string& utf8, AEDesc* result) {
  if (type == typeChar) return make(typeChar, UTF8ToMacRomanLossy(utf8), result);
  if (type == typeUnicodeText) {
    const std::u16string units = UTF8ToUTF16(utf8);
    return AECreateDesc(typeUnicodeText, units.data(), Size(units.size() * 2), result);
  }
  return make(typeUTF8Text, utf8, result);
}

template <typename T>
std::optional<T> plain(const AEDesc& desc) {
  if (AEGetDescDataSize(&desc) != Size(sizeof(T))) return std::nullopt;
  T value;
  AEGetDescData(&desc, &value, sizeof value);
  return value;
}

// The number a numeric descriptor holds.
std::optional<double> numberof(const AEDesc& desc) {
  switch (desc.descriptorType) {
    case typeSInt16: if (auto v = plain<SInt16>(desc)) return double(*v); break;
    case typeSInt32: if (auto v = plain<SInt32>(desc)) return double(*v); break;
    case typeUInt32: if (auto v = plain<UInt32>(desc)) return double(*v); break;
    case typeIEEE64BitFloatingPoint: if (auto v = plain<double>(desc)) return *v; break;
    case typeBoolean: if (auto v = plain<UInt8>(desc)) return *v ? 1.0 : 0.0; break;
    case typeTrue: return 1.0;
    case typeFalse: return 0.0;
    default: break;
  }
  return std::nullopt;
}

std::string numbertext(double value) {
  char buffer[64];
  if (std::floor(value) == value && std::fabs(value) < 1e15) {
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(value));
    return std::string(buffer, end);
  }
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, end);
}

std::optional<double> textnumber(const std::string& text) {
  std::size_t from = text.find_first_not_of(' '), to = text.find_last_not_of(' ');
  if (from == std::string::npos) return std::nullopt;
  const char* first = text.data() + from;
  const char* last = text.data() + to + 1;
  if (*first == '+') ++first;
  double value = 0;
  auto [end, ec] = std::from_chars(first, last, value);
  if (ec != std::errc() || end != last) return std::nullopt;
  return value;
}

OSErr makenumber(DescType type, double value, AEDesc* result) {
  switch (type) {
    case typeSInt16: {
      if (value != std::trunc(value) || value < -32768 || value > 32767) return errAECoercionFail;
      const SInt16 v = SInt16(value);
      return AECreateDesc(type, &v, sizeof v, result);
    }
    case typeSInt32: {
      if (value != std::trunc(value) || value < -2147483648.0 || value > 2147483647.0) return errAECoercionFail;
      const SInt32 v = SInt32(value);
      return AECreateDesc(type, &v, sizeof v, result);
    }
    case typeUInt32: {
      if (value != std::trunc(value) || value < 0 || value > 4294967295.0) return errAECoercionFail;
      const UInt32 v = UInt32(value);
      return AECreateDesc(type, &v, sizeof v, result);
    }
    case typeIEEE64BitFloatingPoint: return AECreateDesc(type, &value, sizeof value, result);
    case typeBoolean: {
      if (value != 0 && value != 1) return errAECoercionFail;
      const UInt8 v = value != 0;
      return AECreateDesc(type, &v, sizeof v, result);
    }
    default: return errAECoercionFail;
  }
}

bool isnumber(DescType type) {
  return type == typeSInt16 || type == typeSInt32 || type == typeUInt32 || type == typeIEEE64BitFloatingPoint ||
         type == typeBoolean || type == typeTrue || type == typeFalse;
}

std::string codetext(UInt32 code) {
  return std::string{char(code >> 24), char(code >> 16), char(code >> 8), char(code)};
}

OSErr builtin(const AEDesc& desc, DescType toType, AEDesc* result) {
  const DescType from = desc.descriptorType;
  if (istext(from) && istext(toType)) return maketext(toType, utf8of(desc), result);
  if (isnumber(from)) {
    const auto value = numberof(desc);
    if (!value) return errAECorruptData;
    if (istext(toType)) {
      const bool truth = from == typeBoolean || from == typeTrue || from == typeFalse;
      return maketext(toType, truth ? (*value != 0 ? "true" : "false") : numbertext(*value), result);
    }
    return makenumber(toType, *value, result);
  }
  if (istext(from) && isnumber(toType)) {
    const std::string text = utf8of(desc);
    if (toType == typeBoolean && (text == "true" || text == "false")) return makenumber(toType, text == "true", result);
    const auto value = textnumber(text);
    return value ? makenumber(toType, *value, result) : OSErr(errAECoercionFail);
  }
  if ((from == typeType || from == typeEnumerated) && istext(toType)) {
    const auto code = plain<UInt32>(desc);
    return code ? maketext(toType, MacRomanToUTF8(codetext(*code)), result) : OSErr(errAECorruptData);
  }
  if (istext(from) && (toType == typeType || toType == typeEnumerated)) {
    const std::string text = UTF8ToMacRomanLossy(utf8of(desc));
    if (text.size() != 4) return errAECoercionFail;
    UInt32 code = 0;
    for (const char c : text) code = code << 8 | UInt8(c);
    return AECreateDesc(toType, &code, sizeof code, result);
  }
  return errAECoercionFail;
}

}  // namespace

OSErr AEInstallCoercionHandler(DescType fromType, DescType toType, AECoerceDescProcPtr handler, SRefCon refcon,
                               Boolean fromTypeIsDesc, Boolean) {
  if (handler == nullptr || !fromTypeIsDesc) return paramErr;
  for (auto& entry : installed())
    if (entry.from == fromType && entry.to == toType) {
      entry = {fromType, toType, handler, refcon};
      return noErr;
    }
  installed().push_back({fromType, toType, handler, refcon});
  return noErr;
}

OSErr AECoerceDesc(const AEDesc* desc, DescType toType, AEDesc* result) {
  if (desc == nullptr || result == nullptr) return paramErr;
  *result = {typeNull, nullptr};
  if (toType == typeWildCard || toType == desc->descriptorType) return AEDuplicateDesc(desc, result);
  for (const auto& entry : installed())
    if (entry.from == desc->descriptorType && entry.to == toType) {
      const OSErr err = entry.handler(desc, toType, entry.refcon, result);
      return err == noErr ? OSErr(noErr) : OSErr(errAECoercionFail);
    }
  return builtin(*desc, toType, result);
}

OSErr AECoercePtr(DescType type, const void* data, Size size, DescType toType, AEDesc* result) {
  AEDesc desc{typeNull, nullptr};
  if (const OSErr err = AECreateDesc(type, data, size, &desc)) return err;
  const OSErr err = AECoerceDesc(&desc, toType, result);
  AEDisposeDesc(&desc);
  return err;
}

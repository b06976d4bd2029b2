// Text encoding converters: Mac Roman, the symbol encodings and the script encodings to and from
// UTF-16 and UTF-8.
#include "platform/core/textencoding.h"

#include "platform/core/bigendian.h"
#include "platform/core/macroman.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "platform/core/scriptcharacters.h"
#include "platform/core/symboltables.h"
#include "platform/core/unicodecompose.h"
#include "platform/core/utf.h"

#include <array>
#include <unordered_map>

struct OpaqueTextToUnicodeInfo {
  UnicodeMapping mapping;
};

struct OpaqueUnicodeToTextInfo {
  UnicodeMapping mapping;
  UnicodeToTextFallbackProcPtr fallback;
  void* fallbackInfo;
};

// Room for every 8-bit encoding known here.
constexpr ItemCount kMaxRunEncodings = 8;

struct OpaqueUnicodeToTextRunInfo {
  ItemCount count;
  std::array<TextEncoding, kMaxRunEncodings> encodings;
  // The encoding of the last character written, which a call that keeps the state goes on in.
  TextEncoding current;
  bool started;
};

namespace {

constexpr std::array<TextEncoding, 3> kSystemEncodings = {kTextEncodingMacRoman, kTextEncodingMacSymbol,
                                                          kTextEncodingMacDingbats};

bool isEightBitEncoding(TextEncoding encoding) {
  const TextEncodingBase base = GetTextEncodingBase(encoding);
  return GetTextEncodingFormat(encoding) == 0 && (base == kTextEncodingMacRoman || base == kTextEncodingMacSymbol ||
                                                  base == kTextEncodingMacDingbats || ScriptTableOf(base));
}

bool isUnicode(TextEncoding encoding, bool utf8Allowed) {
  const TextEncodingFormat format = GetTextEncodingFormat(encoding);
  return GetTextEncodingBase(encoding) == kTextEncodingUnicodeDefault &&
         (format == kUnicode16BitFormat || (utf8Allowed && format == kUnicodeUTF8Format));
}

const SymbolTable* symbolTable(TextEncodingBase base) {
  if (base == kTextEncodingMacSymbol) return &kMacSymbolToUnicode;
  if (base == kTextEncodingMacDingbats) return &kMacDingbatsToUnicode;
  return nullptr;
}

// A symbol table's single-unit entries mapped back to their bytes, the lowest byte winning.
std::unordered_map<char32_t, int> reverseOf(const SymbolTable& table) {
  std::unordered_map<char32_t, int> map;
  for (int byte = 255; byte >= 0; --byte)
    if ((table[byte][0] != 0 || byte == 0) && table[byte][1] == 0) map[table[byte][0]] = byte;
  return map;
}

// The UTF-16 units of one code (a byte, or lead byte x 256 + trail byte); 0 for a code the
// encoding does not define.
int unitsOfCode(TextEncodingBase base, UInt16 code, char16_t units[kMaxUnitsPerCode]) {
  if (const ScriptTable* table = ScriptTableOf(base)) return ScriptUnitsOfCode(*table, code, units);
  if (const SymbolTable* table = symbolTable(base)) {
    const auto& entry = (*table)[code];
    units[0] = entry[0];
    units[1] = entry[1];
    if (entry[0] == 0) return code == 0 ? 1 : 0;
    return entry[1] ? 2 : 1;
  }
  units[0] = char16_t(UnicodeFromMacRoman(UInt8(code)));
  return 1;
}

// The code of a character in an encoding; -1 when it has none. The symbol tables map back
// through their single-unit entries, the lowest byte first.
int codeOfCharacter(TextEncodingBase base, char32_t character) {
  if (const ScriptTable* table = ScriptTableOf(base)) return ScriptCodeOfCharacter(*table, character);
  if (const SymbolTable* table = symbolTable(base)) {
    // Built whole on first use, under the guard of a static's initialisation, so threads that
    // convert at once never see a map half filled.
    static const std::unordered_map<char32_t, int> symbol = reverseOf(kMacSymbolToUnicode);
    static const std::unordered_map<char32_t, int> dingbats = reverseOf(kMacDingbatsToUnicode);
    const auto& map = table == &kMacSymbolToUnicode ? symbol : dingbats;
    const auto found = map.find(character);
    return found == map.end() ? -1 : found->second;
  }
  return MacRomanFromUnicode(character);
}

// The longest code of the encoding that reads as several units and that the units begin with;
// how many units it takes (0: none).
int codeOfSequence(TextEncodingBase base, const char16_t* units, size_t count, UInt16* code) {
  const ScriptTable* table = ScriptTableOf(base);
  return table ? ScriptCodeOfSequence(*table, units, count, code) : 0;
}

// The bytes of a code: one below 0x100, else the lead and the trail byte.
void appendCode(std::string* bytes, int code) {
  if (code > 0xFF) bytes->push_back(char(code >> 8));
  bytes->push_back(char(code & 0xFF));
}

void appendUnit(UInt8* out, ByteCount* length, char16_t unit) {
  putbe16(out + *length, unit);
  *length += 2;
}

// Fills offsetsOut with the output offsets of the offsets reached before position `read`
// (or at it, when done); returns how many.
class OffsetTracker {
 public:
  OffsetTracker(ItemCount count, const ByteOffset* in, ByteOffset* out) : count_(in ? count : 0), in_(in), out_(out) {}
  // The character starting at source position `at` begins at output position `written`; an
  // offset before `next` (the end of that character) belongs to it.
  void reach(ByteOffset next, ByteCount written) {
    while (done_ < count_ && in_[done_] < next) {
      if (out_) out_[done_] = written;
      ++done_;
    }
  }
  void finish(ByteCount sourceLength, ByteCount written) {
    while (done_ < count_ && in_[done_] <= sourceLength) {
      if (out_) out_[done_] = written;
      ++done_;
    }
  }
  ItemCount done() const { return done_; }

 private:
  ItemCount count_;
  const ByteOffset* in_;
  ByteOffset* out_;
  ItemCount done_ = 0;
};

// One composed character cluster of UTF-16 source: its code points after NFC.
struct Cluster {
  ByteCount sourceBytes = 0;
  std::u32string codes;
};

// Reads the cluster at unit index `at`: a character (a surrogate pair or a lone unit) and the
// combining marks that follow it, composed where that joins characters. A lone surrogate stays as
// it is and no encoding holds it.
Cluster readCluster(const UInt8* source, ByteCount units, ByteCount at) {
  auto codeAt = [&](ByteCount i, ByteCount* used) -> char32_t {
    const char16_t unit = getbe16(source + 2 * i);
    if (IsHighSurrogate(unit) && i + 1 < units) {
      const char16_t low = getbe16(source + 2 * (i + 1));
      if (IsLowSurrogate(low)) {
        *used = 2;
        return CodeOfSurrogates(unit, low);
      }
    }
    *used = 1;
    return unit;
  };
  Cluster cluster;
  ByteCount used = 0;
  const char32_t first = codeAt(at, &used);
  ByteCount end = at + used;
  std::u32string raw(1, first);
  while (end < units) {
    const char32_t next = codeAt(end, &used);
    if (CombiningClass(next) == 0) break;
    raw.push_back(next);
    end += used;
  }
  cluster.sourceBytes = 2 * (end - at);
  // Composing joins a letter and its marks into a character an encoding may hold. A cluster it
  // joins nothing of stays as it came: the composed form may take a letter apart that an encoding
  // holds whole (a Hebrew letter with its dot, which composition leaves decomposed).
  if (raw.size() > 1 && !IsSurrogate(first)) {
    std::u32string composed = raw;
    ComposeCluster(&composed);
    if (composed.size() < raw.size()) raw = std::move(composed);
  }
  cluster.codes = std::move(raw);
  return cluster;
}

// The code of a character in the encoding, with U+2029 taken as the paragraph end 0x0D.
int mappedCode(TextEncodingBase base, char32_t character) {
  return codeOfCharacter(base, character == 0x2029 ? 0x0D : character);
}

// Output of one character that the target does not hold: the fallback's bytes, else "?".
OSStatus fallbackBytes(const OpaqueUnicodeToTextInfo* info, OptionBits flags, char32_t code, std::string* out,
                       bool* usedDefault) {
  if (!(flags & kUnicodeUseFallbacksMask)) return kTECUnmappableElementErr;
  if (info && info->fallback) {
    UInt8 units[4];
    ByteCount length = 2;
    if (code >= 0x10000) {
      putbe16(units, HighSurrogateOf(code));
      putbe16(units + 2, LowSurrogateOf(code));
      length = 4;
    } else {
      putbe16(units, char16_t(code));
    }
    UInt8 dest[16];
    ByteCount read = 0, written = 0;
    if (info->fallback(units, length, &read, dest, sizeof dest, &written, info->fallbackInfo, &info->mapping) ==
        noErr) {
      out->append(reinterpret_cast<const char*>(dest), written);
      return noErr;
    }
  }
  out->push_back('?');
  *usedDefault = true;
  return noErr;
}

// The shared walk of both Unicode-to-text conversions. sequenceFor offers the code of a run of
// units that one code reads as (how many units, 0 for none), tried before the character there;
// encodingFor chooses, per code point, the encoding that takes it and its code (or -1 for none);
// onRun is told of every change of encoding before the bytes of that cluster and may refuse it
// (run array full).
template <typename SequenceFor, typename EncodingFor, typename OnRun>
OSStatus convertUnicode(const OpaqueUnicodeToTextInfo* info, ByteCount sourceLength, const void* source,
                        OptionBits flags, ItemCount offsetCount, const ByteOffset* offsets, ItemCount* offsetOutCount,
                        ByteOffset* offsetsOut, ByteCount outputRoom, ByteCount* sourceRead, ByteCount* outputLength,
                        void* output, SequenceFor sequenceFor, EncodingFor encodingFor, OnRun onRun) {
  const auto* src = static_cast<const UInt8*>(source);
  auto* out = static_cast<UInt8*>(output);
  const ByteCount units = sourceLength / 2;
  OffsetTracker tracker(offsetCount, offsets, offsetsOut);
  ByteCount at = 0, written = 0;
  OSStatus status = noErr;
  bool usedFallbacks = false;
  while (at < units) {
    std::string bytes;
    std::basic_string<TextEncoding> encodings;
    char16_t ahead[kMaxUnitsPerCode];
    const size_t aheadCount = std::min<size_t>(kMaxUnitsPerCode, units - at);
    for (size_t i = 0; i < aheadCount; ++i) ahead[i] = getbe16(src + 2 * (at + i));
    TextEncoding sequenceEncoding = 0;
    UInt16 sequenceCode = 0;
    Cluster cluster;
    if (const int taken = sequenceFor(ahead, aheadCount, &sequenceEncoding, &sequenceCode)) {
      cluster.sourceBytes = 2 * ByteCount(taken);
      appendCode(&bytes, sequenceCode);
      encodings.append(bytes.size(), sequenceEncoding);
    } else {
      cluster = readCluster(src, units, at);
    }
    for (char32_t character : cluster.codes) {
      TextEncoding encoding = 0;
      const int code = encodingFor(character, &encoding);
      const size_t before = bytes.size();
      // A hint the target holds no variant for is no character to stand in for.
      if (code < 0 && IsPresentationHint(character)) continue;
      if (code >= 0) {
        appendCode(&bytes, code);
      } else if (OSStatus err = fallbackBytes(info, flags, character, &bytes, &usedFallbacks)) {
        status = err;
        break;
      }
      encodings.append(bytes.size() - before, encoding);
    }
    if (status) break;
    if (written + bytes.size() > outputRoom) {
      status = kTECOutputBufferFullStatus;
      break;
    }
    if (!onRun(encodings, written)) {
      status = kTECArrayFullErr;
      break;
    }
    tracker.reach(2 * at + cluster.sourceBytes, written);
    std::copy(bytes.begin(), bytes.end(), out + written);
    written += ByteCount(bytes.size());
    at += cluster.sourceBytes / 2;
  }
  if (at == units) tracker.finish(sourceLength, written);
  if (offsetOutCount) *offsetOutCount = tracker.done();
  if (sourceRead) *sourceRead = 2 * at;
  if (outputLength) *outputLength = written;
  if (status == noErr && usedFallbacks) status = kTECUsedFallbacksStatus;
  return status;
}

template <typename Info>
OSStatus newInfo(Info** info) {
  *info = reinterpret_cast<Info*>(NewPtrClear(sizeof(Info)));
  return *info ? noErr : OSStatus(memFullErr);
}

template <typename Info>
OSStatus disposeInfo(Info** info) {
  if (info && *info) DisposePtr(reinterpret_cast<Ptr>(*info));
  if (info) *info = nullptr;
  return noErr;
}

// A converter exists for an 8-bit encoding of ours and Unicode (UTF-8 only from 8-bit text).
OSStatus checkMapping(const UnicodeMapping* mapping, bool utf8Allowed) {
  if (!mapping) return paramErr;
  if (!isEightBitEncoding(mapping->otherEncoding) || !isUnicode(mapping->unicodeEncoding, utf8Allowed))
    return kTextUnsupportedEncodingErr;
  return noErr;
}

template <typename Info>
OSStatus createInfo(const UnicodeMapping* mapping, Info** info, bool utf8Allowed) {
  if (!info) return paramErr;
  *info = nullptr;
  if (OSStatus err = checkMapping(mapping, utf8Allowed)) return err;
  if (OSStatus err = newInfo(info)) return err;
  (*info)->mapping = *mapping;
  return noErr;
}

template <typename Info>
OSStatus changeInfo(Info* info, const UnicodeMapping* mapping, bool utf8Allowed) {
  if (!info) return paramErr;
  if (OSStatus err = checkMapping(mapping, utf8Allowed)) return err;
  info->mapping = *mapping;
  return noErr;
}

}  // namespace

TextEncoding CreateTextEncoding(TextEncodingBase base, TextEncodingVariant variant, TextEncodingFormat format) {
  return (base & 0xFFFF) | ((variant & 0x3FF) << 16) | ((format & 0x3F) << 26);
}

TextEncodingBase GetTextEncodingBase(TextEncoding encoding) { return encoding & 0xFFFF; }
TextEncodingVariant GetTextEncodingVariant(TextEncoding encoding) { return (encoding >> 16) & 0x3FF; }
TextEncodingFormat GetTextEncodingFormat(TextEncoding encoding) { return encoding >> 26; }

// ---- 8-bit text to Unicode ----

OSStatus CreateTextToUnicodeInfo(const UnicodeMapping* mapping, TextToUnicodeInfo* info) {
  return createInfo(mapping, info, true);
}

OSStatus ChangeTextToUnicodeInfo(TextToUnicodeInfo info, const UnicodeMapping* mapping) {
  return changeInfo(info, mapping, true);
}

OSStatus DisposeTextToUnicodeInfo(TextToUnicodeInfo* info) { return disposeInfo(info); }

OSStatus ConvertFromTextToUnicode(TextToUnicodeInfo info, ByteCount sourceLength, const void* source,
                                  OptionBits controlFlags, ItemCount offsetCount, const ByteOffset* offsets,
                                  ItemCount* offsetOutCount, ByteOffset* offsetsOut, ByteCount outputRoom,
                                  ByteCount* sourceRead, ByteCount* outputLength, void* output) {
  if (!info || (sourceLength && !source)) return paramErr;
  const auto* src = static_cast<const UInt8*>(source);
  auto* out = static_cast<UInt8*>(output);
  const TextEncodingBase base = GetTextEncodingBase(info->mapping.otherEncoding);
  const bool utf8 = GetTextEncodingFormat(info->mapping.unicodeEncoding) == kUnicodeUTF8Format;
  OffsetTracker tracker(offsetCount, offsets, offsetsOut);
  ByteCount at = 0, written = 0;
  OSStatus status = noErr;
  bool usedFallbacks = false;
  const ScriptTable* table = ScriptTableOf(base);
  for (ByteCount size = 1; at < sourceLength; at += size) {
    size = table && IsScriptLeadByte(*table, src[at]) ? 2 : 1;
    if (at + size > sourceLength) {
      status = kTECPartialCharErr;
      break;
    }
    char16_t units[kMaxUnitsPerCode];
    int count = unitsOfCode(base, size == 2 ? UInt16(src[at] << 8 | src[at + 1]) : src[at], units);
    if (count == 0) {
      if (!(controlFlags & kUnicodeUseFallbacksMask)) {
        status = kTextUndefinedElementErr;
        break;
      }
      units[0] = 0xFFFD;
      count = 1;
      usedFallbacks = true;
    }
    UInt8 bytes[3 * kMaxUnitsPerCode];
    ByteCount length = 0;
    for (int i = 0; i < count; ++i) {
      if (utf8)
        length += ByteCount(UTF8Bytes(units[i], bytes + length));
      else
        appendUnit(bytes, &length, units[i]);
    }
    if (written + length > outputRoom) {
      status = kTECOutputBufferFullStatus;
      break;
    }
    tracker.reach(at + size, written);
    std::copy(bytes, bytes + length, out + written);
    written += length;
  }
  if (at == sourceLength) tracker.finish(sourceLength, written);
  if (offsetOutCount) *offsetOutCount = tracker.done();
  if (sourceRead) *sourceRead = at;
  if (outputLength) *outputLength = written;
  if (status == noErr && usedFallbacks) status = kTECUsedFallbacksStatus;
  return status;
}

// ---- Unicode to 8-bit text ----

OSStatus CreateUnicodeToTextInfo(const UnicodeMapping* mapping, UnicodeToTextInfo* info) {
  return createInfo(mapping, info, false);
}

OSStatus ChangeUnicodeToTextInfo(UnicodeToTextInfo info, const UnicodeMapping* mapping) {
  return changeInfo(info, mapping, false);
}

OSStatus DisposeUnicodeToTextInfo(UnicodeToTextInfo* info) { return disposeInfo(info); }

OSStatus SetFallbackUnicodeToText(UnicodeToTextInfo info, UnicodeToTextFallbackProcPtr fallback, OptionBits,
                                  void* fallbackInfo) {
  if (!info) return paramErr;
  info->fallback = fallback;
  info->fallbackInfo = fallbackInfo;
  return noErr;
}

OSStatus ConvertFromUnicodeToText(UnicodeToTextInfo info, ByteCount sourceLength, const void* source,
                                  OptionBits controlFlags, ItemCount offsetCount, const ByteOffset* offsets,
                                  ItemCount* offsetOutCount, ByteOffset* offsetsOut, ByteCount outputRoom,
                                  ByteCount* sourceRead, ByteCount* outputLength, void* output) {
  if (!info || (sourceLength && !source)) return paramErr;
  const TextEncodingBase base = GetTextEncodingBase(info->mapping.otherEncoding);
  return convertUnicode(
      info, sourceLength, source, controlFlags, offsetCount, offsets, offsetOutCount, offsetsOut, outputRoom,
      sourceRead, outputLength, output,
      [&](const char16_t* units, size_t count, TextEncoding* encoding, UInt16* code) {
        *encoding = info->mapping.otherEncoding;
        return codeOfSequence(base, units, count, code);
      },
      [&](char32_t character, TextEncoding* encoding) {
        *encoding = info->mapping.otherEncoding;
        return mappedCode(base, character);
      },
      [](const std::basic_string<TextEncoding>&, ByteCount) { return true; });
}

// ---- Unicode to runs of several encodings ----

OSStatus CreateUnicodeToTextRunInfo(ItemCount mappingCount, const UnicodeMapping* mappings,
                                    UnicodeToTextRunInfo* info) {
  if (!info) return paramErr;
  *info = nullptr;
  if (mappingCount > kMaxRunEncodings || (mappingCount && !mappings)) return paramErr;
  for (ItemCount i = 0; i < mappingCount; ++i)
    if (!isEightBitEncoding(mappings[i].otherEncoding)) return kTextUnsupportedEncodingErr;
  if (OSStatus err = newInfo(info)) return err;
  (*info)->count = mappingCount ? mappingCount : ItemCount(kSystemEncodings.size());
  for (ItemCount i = 0; i < (*info)->count; ++i)
    (*info)->encodings[i] = mappingCount ? mappings[i].otherEncoding : kSystemEncodings[i];
  return noErr;
}

OSStatus DisposeUnicodeToTextRunInfo(UnicodeToTextRunInfo* info) { return disposeInfo(info); }

OSStatus ConvertFromUnicodeToTextRun(UnicodeToTextRunInfo info, ByteCount sourceLength, const void* source,
                                     OptionBits controlFlags, ItemCount offsetCount, const ByteOffset* offsets,
                                     ItemCount* offsetOutCount, ByteOffset* offsetsOut, ByteCount outputRoom,
                                     ByteCount* sourceRead, ByteCount* outputLength, void* output, ItemCount runRoom,
                                     ItemCount* runCount, TextEncodingRun* runs) {
  if (!info || (sourceLength && !source) || !runCount) return paramErr;
  *runCount = 0;
  // A conversion that goes on where the last one stopped (the output was full) goes on in the run
  // of the last character it wrote, so where the output happened to fill does not change which
  // script takes the next character.
  if (!(controlFlags & kUnicodeKeepInfoMask) || !info->started) info->current = info->encodings[0];
  info->started = true;
  TextEncoding current = info->current;
  bool haveRun = false;
  // The encodings in the order they are tried: the current run's, then the list's.
  const auto tried = [&](ItemCount i) { return i == 0 ? current : info->encodings[i - 1]; };
  return convertUnicode(
      nullptr, sourceLength, source, controlFlags, offsetCount, offsets, offsetOutCount, offsetsOut, outputRoom,
      sourceRead, outputLength, output,
      [&](const char16_t* units, size_t count, TextEncoding* encoding, UInt16* code) {
        for (ItemCount i = 0; i <= info->count; ++i) {
          if (const int taken = codeOfSequence(GetTextEncodingBase(tried(i)), units, count, code)) {
            *encoding = current = tried(i);
            return taken;
          }
        }
        return 0;
      },
      [&](char32_t character, TextEncoding* encoding) {
        *encoding = current;
        for (ItemCount i = 0; i <= info->count; ++i) {
          if (const int code = mappedCode(GetTextEncodingBase(tried(i)), character); code >= 0) {
            *encoding = current = tried(i);
            return code;
          }
        }
        return -1;
      },
      [&](const std::basic_string<TextEncoding>& encodings, ByteCount written) {
        // Count the runs this cluster opens before committing any of them.
        ItemCount opened = 0;
        TextEncoding last = haveRun ? runs[*runCount - 1].textEncoding : ~TextEncoding(0);
        for (TextEncoding e : encodings)
          if (e != last) ++opened, last = e;
        if (*runCount + opened > runRoom) return false;
        for (size_t i = 0; i < encodings.size(); ++i) {
          if (haveRun && runs[*runCount - 1].textEncoding == encodings[i]) continue;
          runs[(*runCount)++] = TextEncodingRun{ByteOffset(written + i), encodings[i]};
          haveRun = true;
        }
        info->current = current;
        return true;
      });
}

bool UnicodeToTextRunInfoHolds(UnicodeToTextRunInfo info, const char16_t* units, ItemCount count) {
  if (!info || !units || count == 0) return false;
  const char32_t character =
      count == 2 && IsHighSurrogate(units[0]) && IsLowSurrogate(units[1]) ? CodeOfSurrogates(units[0], units[1]) : units[0];
  for (ItemCount i = 0; i < info->count; ++i) {
    const TextEncodingBase base = GetTextEncodingBase(info->encodings[i]);
    UInt16 code = 0;
    if (codeOfSequence(base, units, count, &code) != 0 || mappedCode(base, character) >= 0) return true;
  }
  return false;
}

// ---- script information ----

OSStatus UpgradeScriptInfoToTextEncoding(ScriptCode script, LangCode, RegionCode, ConstStr255Param,
                                         TextEncoding* encoding) {
  if (!encoding || script < smRoman || script > smUninterp) return paramErr;
  *encoding = TextEncoding(script);
  return noErr;
}

OSStatus RevertTextEncodingToScriptInfo(TextEncoding encoding, ScriptCode* script, LangCode* language,
                                        Str255 fontName) {
  struct SymbolFamily {
    TextEncodingBase base;
    ScriptCode script;
    const char* name;
  };
  static constexpr SymbolFamily kFamilies[] = {{kTextEncodingMacSymbol, smRoman, "Symbol"},
                                               {kTextEncodingMacDingbats, smRoman, "Zapf Dingbats"},
                                               {kTextEncodingMacVT100, smUninterp, "VT100"}};
  const TextEncodingBase base = GetTextEncodingBase(encoding);
  if (language) *language = kTextLanguageDontCare;
  if (fontName) fontName[0] = 0;
  if (base <= TextEncodingBase(smUninterp)) {
    if (script) *script = ScriptCode(base);
    return noErr;
  }
  for (const SymbolFamily& family : kFamilies) {
    if (family.base != base) continue;
    if (script) *script = family.script;
    if (fontName) CopyCStringToPascal(family.name, fontName);
    return noErr;
  }
  return kTextUnsupportedEncodingErr;
}

SInt32 GetScriptManagerVariable(SInt16 selector) {
  if (selector == smSysScript) return smRoman;
  return 0;  // smRegionCode: region 0; other selectors are not kept here
}

char32_t UnicodeOfSymbolPrivateCharacter(char32_t character) {
  // Below the first printing byte the encoding has only control characters.
  constexpr char32_t kFirst = 0xF020, kLast = 0xF0FF;
  if (character < kFirst || character > kLast) return character;
  const auto& units = kMacSymbolToUnicode[character & 0xFF];
  return units[0] != 0 && units[1] == 0 ? char32_t(units[0]) : character;
}

// Styled text to Unicode and back, with run offsets tracked through the converter.
#include "textengine/formats/unicodetext.h"

#include "platform/core/bigendian.h"
#include "platform/core/formatorder.h"
#include "platform/core/memory.h"
#include "platform/core/scriptcharacters.h"
#include "platform/core/utf.h"
#include "textengine/formats/formatruns.h"
#include "textengine/formats/runarrays.h"
#include "textengine/formats/stylescrap.h"
#include "textengine/txarrays.h"
#include "textengine/txfonts.h"
#include "textengine/txmemory.h"
#include "textengine/txrecord.h"

#include <algorithm>
#include <cstring>
#include <vector>

// Converts text with style runs to Unicode and back, moving run offsets along with the bytes. The
// styled conversions cut the text into pieces of one encoding, retarget a single converter for
// each, and send the piece through convertPieceOffsets to appendConversion, which grows the output
// until the piece fits. New offsets gather in a side list and replace those in the run arrays once
// the pieces have all succeeded. The multi-script conversion starts from Unicode without styles:
// it splits the units by direction and lets a run converter choose the encodings, which come back
// as a list of runs.
OptionBits _txUnicodeToTextFallbackFlags = 0;

namespace {

// Keep-info makes a converter carry its state from one call to the next, which the retry loops
// rely on when they resume in the middle of a piece.
constexpr OptionBits kTextToUnicodeFlags = kUnicodeUseFallbacksMask | kUnicodeKeepInfoMask;
constexpr OptionBits kUnicodeToTextFlags = kUnicodeUseFallbacksMask | kUnicodeKeepInfoMask | kUnicodeLooseMappingsMask;
constexpr OptionBits kMultiScriptFlags = kUnicodeToTextFlags | kUnicodeTextRunMask;
constexpr UInt8 kUTF8Mark[3] = {0xEF, 0xBB, 0xBF};

OSErr growTo(Handle h, Size size) {
  SetHandleSize(h, size);
  return MemError();
}

// The shared retry loop of the two one-encoding conversions: convert(room, sourceRead, written,
// offsetsDone) converts the rest of the source into the output at *outputLength.
template <typename Convert>
OSErr appendConversion(const void* source, SInt32 sourceLength, Handle output, SInt32* outputLength,
                       const SInt32* offsets, SInt32* offsetsOut, SInt32 count, ByteCount room, bool partialIsEnd,
                       Convert convert) {
  const auto* src = static_cast<const UInt8*>(source);
  const SInt32 pieceStart = *outputLength;
  ByteCount read = 0;
  SInt32 done = 0;
  std::vector<ByteOffset> pending;
  std::vector<ByteOffset> converted(size_t(std::max(count, SInt32(0))));
  for (;;) {
    // Room is added behind the bytes already kept, and *output is dereferenced again in the call
    // below because growing may move the block.
    if (OSErr err = growTo(output, Size(*outputLength) + room)) return err;
    // Offsets still to convert, relative to the unconverted rest of the source.
    pending.clear();
    // A later call sees the source from read onward, so offsets shift down by read: an offset of
    // 50 after 40 bytes read is handed over as 10. One that falls before read is held at 0.
    for (SInt32 i = done; i < count; ++i) pending.push_back(ByteOffset(std::max<SInt64>(offsets[i] - SInt64(read), 0)));
    ItemCount offsetsConverted = 0;
    ByteCount pieceRead = 0, written = 0;
    const OSStatus status = convert(src + read, ByteCount(sourceLength) - read, ItemCount(pending.size()),
                                    pending.data(), &offsetsConverted, converted.data() + done, room, &pieceRead,
                                    &written, *output + *outputLength);
    for (ItemCount i = 0; i < offsetsConverted; ++i)
      if (offsetsOut) offsetsOut[done + SInt32(i)] = *outputLength - pieceStart + SInt32(converted[done + i]);
    done += SInt32(offsetsConverted);
    // partialIsEnd lets text that ends in half a multi-byte character finish with what was
    // written; the Unicode-to-text side passes false and returns that status as an error.
    if (status == noErr || status == kTECUsedFallbacksStatus || (partialIsEnd && status == kTECPartialCharErr)) {
      *outputLength += SInt32(written);
      return growTo(output, *outputLength);
    }
    if (status == kTECOutputBufferFullStatus) {
      *outputLength += SInt32(written);
      read += pieceRead;
      // The written bytes are kept, so the room asked for shrinks by them while the total doubles:
      // with 100 bytes of room and 90 written, the next call gets 142, or 232 counted from the old
      // position.
      room = 2 * room - written + 32;
    } else if (status == kTECBufferBelowMinimumSizeErr) {
      // Neither the read position nor the output length moves, so the same source is tried again
      // with more room; the added 32 makes it grow from a room of 0 as well.
      room = 2 * room + 32;
    } else {
      return OSErr(status);
    }
  }
}

// The spliced offsets of the run arrays as a vector; either may be null.
OSErr splicedOffsets(Handle charRuns, Handle paraRuns, std::vector<SInt32>* offsets) {
  offsets->clear();
  Handle spliced = nullptr;
  if (OSErr err = _TXSpliceRunArrays(charRuns, paraRuns, &spliced)) return err;
  const auto* list = reinterpret_cast<const SInt32*>(*spliced);
  offsets->assign(list, list + GetHandleSize(spliced) / Size(sizeof(SInt32)));
  _TXForgetHandle(&spliced);
  return noErr;
}

// Converts the spliced offsets inside [pieceStart, pieceEnd) through convertPiece and stores
// their new values (output offsets) in newOffsets.
template <typename ConvertPiece>
OSErr convertPieceOffsets(const std::vector<SInt32>& spliced, std::vector<SInt32>* newOffsets, SInt32 pieceStart,
                          SInt32 pieceEnd, SInt32 outputBefore, ConvertPiece convertPiece) {
  std::vector<SInt32> inside, out;
  std::vector<size_t> where;
  for (size_t i = 0; i < spliced.size(); ++i) {
    // The interval is half open, so an offset on the boundary of two pieces belongs to the later
    // one and is not converted twice.
    if (spliced[i] >= pieceStart && spliced[i] < pieceEnd) {
      inside.push_back(spliced[i] - pieceStart);
      where.push_back(i);
    }
  }
  out.resize(inside.size());
  if (OSErr err = convertPiece(inside.data(), out.data(), SInt32(inside.size()))) return err;
  // out counts from the start of the piece, so the output length before the piece is added; where
  // leads back to the slot in the full list.
  for (size_t i = 0; i < where.size(); ++i) (*newOffsets)[where[i]] = outputBefore + out[i];
  return noErr;
}

// A converter for the mapping: the existing one retargeted, or a new one.
template <typename Info, typename Create, typename Change, typename Dispose>
OSStatus retarget(Info* info, const UnicodeMapping& mapping, Create create, Change change, Dispose dispose) {
  if (*info) {
    const OSStatus err = change(*info, &mapping);
    // An unsupported mapping is the one failure given a second try: the old converter is disposed
    // of and a new one created. Other errors return with the old converter still in *info, for the
    // caller to dispose of.
    if (err != kTextUnsupportedEncodingErr) return err;
    dispose(info);
  }
  return create(&mapping, info);
}

}  // namespace

OSErr _TXConvertTextToUnicode(const void* source, SInt32 sourceLength, TextToUnicodeInfo converter,
                              OptionBits controlFlags, Handle output, SInt32* outputLength, const SInt32* offsets,
                              SInt32* offsetsOut, SInt32 count) {
  // The first guess is two output bytes per source byte, which is what one UTF-16 unit per
  // single-byte character takes; longer results go through the retry.
  return appendConversion(source, sourceLength, output, outputLength, offsets, offsetsOut, count,
                          2 * ByteCount(sourceLength), true,
                          [&](const void* src, ByteCount length, ItemCount n, const ByteOffset* in, ItemCount* nOut,
                              ByteOffset* out, ByteCount room, ByteCount* read, ByteCount* written, void* dest) {
                            return ConvertFromTextToUnicode(converter, length, src, controlFlags, n, in, nOut, out,
                                                            room, read, written, dest);
                          });
}

OSErr _TXConvertUnicodeToText(const void* source, SInt32 sourceLength, UnicodeToTextInfo converter,
                              OptionBits controlFlags, Handle output, SInt32* outputLength, const SInt32* offsets,
                              SInt32* offsetsOut, SInt32 count) {
  return appendConversion(source, sourceLength, output, outputLength, offsets, offsetsOut, count,
                          ByteCount(sourceLength), false,
                          [&](const void* src, ByteCount length, ItemCount n, const ByteOffset* in, ItemCount* nOut,
                              ByteOffset* out, ByteCount room, ByteCount* read, ByteCount* written, void* dest) {
                            return ConvertFromUnicodeToText(converter, length, src, controlFlags, n, in, nOut, out,
                                                            room, read, written, dest);
                          });
}

OSStatus _TXUnicodeToTextFallbackProc(const UInt8* source, ByteCount sourceLength, ByteCount* sourceRead, UInt8* dest,
                                      ByteCount destRoom, ByteCount* destWritten, void*, const UnicodeMapping*) {
  *sourceRead = 0;
  *destWritten = 0;
  // Handles one character, U+FFFC, as the reverse of the 0x0001 mapping in _TXMapCCsMacToUnicode;
  // anything else is declined with both counts at 0.
  if (sourceLength != 2 || getbe16(source) != 0xFFFC) return kTECUnmappableElementErr;
  if (destRoom == 0) return kTECBufferBelowMinimumSizeErr;
  dest[0] = 0x01;
  *sourceRead = 2;
  *destWritten = 1;
  return noErr;
}

void _TXMapCCsMacToUnicode(SInt32 unitCount, void* units) {
  auto* p = static_cast<UInt8*>(units);
  for (SInt32 i = 0; i < unitCount; ++i) {
    // Units are read as big-endian whatever the machine's order, so this has to run before a swap
    // to little-endian. Both tests look at the value as it was read. The byte count stays the
    // same, so run offsets need no correction.
    const UInt16 unit = getbe16(p + 2 * i);
    if (unit == 0x000D) putbe16(p + 2 * i, 0x2029);
    if (unit == 0x0001) putbe16(p + 2 * i, 0xFFFC);
  }
}

OSErr TXGetTextRangeAsUnicode(SInt32 start, SInt32 end, Handle output, Handle charRuns, Handle paraRuns,
                              TextEncodingVariant variant, TextEncodingFormat format, UInt32 options,
                              TXHandle rec) {
  if (output == nullptr) return nilHandleErr;
  if (start == -1) start = (*rec)->selStart;
  if (end == -1) end = (*rec)->selEnd;
  start = _TXPinInRange(start, 0, (*rec)->textLength);
  end = _TXPinInRange(end, 0, (*rec)->textLength);
  if (end < start) return paramErr;
  if (OSErr err = growTo(output, 0)) return err;
  std::vector<SInt32> spliced;
  if (charRuns && paraRuns)
    if (OSErr err = splicedOffsets(charRuns, paraRuns, &spliced)) return err;
  std::vector<SInt32> newOffsets(spliced.size(), 0);
  const UnicodeMapping base{CreateTextEncoding(kTextEncodingUnicodeDefault, variant, format), 0,
                            kUnicodeUseLatestMapping};
  TextToUnicodeInfo converter = nullptr;
  SInt32 length = 0;
  OSErr err = noErr;
  SInt32 run = TXOffsetToRun(start, rec);
  for (SInt32 groupStart = start; err == noErr && groupStart < end;) {
    const UInt32 encoding = TXStyles(rec)[TXStyleRuns(rec)[run].styleIndex].style.tsEncoding;
    // Reads one entry past the current run, so the run table needs a closing entry after the last
    // style run.
    SInt32 groupEnd = TXStyleRuns(rec)[run + 1].runStart;
    // Neighbouring runs of the same encoding are converted as one group. With runs starting at 0,
    // 5 and 9, text ending at 12 and the first two sharing an encoding, a range of 2 to 12 gives
    // the groups 2 to 9 and 9 to 12.
    while (groupEnd < end && run + 1 < (*rec)->nStyleRuns &&
           TXStyles(rec)[TXStyleRuns(rec)[run + 1].styleIndex].style.tsEncoding == encoding)
      groupEnd = TXStyleRuns(rec)[++run + 1].runStart;
    ++run;
    groupEnd = std::min(groupEnd, end);
    UnicodeMapping mapping = base;
    mapping.otherEncoding = encoding;
    err = OSErr(retarget(&converter, mapping, CreateTextToUnicodeInfo, ChangeTextToUnicodeInfo,
                         DisposeTextToUnicodeInfo));
    if (err) break;
    const SInt32 before = length;
    err = convertPieceOffsets(spliced, &newOffsets, groupStart - start, groupEnd - start, before,
                              [&](const SInt32* in, SInt32* out, SInt32 n) {
                                return _TXConvertTextToUnicode(TXTextPtr(rec) + groupStart, groupEnd - groupStart,
                                                               converter, kTextToUnicodeFlags, output, &length, in,
                                                               out, n);
                              });
    groupStart = groupEnd;
  }
  // Errors leave the loop rather than the function, so the converter is disposed of in either
  // case.
  DisposeTextToUnicodeInfo(&converter);
  if (err) return err;
  if (!spliced.empty()) _TXRemapRunArrays(charRuns, paraRuns, newOffsets.data(), SInt32(newOffsets.size()));
  auto bump = [&](SInt32 delta) {
    _TXBumpRunArray(charRuns, delta);
    _TXBumpRunArray(paraRuns, delta);
  };
  if (format == kUnicode16BitFormat) {
    _TXMapCCsMacToUnicode(length / 2, *output);
    if (options & getOptionByteOrder) {
      // The mark goes in at the front, so the run offsets move up by its size. It is written
      // big-endian and then swapped along with the text if asked, which turns FE FF into FF FE.
      const UInt8 mark[2] = {0xFE, 0xFF};
      if (OSErr e = _TXSplice(output, mark, 2, 0)) return e;
      length += 2;
      bump(2);
    }
    if (options & getOptionLittleEndian) _TXEndianSwap(*output, *output, length / 2);
  } else if (format == kUnicodeUTF8Format && (options & getOptionByteOrder)) {
    if (OSErr e = _TXSplice(output, kUTF8Mark, 3, 0)) return e;
    bump(3);
  }
  return noErr;
}

OSErr _TXConvertStyledUnicode(const void* unicode, SInt32 byteLength, TextEncoding unicodeEncoding, Handle charRuns,
                              Handle paraRuns, Handle styles, Handle output) {
  if (output == nullptr || charRuns == nullptr) return nilHandleErr;
  std::vector<SInt32> spliced;
  if (OSErr err = splicedOffsets(charRuns, paraRuns, &spliced)) return err;
  if (OSErr err = growTo(output, 0)) return err;
  byteLength = std::max(byteLength, SInt32(0)) & ~1;
  const SInt32 runCount = SInt32(GetHandleSize(charRuns) / 8);
  const SInt32 styleCount = _TXStyleArrayCount(styles);
  // A run's encoding is that of its style; an index with no style reads as Mac Roman.
  auto encodingOf = [&](SInt32 i) -> UInt32 {
    // An entry is 8 bytes, offset then style index, both big-endian. The index is compared
    // unsigned, so a negative one also ends up as Mac Roman.
    const UInt32 index = getbe32(reinterpret_cast<const UInt8*>(*charRuns) + i * 8 + 4);
    return index < UInt32(styleCount) ? reinterpret_cast<const TXStyleAttributes*>(*styles)[index].tsEncoding
                                      : kTextEncodingMacRoman;
  };
  auto offsetOf = [&](SInt32 i) {
    // Stored offsets are brought inside the text and onto a unit boundary, so a run at 5 starts at
    // 4.
    return std::clamp(getbe32s(reinterpret_cast<const UInt8*>(*charRuns) + i * 8), SInt32(0), byteLength) & ~1;
  };
  std::vector<SInt32> newOffsets(spliced.size(), 0);
  UnicodeToTextInfo converter = nullptr;
  SInt32 length = 0;
  OSErr err = noErr;
  SInt32 pieceStart = 0;
  // The first piece starts at 0 whatever the first run's offset, so text ahead of that run takes
  // its encoding. The max with 1 grants one pass when there are no runs, and the whole text is
  // then converted as Mac Roman.
  for (SInt32 i = 0; err == noErr && pieceStart < byteLength && i < std::max(runCount, SInt32(1)); ) {
    const UInt32 encoding = runCount ? encodingOf(i) : kTextEncodingMacRoman;
    SInt32 next = i + 1;
    while (next < runCount && encodingOf(next) == encoding) ++next;
    // A run that starts before pieceStart gives an empty piece instead of a negative length.
    const SInt32 pieceEnd = next < runCount ? std::max(offsetOf(next), pieceStart) : byteLength;
    i = next;
    UnicodeMapping mapping{unicodeEncoding, encoding, kUnicodeUseLatestMapping};
    OSStatus status =
        retarget(&converter, mapping, CreateUnicodeToTextInfo, ChangeUnicodeToTextInfo, DisposeUnicodeToTextInfo);
    if (status == kTextUnsupportedEncodingErr) {
      // Second try with the variant set to 0 and base and format kept. retarget has no old
      // converter left after this status, so a new one is created.
      mapping.otherEncoding = CreateTextEncoding(GetTextEncodingBase(encoding), 0, GetTextEncodingFormat(encoding));
      status = CreateUnicodeToTextInfo(&mapping, &converter);
    }
    if (status == noErr)
      status = SetFallbackUnicodeToText(converter, _TXUnicodeToTextFallbackProc, _txUnicodeToTextFallbackFlags,
                                        nullptr);
    err = OSErr(status);
    if (err) break;
    const auto* src = static_cast<const UInt8*>(unicode) + pieceStart;
    err = convertPieceOffsets(spliced, &newOffsets, pieceStart, pieceEnd, length,
                              [&](const SInt32* in, SInt32* out, SInt32 n) {
                                return _TXConvertUnicodeToText(src, pieceEnd - pieceStart, converter,
                                                               kUnicodeToTextFlags, output, &length, in, out, n);
                              });
    pieceStart = pieceEnd;
  }
  DisposeUnicodeToTextInfo(&converter);
  if (err) return err;
  // Offsets past the text end where the text ends.
  for (size_t k = 0; k < spliced.size(); ++k)
    if (spliced[k] >= byteLength) newOffsets[k] = length;
  // Offsets are rewritten after the last piece: the loop still reads run starts from charRuns, and
  // an earlier error leaves both arrays as they were.
  _TXRemapRunArrays(charRuns, paraRuns, newOffsets.data(), SInt32(newOffsets.size()));
  return noErr;
}

namespace {

// Converts units [from, to) of the text, appending the bytes at *length and their encoding runs
// at *runs (a run that goes on in the encoding of the last one opens none).
OSErr convertToRuns(UnicodeToTextRunInfo converter, const UInt8* src, SInt32 from, SInt32 to, Handle output,
                    Handle encodingRuns, SInt32* length, SInt32* runs) {
  const ByteCount sourceLength = 2 * ByteCount(to - from);
  ByteCount read = 0, room = ByteCount(std::max(to - from, SInt32(1)));
  SInt32 runCapacity = *runs + 32;
  std::vector<TextEncodingRun> produced;
  for (;;) {
    if (OSErr err = growTo(output, Size(*length) + room)) return err;
    if (OSErr err = growTo(encodingRuns, Size(runCapacity) * Size(sizeof(TXEncodingRun)))) return err;
    produced.assign(size_t(runCapacity - *runs), TextEncodingRun{});
    ByteCount pieceRead = 0, written = 0;
    ItemCount made = 0;
    const OSStatus status = ConvertFromUnicodeToTextRun(
        converter, sourceLength - read, src + 2 * from + read, kMultiScriptFlags, 0, nullptr, nullptr, nullptr, room,
        &pieceRead, &written, *output + *length, ItemCount(produced.size()), &made, produced.data());
    auto* out = reinterpret_cast<TXEncodingRun*>(*encodingRuns);
    for (ItemCount i = 0; i < made; ++i) {
      // The comparison reaches back across calls and pieces, since *runs counts from the start of
      // the whole text.
      if (*runs > 0 && out[*runs - 1].encoding == produced[i].textEncoding) continue;
      // Run offsets come relative to this call's output, so *length has to be added before it
      // grows below.
      out[(*runs)++] = TXEncodingRun{*length + SInt32(produced[i].offset), produced[i].textEncoding};
    }
    read += pieceRead;
    *length += SInt32(written);
    if (status == noErr || status == kTECUsedFallbacksStatus) return noErr;
    if (status == kTECArrayFullErr) {
      // The converted part is kept in this case too, and the next call goes on behind it with more
      // entries: 32 become 64 when the list began empty.
      runCapacity *= 2;
    } else if (status == kTECOutputBufferFullStatus) {
      room = 2 * room - written + 32;
    } else if (status == kTECBufferBelowMinimumSizeErr) {
      room = 2 * room + 32;
    } else {
      return OSErr(status);
    }
  }
}

// Whether the converter's encodings leave the character at text[at] (a unit or a surrogate pair)
// unheld, so that it is written as a "?"; how many units it takes in *count.
bool heldByNone(UnicodeToTextRunInfo converter, const std::vector<char16_t>& text, size_t at, size_t* count) {
  *count = IsHighSurrogate(text[at]) && at + 1 < text.size() && IsLowSurrogate(text[at + 1]) ? 2 : 1;
  return !UnicodeToTextRunInfoHolds(converter, text.data() + at, ItemCount(*count));
}

// For each unit, whether it goes with the right-to-left text. A right-to-left character that no
// encoding holds is written as a "?", which has no direction of its own: it takes its
// neighbours' like any "?", rather than opening a right-to-left run by itself (read back, a lone
// "?" is Roman text).
std::vector<bool> directionsOf(UnicodeToTextRunInfo converter, std::vector<char16_t> text) {
  std::vector<bool> backwards = RightToLeftUnits(text.data(), text.size());
  bool standIns = false;
  for (size_t at = 0, count = 1; at < text.size(); at += count) {
    // Reset each round, because heldByNone, which sets it, is skipped for left-to-right units.
    count = 1;
    if (!backwards[at] || !heldByNone(converter, text, at, &count)) continue;
    text[at] = u'?';
    // Both halves of a pair are replaced, so the unit count stays the same and the result still
    // lines up with the source.
    if (count == 2) text[at + 1] = u'?';
    standIns = true;
  }
  return standIns ? RightToLeftUnits(text.data(), text.size()) : backwards;
}

}  // namespace

OSErr _TXConvertUnicodeToMultiScriptText(const void* unicode, SInt32 unitCount, Handle output, Handle encodingRuns) {
  if (output == nullptr || encodingRuns == nullptr) return nilHandleErr;
  // The system's encodings: Mac Roman and the symbol encodings, then those of the enabled scripts;
  // for text that runs right to left, the right-to-left scripts first. So a run's direction, which
  // its font's script gives, is the direction of its characters: Roman letters after Hebrew ones
  // open a Roman run of their own.
  std::vector<UnicodeMapping> leftToRight;
  const TextEncoding unicode16 = CreateTextEncoding(kTextEncodingUnicodeDefault, 0, kUnicode16BitFormat);
  for (TextEncoding e : {kTextEncodingMacRoman, kTextEncodingMacSymbol, kTextEncodingMacDingbats})
    leftToRight.push_back(UnicodeMapping{unicode16, e, kUnicodeUseLatestMapping});
  // Roman is in the list already. For the other scripts the Mac encoding number equals the script
  // code, so the cast is enough.
  for (ScriptCode script : _TXEnabledScripts())
    if (script != smRoman) leftToRight.push_back(UnicodeMapping{unicode16, TextEncoding(script), kUnicodeUseLatestMapping});
  std::vector<UnicodeMapping> rightToLeft = leftToRight;
  std::stable_partition(rightToLeft.begin(), rightToLeft.end(), [](const UnicodeMapping& m) {
    // Symbol and Dingbats have encoding numbers above the script codes, so the range test keeps
    // them out of the script lookup.
    return m.otherEncoding <= TextEncoding(smUninterp) && _TXIsRightToLeftScript(ScriptCode(m.otherEncoding));
  });
  // Left to right and right to left.
  UnicodeToTextRunInfo converters[2] = {nullptr, nullptr};
  OSErr err = OSErr(CreateUnicodeToTextRunInfo(ItemCount(leftToRight.size()), leftToRight.data(), &converters[0]));
  if (!err) err = OSErr(CreateUnicodeToTextRunInfo(ItemCount(rightToLeft.size()), rightToLeft.data(), &converters[1]));
  const auto* src = static_cast<const UInt8*>(unicode);
  const SInt32 units = std::max(unitCount, SInt32(0));
  auto text = std::vector<char16_t>(size_t(units));
  for (SInt32 i = 0; i < units; ++i) text[size_t(i)] = char16_t(getbe16(src + 2 * i));
  // The first converter answers for both directions, since the two lists hold the same encodings
  // and differ in order alone. After an error the list stays empty, and the loop below does not
  // run to index it.
  const std::vector<bool> backwards = err ? std::vector<bool>() : directionsOf(converters[0], text);
  SInt32 length = 0, runs = 0;
  // Piece by piece of one direction.
  for (SInt32 from = 0; !err && from < units;) {
    SInt32 to = from + 1;
    while (to < units && backwards[size_t(to)] == backwards[size_t(from)]) ++to;
    err = convertToRuns(converters[backwards[size_t(from)]], src, from, to, output, encodingRuns, &length, &runs);
    from = to;
  }
  // convertToRuns leaves spare room in both handles; here they are cut to what was used, which is
  // 0 when there are no units.
  if (!err) err = growTo(output, length);
  if (!err) err = growTo(encodingRuns, Size(runs) * Size(sizeof(TXEncodingRun)));
  for (UnicodeToTextRunInfo& converter : converters) DisposeUnicodeToTextRunInfo(&converter);
  return err;
}

bool _TXHoldsOtherScriptText(Handle unicode) {
  Handle bytes = nullptr, runs = nullptr;
  bool found = false;
  // The converted bytes are thrown away, as the answer comes from the encodings chosen. If an
  // allocation or the conversion fails, the answer is false.
  if (_TXAllocate(0, kTXAllocTempFirst, &bytes) == noErr && _TXAllocate(0, kTXAllocTempFirst, &runs) == noErr &&
      _TXConvertUnicodeToMultiScriptText(*unicode, SInt32(GetHandleSize(unicode) / 2), bytes, runs) == noErr) {
    const auto* run = reinterpret_cast<const TXEncodingRun*>(*runs);
    const Size count = GetHandleSize(runs) / Size(sizeof(TXEncodingRun));
    for (Size i = 0; i < count && !found; ++i) {
      ScriptCode script = smRoman;
      found = RevertTextEncodingToScriptInfo(run[i].encoding, &script, nullptr, nullptr) == noErr && script != smRoman;
    }
  }
  _TXForgetHandle(&bytes);
  _TXForgetHandle(&runs);
  return found;
}

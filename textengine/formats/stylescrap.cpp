// Private style and ruler scraps: writing the distinct styles and rulers of a range, reading them
// back into style and ruler arrays.
#include "textengine/formats/stylescrap.h"

#include "platform/core/bigendian.h"
#include "textengine/fonttable.h"
#include "textengine/formats/scraptags.h"
#include "textengine/objects/embeddedobjects.h"
#include "textengine/txcollection.h"
#include "textengine/txmemory.h"
#include "textengine/txruns.h"

#include <cstring>

namespace {

// Turns the distinct styles or rulers of a text range into a keyed list of records, and such a
// list back into an array with one element per record. Both build calls go through buildScrap,
// which collects the entries and hands them one by one to a writer; both parse calls go through
// parseScrap, which sets an element's defaults and then applies its keys in stream order. The two
// sides share a contract: a value the writer leaves out is the one the reader starts from. Order
// matters for fonts, since the encoding must come before the name.
constexpr OSType kKeyEncoding = fourcc("ptxe"), kKeyFontNumber = fourcc("fnt#"), kKeyFontName = fourcc("font"),
                 kKeySize = fourcc("ptsz"), kKeyColor = fourcc("colr"), kKeyBackColor = fourcc("pbcl"),
                 kKeyTransferMode = fourcc("pptm"), kKeyShift = fourcc("xshf"), kKeyUnderline = fourcc("unds"),
                 kKeyObject = fourcc("obj "), kKeyObjectSize = fourcc("objs"), kKeyObjectBaseline = fourcc("objb");
constexpr OSType kKeyDirection = fourcc("LDIR"), kKeyAlignment = fourcc("pjst"), kKeyBorder = fourcc("BBRD");
constexpr OSType kTypeLong = fourcc("long"), kTypeShort = fourcc("shor"), kTypeText = fourcc("TEXT"),
                 kTypeFixed = fourcc("fixd"), kTypeBool = fourcc("bool"), kTypeColor = fourcc("cRGB"),
                 kTypePoint = fourcc("QDpt"), kTypeEnum = fourcc("enum");

// The six fixed-point measures of a ruler, in the order written.
struct RulerMeasure {
  OSType key;
  Fixed TXRuler::*field;
};
constexpr RulerMeasure kRulerMeasures[] = {
    {fourcc("ledg"), &TXRuler::lineSpacing},     {fourcc("lein"), &TXRuler::leftIndent},
    {fourcc("riin"), &TXRuler::rightIndent},     {fourcc("fidt"), &TXRuler::firstLineIndent},
    {fourcc("spbe"), &TXRuler::spaceBefore},     {fourcc("spaf"), &TXRuler::spaceAfter},
};

// Keeps the low 16 bits, so a signed value survives as two's complement: a baseline of -3 goes out
// as 0xFFFD, and the reader's SInt16 cast gives -3 again.
OSErr writeShort(TXStream* s, OSType key, SInt32 value) {
  UInt8 bytes[2];
  putbe16(bytes, UInt16(value));
  return _TXStream_WriteKeyDesc(s, key, kTypeShort, bytes, 2);
}

OSErr writeLong(TXStream* s, OSType key, OSType type, UInt32 value) {
  UInt8 bytes[4];
  putbe32(bytes, value);
  return _TXStream_WriteKeyDesc(s, key, type, bytes, 4);
}

OSErr writeColor(TXStream* s, OSType key, const RGBColor& color) {
  UInt8 bytes[6];
  putbe16(bytes, color.red);
  putbe16(bytes + 2, color.green);
  putbe16(bytes + 4, color.blue);
  return _TXStream_WriteKeyDesc(s, key, kTypeColor, bytes, 6);
}

// One bool key per set bit of a face byte, in bit order.
OSErr writeFaceBits(TXStream* s, UInt8 bits, const OSType* tags) {
  const UInt8 one = 1;
  // The bound of 8 keeps the index off the list's closing zero. Bits of 0x05, for instance, write
  // the tags at index 0 and 2, bold and undl; a clear bit writes nothing, and the reader takes a
  // missing key as off.
  for (int bit = 0; bit < 8; ++bit)
    if (bits & (1 << bit))
      if (OSErr err = _TXStream_WriteKeyDesc(s, tags[bit], kTypeBool, &one, 1)) return err;
  return noErr;
}

RGBColor readColor(const TXDataDesc& value) {
  UInt8 bytes[6];
  _TXDataDesc_ReadFixed(&value, bytes, sizeof bytes);
  return RGBColor{getbe16(bytes), getbe16(bytes + 2), getbe16(bytes + 4)};
}

UInt32 readLong(const TXDataDesc& value) {
  UInt8 bytes[4];
  _TXDataDesc_ReadFixed(&value, bytes, sizeof bytes);
  return getbe32(bytes);
}

UInt16 readShort(const TXDataDesc& value) {
  UInt8 bytes[2];
  _TXDataDesc_ReadFixed(&value, bytes, sizeof bytes);
  return getbe16(bytes);
}

// The bit of a tag in a zero-ended tag list; 0 when absent.
template <size_t N>
UInt8 faceBitOf(const std::array<OSType, N>& tags, OSType key) {
  // Stops before the closing zero, so a key of 0 matches nothing. undl at index 2 gives 0x04; a
  // found bit is nonzero, which lets callers use the result as a condition.
  for (size_t bit = 0; bit < 8; ++bit)
    if (tags[bit] == key) return UInt8(1u << bit);
  return 0;
}

// Writes one record per distinct entry of [start, end): collect fills the list, writeOne adds
// the keys of entry i to the open record.
template <typename ListEntry, typename Collect, typename WriteOne>
OSErr buildScrap(Handle output, Collect collect, WriteOne writeOne) {
  Handle list = nullptr;
  if (OSErr err = _TXAllocate(0, kTXAllocTempFirst, &list)) return err;
  TXStream stream{};
  SInt32 count = 0;
  // Collecting comes before the stream is opened, so a failure here leaves output unopened. From
  // here on a step runs if err is still clear, and the first error is the one returned.
  OSErr err = collect(list, &count);
  if (!err) err = _TXStream_Open(output, &stream);
  if (!err) err = _TXStream_OpenList(&stream);
  for (SInt32 i = 0; !err && i < count; ++i) {
    err = _TXStream_OpenRecord(&stream, kTXTypeRecord);
    // *list is read afresh for each entry because writing to the stream may allocate and move the
    // block. The entry passed on still lies in that unlocked block, so the writers below copy it
    // before they write.
    if (!err) err = writeOne(reinterpret_cast<const ListEntry*>(*list)[i], &stream);
    if (!err) err = _TXStream_CloseRecord(&stream);
  }
  if (!err) err = _TXStream_CloseList(&stream);
  if (!err) err = _TXStream_Close(&stream);
  _TXForgetHandle(&list);
  return err;
}

// Calls readKey(key, value) for every keyed item of every record of a scrap; element i is the
// array entry being filled. Items that are not records: kTXErrMalformedData.
template <typename Element, typename StartElement, typename ReadKey>
OSErr parseScrap(Handle scrap, Handle* array, UInt16 allocationOptions, StartElement startElement, ReadKey readKey) {
  *array = nullptr;
  if (scrap == nullptr) return nilHandleErr;
  const TXDataDesc list{kTXTypeList, scrap, 0};
  UInt32 count = 0;
  if (OSErr err = _TXDataDesc_CountItems(&list, &count)) return err;
  // Clearing matters beyond the defaults: if a later record fails, the elements not yet reached
  // hold null object handles, and _TXForgetStyleArray can walk the whole array. From here on an
  // error returns with the array still allocated, and the parse function that called releases it.
  if (OSErr err = _TXAllocate(Size(count) * Size(sizeof(Element)), allocationOptions | kTXAllocClear, array))
    return err;
  for (UInt32 i = 0; i < count; ++i) {
    startElement(reinterpret_cast<Element*>(**array)[i]);
    TXDataDesc record{};
    if (OSErr err = _TXDataDesc_GetNthItem(&list, i, nullptr, &record)) return err;
    if (record.type != kTXTypeRecord) return kTXErrMalformedData;
    UInt32 keys = 0;
    if (OSErr err = _TXDataDesc_CountItems(&record, &keys)) return err;
    for (UInt32 k = 0; k < keys; ++k) {
      OSType key = 0;
      TXDataDesc value{};
      if (OSErr err = _TXDataDesc_GetNthItem(&record, k, &key, &value)) return err;
      if (OSErr err = readKey(reinterpret_cast<Element*>(**array)[i], key, value)) return err;
    }
  }
  return noErr;
}

void forgetObjectDescriptor(TXObjectHandle* object) {
  if (*object == nullptr) return;
  _TXForgetHandle(&(***object).hData);
  _TXDisposeCollection(&(***object).properties);
  _TXForgetHandle(object);
}

// The object of an `obj ` key: an unlinked descriptor owning a copy of the value.
OSErr readObject(const TXDataDesc& value, UInt16 allocationOptions, TXObjectHandle* object) {
  UInt32 size = 0;
  const void* bytes = _TXDataDesc_GetData(&value, &size);
  if (bytes == nullptr) return kTXErrMalformedData;
  Handle data = nullptr, block = nullptr;
  if (OSErr err = _TXAllocate(Size(size), allocationOptions, &data)) return err;
  // The data pointer is fetched a second time because the allocation above may have moved the
  // block that value refers to; bytes served for the null test.
  std::memcpy(*data, _TXDataDesc_GetData(&value, nullptr), size);
  // Until this succeeds nothing else owns data, so the failure path has to release it. The
  // descriptor starts at 32 by 32 and keeps that size unless an objs key follows.
  if (OSErr err = _TXAllocate(sizeof(TXObjectDesc), allocationOptions | kTXAllocClear, &block)) {
    _TXForgetHandle(&data);
    return err;
  }
  *object = reinterpret_cast<TXObjectHandle>(block);
  (***object).objectType = value.type;
  (***object).hData = data;
  (***object).handlerIndex = -1;
  (***object).size = Point{32, 32};
  return noErr;
}

}  // namespace

// ---- WEst ----

OSErr _TXAddStyleToStream(const TXStyleAttributes* style, TXFontIDToNameProcPtr fontFamilyToName, TXStream* stream) {
  const TXStyleAttributes s = *style;
  Str255 name;
  _TXFontFamilyToQDFontName(fontFamilyToName, s.tsFont, name);  // the hook may only rename: its result is not ours
  // Encoding and font number are written ahead of the name because the reader resolves the name
  // with both, and rejects a name that arrives before the encoding.
  OSErr err = writeLong(stream, kKeyEncoding, kTypeLong, s.tsEncoding);
  if (!err) err = writeShort(stream, kKeyFontNumber, s.tsFont);
  // name is a Pascal string, with its length in name[0]. That byte is not streamed; the reader
  // rebuilds it from the size of the value.
  if (!err) err = _TXStream_WriteKeyDesc(stream, kKeyFontName, kTypeText, name + 1, name[0]);
  // The size sits in the high word: 12 becomes 0x000C0000, and the reader's shift by 16 gives 12
  // back.
  if (!err) err = writeLong(stream, kKeySize, kTypeFixed, UInt32(IntToFixed(s.tsSize)));
  if (!err) err = writeFaceBits(stream, s.tsFace, _txStyleTags.data());
  if (!err) err = writeFaceBits(stream, s.tsMoreFace, _txMoreStyleTags.data());
  // Black may be left out because the reader's array is cleared, and all-zero components are
  // black. White, mode 1, shift 0 and underline 0 below are likewise what the reader starts from.
  if (!err && (s.tsColor.red || s.tsColor.green || s.tsColor.blue)) err = writeColor(stream, kKeyColor, s.tsColor);
  if (!err && !(s.tsBackColor.red == 0xFFFF && s.tsBackColor.green == 0xFFFF && s.tsBackColor.blue == 0xFFFF))
    err = writeColor(stream, kKeyBackColor, s.tsBackColor);
  if (!err && s.tsTransferMode != 1) err = writeShort(stream, kKeyTransferMode, s.tsTransferMode);
  if (!err && s.tsBaselineShift != 0)
    err = writeLong(stream, kKeyShift, kTypeFixed, UInt32(IntToFixed(s.tsBaselineShift)));
  if (!err && s.tsUnderline != 0) err = writeShort(stream, kKeyUnderline, s.tsUnderline);
  return err;
}

OSErr _TXAddObjectToStream(SInt16 destinationKind, TXObjectHandle object, TXStream* stream) {
  TXStreamedObject streamed{};
  if (OSErr err = _TXGetStreamedObject(destinationKind, object, &streamed)) return err;
  // The stream write gets a raw pointer into this handle while it may itself allocate, so the
  // block is locked to stay put.
  HLock(streamed.data);
  OSErr err = _TXStream_WriteKeyDesc(stream, kKeyObject, streamed.type, *streamed.data,
                                     UInt32(GetHandleSize(streamed.data)));
  HUnlock(streamed.data);
  _TXReleaseStreamedObject(&streamed);
  const TXObjectDesc& desc = **object;
  UInt8 size[4];
  // Height takes the high word and width the low: 32 high by 48 wide is 0x00200030, which the
  // reader splits with a shift by 16.
  putbe16(size, UInt16(desc.size.v));
  putbe16(size + 2, UInt16(desc.size.h));
  if (!err) err = _TXStream_WriteKeyDesc(stream, kKeyObjectSize, kTypePoint, size, 4);
  if (!err && desc.baseline != 0) err = writeShort(stream, kKeyObjectBaseline, desc.baseline);
  return err;
}

OSErr _TXBuildStyleScrap(SInt32 start, SInt32 end, UInt32 flags, Handle output, TXHandle rec) {
  const TXFontIDToNameProcPtr hook = (*rec)->fontFamilyToNameHook;
  return buildScrap<TXStyleListEntry>(
      output, [&](Handle list, SInt32* count) { return _TXGetUniqueStyles(start, end, list, count, rec); },
      [&](const TXStyleListEntry& entry, TXStream* stream) {
        const TXStyleAttributes style = entry.style;
        OSErr err = _TXAddStyleToStream(&style, hook, stream);
        // The object flag lies above the low byte, so both travel in one word: flags of 0x102 ask
        // for objects and pass destination kind 2.
        if (!err && (flags & kTXStyleScrapWithObjects) && style.tsObject)
          err = _TXAddObjectToStream(SInt16(flags & 0xFF), style.tsObject, stream);
        return err;
      });
}

OSErr _TXParseStyleScrap(Handle scrap, Handle* styles, UInt16 allocationOptions,
                         TXFontNameToIDProcPtr fontNameToFamily) {
  constexpr UInt32 kUnknownEncoding = 0xFFFFFFFF;
  // Lives outside the callbacks because number and name arrive as separate keys. It is set back to
  // -1 for each record, so a name without a number does not pick up the previous record's font.
  SInt16 fontNumber = -1;
  const OSErr err = parseScrap<TXStyleAttributes>(
      scrap, styles, allocationOptions,
      [&](TXStyleAttributes& s) {
        s.tsTransferMode = 1;
        s.tsEncoding = kUnknownEncoding;
        s.tsBackColor = RGBColor{0xFFFF, 0xFFFF, 0xFFFF};
        fontNumber = -1;
      },
      [&](TXStyleAttributes& s, OSType key, const TXDataDesc& value) -> OSErr {
        if (UInt8 bit = faceBitOf(_txStyleTags, key)) {
          UInt8 on = 0;
          _TXDataDesc_ReadFixed(&value, &on, 1);
          if (on) s.tsFace |= bit;
        } else if (UInt8 moreBit = faceBitOf(_txMoreStyleTags, key)) {
          UInt8 on = 0;
          _TXDataDesc_ReadFixed(&value, &on, 1);
          if (on) s.tsMoreFace |= moreBit;
        } else if (key == kKeyColor) {
          s.tsColor = readColor(value);
        } else if (key == kKeyBackColor) {
          s.tsBackColor = readColor(value);
        } else if (key == kKeyTransferMode) {
          s.tsTransferMode = SInt16(readShort(value));
        } else if (key == kKeyUnderline) {
          s.tsUnderline = readShort(value);
        } else if (key == kKeyEncoding) {
          s.tsEncoding = readLong(value);
        } else if (key == kKeySize) {
          s.tsSize = SInt16(readLong(value) >> 16);
        } else if (key == kKeyShift) {
          s.tsBaselineShift = SInt16(readLong(value) >> 16);
        } else if (key == kKeyFontNumber) {
          fontNumber = SInt16(readShort(value));
        } else if (key == kKeyFontName) {
          UInt32 length = 0;
          _TXDataDesc_GetData(&value, &length);
          if (s.tsEncoding == kUnknownEncoding || length > 255) return kTXErrMalformedData;
          Str255 name;
          name[0] = UInt8(length);
          _TXDataDesc_CopyData(&value, nullptr, name + 1, 255);
          return _TXQDFontNameToFontFamily(name, fontNumber, s.tsEncoding, fontNameToFamily, &s.tsFont);
        } else if (key == kKeyObject) {
          // A second object in one record replaces the first rather than leaking it.
          forgetObjectDescriptor(&s.tsObject);
          return readObject(value, allocationOptions, &s.tsObject);
        } else if (key == kKeyObjectSize && s.tsObject) {
          const UInt32 point = readLong(value);
          (**s.tsObject).size = Point{SInt16(point >> 16), SInt16(point)};
        } else if (key == kKeyObjectBaseline && s.tsObject) {
          (**s.tsObject).baseline = SInt16(readShort(value));
        }
        return noErr;
      });
  // Earlier elements may already own objects, so releasing the array handle alone would leak them.
  if (err) _TXForgetStyleArray(styles);
  return err;
}

void _TXForgetStyleArray(Handle* styles) {
  if (*styles == nullptr) return;
  // The count comes from the handle's size, so elements a failed parse did not reach are visited
  // too; their null objects are skipped.
  const SInt32 count = _TXStyleArrayCount(*styles);
  for (SInt32 i = 0; i < count; ++i) forgetObjectDescriptor(&reinterpret_cast<TXStyleAttributes*>(**styles)[i].tsObject);
  _TXForgetHandle(styles);
}

// ---- WEru ----

OSErr _TXAddRulerToStream(const TXRuler* ruler, TXStream* stream) {
  const TXRuler r = *ruler;
  OSErr err = noErr;
  if (r.direction != 1) {
    const OSType direction = r.direction == -1 ? _txDirectionTags[0] : r.direction == 0 ? _txDirectionTags[1]
                                                                                        : _txDirectionTags[2];
    err = writeLong(stream, kKeyDirection, kTypeEnum, direction);
  }
  // Moves -2..2 to the table's 0..4. The unsigned cast folds both out-of-range sides into one
  // test: -3 becomes 255, which is above 4 and so is written as deft.
  const UInt8 alignment = UInt8(r.alignment + 2);
  if (!err) err = writeLong(stream, kKeyAlignment, kTypeEnum, _txAlignmentTags[alignment > 4 ? 2 : alignment]);
  for (const RulerMeasure& measure : kRulerMeasures)
    if (!err && r.*measure.field != 0) err = writeLong(stream, measure.key, kTypeFixed, UInt32(r.*measure.field));
  // A style past the table's last entry is written as SLDL; 7, for example, reads back as 1.
  if (!err && r.borderStyle != 0)
    err = writeLong(stream, kKeyBorder, kTypeEnum, _txBorderStyleTags[r.borderStyle <= 3 ? r.borderStyle : 1]);
  return err;
}

OSErr _TXBuildRulerScrap(SInt32 start, SInt32 end, Handle output, TXHandle rec) {
  return buildScrap<TXRulerListEntry>(
      output, [&](Handle list, SInt32* count) { return _TXGetUniqueRulers(start, end, list, count, rec); },
      [](const TXRulerListEntry& entry, TXStream* stream) {
        const TXRuler ruler = entry.ruler;
        return _TXAddRulerToStream(&ruler, stream);
      });
}

OSErr _TXParseRulerScrap(Handle scrap, Handle* rulers) {
  const OSErr err = parseScrap<TXRuler>(
      scrap, rulers, 0, [](TXRuler& r) { r.direction = 1; },
      [](TXRuler& r, OSType key, const TXDataDesc& value) -> OSErr {
        if (key == kKeyDirection && value.type == kTypeEnum) {
          const OSType tag = readLong(value);
          if (tag == _txDirectionTags[1]) r.direction = 0;
          if (tag == _txDirectionTags[0]) r.direction = -1;
        } else if (key == kKeyAlignment && value.type == kTypeEnum) {
          const OSType tag = readLong(value);
          // Index 2 is deft: it is skipped, as are unknown tags, and the alignment keeps the
          // cleared value 0. left at index 0 gives -2, full at index 4 gives 2.
          for (SInt8 i = 0; i < 5; ++i)
            if (tag == _txAlignmentTags[i] && i != 2) r.alignment = SInt8(i - 2);
        } else if (key == kKeyBorder && value.type == kTypeEnum) {
          const OSType tag = readLong(value);
          for (UInt8 i = 1; i < 4; ++i)
            if (tag == _txBorderStyleTags[i]) r.borderStyle = i;
        } else if (value.type == kTypeFixed) {
          for (const RulerMeasure& measure : kRulerMeasures)
            if (key == measure.key) r.*measure.field = Fixed(readLong(value));
        }
        return noErr;
      });
  // Nothing in the parse attaches other handles to a ruler, so releasing the array is enough.
  if (err) _TXForgetHandle(rulers);
  return err;
}

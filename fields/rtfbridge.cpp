// The RTF reader and writer for the glue libraries: documents read into a scratch text record and
// described paragraph by paragraph, or described documents built into one and written.
#include "fields/rtfbridge.h"

#include "exchange/export/exportfiles.h"
#include "fields/fieldobjects.h"
#include "fields/rtf/rtfdocument.h"
#include "fields/rtf/rtfentries.h"
#include "fields/rtf/rtfpackage.h"
#include "platform/core/bigendian.h"
#include "platform/core/files/forks.h"
#include "platform/core/macroman.h"
#include "platform/core/memory.h"
#include "platform/core/ownedhandle.h"
#include "platform/core/pstring.h"
#include "platform/core/scriptcharacters.h"
#include "platform/core/utf.h"
#include "platform/gui/draw/fontregistry.h"
#include "platform/gui/draw/gworld.h"
#include "platform/gui/imagefiles.h"
#include "shell/fieldflags.h"
#include "store/altlists.h"
#include "store/objectrecords.h"
#include "system/handletext.h"
#include "textengine/editing/txedit.h"
#include "textengine/editing/txselection.h"
#include "textengine/formats/formatruns.h"
#include "textengine/formats/unicodetext.h"
#include "textengine/objects/objectaccess.h"
#include "textengine/txattributes.h"
#include "textengine/txinfo.h"
#include "textengine/txrecord.h"
#include "textengine/txruns.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace {

constexpr OSType kPictureKind = fourcc("PICT"), kTextLink = fourcc("TLnk");
constexpr SInt32 kAltTarget = 300, kAltLinkKind = 301;
constexpr SInt32 kWidth = 576;  // the record's lines are never laid out; any width does
constexpr char kParagraphEnd = '\r', kObjectCharacter = 0x01;

// Engine alignments by kRich... alignment.
constexpr SInt8 kRulerAlignments[] = {0, -2, 1, -1, 2};
// A paragraph's lengths as described (points) and as its ruler keeps them (fixed points).
constexpr std::pair<double RichParagraph::*, Fixed TXRuler::*> kParagraphLengths[] = {
    {&RichParagraph::leftindent, &TXRuler::leftIndent},   {&RichParagraph::rightindent, &TXRuler::rightIndent},
    {&RichParagraph::firstindent, &TXRuler::firstLineIndent}, {&RichParagraph::spacebefore, &TXRuler::spaceBefore},
    {&RichParagraph::spaceafter, &TXRuler::spaceAfter}};

double points(Fixed value) { return double(value) / kFixedOne; }
Fixed fixedof(double points) { return Fixed(std::clamp(points, -32767.0, 32767.0) * kFixedOne); }

// The records measure nothing, but style changes ask the current port: one of their own.
class scratchport {
 public:
  scratchport() {
    GetGWorld(&savedport_, &saveddevice_);
    const Rect bounds{0, 0, 8, 8};
    if (NewGWorld(&world_, 32, &bounds, nullptr, nullptr, 0) == noErr) SetGWorld(world_, nullptr);
  }
  ~scratchport() {
    SetGWorld(savedport_, saveddevice_);
    if (world_ != nullptr) DisposeGWorld(world_);
  }
  scratchport(const scratchport&) = delete;
  scratchport& operator=(const scratchport&) = delete;

 private:
  GWorldPtr world_ = nullptr;
  CGrafPtr savedport_ = nullptr;
  GDHandle saveddevice_ = nullptr;
};

// A record that takes pictures and links, never laid out or drawn.
class scratchrecord {
 public:
  scratchrecord() {
    const LongRect frame{0, 0, 0, kWidth};
    if (TXNew(&frame, &frame, 0, &rec_) != noErr) rec_ = nullptr;
    if (rec_ == nullptr) return;
    TXFeatureFlag(featureInhibitRecal, 1, rec_);
    TXFeatureFlag(featureInhibitRedraw, 1, rec_);
    SetAllowObjectsFlag(rec_, 1);
    // A record without its handlers would drop links and pictures without a word.
    for (auto install : {InstallPictureObject, InstallTIFFObject, InstallHyperlinkObjects, InstallIotaObject}) {
      if (install(rec_) != noErr) {
        TXDispose(rec_);
        rec_ = nullptr;
        return;
      }
    }
  }
  ~scratchrecord() {
    if (rec_ != nullptr) TXDispose(rec_);
  }
  scratchrecord(const scratchrecord&) = delete;
  scratchrecord& operator=(const scratchrecord&) = delete;
  TXHandle get() const { return rec_; }

 private:
  scratchport port_;
  TXHandle rec_ = nullptr;
};

// A document read, with the storage its descriptions point into.
struct helddocument : RichDocument {
  std::vector<RichParagraph> paragraphlist;
  std::deque<std::vector<RichSpan>> spanlists;
  std::deque<std::string> strings;

  const char* keep(std::string text) { return strings.emplace_back(std::move(text)).c_str(); }
};

std::string_view bytesof(Handle h) {
  return h != nullptr ? std::string_view(*h, std::size_t(GetHandleSize(h))) : std::string_view();
}

// The iota record of an object; none for one whose data is no record.
const iota* iotaof(TXObjectHandle object) {
  if (object == nullptr || TXGetObjectType(object) != iotatag) return nullptr;
  Handle data = TXGetObjectDataHandle(object);
  return data != nullptr && GetHandleSize(data) == Size(sizeof(iota)) ? recordsof<iota>(data) : nullptr;
}

// The kind an object shows as: its link kind when it has one (links are 'HLnk' records).
OSType effectivekind(const iota& record) {
  const std::string_view code = bytesof(getaltdata(record.alts, kAltLinkKind));
  return code.size() >= 4 ? getbe32(code.data()) : record.kind;
}

RichSpan styledspan(helddocument& held, const TXStyleAttributes& style) {
  Str255 name{};
  GetFontName(style.tsFont, name);
  RichSpan span{};
  span.font = held.keep(MacRomanToUTF8(PascalView(name)));
  span.size = UInt16(std::max<SInt16>(style.tsSize, 0));
  span.face = style.tsFace;
  span.red = style.tsColor.red;
  span.green = style.tsColor.green;
  span.blue = style.tsColor.blue;
  span.text = "";
  return span;
}

// Strike and a raised or lowered baseline, which the engine keeps beside the face.
uint16_t effectsat(TXHandle rec, SInt32 offset) {
  UInt8 strike = 0;
  Fixed shift = 0;
  TXGetOneAttribute(offset, fourcc("strk"), &strike, sizeof strike, rec);
  TXGetOneAttribute(offset, fourcc("xshf"), &shift, sizeof shift, rec);
  return uint16_t((strike ? kRichStrike : 0) | (shift > 0 ? kRichSuperscript : shift < 0 ? kRichSubscript : 0));
}

// The object character without an object is no text, as on the way in (recordbuilder::text).
std::string withoutobjectcharacters(std::string_view text) {
  std::string bytes(text);
  bytes.erase(std::remove(bytes.begin(), bytes.end(), kObjectCharacter), bytes.end());
  return bytes;
}

// The span of an embedded object: a picture, a text link's text; none for other objects.
bool objectspan(helddocument& held, TXObjectHandle object, RichSpan* span) {
  const iota* record = iotaof(object);
  if (record == nullptr) return false;
  if (effectivekind(*record) == kPictureKind && record->data != nullptr) {
    std::string png;
    if (ExportPictureData(reinterpret_cast<PicHandle>(record->data), "png", &png) != 0) return false;
    const std::string& kept = held.strings.emplace_back(std::move(png));
    const Point size = TXGetObjectSize(object);
    span->picture = reinterpret_cast<const uint8_t*>(kept.data());
    span->picturelength = uint32_t(kept.size());
    span->width = UInt16(std::max<SInt16>(size.h, 0));
    span->height = UInt16(std::max<SInt16>(size.v, 0));
    return true;
  }
  if (effectivekind(*record) == kTextLink) {
    const std::string& text = held.strings.emplace_back(MacRomanToUTF8(withoutobjectcharacters(bytesof(record->data))));
    span->text = text.c_str();
    span->textlength = uint32_t(text.size());
    if (const Handle target = getaltdata(record->alts, kAltTarget))
      span->link = held.keep(MacRomanToUTF8(bytesof(target)));
    return true;
  }
  return false;
}

RichParagraph paragraphof(const TXRuler& ruler) {
  RichParagraph paragraph{};
  paragraph.alignment = kRichNatural;
  for (int32_t alignment = 0; alignment < int32_t(std::size(kRulerAlignments)); ++alignment)
    if (kRulerAlignments[alignment] == ruler.alignment) paragraph.alignment = alignment;
  for (const auto& [described, kept] : kParagraphLengths) paragraph.*described = points(ruler.*kept);
  return paragraph;
}

// UTF-8 without the presentation hints: a reader of the description takes them for characters.
std::string withoutpresentationhints(std::string_view utf8) {
  std::u16string units = UTF8ToUTF16(utf8);
  std::erase_if(units, [](char16_t unit) { return IsPresentationHint(unit); });
  return UTF16ToUTF8(units);
}

// A text run's characters as UTF-8, each in the script of its run's font (a Cyrillic or
// Japanese run holds that script's bytes), without object characters or presentation hints.
std::string runtext(TXHandle rec, SInt32 start, SInt32 end) {
  OwnedHandle utf8(NewHandle(0));
  if (utf8 == nullptr ||
      TXGetTextRangeAsUnicode(start, end, utf8.get(), nullptr, nullptr, 0, kUnicodeUTF8Format, 0, rec) != noErr)
    return MacRomanToUTF8(withoutobjectcharacters(std::string_view(*TXGetText(rec) + start, std::size_t(end - start))));
  return withoutpresentationhints(
      withoutobjectcharacters(std::string_view(*utf8, std::size_t(GetHandleSize(utf8.get())))));
}

// The paragraph [start, end) of the record (its return left out) as spans.
void describeparagraph(helddocument& held, TXHandle rec, SInt32 start, SInt32 end) {
  TXParaInfo info{};
  TXGetParaInfo(start, &info, rec);
  RichParagraph paragraph = paragraphof(info.paraRuler);
  std::vector<RichSpan>& spans = held.spanlists.emplace_back();
  for (SInt32 offset = start; offset < end;) {
    TXRunInfo run{};
    TXGetRunInfo(offset, &run, rec);
    const SInt32 runend = std::clamp(run.runEnd, offset + 1, end);
    RichSpan span = styledspan(held, run.runStyle);
    span.face |= effectsat(rec, offset);
    if (run.runStyle.tsObject != nullptr) {
      // Every object stands alone in its run.
      if (objectspan(held, run.runStyle.tsObject, &span)) spans.push_back(span);
    } else {
      const std::string& utf8 = held.strings.emplace_back(runtext(rec, offset, runend));
      span.text = utf8.c_str();
      span.textlength = uint32_t(utf8.size());
      if (!utf8.empty()) spans.push_back(span);
    }
    offset = run.runStyle.tsObject != nullptr ? offset + 1 : runend;
  }
  paragraph.spans = spans.data();
  paragraph.spancount = uint32_t(spans.size());
  held.paragraphlist.push_back(paragraph);
}

const RichDocument* describe(TXHandle rec) {
  auto held = std::make_unique<helddocument>();
  const SInt32 length = TXGetTextLength(rec);
  const std::string_view text(*TXGetText(rec), std::size_t(length));
  for (SInt32 start = 0;;) {
    const std::size_t cr = text.find(kParagraphEnd, std::size_t(start));
    const SInt32 end = cr == std::string_view::npos ? length : SInt32(cr);
    describeparagraph(*held, rec, start, end);
    if (cr == std::string_view::npos) break;
    start = end + 1;
  }
  RichDocument& document = *held;
  document.paragraphs = held->paragraphlist.data();
  document.paragraphcount = uint32_t(held->paragraphlist.size());
  RTFPageRecord page{};
  SInt32 size = 0;
  if (TXGetProperty(kRTFInfoOwner, kRTFPageTag, sizeof page, &size, &page, rec) == noErr && size == sizeof page) {
    document.paperwidth = points(page.paperWidth);
    document.paperheight = points(page.paperHeight);
    document.leftmargin = points(page.leftMargin);
    document.topmargin = points(page.topMargin);
    document.rightmargin = points(page.rightMargin);
    document.bottommargin = points(page.bottomMargin);
  }
  return held.release();
}

std::string pathof(const char* path, uint32_t length) {
  return path != nullptr ? std::string(path, length) : std::string();
}

// ---- building a record from a description ----

constexpr UInt32 kRulerMode = kTXRulerAlignment | kTXRulerLeftIndent | kTXRulerRightIndent | kTXRulerFirstLineIndent |
                              kTXRulerSpaceBefore | kTXRulerSpaceAfter;

TXRuler rulerof(const RichParagraph& paragraph) {
  TXRuler ruler{};
  const bool known = paragraph.alignment >= 0 && paragraph.alignment < int32_t(std::size(kRulerAlignments));
  ruler.alignment = known ? kRulerAlignments[paragraph.alignment] : 0;
  for (const auto& [described, kept] : kParagraphLengths) ruler.*kept = fixedof(paragraph.*described);
  return ruler;
}

// Builds the record front to back. Text between objects goes in as one insertion and is styled
// afterwards, and paragraphs get their rulers at the end: each insertion walks the record's
// objects, so a span at a time would cost the square of a long document.
class recordbuilder {
 public:
  explicit recordbuilder(TXHandle rec) : rec_(rec) {}

  OSErr paragraph(const RichParagraph& paragraph, bool first) {
    if (!first) pending_.push_back(kParagraphEnd);
    const SInt32 start = length();
    for (uint32_t index = 0; index < paragraph.spancount; ++index) {
      const RichSpan& span = paragraph.spans[index];
      if (const OSErr err = span.picture != nullptr ? picture(span) : text(span)) return err;
    }
    paragraphs_.push_back({start, length(), rulerof(paragraph)});
    return noErr;
  }

  // The text still waiting, then every paragraph's ruler.
  OSErr finish() {
    if (const OSErr err = flush()) return err;
    for (const laidparagraph& p : paragraphs_)
      if (const OSErr err = _TXSetRulerRange(p.start, p.end, kRulerMode, &p.ruler, rec_)) return err;
    return noErr;
  }

 private:
  struct styledrange {
    SInt32 start, end;
    UInt32 mode;
    TXStyleAttributes style;
  };
  // What the engine keeps beside the face.
  struct effectrange {
    SInt32 start, end;
    UInt8 strike;
    Fixed shift;
  };
  struct laidparagraph {
    SInt32 start, end;
    TXRuler ruler;
  };
  // Text of other scripts in [start, end): the encoding runs that give it their fonts.
  struct scriptrange {
    SInt32 start, end;
    OwnedHandle encodingruns;
  };

  SInt32 length() const { return TXGetTextLength(rec_) + SInt32(pending_.size()); }

  OSErr flush() {
    if (!pending_.empty()) {
      if (const OSErr err = _TXInsertText(TXGetTextLength(rec_), pending_.data(), SInt32(pending_.size()), rec_))
        return err;
    }
    pending_.clear();
    for (const styledrange& r : styles_)
      if (const OSErr err = _TXSetStyleRange(r.start, r.end, r.mode, &r.style, rec_)) return err;
    styles_.clear();
    for (const effectrange& e : effects_) {
      const OSType tags[] = {fourcc("strk"), fourcc("xshf")};
      const void* const values[] = {&e.strike, &e.shift};
      const UInt32 sizes[] = {sizeof e.strike, sizeof e.shift};
      if (const OSErr err = TXSetAttributes(e.start, e.end, 2, tags, values, sizes, rec_)) return err;
    }
    effects_.clear();
    for (const scriptrange& r : scripts_)
      if (const OSErr err = _TXApplyEncodingScrap(r.start, r.end, r.encodingruns.get(), rec_)) return err;
    scripts_.clear();
    return noErr;
  }

  // The text in the encodings that hold it, Mac Roman first; what none holds becomes "?".
  static OSErr scripttext(std::string_view utf8, std::string* bytes, OwnedHandle* encodingruns) {
    std::string bigendian;
    for (const char16_t unit : UTF8ToUTF16(utf8)) {
      bigendian.push_back(char(unit >> 8));
      bigendian.push_back(char(unit & 0xFF));
    }
    OwnedHandle converted(NewHandle(0));
    encodingruns->reset(NewHandle(0));
    if (converted == nullptr || *encodingruns == nullptr) return memFullErr;
    if (const OSErr err = _TXConvertUnicodeToMultiScriptText(bigendian.data(), SInt32(bigendian.size() / 2),
                                                               converted.get(), encodingruns->get()))
      return err;
    bytes->assign(*converted, std::size_t(GetHandleSize(converted.get())));
    return noErr;
  }

  SInt16 family(const char* font) {
    const auto [known, added] = families_.try_emplace(font, 0);
    if (added) known->second = DocumentFontFamily(UTF8ToMacRomanLossy(font), systemFont);
    return known->second;
  }

  // The span's style over [start, end); what the engine keeps beside the face is kept to be applied
  // with it.
  styledrange styleof(const RichSpan& span, SInt32 start, SInt32 end) {
    styledrange r{start, end, kTXCopyFace | kTXCopyReplaceFace | kTXCopyColor, {}};
    if (span.font != nullptr && span.font[0] != '\0') {
      r.style.tsFont = family(span.font);
      r.mode |= kTXCopyFont;
    }
    if (span.size != 0) {
      r.style.tsSize = SInt16(std::min<uint16_t>(span.size, 32767));
      r.mode |= kTXCopySize;
    }
    r.style.tsFace = UInt8(span.face);
    r.style.tsColor = RGBColor{span.red, span.green, span.blue};
    // Super- and subscript as the RTF reader makes them: three fifths the size, raised two fifths
    // of it or lowered one fifth.
    const bool raised = (span.face & kRichSuperscript) != 0, lowered = (span.face & kRichSubscript) != 0;
    if (raised || lowered) {
      const double points = span.size != 0 ? span.size : GetDefFontSize();
      r.style.tsSize = SInt16(std::lround(0.6 * points));
      r.mode |= kTXCopySize;
    }
    if ((span.face & kRichStrike) != 0 || raised || lowered) {
      const double points = span.size != 0 ? span.size : GetDefFontSize();
      const Fixed shift = IntToFixed(SInt32(std::lround((raised ? 0.4 : lowered ? -0.2 : 0.0) * points)));
      effects_.push_back(effectrange{start, end, UInt8((span.face & kRichStrike) != 0), shift});
    }
    return r;
  }

  // An object at the end, after the text before it.
  OSErr object(OSType type, Handle data, Point size) {
    if (const OSErr err = flush()) return err;
    const SInt32 end = TXGetTextLength(rec_);
    TXSetSelection(end, end, rec_);
    return TXInsertObject(type, data, size, rec_);
  }

  OSErr picture(const RichSpan& span) {
    PicHandle picture = nullptr;
    if (ImportImageDataAs(span.picture, Size(span.picturelength), "png", &picture) != 0 || picture == nullptr)
      return noErr;  // a picture that cannot be read is left out, as the reader leaves one out
    Rect frame{};
    QDGetPictureBounds(picture, &frame);
    const Point size{SInt16(span.height != 0 ? span.height : frame.bottom - frame.top),
                     SInt16(span.width != 0 ? span.width : frame.right - frame.left)};
    const OSErr err = object(kPictureKind, reinterpret_cast<Handle>(picture), size);
    if (err != noErr) KillPicture(picture);
    return err;
  }

  // A text link's object: its text shown in the span's font and size, its target kept.
  OSErr link(const RichSpan& span, const std::string& text) {
    OwnedHandle descriptor(NewHandleClear(sizeof(linkdescriptor)));
    OwnedHandle content(newhandlewith(text)), address(newhandlewith(UTF8ToMacRomanLossy(span.link)));
    if (descriptor == nullptr || content == nullptr || address == nullptr) return memFullErr;
    *recordsof<linkdescriptor>(descriptor.get()) = linkdescriptor{kTextLink, content.get(), address.get(), nullptr, nullptr};
    const SInt32 start = length();
    // A refused object leaves the descriptor and its handles here; a taken one owns them all.
    if (const OSErr err = object(kTextLink, descriptor.get(), Point{0, 0})) return err;
    for (OwnedHandle* taken : {&descriptor, &content, &address}) (void)taken->release();
    styledrange r = styleof(span, start, start + 1);
    r.mode &= kTXCopyFont | kTXCopySize;
    styles_.push_back(r);
    return noErr;
  }

  OSErr text(const RichSpan& span) {
    std::string utf8 = withoutobjectcharacters(std::string_view(span.text != nullptr ? span.text : "", span.textlength));
    std::replace(utf8.begin(), utf8.end(), '\n', kParagraphEnd);
    if (utf8.empty()) return noErr;
    // A link's text stays on one line, in one object, in its font's Mac Roman.
    if (span.link != nullptr && utf8.find(kParagraphEnd) == std::string::npos)
      return link(span, UTF8ToMacRomanLossy(utf8));
    std::string bytes;
    OwnedHandle encodingruns;
    if (const OSErr err = scripttext(utf8, &bytes, &encodingruns)) return err;
    const SInt32 start = length();
    pending_ += bytes;
    styles_.push_back(styleof(span, start, length()));
    scripts_.push_back(scriptrange{start, length(), std::move(encodingruns)});
    return noErr;
  }

  TXHandle rec_;
  std::string pending_;
  std::vector<styledrange> styles_;
  std::vector<effectrange> effects_;
  std::vector<laidparagraph> paragraphs_;
  std::vector<scriptrange> scripts_;
  std::map<std::string, SInt16, std::less<>> families_;
};

OSErr build(const RichDocument& document, TXHandle rec) {
  recordbuilder builder(rec);
  for (uint32_t index = 0; index < document.paragraphcount; ++index)
    if (const OSErr err = builder.paragraph(document.paragraphs[index], index == 0)) return err;
  if (const OSErr err = builder.finish()) return err;
  if (document.paperwidth > 0 && document.paperheight > 0) {
    const RTFPageRecord page{fixedof(document.paperwidth), fixedof(document.paperheight), fixedof(document.leftmargin),
                             fixedof(document.topmargin),  fixedof(document.rightmargin), fixedof(document.bottommargin),
                             0,                            1};
    if (const OSErr err = TXSetProperty(kRTFInfoOwner, kRTFPageTag, sizeof page, &page, rec)) return err;
  }
  return noErr;
}

}  // namespace

extern "C" {

const RichDocument* rtfbridgeread(const uint8_t* bytes, uint32_t length) {
  if (bytes == nullptr || length == 0) return nullptr;
  scratchrecord rec;
  Handle rtf = nullptr;
  if (rec.get() == nullptr || PtrToHand(bytes, &rtf, Size(length)) != noErr) return nullptr;
  const SInt32 result = RTFDReadHandleIntoNewRecord(rec.get(), rtf, nullptr);
  DisposeHandle(rtf);
  return result == 0 ? describe(rec.get()) : nullptr;
}

const RichDocument* rtfbridgereadpackage(const char* path, uint32_t length) {
  const std::string folder = pathof(path, length);
  std::error_code error;
  if (folder.empty() || !std::filesystem::is_directory(folder, error)) return nullptr;
  scratchrecord rec;
  FSSpec location{};
  SInt16 fork = 0;
  if (rec.get() == nullptr ||
      !openexportfork(folder + "/" + std::string(kPackageTextName), fsRdPermission, &location, &fork))
    return nullptr;
  const SInt32 result = RTFReadFileIntoNewRecord(rec.get(), fork, &location);
  FSCloseFork(fork);
  return result == 0 ? describe(rec.get()) : nullptr;
}

void rtfbridgerelease(const RichDocument* document) {
  delete static_cast<const helddocument*>(document);
}

int32_t rtfbridgewrite(const RichDocument* document, RichSink sink, void* context) {
  if (document == nullptr || sink == nullptr) return paramErr;
  scratchrecord rec;
  if (rec.get() == nullptr) return memFullErr;
  if (const OSErr err = build(*document, rec.get())) return err;
  Handle out = NewHandle(0);
  if (out == nullptr) return memFullErr;
  const SInt32 result = RTFWriteHandleCrutch(0, TXGetTextLength(rec.get()), rec.get(), out, nullptr, 0);
  if (result == 0) sink(context, reinterpret_cast<const uint8_t*>(*out), uint32_t(GetHandleSize(out)));
  DisposeHandle(out);
  return result;
}

int32_t rtfbridgewritepackage(const RichDocument* document, const char* path, uint32_t length) {
  const std::string folder = pathof(path, length);
  std::error_code error;
  if (document == nullptr || folder.empty()) return paramErr;
  // Only a new package is written, so that a failure can remove all of it.
  if (std::filesystem::exists(folder, error) || error) return dupFNErr;
  scratchrecord rec;
  if (rec.get() == nullptr) return memFullErr;
  SInt32 result = build(*document, rec.get());
  if (result == 0) result = writertfdpackage(folder, rec.get(), nullptr, 0);
  if (result != 0) std::filesystem::remove_all(folder, error);
  return result;
}

}  // extern "C"

// Field text between the store and text-engine records.
#include "store/fieldtext.h"

#include <array>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "fields/fieldroutes.h"
#include "platform/core/bigendian.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "platform/gui/draw/fontregistry.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/draw/text.h"
#include "shell/fieldflags.h"
#include "shell/shellroutes.h"
#include "store/altlists.h"
#include "store/objectrecords.h"
#include "store/packedtext.h"
#include "textengine/fonttable.h"
#include "textengine/txfonts.h"
#include "textengine/editing/txupdate.h"
#include "textengine/txgeometry.h"
#include "textengine/txlayout.h"
#include "textengine/txinfo.h"
#include "textengine/txrecord.h"
#include "textengine/txroutes.h"
#include "values/namekeys.h"
#include "values/objectpredicates.h"
#include "values/runtime.h"

namespace {

constexpr OSType kDirtTag = fourcc("DIRT");
constexpr OSType kRectTag = fourcc("RECT");
constexpr UInt32 kMultiRunEncoding = 0xFFF;
constexpr UInt32 kNewRecordFeatures = 0x1000;
constexpr UInt16 kStyleModeAll = 0xF;  // font, face, size, colour
constexpr UInt32 kTextRecordFlagsMask = 0xFFFF;

struct streamflavour {
  SInt32 type;
  OSType flavour;
  UInt32 options;
};
constexpr std::array<streamflavour, 4> kPackedStreams{{
    {altcharformats, fourcc("WEcf"), 2},
    {altstyles, fourcc("WEst"), 0x102},
    {altparaformats, fourcc("WEpf"), 2},
    {altrulers, fourcc("WEru"), 2},
}};
constexpr std::array<streamflavour, 6> kObjectFieldStreams{{
    {altcharformats, fourcc("WEcf"), 0}, {altstyles, fourcc("WEst"), 0}, {altsoup, fourcc("SOUP"), 0},
    {altparaformats, fourcc("WEpf"), 0}, {altrulers, fourcc("WEru"), 0}, {altfonttable, fourcc("FISH"), 0},
}};
constexpr std::array<streamflavour, 3> kTextFieldStreams{{
    {altcharformats, fourcc("WEcf"), 0}, {altstyles, fourcc("WEst"), 0}, {altfonttable, fourcc("FISH"), 0},
}};

const unsigned char kFontTableName[] = "\x0b__fontTable";
const unsigned char kTextFontName[] = "\x0a__textFont";

// ---- user properties of the field

void removeprop(Handle* props, ConstStr255Param name) {
  SInt16 index = 0;
  if (props == nullptr || findprop(*props, &index, name) == 0) return;
  uprop* entries = recordsof<uprop>(*props);
  if (entries[index].name != nullptr) DisposeHandle(entries[index].name);
  if (entries[index].value != nullptr) DisposeHandle(entries[index].value);
  const long count = countof<uprop>(*props);
  std::memmove(entries + index, entries + index + 1, size_t(count - index - 1) * sizeof(uprop));
  SetHandleSize(*props, Size(count - 1) * Size(sizeof(uprop)));
}

// Sets the property to the bytes (the list is made when missing).
OSErr defineprop(Handle* props, ConstStr255Param name, const void* bytes, Size length) {
  if (props == nullptr) return noErr;
  removeprop(props, name);
  if (*props == nullptr && (*props = NewHandle(0)) == nullptr) return MemError();
  uprop entry{};
  getkey(name, &entry.key);
  if (const OSErr err = PtrToHand(name + 1, &entry.name, name[0]); err != noErr) return err;
  if (const OSErr err = PtrToHand(bytes, &entry.value, length); err != noErr) {
    DisposeHandle(entry.name);
    return err;
  }
  return PtrAndHand(&entry, *props, sizeof(uprop));
}

Handle propvalue(Handle* props, ConstStr255Param name) {
  SInt16 index = 0;
  if (props == nullptr || findprop(*props, &index, name) == 0) return nullptr;
  return recordsof<uprop>(*props)[index].value;
}

// ---- text record helpers

SInt16 alignmentcode(TXHandle rec) {
  OSType justification = 0;
  if (texthooks.TXGetOneAttribute == nullptr ||
      texthooks.TXGetOneAttribute(0, fourcc("pjst"), &justification, sizeof(justification), rec) != noErr)
    return 0;
  switch (justification) {
    case fourcc("full"): return 2;
    case fourcc("cent"): return 1;
    case fourcc("left"): return -2;
    case fourcc("rght"): return -1;
    default: return 0;
  }
}

SInt16 fontcode(SInt16 font) {
  if (font == GetSysFont()) return 0;
  if (font == GetAppFont()) return 1;
  return font;
}

SInt16 fontfromcode(SInt16 code, Handle* props) {
  if (code == 0) return GetSysFont();
  if (code == 1) return GetAppFont();
  if (Handle name = propvalue(props, kTextFontName)) {
    Str255 pname;
    SetPascal(pname, std::string_view(*name, size_t(GetHandleSize(name))));
    // The code is the family number saved, which names the script of the text's bytes.
    SInt16 number = code;
    _TXFontFamilyOfName(pname, _TXFontFamilyToScript(code), &number);
    return number;
  }
  return code;
}

// The first style run's font, size and face, or the null style for an empty text that has one.
TXStyleAttributes firstrunstyle(TXHandle rec) {
  if (TXGetTextLength(rec) == 0 && ((*rec)->flags & flagNullStyleValid) != 0) return (*rec)->nullStyle;
  TXRunInfo info{};
  TXGetRunInfo(0, &info, rec);
  return info.runStyle;
}

// "__textFont" names a font that is neither the system nor the application font.
OSErr keeptextfont(Handle* props, SInt16 code, SInt16 font) {
  if (code < 2) {
    removeprop(props, kTextFontName);
    return noErr;
  }
  Str255 name;
  GetFontName(font, name);
  return defineprop(props, kTextFontName, name + 1, name[0]);
}

std::string_view textof(TXHandle rec) {
  Handle text = TXGetText(rec);
  return text != nullptr ? std::string_view(*text, size_t(TXGetTextLength(rec))) : std::string_view();
}

std::string_view bytesof(Handle h) { return {*h, size_t(GetHandleSize(h))}; }

// The style scrap of [start, end) into a new handle.
OSErr copystyles(SInt32 start, SInt32 end, TXHandle rec, Handle* styl) {
  if (texthooks.TXCopyRange == nullptr) return unimpErr;
  *styl = NewHandle(0);
  if (*styl == nullptr) return MemError();
  if (const OSErr err = texthooks.TXCopyRange(start, end, nullptr, *styl, nullptr, rec); err != noErr) {
    DisposeHandle(*styl);
    return err;
  }
  return noErr;
}

SInt16 scrapcount(Handle styl) { return GetHandleSize(styl) >= 2 ? getbe16s(*styl) : 0; }

packedtail tailof(TXHandle rec, const TXStyleAttributes& style, SInt16 code, UInt32 colour) {
  return {alignmentcode(rec), SInt16((*rec)->refCon & kTextRecordFlagsMask), code, style.tsSize, SInt16(style.tsFace), colour};
}

// Stored text keeps its fonts whatever the keyboard types: the typing style does not follow the
// keyboard while text is loaded or packed.
struct keyboardfonts {
  TXHandle rec;
  SInt16 sync;
  explicit keyboardfonts(TXHandle r) : rec(r), sync(TXFeatureFlag(featureNoKeyboardSync, 1, r)) {}
  ~keyboardfonts() { TXFeatureFlag(featureNoKeyboardSync, sync, rec); }
  keyboardfonts(const keyboardfonts&) = delete;
  keyboardfonts& operator=(const keyboardfonts&) = delete;
};

// Saves and switches off the record features a load must not trigger; restores them after.
struct loadguard {
  TXHandle rec;
  SInt16 readonly;
  SInt16 recal;
  SInt16 redraw;
  keyboardfonts fonts;
  explicit loadguard(TXHandle r)
      : rec(r),
        readonly(TXFeatureFlag(featureReadOnly, 0, r)),
        recal(TXFeatureFlag(featureInhibitRecal, 1, r)),
        redraw(TXFeatureFlag(featureInhibitRedraw, 1, r)),
        fonts(r) {
    HidePen();
  }
  ~loadguard() {
    TXFeatureFlag(featureReadOnly, readonly, rec);
    TXFeatureFlag(featureInhibitRedraw, redraw, rec);
    ShowPen();
  }
  void recalculate(loadedlayout laying = loadedlayout::laidout) const {
    TXFeatureFlag(featureInhibitRecal, recal, rec);
    if (laying == loadedlayout::laidout) TXCalText(rec);
  }
};

void selectend(TXHandle rec) {
  if (texthooks.TXSetSelection != nullptr) texthooks.TXSetSelection(TXGetTextLength(rec), TXGetTextLength(rec), rec);
}

void setfieldtype(TXHandle rec, SInt32 type) { TXSetProperty(fourcc("JOVR"), fourcc("ftyp"), sizeof(type), &type, rec); }

TXStyleAttributes styleoftail(const packedtail& tail, Handle* props) {
  TXStyleAttributes style{};
  style.tsFont = fontfromcode(tail.font, props);
  style.tsFace = UInt8(tail.face);
  style.tsSize = tail.size;
  unpackreserve(&tail.colour, &style.tsColor);
  return style;
}

// One-element scrap for a text in one style: offset 0 and the tail's style with the font's metrics.
Handle singlestylescrap(const packedtail& tail, Handle* props) {
  const TXStyleAttributes style = styleoftail(tail, props);
  TextFont(style.tsFont);
  TextSize(style.tsSize);
  TextFace(style.tsFace);
  FontInfo metrics{};
  GetFontInfo(&metrics);
  std::string scrap;
  appendbe16(&scrap, 1);
  appendstyleelement(&scrap, {0, SInt16(metrics.ascent + metrics.descent + metrics.leading), metrics.ascent,
                              style.tsFont, style.tsFace, style.tsSize, style.tsColor});
  Handle h = nullptr;
  PtrToHand(scrap.data(), &h, Size(scrap.size()));
  return h;
}

// Field text draws only when the field asks: a composition an input method changed outside any
// key shows at once, as a typed key does.
void showcomposition(TXHandle rec, SInt32, SInt32, SInt32, SInt32, SInt32) { TXUpdate(nullptr, rec); }

}  // namespace

// ---- user info

SInt32 SetTXRecDirtyFlag(TXHandle rec, SInt32 value) {
  return rec != nullptr ? TXSetUserInfo(kDirtTag, uintptr_t(value), rec) : 0;
}

SInt32 GetTXRecDirtyFlag(TXHandle rec) {
  uintptr_t value = 0;
  return rec != nullptr && TXGetUserInfo(kDirtTag, &value, rec) == noErr && value != 0 ? 1 : 0;
}

void SetTXRecSpotMargin(TXHandle rec, UInt32 margin) {
  if (rec != nullptr) TXSetUserInfo(kRectTag, margin, rec);
}

Boolean GetTXRecSpotMargin(TXHandle rec, UInt32* margin) {
  uintptr_t value = 0;
  const bool found = rec != nullptr && TXGetUserInfo(kRectTag, &value, rec) == noErr;
  *margin = found ? UInt32(value) : 0;
  return found;
}

// ---- older form

OSErr wepacktext(Handle out, Handle* props, TXHandle rec, short maintainfonts) {
  if (out == nullptr || rec == nullptr) return noErr;
  const keyboardfonts fonts(rec);
  Handle styl = nullptr;
  if (const OSErr err = copystyles(0, TXGetTextLength(rec), rec, &styl); err != noErr) return err;
  SetTXRecDirtyFlag(rec, 0);
  OSErr err = noErr;
  if (scrapcount(styl) > 1) {
    if (maintainfonts != 0) {
      removeprop(props, kTextFontName);
      Handle table = NewHandle(0);
      if (table != nullptr && TXBuildFontTable(table, nullptr, rec) == noErr)
        err = defineprop(props, kFontTableName, *table, GetHandleSize(table));
      if (table != nullptr) DisposeHandle(table);
    }
    const TXStyleAttributes first = firstrunstyle(rec);
    if (err == noErr) err = makepackedtext(out, bytesof(styl), textof(rec), tailof(rec, first, fontcode(first.tsFont), 0));
  } else {
    if (maintainfonts != 0) removeprop(props, kFontTableName);
    UInt16 mode = kStyleModeAll;
    TXTextStyle style{};
    TXContinuousStyle(&mode, &style, rec);
    const SInt16 code = fontcode(style.tsFont);
    if (maintainfonts != 0) err = keeptextfont(props, code, style.tsFont);
    TXStyleAttributes attributes{};
    attributes.tsSize = style.tsSize;
    attributes.tsFace = style.tsFace;
    constexpr char kNoRuns[2] = {0, 0};
    if (err == noErr)
      err = makepackedtext(out, {kNoRuns, 2}, textof(rec), tailof(rec, attributes, code, packreserve(style.tsColor)));
  }
  DisposeHandle(styl);
  return err;
}

OSErr weunpacktext(Handle packed, Handle* props, TXHandle rec) {
  if (rec == nullptr) return noErr;
  loadguard guard(rec);
  SetTXRecDirtyFlag(rec, 0);
  setfieldtype(rec, 1);
  packedlayout layout{};
  if (packed == nullptr || !packedtextlayout(packed, &layout)) {
    Handle empty = NewHandle(0);
    const OSErr err = empty != nullptr ? TXUseText(empty, rec) : MemError();
    guard.recalculate();
    return err;
  }
  if (texthooks.TXSetAlignment == nullptr || texthooks.TXSetStyle == nullptr || texthooks.TXUseStyleScrap == nullptr ||
      texthooks.TXSetSelection == nullptr)
    return unimpErr;
  const packedtail tail = readtail(reinterpret_cast<const UInt8*>(*packed) + layout.tailoffset);
  const SInt16 alignment = SInt8(tail.alignment & 0xFF);
  if (layout.runs == 0) {
    if (shellhooks.weinsert == nullptr) return unimpErr;
    texthooks.TXSetAlignment(alignment, rec);
    texthooks.TXSetSelection(0, 0, rec);
    const TXStyleAttributes style = styleoftail(tail, props);
    texthooks.TXSetStyle(kStyleModeAll, &style, rec);
    if (const OSErr err = shellhooks.weinsert(*packed + layout.textoffset, SInt32(layout.textlength), rec))
      return err;
    selectend(rec);
    guard.recalculate();
    return noErr;
  }
  if (Handle table = propvalue(props, kFontTableName); table != nullptr && GetHandleSize(table) > 0) {
    Boolean changed = false;
    if (TXUpdateFontTable(table, nullptr, &changed) == noErr && changed) {
      TXUpdateStyleScrap(table, packed);
      setdirtyflag(1);
    }
  }
  texthooks.TXSetAlignment(alignment, rec);
  Handle text = nullptr;
  Handle styles = nullptr;
  OSErr err = PtrToHand(*packed + layout.textoffset, &text, layout.textlength);
  if (err == noErr) err = PtrToHand(*packed, &styles, layout.textoffset);
  if (err == noErr) {
    LongRect dest{};
    TXGetDestRect(&dest, rec);
    err = TXUseText(text, rec);
    text = nullptr;
    texthooks.TXSetSelection(0, TXGetTextLength(rec), rec);
    if (err == noErr) err = texthooks.TXUseStyleScrap(styles, rec);
    LongRect moved{};
    TXGetDestRect(&moved, rec);
    TXOffsetLongRect(&moved, 0, dest.top - moved.top);
    TXSetDestRect(&moved, rec);
  }
  if (text != nullptr) DisposeHandle(text);
  if (styles != nullptr) DisposeHandle(styles);
  guard.recalculate();
  selectend(rec);
  return err;
}

// ---- newer form

OSErr wenewpacktext(spot* s, TXHandle rec) {
  if (s->data == nullptr && (s->data = NewHandle(0)) == nullptr) return MemError();
  Handle styl = nullptr;
  if (const OSErr err = copystyles(0, 1, rec, &styl); err != noErr) return err;
  removeprop(&s->userprops, kFontTableName);
  SetTXRecDirtyFlag(rec, 0);
  const TXStyleAttributes first = firstrunstyle(rec);
  const SInt16 code = fontcode(first.tsFont);
  OSErr err = makepackedtext(s->data, bytesof(styl), textof(rec), tailof(rec, first, code, 0));
  DisposeHandle(styl);
  if (err == noErr) err = keeptextfont(&s->userprops, code, first.tsFont);
  if (err != noErr || s->type == stylelistfield || s->type == stylelistfield2) return err;
  if (texthooks.TXStreamRange == nullptr) return unimpErr;
  if (s->alts == nullptr && (s->alts = NewHandle(0)) == nullptr) return MemError();
  for (const streamflavour& stream : kPackedStreams) {
    Handle data = NewHandle(0);
    if (data == nullptr) return MemError();
    err = texthooks.TXStreamRange(0, TXGetTextLength(rec), stream.flavour, stream.options, data, rec);
    if (err == noErr) err = setaltdata(s->alts, data, stream.type);
    if (err != noErr) {
      DisposeHandle(data);
      return err;
    }
  }
  return noErr;
}

OSErr wenewunpacktext(spot* s, TXHandle rec, loadedlayout laying) {
  if (rec == nullptr || s->data == nullptr) return noErr;
  const bool objects = allowsobjects(s) != 0;
  setfieldtype(rec, objects ? 2 : 1);
  std::vector<OSType> types;
  std::vector<Handle> flavours;
  bool charformats = false;
  bool styles = false;
  const std::span<const streamflavour> table =
      objects ? std::span<const streamflavour>(kObjectFieldStreams) : std::span<const streamflavour>(kTextFieldStreams);
  for (const streamflavour& stream : table) {
    if (s->alts == nullptr) break;
    if (stream.type == altfonttable && charformats && styles) continue;
    Handle data = getaltdata(s->alts, stream.type);
    if (data == nullptr) continue;
    types.push_back(stream.flavour);
    flavours.push_back(data);
    charformats = charformats || stream.type == altcharformats;
    styles = styles || stream.type == altstyles;
  }
  if (texthooks.TXPut == nullptr || texthooks.TXResetModCount == nullptr) return unimpErr;
  loadguard guard(rec);
  LongRect dest{};
  TXGetDestRect(&dest, rec);
  packedlayout layout{};
  const bool wellformed = packedtextlayout(s->data, &layout);
  Handle scrap = nullptr;
  if (wellformed) {
    const packedtail tail = readtail(reinterpret_cast<const UInt8*>(*s->data) + layout.tailoffset);
    if (texthooks.TXSetAlignment != nullptr) texthooks.TXSetAlignment(SInt8(tail.alignment & 0xFF), rec);
    if (!charformats || !styles) {
      if (layout.runs > 0)
        PtrToHand(*s->data, &scrap, layout.textoffset);
      else
        scrap = singlestylescrap(tail, &s->userprops);
      if (scrap != nullptr) {
        types.push_back(fourcc("styl"));
        flavours.push_back(scrap);
      }
    }
  }
  if (shellhooks.weconfigure != nullptr)
    shellhooks.weconfigure(rec, (s->flags & spotflagnowrap) != 0, s->type == styletextfield2, objects,
                           fieldisreadonly(s), fieldismonostyle(s));
  if (fieldhooks.TXInstallScrollCallbackHook != nullptr) fieldhooks.TXInstallScrollCallbackHook(rec);
  TXFeatureFlag(featureReadOnly, 0, rec);
  OSErr err = noErr;
  const char* text = wellformed ? *s->data + layout.textoffset : nullptr;
  const SInt32 length = wellformed ? SInt32(layout.textlength) : 0;
  if (!flavours.empty() || !wellformed)
    err = texthooks.TXPut(0, TXGetTextLength(rec), text, length, kMultiRunEncoding, 0, UInt32(flavours.size()),
                          types.data(), flavours.data(), rec);
  LongRect moved{};
  TXGetDestRect(&moved, rec);
  TXOffsetLongRect(&moved, 0, dest.top - moved.top);
  TXSetDestRect(&moved, rec);
  if (scrap != nullptr) DisposeHandle(scrap);
  guard.recalculate(laying);
  TXGetDestRect(&moved, rec);
  SetTXRecSpotMargin(rec, (UInt32(UInt16(moved.top - s->rect.top)) << 16) | UInt16(moved.left - s->rect.left));
  SetFieldMargins(s, rec);
  selectend(rec);
  texthooks.TXResetModCount(rec);
  return err;
}

// ---- making a field's record

void TXInstallObjectHandlers(TXHandle rec) {
  for (auto install : {fieldhooks.InstallPictureObject, fieldhooks.InstallTIFFObject, fieldhooks.InstallHyperlinkObjects,
                       fieldhooks.InstallIotaObject})
    if (install != nullptr) install(rec);
}

TXHandle createwerec(spot* s, const LongRect* dest, const LongRect* view, loadedlayout laying) {
  PenNormal();
  RGBColor saved{};
  GetForeColor(&saved);
  const RGBColor black{0, 0, 0};
  RGBForeColor(&black);
  GrafPtr port = nullptr;
  GetPort(&port);
  const bool styled = s->data != nullptr && GetHandleSize(s->data) >= kPackedTextMinimum;
  packedtail tail{};
  const SInt16 font = port != nullptr ? port->txFont : 0;
  const SInt16 size = port != nullptr ? port->txSize : 0;
  const Style face = port != nullptr ? port->txFace : 0;
  if (styled) {
    tail = readtail(reinterpret_cast<const UInt8*>(*s->data) + GetHandleSize(s->data) - kPackedTailBytes);
    const TXStyleAttributes style = styleoftail(tail, &s->userprops);
    TextFont(style.tsFont);
    TextSize(style.tsSize);
    TextFace(style.tsFace);
    RGBForeColor(&style.tsColor);
  }
  TXHandle rec = nullptr;
  const OSErr made = TXNew(dest, view, kNewRecordFeatures, &rec);
  if (styled) {
    TextFont(font);
    TextSize(size);
    TextFace(face);
    RGBForeColor(&black);
  }
  if (made != noErr) {
    RGBForeColor(&saved);
    return nullptr;
  }
  TXFeatureFlag(featureOutlineHilite, 0, rec);
  TXFeatureFlag(featureIntelligentCutPaste, 1, rec);
  TXFeatureFlag(featureUseTempMem, 1, rec);
  TXFeatureFlag(featureUndo, 1, rec);
  TXFeatureFlag(featureMultipleUndo, 1, rec);
  (*rec)->tsmPostHook = showcomposition;
  if ((s->flags & spotflagtabs) != 0 && fieldhooks.TXInstallTabHooks != nullptr)
    fieldhooks.TXInstallTabHooks(rec, s->display[displaytabs]);
  TXFeatureFlag(featureReadOnly, fieldisreadonly(s), rec);
  TXFeatureFlag(featureMonoStyled, fieldismonostyle(s), rec);
  if (s->type == styletextfield2) {
    TXFeatureFlag(featureAutoScroll, 1, rec);
    if (fieldhooks.TXInstallScrollCallbackHook != nullptr) fieldhooks.TXInstallScrollCallbackHook(rec);
    SetScrollBarFlag(rec, 1);
  }
  SetFieldMargins(s, rec);
  if (usestexttwo(s) != 0) {
    SetAllowObjectsFlag(rec, allowsobjects(s));
    if (allowsobjects(s) != 0) TXInstallObjectHandlers(rec);
    wenewunpacktext(s, rec, laying);
  } else {
    weunpacktext(s->data, &s->userprops, rec);
  }
  RGBForeColor(&saved);
  if (TXGetTextLength(rec) == 0 && styled && getaltdata(s->alts, altcharformats) == nullptr) {
    const TXStyleAttributes style = styleoftail(tail, &s->userprops);
    // The typing style takes the rest (back colour, transfer mode) from the record's first style:
    // a never-synchronised null style is all zeros, which draws glyphs in black cells.
    _TXSynchNullStyle(rec);
    (*rec)->nullStyle.tsFont = style.tsFont;
    (*rec)->nullStyle.tsFace = style.tsFace;
    (*rec)->nullStyle.tsSize = style.tsSize;
    (*rec)->nullStyle.tsColor = style.tsColor;
    (*rec)->flags |= flagNullStyleValid;
  }
  return rec;
}

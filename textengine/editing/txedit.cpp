// Keys, putting text with flavors, deleting, formatting and case changes of text records.
#include "textengine/editing/txedit.h"

#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/keyboardscript.h"
#include "platform//core/macroman.h"
#include "platform/core/memory.h"
#include "platform/gui/draw/port.h"
#include "platform/core/draw/region.h"
#include "platform/gui/cursors.h"
#include "platform/gui/events.h"
#include "shell/textrecordflags.h"
#include "textengine/editing/txhilite.h"
#include "textengine/editing/txinline.h"
#include "textengine/editing/txselection.h"
#include "textengine/editing/txsmartfont.h"
#include "textengine/editing/txundo.h"
#include "textengine/editing/txupdate.h"
#include "textengine/fonttable.h"
#include "textengine/formats/formatruns.h"
#include "textengine/formats/objectsoup.h"
#include "textengine/formats/privatescraps.h"
#include "textengine/formats/runarrays.h"
#include "textengine/formats/stylescrap.h"
#include "textengine/formats/unicodetext.h"
#include "textengine/objects/embeddedobjects.h"
#include "textengine/txarrays.h"
#include "textengine/txfonts.h"
#include "textengine/txhooks.h"
#include "textengine/txgeometry.h"
#include "textengine/txmemory.h"
#include "textengine/txrecord.h"
#include "textengine/txruns.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace {

// Changes a record's text, styles and rulers in answer to keys and calls. TXKey sends characters
// and deletions to _TXTypeChar, _TXBackspace and _TXForwardDelete, while inserted text of every
// kind goes through TXPut, which converts Unicode, replaces the range and applies the formatting
// flavors. Most edits keep one order: stop the inline session, record the old state with
// _TXModify, change the range, set the selection, redraw. _TXModify has to come before the change
// because it saves what the change destroys, and the new length given to it is corrected with
// _TXAdjustUndoRange when the outcome differs.
constexpr SInt16 kBackspaceKey = 8, kForwardDeleteKey = 127;
constexpr UInt32 kAllStyleAttributes = 0x1F40004F;

bool readOnly(TXHandle rec) { return featureOn(rec, featureReadOnly); }

// Temporary handles of one TXPut call, released on every exit.
struct PutScratch {
  Handle styles = nullptr;  // parsed WEst
  Handle rulers = nullptr;  // parsed WEru
  Handle charRuns = nullptr, paraRuns = nullptr;  // copies of WEcf and WEpf, remapped to the 8-bit text
  // The 8-bit text; TXPut's text pointer leads into it after a conversion, so it must last until
  // the insertion.
  Handle converted = nullptr;
  // Big-endian copy of input that arrived little-endian; the caller's bytes are left alone.
  Handle swapped = nullptr;
  // Script runs of the converted text, made when there are no character runs with styles to
  // follow.
  Handle encodingRuns = nullptr;
  ~PutScratch() {
    // The style array has a release routine of its own; the others are plain handles.
    _TXForgetStyleArray(&styles);
    for (Handle* h : {&rulers, &charRuns, &paraRuns, &converted, &swapped, &encodingRuns}) _TXForgetHandle(h);
  }
};

// Handles lent by the caller, null where a flavor was not given. Nothing here releases them.
struct Flavors {
  Handle charFormat = nullptr, paraFormat = nullptr, styl = nullptr, styleScrap = nullptr, rulerScrap = nullptr,
         fontTable = nullptr, soup = nullptr;
};

Flavors collectFlavors(UInt32 count, const FlavorType* types, const Handle* handles, TXHandle rec) {
  Flavors f;
  // Missing arrays give no flavors at all, and when a type occurs twice the later handle is used.
  for (UInt32 i = 0; i < count && types && handles; ++i) {
    switch (types[i]) {
      case fourcc("WEcf"): f.charFormat = handles[i]; break;
      case fourcc("WEpf"): f.paraFormat = handles[i]; break;
      case fourcc("styl"): f.styl = handles[i]; break;
      case fourcc("WEst"): f.styleScrap = handles[i]; break;
      case fourcc("WEru"): f.rulerScrap = handles[i]; break;
      case fourcc("FISH"): f.fontTable = handles[i]; break;
      case fourcc("SOUP"):
        if (GetAllowObjectsFlag(rec)) f.soup = handles[i];
        break;
      default: break;
    }
  }
  return f;
}

// HandToHand swaps the handle for a duplicate, so that later changes to run offsets leave the
// caller's flavor as it was. No source gives a null copy and no error.
OSErr copyHandle(Handle source, Handle* copy) {
  *copy = source;
  return source ? HandToHand(copy) : OSErr(noErr);
}

// Turns UTF-16 into the record's 8-bit text; *text and *length then designate the converted bytes.
OSErr convertUnicode(const void** text, SInt32* length, UInt32 options, Flavors& f, PutScratch& s) {
  // UTF-16 units are two bytes, so an odd length cannot be whole text.
  if (*length % 2) return kTXErrOddUnicode;
  if (OSErr err = copyHandle(f.charFormat, &s.charRuns)) return err;
  if (OSErr err = copyHandle(f.paraFormat, &s.paraRuns)) return err;
  const UInt8* bytes = static_cast<const UInt8*>(*text);
  if ((options & putOptionByteOrder) && *length >= 2) {
    // Read as big-endian, the bytes FE FF give 0xFEFF and mean the text is already in order; FF FE
    // give 0xFFFE and mean it must be swapped.
    const UInt16 first = UInt16(bytes[0] << 8 | bytes[1]);
    if (first == 0xFEFF || first == 0xFFFE) {
      bytes += 2;
      *length -= 2;
      // The runs count bytes from the start of the text, mark included: once it is dropped, a run
      // at byte 10 belongs at byte 8.
      _TXBumpRunArray(s.charRuns, -2);
      _TXBumpRunArray(s.paraRuns, -2);
      if (first == 0xFFFE) {
        if (OSErr err = _TXAllocate(*length, kTXAllocTempFirst, &s.swapped)) return err;
        _TXEndianSwap(bytes, *s.swapped, *length / 2);
        bytes = reinterpret_cast<const UInt8*>(*s.swapped);
      }
    }
  }
  if (OSErr err = _TXAllocate(0, kTXAllocTempFirst, &s.converted)) return err;
  OSErr err = noErr;
  // Runs with styles are converted together with the text so that they still fit it. Otherwise the
  // converter reports script runs instead; it takes a count of units, not bytes.
  if (s.charRuns && s.styles) {
    err = _TXConvertStyledUnicode(bytes, *length, kTextEncodingUnicodeDefault, s.charRuns, s.paraRuns, s.styles,
                                  s.converted);
  } else {
    if ((err = _TXAllocate(0, kTXAllocTempFirst, &s.encodingRuns))) return err;
    err = _TXConvertUnicodeToMultiScriptText(bytes, *length / 2, s.converted, s.encodingRuns);
  }
  if (err) return err;
  *text = *s.converted;
  *length = SInt32(GetHandleSize(s.converted));
  return noErr;
}

OSErr applyFormatting(SInt32 start, SInt32 end, const Flavors& f, const PutScratch& s, TXHandle rec) {
  OSErr err = noErr;
  // Copies remapped by a Unicode conversion take precedence, as the caller's runs still count
  // UTF-16 bytes.
  Handle charRuns = s.charRuns ? s.charRuns : f.charFormat;
  Handle paraRuns = s.paraRuns ? s.paraRuns : f.paraFormat;
  // One source of character formatting is used: the private runs with their styles, else styl,
  // else the script runs from the conversion.
  if (charRuns && s.styles) {
    err = _TXApplyCharacterFormatting(start, end, charRuns, s.styles, rec);
  } else if (f.styl) {
    // The font table comes first, because styl names fonts by number and those numbers may need
    // changing for this system before they are applied.
    if (f.fontTable) {
      Boolean changed = false;
      err = TXUpdateFontTable(f.fontTable, (*rec)->fontNameToFamilyHook, &changed);
      if (!err && changed) err = TXUpdateStyleScrap(f.fontTable, f.styl);
    }
    if (!err) err = _TXApplyTextEditStyleScrap(start, end, f.styl, rec);
  } else if (s.encodingRuns) {
    err = _TXApplyEncodingScrap(start, end, s.encodingRuns, rec);
  }
  // Without the allow-objects flag, neither objects nor paragraph formatting are applied.
  if (err || !GetAllowObjectsFlag(rec)) return err;
  if (f.soup && (err = _TXApplySoup(start, f.soup, rec))) return err;
  if (paraRuns && s.rulers) err = _TXApplyParagraphFormatting(start, end, paraRuns, s.rulers, rec);
  return err;
}

// What TXPut does with the selection: leave it, put a caret after the new text, or move it along
// with the text behind the edit.
enum class SelectionPlan { keep, caretAfter, shift };

bool liesInText(const char* bytes, SInt32 length, TXHandle rec) {
  // Compared as integers, since ordering pointers into unrelated blocks has no defined result.
  // With the text block at 1000 and 100 bytes long, 20 bytes from 1090 overlap it and 20 bytes
  // from 1100 do not.
  const auto at = reinterpret_cast<std::uintptr_t>(bytes);
  const auto text = reinterpret_cast<std::uintptr_t>(TXTextPtr(rec));
  return length > 0 && at < text + std::uintptr_t(GetHandleSize((*rec)->hText)) && at + std::uintptr_t(length) > text;
}

// ---- prepending and appending a removed character to the current action ----

void prependToAction(TXActionHandle action, SInt32 offset, SInt32 n, TXHandle rec) {
  TXAction& a = **action;
  // The removed characters came in with this same action, so undoing it needs no copy of them; the
  // new text just gets shorter, say from 3 to 2.
  if (a.newLength > 0) {
    a.newLength -= n;
    return;
  }
  // The saved text grows at its front while the range start moves back. With "lo" saved from
  // offset 5, removing the "l" at 4 leaves "llo" saved, length 3, start 4.
  if (a.savedText) _TXSplice(a.savedText, TXTextPtr(rec) + offset, n, 0);
  (**action).savedLength += n;
  (**action).rangeStart -= n;
  TXRunInfo run;
  _TXGetExtRunInfo(offset, &run, rec);
  if ((**action).savedStyles) _TXPrependStyleToPrivateStyleScrap((**action).savedStyles, &run.runStyle, n);
  if ((**action).savedObjects) {
    if (run.runStyle.tsObject) {
      _TXPrependObjectToSoup((**action).savedObjects, run.runStyle.tsObject, n);
    } else {
      // A plain character is reported too, with no object, because the objects already saved now
      // lie n characters further on.
      _TXPrependObjectToSoup((**action).savedObjects, nullptr, n);
    }
  }
  if ((**action).savedRulers) {
    TXParaInfo para;
    _TXGetExtParaInfo(offset, &para, rec);
    _TXPrependRulerToPrivateRulerScrap((**action).savedRulers, &para.paraRuler, n);
  }
}

void appendToAction(TXActionHandle action, SInt32 offset, SInt32 n, TXHandle rec) {
  // The old saved length is the position of the new characters in the saved text, so savedLength
  // must not grow until the end. The range start stays, since text behind the caret moves up to
  // it.
  const SInt32 at = (**action).savedLength;
  if ((**action).savedText) _TXSplice((**action).savedText, TXTextPtr(rec) + offset, n, at);
  TXRunInfo run;
  _TXGetExtRunInfo(offset, &run, rec);
  if ((**action).savedStyles) _TXAppendStyleToPrivateStyleScrap((**action).savedStyles, &run.runStyle, at);
  if ((**action).savedObjects && run.runStyle.tsObject)
    _TXAppendObjectToSoup((**action).savedObjects, run.runStyle.tsObject, kTXDestObjectStream, at);
  // Removing a return joins the next paragraph to this one, so that paragraph's ruler is saved
  // too, at the position just after the return: with 4 already saved and n 1, at 5.
  if ((**action).savedRulers && TXTextPtr(rec)[offset] == 13 && offset + 1 <= (*rec)->textLength) {
    TXParaInfo para;
    _TXGetExtParaInfo(std::min(offset + 1, (*rec)->textLength), &para, rec);
    _TXAppendRulerToPrivateRulerScrap((**action).savedRulers, &para.paraRuler, at + n);
  }
  (**action).savedLength += n;
}

// Records nothing for undo; TXKey has done so or joined an open action before this runs.
OSErr deleteSelection(TXHandle rec) {
  const SInt32 start = (*rec)->selStart, end = (*rec)->selEnd;
  if (OSErr err = _TXDeleteRange(start, end, rec)) return err;
  (*rec)->selEnd = start;
  (*rec)->clickCount = 0;
  return _TXRedraw(start, start, rec);
}

void widenForModifiers(SInt16 key, UInt16 modifiers, TXHandle rec) {
  SInt32& selStart = (*rec)->selStart;
  SInt32& selEnd = (*rec)->selEnd;
  // An existing selection is deleted as it is, whatever the modifiers. For a bare caret Option
  // reaches to a word edge and Command to a line edge, with Option winning when both are down.
  if (selStart != selEnd) return;
  const bool option = modifiers & kTXOptionKey, command = modifiers & kTXCommandKey;
  if (!option && !command) return;
  SInt32 start = 0, end = 0;
  if (key == kBackspaceKey) {
    if (option) {
      TXFindWord(selStart, 0, &start, &end, rec);
    } else {
      TXFindLine(selStart, -1, &start, &end, rec);
    }
    // The minimum keeps the range from ever starting behind the caret.
    selStart = std::min(start, selStart);
  } else {
    if (option) {
      TXFindWord(selEnd, -1, &start, &end, rec);
    } else {
      TXFindLine(selEnd, -1, &start, &end, rec);
    }
    selEnd = std::max(end, selEnd);
    // Command stops short of the return that ends the line: caret 15 in a line from 12 to 21
    // selects 15 to 20. With the caret right before the return the selection shrinks to nothing,
    // and _TXForwardDelete then removes the return itself.
    if (!option && selEnd > selStart && TXTextPtr(rec)[selEnd - 1] == 13) --selEnd;
  }
}

unsigned char macRomanLower(unsigned char byte) {
  static const std::array<unsigned char, 256> table = [] {
    std::array<unsigned char, 256> t{};
    for (int i = 0; i < 256; ++i) t[size_t(i)] = static_cast<unsigned char>(i);
    // Inverts MacRomanUpper: 'a' (97) has the capital 65, so entry 65 becomes 97. Running downward
    // lets the lowest byte win where several share a capital; bytes that are nobody's capital map
    // to themselves.
    for (int i = 255; i >= 0; --i) {
      const unsigned char upper = MacRomanUpper(static_cast<unsigned char>(i));
      if (upper != i) t[upper] = static_cast<unsigned char>(i);
    }
    return t;
  }();
  return table[byte];
}

}  // namespace

OSErr _TXTypeChar(UInt8 byte, TXHandle rec) {
  if (OSErr err = _TXDeleteRange((*rec)->selStart, (*rec)->selEnd, rec)) return err;
  (*rec)->selEnd = (*rec)->selStart;
  // Brings the typing style up to date before its font is asked for the script below.
  _TXSynchNullStyle(rec);
  UInt8 bytes[2] = {byte, 0};
  SInt32 n = 1;
  if ((*rec)->flags & flagDoubleByte) {
    // A first half is already waiting, so this byte completes the pair and both go in as one
    // character.
    if ((*rec)->firstByte) {
      bytes[0] = (*rec)->firstByte;
      bytes[1] = byte;
      n = 2;
      (*rec)->firstByte = 0;
    } else {
      const char c = char(byte);
      const ScriptCode script = _TXFontScript((*rec)->nullStyle.tsFont);
      // The byte opens a two-byte character: it is kept in firstByte and nothing is inserted until
      // the next call brings the other half.
      if (InvokeTXCharByteUPP(&c, 0, script, rec, (*rec)->charByteHook) == -1) {
        (*rec)->firstByte = byte;
        return noErr;
      }
    }
  }
  const SInt32 start = (*rec)->selStart;
  if (OSErr err = _TXInsertText(start, bytes, n, rec)) return err;
  // The action counted no new text for this character when TXKey opened or joined it.
  _TXAdjustUndoRange(n, rec);
  (*rec)->clickCount = 0;
  (*rec)->selStart = (*rec)->selEnd = start + n;
  (*rec)->flags &= ~flagNullStyleValid;
  return _TXRedraw(start, start + n, rec);
}

OSErr _TXBackspace(TXHandle rec) {
  if ((*rec)->selStart != (*rec)->selEnd) return deleteSelection(rec);
  const SInt32 caret = (*rec)->selStart;
  if (caret == 0) return noErr;
  // A two-byte character goes as a whole, so that no lone half is left in the text.
  const SInt32 n = TXCharByte(caret - 1, rec) ? 2 : 1;
  const SInt32 at = std::max<SInt32>(caret - n, 0);
  // Must run before the deletion, as it reads the characters, style and ruler from the record.
  if (TXActionHandle action = _TXCurrentAction(rec)) prependToAction(action, at, caret - at, rec);
  if (OSErr err = _TXDeleteRange(at, caret, rec)) return err;
  (*rec)->clickCount = 0;
  (*rec)->selStart = (*rec)->selEnd = at;
  return _TXRedraw(at, at, rec);
}

OSErr _TXForwardDelete(TXHandle rec) {
  if ((*rec)->selStart != (*rec)->selEnd) return deleteSelection(rec);
  const SInt32 caret = (*rec)->selStart;
  if (caret >= (*rec)->textLength) return noErr;
  // Stays within the text even if the last character claims two bytes.
  const SInt32 end = std::min(caret + (TXCharByte(caret, rec) ? 2 : 1), (*rec)->textLength);
  // Saves the characters while they are still in the text; the caret itself does not move in a
  // forward delete.
  if (TXActionHandle action = _TXCurrentAction(rec)) appendToAction(action, caret, end - caret, rec);
  if (OSErr err = _TXDeleteRange(caret, end, rec)) return err;
  (*rec)->clickCount = 0;
  return _TXRedraw(caret, caret, rec);
}

void TXKey(SInt16 key, UInt16 modifiers, TXHandle rec) {
  if ((*rec)->flags & flagCaretVisible) _TXBlinkCaret(rec);
  // Arrow keys are handled ahead of the read-only test, so the caret still moves in a record that
  // cannot be edited.
  if (key >= 28 && key <= 31) {
    _TXDoArrowKey(key, modifiers, rec);
    return;
  }
  Point mouse{};
  GetMouse(&mouse);
  Rect dest;
  TXLongRectToRect(&(*rec)->destRect, &dest);
  if (PtInRect(mouse, &dest)) ObscureCursor();
  if (readOnly(rec)) return;
  // A key typed past the input method (a script's typing) would shift the composition under it.
  TXStopInlineSession(rec);
  const SInt16 kind = key == kBackspaceKey       ? actionKindBackspace
                      : key == kForwardDeleteKey ? actionKindForwardDelete
                                                 : actionKindTyping;
  // Widening comes before the action is recorded, so that _TXModify gets the widened range.
  if (kind != actionKindTyping) widenForModifiers(key, modifiers, rec);
  // A run of keys of one kind shares one action, which the key functions extend. As _TXModify is
  // skipped then, the redo stack has to be cleared here.
  if (_TXGetTypingActionKind(rec) == kind) {
    if (featureOn(rec, featureUndo)) _TXForgetAction(&(*rec)->hRedoStack);
  } else {
    _TXModify((*rec)->selStart, (*rec)->selEnd, 0, kind, actionSavesAll, rec);
  }
  if (kind == actionKindBackspace) {
    _TXBackspace(rec);
  } else if (kind == actionKindForwardDelete) {
    _TXForwardDelete(rec);
  } else {
    _TXTypeChar(UInt8(key), rec);
  }
}

OSErr TXPut(SInt32 start, SInt32 end, const void* text, SInt32 length, UInt32 encoding, UInt32 options,
            UInt32 flavorCount, const FlavorType* flavorTypes, const Handle* flavorHandles, TXHandle rec) {
  const SInt32 textLength = (*rec)->textLength;
  // An end given as -1 stands for that end of the selection; other values are pinned into the
  // text, and a start behind the end is an error.
  if (start == -1) start = (*rec)->selStart;
  if (end == -1) end = (*rec)->selEnd;
  start = _TXPinInRange(start, 0, textLength);
  end = _TXPinInRange(end, 0, textLength);
  if (start > end || length < 0 || (length > 0 && !text)) return paramErr;
  if (encoding != kTXEncodingUnicode && encoding != kTXEncodingMultiRun) return kTXErrUnsupportedEncoding;
  Flavors f = collectFlavors(flavorCount, flavorTypes, flavorHandles, rec);
  PutScratch s;
  // Scraps are parsed and Unicode is converted before the first change, so bad input returns an
  // error with the text untouched.
  if (f.styleScrap) {
    const UInt16 alloc = featureOn(rec, featureUseTempMem) ? kTXAllocTempFirst : 0;
    if (OSErr err = _TXParseStyleScrap(f.styleScrap, &s.styles, alloc, (*rec)->fontNameToFamilyHook)) return err;
  }
  if (f.rulerScrap)
    if (OSErr err = _TXParseRulerScrap(f.rulerScrap, &s.rulers)) return err;
  if (encoding == kTXEncodingUnicode)
    if (OSErr err = convertUnicode(&text, &length, options, f, s)) return err;
  // Bytes of the record's own text shift and move as the edit changes it: those are copied
  // first. Others are inserted where they lie, so that a large text is never held a third time.
  std::vector<char> ownBytes;
  if (liesInText(static_cast<const char*>(text), length, rec)) {
    ownBytes.assign(static_cast<const char*>(text), static_cast<const char*>(text) + length);
    text = ownBytes.data();
  }

  const SInt32 selStart = (*rec)->selStart, selEnd = (*rec)->selEnd;
  SelectionPlan plan = SelectionPlan::keep;
  // With 5 to 10 selected, a put at 8 to 12 overlaps it and leaves a caret after the new text; one
  // at 2 to 5, or an insertion at 5, shifts the selection; one from 10 on keeps it. A caret at 5
  // moves behind text inserted at 5.
  if (start < selEnd && end > selStart) {
    if (start > selStart || end < selEnd) _TXHiliteRange(selStart, selEnd, rec);
    plan = SelectionPlan::caretAfter;
  } else if (start < selEnd && end <= selStart) {
    plan = SelectionPlan::shift;
  } else if (selStart == selEnd && start == selStart && end == selStart) {
    plan = SelectionPlan::caretAfter;
  }
  TXStopInlineSession(rec);
  // A typing style chosen at the caret survives up to the insertion when the put starts there;
  // elsewhere it no longer applies.
  if (start != selStart) (*rec)->flags &= ~flagNullStyleValid;

  // Joins the open typing action when the text goes in at the start of the selection without
  // replacing anything, so one undo takes it back with the typed characters.
  const bool joinsTyping = (options & putOptionTyping) && start == selStart && end == selStart &&
                           _TXGetTypingActionKind(rec) == actionKindTyping;
  if (!joinsTyping) {
    // The new length is given in full here, so the later adjustment by length is left to the
    // joined case; an added word space is counted separately in both.
    _TXModify(start, end, length, actionKindInsert, actionSavesAll, rec);
    if (OSErr err = _TXDeleteRange(start, end, rec)) return err;
  }
  if (OSErr err = _TXInsertText(start, text, length, rec)) return err;
  if (joinsTyping) _TXAdjustUndoRange(length, rec);
  SInt32 inserted = length;
  // The text is already in, so a formatting error does not return at once: selection and drawing
  // are still brought up to date.
  OSErr err = applyFormatting(start, start + length, f, s, rec);
  if (!err && (options & putOptionIntelligentPaste)) {
    const SInt16 side = _TXIntelligentPaste(start, start + length, rec);
    if (side != 0) {
      const char space = ' ';
      err = _TXInsertText(side < 0 ? start : start + length, &space, 1, rec);
      if (!err) {
        ++inserted;
        _TXAdjustUndoRange(1, rec);
      }
    }
  }
  (*rec)->flags &= ~flagNullStyleValid;
  // Replacing 3 characters with 7 and one added space gives 5, so a selection at 5 to 10 behind
  // the edit moves to 10 to 15.
  const SInt32 delta = inserted - (end - start);
  switch (plan) {
    case SelectionPlan::caretAfter:
      (*rec)->selStart = (*rec)->selEnd = start + inserted;
      (*rec)->clickCount = 0;
      break;
    case SelectionPlan::shift:
      (*rec)->selStart += delta;
      (*rec)->selEnd += delta;
      (*rec)->anchorStart += delta;
      (*rec)->anchorEnd += delta;
      break;
    case SelectionPlan::keep:
      break;
  }
  const OSErr drawn = _TXRedraw(start, start + inserted, rec);
  return err ? err : drawn;
}

OSErr TXPutCFString(SInt32 start, SInt32 end, const std::u16string* string, UInt32 options, TXHandle rec) {
  // A null string is an error, while an empty one deletes the range.
  if (!string) return paramErr;
  Handle units = nullptr;
  const SInt32 length = SInt32(string->size() * 2);
  if (OSErr err = _TXAllocate(length, kTXAllocTempFirst, &units)) return err;
  UInt8* out = reinterpret_cast<UInt8*>(*units);
  // Writes the high byte first, as convertUnicode expects without a byte order mark: é (U+00E9)
  // becomes 00 E9.
  for (char16_t c : *string) {
    *out++ = UInt8(c >> 8);
    *out++ = UInt8(c);
  }
  // TXPut gets a bare pointer into the block and allocates memory while using it, so the block
  // must not move.
  HLock(units);
  const OSErr err = TXPut(start, end, *units, length, kTXEncodingUnicode, options, 0, nullptr, nullptr, rec);
  DisposeHandle(units);
  return err;
}

OSErr TXInsert(const void* text, SInt32 length, Handle stylScrap, Handle soup, TXHandle rec) {
  return TXInsertFormattedText(text, length, stylScrap, soup, nullptr, nullptr, rec);
}

OSErr TXInsertFormattedText(const void* text, SInt32 length, Handle stylScrap, Handle soup, Handle paraFormat,
                            Handle rulerScrap, TXHandle rec) {
  // TXPut makes no read-only test of its own, so it is made here.
  if (readOnly(rec)) return kTXErrReadOnly;
  const FlavorType types[4] = {fourcc("styl"), fourcc("SOUP"), fourcc("WEpf"), fourcc("WEru")};
  // Null entries are fine: collectFlavors leaves such a flavor null, the same as not given.
  const Handle handles[4] = {stylScrap, soup, paraFormat, rulerScrap};
  const UInt32 options = featureOn(rec, featureIntelligentCutPaste) ? UInt32(putOptionIntelligentPaste) : 0u;
  return TXPut(-1, -1, text, length, kTXEncodingMultiRun, options, 4, types, handles, rec);
}

OSErr TXInsertObject(OSType objectType, Handle dataHandle, Point size, TXHandle rec) {
  if (readOnly(rec)) return kTXErrReadOnly;
  // Kept so that the record has the same port after the object went in as before.
  const GrafPtr port = (*rec)->port;
  TXStopInlineSession(rec);
  // An object takes the place of one character, hence the new length of 1 and the selection end at
  // + 1 below.
  _TXModify((*rec)->selStart, (*rec)->selEnd, 1, actionKindInsert, actionSavesAll, rec);
  if (OSErr err = _TXDeleteRange((*rec)->selStart, (*rec)->selEnd, rec)) return err;
  (*rec)->selEnd = (*rec)->selStart;
  const SInt32 at = (*rec)->selStart;
  if (OSErr err = _TXInsertObjectAtOffset(at, objectType, dataHandle, size, rec)) {
    // Nothing took the placeholder's place: the action covers no new text.
    _TXAdjustUndoRange(-1, rec);
    _TXRedraw(at, at, rec);
    return err;
  }
  (*rec)->clickCount = 0;
  (*rec)->selStart = (*rec)->selEnd = at + 1;
  (*rec)->flags &= ~flagNullStyleValid;
  (*rec)->port = port;
  return _TXRedraw(at, at + 1, rec);
}

OSErr TXDelete(TXHandle rec) {
  // A port that is no longer valid is replaced by the current one before anything is drawn.
  if ((*rec)->port && !IsValidPort((*rec)->port)) (*rec)->port = CurrentPort();
  if (readOnly(rec)) return kTXErrReadOnly;
  TXStopInlineSession(rec);
  SInt32 start = (*rec)->selStart, end = (*rec)->selEnd;
  if (start == end) return noErr;
  // Intelligent cut may take a neighboring space along; the selection in the record is not
  // widened, so the hilite call below still uses what is on screen.
  _TXIntelligentCut(&start, &end, rec);
  _TXModify(start, end, 0, actionKindClear, actionSavesAll, rec);
  _TXHiliteRange((*rec)->selStart, (*rec)->selEnd, rec);
  if (OSErr err = _TXDeleteRange(start, end, rec)) return err;
  (*rec)->selStart = (*rec)->selEnd = start;
  (*rec)->clickCount = 0;
  return _TXRedraw(start, start, rec);
}

OSErr _TXSetNullStyle(UInt32 mode, const TXStyleAttributes* style, TXHandle rec) {
  _TXSynchNullStyle(rec);
  TXStyleAttributes typing = (*rec)->nullStyle;
  // Changes the attributes named by mode and keeps the rest of the current typing style.
  _TXCopyStyle(style, &typing, typing.tsFace, mode);
  (*rec)->nullStyle = typing;
  (*rec)->flags |= flagNullStyleValid;
  OSErr err = noErr;
  // An empty record has no characters to carry the style, so it is also set on the empty range.
  if ((*rec)->textLength == 0) err = _TXSetStyleRange(0, 0, kAllStyleAttributes, &typing, rec);
  // A font chosen for typing brings the keyboard to its script, so the typing keeps it.
  if ((mode & kTXCopyFont) && ((*rec)->flags & flagMultiScript) && ((*rec)->flags & flagActive) &&
      !featureOn(rec, featureNoKeyboardSync)) {
    const ScriptCode script = _TXFontScript(typing.tsFont);
    // The keyboard is left alone when it already has the font's script.
    if (script != _TXKeyboardScript()) KeyScript(script);
  }
  return err;
}

OSErr TXSetStyle(UInt32 mode, const TXStyleAttributes* style, TXHandle rec) {
  if (readOnly(rec)) return kTXErrReadOnly;
  TXStopInlineSession(rec);
  const SInt32 length = (*rec)->textLength;
  // A mono-styled record changes as a whole, whatever is selected, and no undo action is recorded
  // for it.
  if (featureOn(rec, featureMonoStyled)) {
    if (OSErr err = _TXSetStyleRange(0, length, mode, style, rec)) return err;
    (*rec)->flags &= ~flagNullStyleValid;
    return _TXRedraw(0, length, rec);
  }
  const SInt32 start = (*rec)->selStart, end = (*rec)->selEnd;
  // With a bare caret there is no text to change, so the style waits for the next typed
  // characters.
  if (start == end) return _TXSetNullStyle(mode, style, rec);
  // The characters stay the same, so the new length equals the old and saving the styles is
  // enough.
  _TXModify(start, end, end - start, actionKindSetStyle, actionSavesStyles, rec);
  _TXHiliteRange(start, end, rec);
  if (_TXIsSmartFontChange(mode, rec)) {
    if (OSErr err = _TXSmartSetFont(start, end, (mode & kTXSmartFontIntoOtherRuns) != 0, style, rec)) return err;
    // _TXSmartSetFont has dealt with the font; the rest of the change goes on with bit 0 cleared
    // and just the low 16 bits of mode.
    mode &= 0xFFFE;
  }
  if (OSErr err = _TXSetStyleRange(start, end, mode, style, rec)) return err;
  return _TXRedraw(start, end, rec);
}

OSErr TXSetRuler(UInt32 mode, const TXRuler* ruler, TXHandle rec) {
  if (readOnly(rec)) return kTXErrReadOnly;
  TXStopInlineSession(rec);
  SInt32 start = (*rec)->selStart, end = (*rec)->selEnd;
  // Rulers belong to whole paragraphs, so the change and its undo cover every paragraph the
  // selection touches, while the selection stays as it was.
  _TXExtendToParaBoundaries(&start, &end, rec);
  _TXModify(start, end, end - start, actionKindSetRuler, actionSavesRulers, rec);
  _TXHiliteRange((*rec)->selStart, (*rec)->selEnd, rec);
  if (OSErr err = _TXSetRulerRange(start, end, mode, ruler, rec)) return err;
  return _TXRedraw(start, end, rec);
}

OSErr TXSetAlignment(SInt16 alignment, TXHandle rec) {
  TXRuler ruler{};
  // The other fields stay zero and are not applied, because the mode names the alignment alone.
  ruler.alignment = SInt8(alignment);
  return TXSetRuler(kTXRulerAlignment, &ruler, rec);
}

OSErr TXChangeCase(SInt16 toUpper, TXHandle rec) {
  if (readOnly(rec)) return kTXErrReadOnly;
  TXStopInlineSession(rec);
  const SInt32 start = (*rec)->selStart, end = (*rec)->selEnd;
  _TXModify(start, end, end - start, actionKindChangeCase, actionSavesAll, rec);
  _TXHiliteRange(start, end, rec);
  // Fetched after the calls above, so that the pointer is current when the loop writes through it.
  unsigned char* text = reinterpret_cast<unsigned char*>(TXTextPtr(rec));
  // Each byte is replaced in place by one byte, so text length, style runs and selection offsets
  // still fit.
  for (SInt32 i = start; i < end; ++i) text[i] = toUpper ? MacRomanUpper(text[i]) : macRomanLower(text[i]);
  return _TXRedraw(start, end, rec);
}

OSErr TXUseStyleScrap(Handle stylScrap, TXHandle rec) {
  if (readOnly(rec)) return kTXErrReadOnly;
  const SInt32 start = (*rec)->selStart, end = (*rec)->selEnd;
  _TXHiliteRange(start, end, rec);
  // No _TXModify comes before this, so the change is not recorded for undo. The redraw follows
  // even after an error, which is the one returned.
  const OSErr err = _TXApplyTextEditStyleScrap(start, end, stylScrap, rec);
  const OSErr drawn = _TXRedraw(start, end, rec);
  return err ? err : drawn;
}

OSErr TXUseSoup(Handle soup, TXHandle rec) {
  if (readOnly(rec)) return kTXErrReadOnly;
  const SInt32 start = (*rec)->selStart, end = (*rec)->selEnd;
  _TXHiliteRange(start, end, rec);
  // Objects are placed counting from the start of the selection; its end matters just for hilite
  // and redraw. This is not recorded for undo either.
  const OSErr err = _TXApplySoup(start, soup, rec);
  const OSErr drawn = _TXRedraw(start, end, rec);
  return err ? err : drawn;
}

// Composition steps of an input method as 'tsvc' events to a document's handlers: the text in a
// script that holds it, its confirmed length, hilite ranges and caret; and the questions the
// input method asks of the document. Inside the platform layer only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/appleevents/coercion.h"
#include "platform/core/textencoding.h"

// A piece of the composed (preedit) text, in UTF-16 positions; kind 1 is the caret.
struct CompositionRange {
  int start;
  int end;
  SInt16 kind;
};

// One step: the text the input method confirms, then the text it composes.
struct CompositionStep {
  std::u16string commit;
  std::u16string preedit;
  std::vector<CompositionRange> ranges;
};

// The bytes of the text in the script and the byte offset of each UTF-16 position asked
// (ascending); false when the script cannot hold every character.
bool EncodeInScript(std::u16string_view text, ScriptCode script, const std::vector<UInt32>& positions,
                    std::string* bytes, std::vector<UInt32>* offsets);
// The first enabled script that holds the text: the preferred one, then Roman, then the others;
// -1 when none does.
ScriptCode ScriptHoldingText(std::u16string_view text, ScriptCode preferred);
std::u16string DecodeFromScript(std::string_view bytes, ScriptCode script);

// Sends the step as 'updt' to the handlers of the document named by refcon; the handler's error,
// -1708 when none takes it. caretByte: where the caret stands, in bytes from the composed text's start.
OSErr SendCompositionStep(SRefCon refcon, ScriptCode script, const CompositionStep& step, SInt32* caretByte);
// 'st2p': the global point at the bottom of the line at offset (bytes into the composed text),
// with the line height and the typing style's font and size.
struct OffsetPlace {
  Point where;
  SInt16 lineHeight;
  SInt16 font;
  SInt16 size;
};
OSErr AskOffsetPlace(SRefCon refcon, SInt32 offset, OffsetPlace* place);
// 'gtxt': the bytes of the selection.
OSErr AskSelectedText(SRefCon refcon, std::string* bytes);

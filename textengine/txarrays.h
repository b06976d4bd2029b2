// Typed views of the blocks a text record owns (text, lines, style and ruler tables, runs).
#pragma once

#include "textengine/txtypes.h"

inline char* TXTextPtr(TXHandle rec) { return *(*rec)->hText; }
inline TXLineEntry* TXLines(TXHandle rec) { return reinterpret_cast<TXLineEntry*>(*(*rec)->hLines); }
inline TXStyleEntry* TXStyles(TXHandle rec) { return reinterpret_cast<TXStyleEntry*>(*(*rec)->hStyles); }
inline TXStyleRunEntry* TXStyleRuns(TXHandle rec) {
  return reinterpret_cast<TXStyleRunEntry*>(*(*rec)->hStyleRuns);
}
inline TXRulerEntry* TXRulers(TXHandle rec) { return reinterpret_cast<TXRulerEntry*>(*(*rec)->hRulers); }
inline TXParaRunEntry* TXParaRuns(TXHandle rec) { return reinterpret_cast<TXParaRunEntry*>(*(*rec)->hParaRuns); }
inline TXObjectDesc* TXObject(TXObjectHandle object) { return *object; }

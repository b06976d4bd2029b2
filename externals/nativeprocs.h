// The routines of the XRTNs' callback table, by family; the table itself is nativeprocs()
// (externals/xrtnevents.h).
#pragma once

#include <cstdint>

#include "externals/sdk/kvexternal.h"
#include "platform/core/mactypes.h"
#include "platform/gui/windows.h"

struct objread;

// Windows of externals (kinds 116 and 117) and the engine's windows, found and placed.
kvx_window PNewWin(const kvx_rect* bounds, const unsigned char* title, int16_t visible, int16_t procid,
                   int16_t closebox, int16_t floating);
void PShowWin(kvx_window window);
void PHideWin(kvx_window window);
// point holds both coordinates packed in 32 bits. With centre nonzero it is the window's new
// middle, otherwise the new top left corner of its content.
void PMoveWin(kvx_window window, int32_t point, int16_t centre);
// With centre nonzero the window keeps its middle and grows or shrinks around it.
void PSizeWin(kvx_window window, int16_t width, int16_t height, int16_t centre);
// Does nothing for a window that is not an external's.
void PCloseWin(kvx_window window);
// A positive places moves the window that many steps toward the front of its layer, a negative one
// toward the back, and 0 selects it.
void PSetWinPosition(kvx_window window, int32_t places);
// layer is 0 for documents and 1 for floating windows. position counts from 0 at the layer's first
// visible window and is left untouched when the window is in neither layer, so set it beforehand.
void PGetWinPosition(kvx_window window, int16_t* position, int16_t* layer);
// 1 shows the floating windows of externals; any other value hides them. The next routine does the
// same for the engine's floating card windows.
void PShowHidePalettes(int32_t show);
void PShowHideKVPalettes(int32_t show);
// Hidden windows are found too; the frontmost match wins, and null means no match.
kvx_window PGetWindowPtr(const unsigned char* title);
kvx_window PGetKVWindowPtr(const unsigned char* title);
// Test found before reading anything else: when it is 0 the other fields are not filled.
void PGetFrontMostWindInfo(kvx_frontwindow* info, int16_t palettes);
// On 0 the caller owns the new handle in reference; on an error nothing is stored there.
int16_t PGetKVWindowID(kvx_window window, kvx_handle* reference);
// Counting every window from the front (from 0): the window's count, and the first and last
// counts of the visible windows of the document and of the floating layer; -1 where none.
void locatepositions(WindowRef window, SInt16* firstdocument, SInt16* lastdocument, SInt16* firstfloating,
                     SInt16* lastfloating, SInt16* position);

// Results, arguments, dialogs and texts.
int16_t PSetReturnValString(const unsigned char* value, kvx_xrtnblock* block);
// Takes over value and disposes of it, so the caller must not use the handle afterwards.
void PSetReturnValHandle(kvx_handle value, kvx_xrtnblock* block);
// reply needs room for a whole Pascal string, 256 bytes, since it is first filled with the default
// answer.
int16_t PAskKV(const unsigned char* prompt, const unsigned char* answer, unsigned char* reply);
int16_t PAnswerKV(const unsigned char* prompt, const unsigned char* b1, const unsigned char* b2,
                  const unsigned char* b3);
int16_t PHasMemory();
void PFormatString(unsigned char* destination, const char* format, ...);
// The number of the matching line in a list separated by returns, counted from 0, or -1 when there
// is none.
int16_t PDecodeString(const unsigned char* key, const unsigned char* list);
int16_t PDecodeParam(int32_t index, const unsigned char* list, kvx_xrtnblock* block);
// The caller owns the handle. Indexes count from 0 in all the argument routines.
kvx_handle PGetParamHandle(int32_t index, kvx_xrtnblock* block);
void PGetParamString(int32_t index, unsigned char* value, kvx_xrtnblock* block);
double PGetParamDouble(int32_t index, kvx_xrtnblock* block);
int32_t PGetParamLong(int32_t index, kvx_xrtnblock* block);
int32_t PGetParamLength(int32_t index, kvx_xrtnblock* block);

// Expressions and globals.
int16_t PEvalExpHandle(const unsigned char* expression, kvx_handle* value, kvx_xrtnblock* block);
int16_t PEvalExpString(const unsigned char* expression, unsigned char* value, kvx_xrtnblock* block);
int16_t PEvalExpDouble(const unsigned char* expression, double* value, kvx_xrtnblock* block);
int16_t PEvalExpLong(const unsigned char* expression, int32_t* value, kvx_xrtnblock* block);
// The long forms take the text in a handle, so it may pass 255 bytes; the handle is copied and
// remains the caller's.
int16_t PEvalLongExpHandle(kvx_handle expression, kvx_handle* value, kvx_xrtnblock* block);
int16_t PEvalLongExpString(kvx_handle expression, unsigned char* value, kvx_xrtnblock* block);
int16_t PEvalLongExpDouble(kvx_handle expression, double* value, kvx_xrtnblock* block);
int16_t PEvalLongExpLong(kvx_handle expression, int32_t* value, kvx_xrtnblock* block);
// The getters return 1 when there is no such global.
int16_t PGetGlobalHandle(const unsigned char* name, kvx_handle* value);
int16_t PGetGlobalString(const unsigned char* name, unsigned char* value);
int16_t PGetGlobalDouble(const unsigned char* name, double* value);
int16_t PGetGlobalLong(const unsigned char* name, int32_t* value);
// The setters return 18 for a null name. The value handle is not taken over, unlike in
// PSetReturnValHandle.
int16_t PSetGlobalHandle(const unsigned char* name, kvx_handle value);
int16_t PSetGlobalString(const unsigned char* name, const unsigned char* value);
int16_t PSetGlobalDouble(const unsigned char* name, double value);
int16_t PSetGlobalLong(const unsigned char* name, int32_t value);

// Objects: messages, fields, descriptors, the open field's text record, the engine's addresses.
int16_t PSendMessage(const unsigned char* message, const unsigned char* target, kvx_xrtnblock* block);
int16_t PSendMessageLong(kvx_handle message, kvx_handle target, kvx_xrtnblock* block);
int16_t PGetFieldHandle(const unsigned char* field, kvx_handle* text, kvx_xrtnblock* block);
int16_t PGetFieldString(const unsigned char* field, unsigned char* text, kvx_xrtnblock* block);
// The text handle stays the caller's, whatever the result.
int16_t PSetFieldHandle(const unsigned char* field, kvx_handle text, kvx_xrtnblock* block);
int16_t PSetFieldString(const unsigned char* field, const unsigned char* text, kvx_xrtnblock* block);
int16_t PGetFieldHandleLong(kvx_handle field, kvx_handle* text, kvx_xrtnblock* block);
int16_t PGetFieldStringLong(kvx_handle field, unsigned char* text, kvx_xrtnblock* block);
int16_t PSetFieldHandleLong(kvx_handle field, kvx_handle text, kvx_xrtnblock* block);
int16_t PSetFieldStringLong(kvx_handle field, const unsigned char* text, kvx_xrtnblock* block);
// descriptor must have KVX_OBJREAD_BYTES bytes. After a result of 0 the object is held until
// PPutRead gets the same descriptor.
int16_t PGetRead(const unsigned char* object, void* descriptor, kvx_xrtnblock* block);
int16_t PGetReadLong(kvx_handle object, void* descriptor, kvx_xrtnblock* block);
int16_t PPutRead(void* descriptor);
int16_t PGetCurTEHandle(void** record);
int16_t PTouchCurTEHandle();
// Call it with version -1 first to learn which version the engine gives.
void PGetGAddr(int32_t version, uintptr_t* globals, uintptr_t* toolbox, uintptr_t* word, kvx_xrtnblock* block);

// The object callbacks of XRTNs: messages to the card or to an object, field texts, object
// descriptors, the open field's text record and the engine's addresses.
#include <cstring>
#include <string>

#include "externals/fieldrequests.h"
#include "externals/nativeprocs.h"
#include "externals/requesttexts.h"
#include "externals/xrtnblock.h"
#include "platform/core/console.h"
#include "platform/core/memory.h"
#include "script/sendcommand.h"
#include "script/sendentries.h"
#include "shell/globals.h"
#include "store/objectrecords.h"
#include "store/objread.h"
#include "store/objref.h"
#include "values/conversions.h"
#include "values/fred.h"
#include "values/strings.h"

namespace {

// Besides a failed allocation, 37 is also returned here for a null message, reference or output
// pointer.
constexpr short kErrNoMemory = 37;
constexpr short kErrNotField = 10;
constexpr short kErrNoCardObject = 11;
// Returned by PGetCurTEHandle both when no field is open and when the caller gives no place for
// the record.
constexpr short kErrNoFieldOpen = -9987;
constexpr short kExternalMessage = 3;
constexpr int32_t kAddressesVersion = 2;
constexpr int32_t kAskVersion = -1;

// getread and PPutRead move an objread in and out of the external's buffer as raw bytes, so a
// descriptor that outgrew the buffer would overrun the caller's memory.
static_assert(sizeof(objread) <= KVX_OBJREAD_BYTES, "an object descriptor fits the external's buffer");

// Makes a new handle from a Pascal string; null stays null, which resolve and sendto turn into
// error 37.
Handle fromstring(const unsigned char* s) { return s != nullptr ? stringtohand(s) : nullptr; }
// Copies the caller's handle, because resolve takes over the text it is given and sendto disposes
// of its message. The external thus keeps its own handle. A failed copy looks the same as a null
// handle.
Handle fromhandle(Handle h) {
  Handle copy = nullptr;
  return h != nullptr && handtonewh(h, &copy) == 0 ? copy : nullptr;
}

// Resolves the reference text (taken over) in the block's script and variables.
short resolve(Handle reference, objread* d, const kvx_xrtnblock* block) {
  tokenizedtext ref;
  // Null means the text could not be made or was not given, so it is 37; text that is there but
  // cannot be tokenized names no object, so it is 11.
  if (!ref.make(reference)) return reference == nullptr ? kErrNoMemory : kErrNoCardObject;
  long used = 0;
  return readobj(blockcontext(block), ref.atoms(), ref.chars(), blockvariables(block), &used, d);
}

// The field the reference names, held for the caller; 10 for another object, 11 for no object.
short nametoread(Handle reference, objread* d, const kvx_xrtnblock* block) {
  if (const short err = resolve(reference, d, block)) return err;
  // The kind is tested first because spotlist and spotindex are used to look up the class, and
  // they belong to a descriptor of kind refspot.
  if (d->kind == refspot && recordsof<spot>(d->spotlist)[d->spotindex].spotclass == classfield) return 0;
  const short err = d->kind == refspot ? kErrNotField : kErrNoCardObject;
  // The object was resolved but is refused, so it is let go here. Callers therefore call writeobj
  // only after a result of 0.
  writeobj(d);
  return err;
}

// Exactly one of texthandle and string is set by the callers, and that picks the conversion: a new
// handle for the caller, or a Pascal string written in place.
short getfield(Handle reference, Handle* texthandle, unsigned char* string, const kvx_xrtnblock* block) {
  objread d{};
  if (const short err = nametoread(reference, &d, block)) return err;
  fred value{};
  short err = fieldvalue(&d, &value);
  if (err == 0) err = texthandle != nullptr ? fredtonewh(&value, texthandle) : fredtostring(&value, string);
  // Reached on success and on error alike, which is why value starts zeroed and the error is
  // carried in err instead of returned early.
  disposfred(&value);
  writeobj(&d);
  return err;
}

// The text is passed as a pointer and a length, so handles and Pascal strings share this path;
// neither is disposed of here.
short setfield(Handle reference, const char* text, long length, const kvx_xrtnblock* block) {
  objread d{};
  if (const short err = nametoread(reference, &d, block)) return err;
  const short err = lowput(d.spotlist, d.spotindex, text, length, &d.location);
  writeobj(&d);
  return err;
}

// Without a target the message goes out through xcomsendlong; with one, the target is resolved
// first and lowsendlong gets its descriptor. If the target cannot be resolved, nothing is sent and
// the resolve error is the result.
short sendto(Handle message, Handle target, const kvx_xrtnblock* block) {
  if (message == nullptr) return kErrNoMemory;
  short result = 0;
  if (target == nullptr) {
    result = xcomsendlong(message, blockvariables(block), kExternalMessage);
  } else {
    objread d{};
    result = resolve(target, &d, block);
    if (result == 0) {
      result = lowsendlong(message, blockcontext(block), blockvariables(block), &d);
      writeobj(&d);
      // A negative result means the message was passed, not that it failed, so the external sees
      // 0.
      if (result < 0) result = 0;  // passed
    }
  }
  // Both ways of sending leave the message to this function, and it is freed here even when the
  // target was not found.
  DisposeHandle(message);
  return result;
}

// On success there is no writeobj: the held object now belongs to the copy in the caller's buffer
// until PPutRead gives it back. On error the buffer stays all zeros.
short getread(Handle reference, void* descriptor, const kvx_xrtnblock* block) {
  if (descriptor == nullptr) return kErrNoMemory;
  // Clears KVX_OBJREAD_BYTES bytes, more than the descriptor may need, so the caller's buffer must
  // have that full size.
  std::memset(descriptor, 0, KVX_OBJREAD_BYTES);
  objread d{};
  const short err = resolve(reference, &d, block);
  if (err == 0) std::memcpy(descriptor, &d, sizeof d);
  return err;
}

}  // namespace

int16_t PSendMessage(const unsigned char* message, const unsigned char* target, kvx_xrtnblock* block) {
  return sendto(fromstring(message), target != nullptr ? fromstring(target) : nullptr, block);
}
int16_t PSendMessageLong(kvx_handle message, kvx_handle target, kvx_xrtnblock* block) {
  return sendto(fromhandle(message), target != nullptr ? fromhandle(target) : nullptr, block);
}

// The output pointer is tested before the reference text is made, so the early return has nothing
// to free.
int16_t PGetFieldHandle(const unsigned char* field, kvx_handle* text, kvx_xrtnblock* block) {
  return text != nullptr ? getfield(fromstring(field), text, nullptr, block) : kErrNoMemory;
}
int16_t PGetFieldString(const unsigned char* field, unsigned char* text, kvx_xrtnblock* block) {
  return text != nullptr ? getfield(fromstring(field), nullptr, text, block) : kErrNoMemory;
}
int16_t PGetFieldHandleLong(kvx_handle field, kvx_handle* text, kvx_xrtnblock* block) {
  return text != nullptr ? getfield(fromhandle(field), text, nullptr, block) : kErrNoMemory;
}
int16_t PGetFieldStringLong(kvx_handle field, unsigned char* text, kvx_xrtnblock* block) {
  return text != nullptr ? getfield(fromhandle(field), nullptr, text, block) : kErrNoMemory;
}

int16_t PSetFieldHandle(const unsigned char* field, kvx_handle text, kvx_xrtnblock* block) {
  if (text == nullptr) return kErrNoMemory;
  return setfield(fromstring(field), *text, GetHandleSize(text), block);
}
// The first byte is the length and the text follows it: the bytes 3, a, b, c store the three
// characters abc.
int16_t PSetFieldString(const unsigned char* field, const unsigned char* text, kvx_xrtnblock* block) {
  if (text == nullptr) return kErrNoMemory;
  return setfield(fromstring(field), reinterpret_cast<const char*>(text + 1), text[0], block);
}
// Only the field reference is copied; the text handle is read in place and stays the caller's.
int16_t PSetFieldHandleLong(kvx_handle field, kvx_handle text, kvx_xrtnblock* block) {
  if (text == nullptr) return kErrNoMemory;
  return setfield(fromhandle(field), *text, GetHandleSize(text), block);
}
int16_t PSetFieldStringLong(kvx_handle field, const unsigned char* text, kvx_xrtnblock* block) {
  if (text == nullptr) return kErrNoMemory;
  return setfield(fromhandle(field), reinterpret_cast<const char*>(text + 1), text[0], block);
}

int16_t PGetRead(const unsigned char* object, void* descriptor, kvx_xrtnblock* block) {
  return getread(fromstring(object), descriptor, block);
}
int16_t PGetReadLong(kvx_handle object, void* descriptor, kvx_xrtnblock* block) {
  return getread(fromhandle(object), descriptor, block);
}
// Copies the bytes back into a real objread before letting the object go. The external's buffer is
// not cleared, so its descriptor must not be used or put back again.
int16_t PPutRead(void* descriptor) {
  if (descriptor == nullptr) return 0;
  objread d{};
  std::memcpy(&d, descriptor, sizeof d);
  writeobj(&d);
  return 0;
}

int16_t PGetCurTEHandle(void** record) {
  if (record == nullptr) return kErrNoFieldOpen;
  *record = mainglobals.openfield < 0 ? nullptr : static_cast<void*>(mainglobals.openfieldrec);
  // An open field whose record is null counts as no open field, so a result of 0 comes with a
  // usable pointer.
  return *record == nullptr ? kErrNoFieldOpen : 0;
}

// Only sets the flag, without checking that a field is open. An external that edits the record
// from PGetCurTEHandle calls this to mark the field changed.
int16_t PTouchCurTEHandle() {
  mainglobals.openfieldchanged = 1;
  return 0;
}

// An unknown version touches nothing: it is said on standard error, and the XRTN goes on.
void PGetGAddr(int32_t version, uintptr_t* globals, uintptr_t* toolbox, uintptr_t* word, kvx_xrtnblock*) {
  // Version -1 is a question: the answer, 2, is stored through globals, and the other two outputs
  // are left as they were.
  if (version == kAskVersion) {
    if (globals != nullptr) *globals = kAddressesVersion;
  } else if (version == kAddressesVersion) {
    // Each output is optional: a null pointer is skipped and the others are still filled.
    if (globals != nullptr) *globals = reinterpret_cast<uintptr_t>(&mainglobals);
    if (toolbox != nullptr) *toolbox = reinterpret_cast<uintptr_t>(mainglobals.carbonprocsaddr);
    if (word != nullptr) *word = 0;
  } else {
    WriteConsoleLine("XRTN asked for the engine's addresses in version " + std::to_string(version) +
                     ", which this engine does not give (it gives version 2)");
  }
}

// rtfText: the styled text of a field or text graphic as RTF, and a text field's text set from RTF.
#pragma once

#include "fields/newobjecttarget.h"
#include "platform/core/files/filetypes.h"
#include "platform/core/mactypes.h"
#include "textengine/txtypes.h"

struct hier;
struct atom;
struct fred;
struct spot;
struct objread;

// [the] rtfText of|in object: empty for objects without text (buttons among them), 81 for a
// graphic that is no text graphic. A failed write shows alert 191 (37 for memory) and gives empty.
short proprtf(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value);
// set [the] rtfText of|in field to value: 162 for a field that is not a text field, 191 for a
// value that is not RTF (the field is left as it was).
short setrtftext(hier* context, atom* atoms, const char* source, Handle variables, SInt16 token);
// A new record holding the object's stored text, drawing nothing; null when none can be made.
TXHandle makeTX(spot* s);

// The record holding an object's current text: borrowed from the open field, the text graphic
// being edited or a field's live record shown in an open window, else made from the stored text
// (null when none can be made) and disposed with this.
class TextSourceRecord {
 public:
  explicit TextSourceRecord(const objread& d);
  ~TextSourceRecord();
  TextSourceRecord(const TextSourceRecord&) = delete;
  TextSourceRecord& operator=(const TextSourceRecord&) = delete;
  TXHandle record() const { return rec_; }

 private:
  TXHandle rec_ = nullptr;
  bool owned_ = false;
};

// What the setters of a field's whole text share.
// The text field the head names, resolved for the caller's writeobj; 162 (released) for others.
short textfield(hier* context, atom* atoms, const char* source, Handle variables, long* used, objread* d);
// The same just before the field is changed: closed when it is the one open, and resolved once
// more after the closing handlers, which may change or remove it.
short textfieldagain(hier* context, atom* atoms, const char* source, Handle variables, objread* d);
// A record configured like the field over its text, ready to have it replaced and packed as the
// field's text; it is never laid out (the field's own record lays the text out when shown).
TXHandle fieldrecord(spot* s);
// The field, while it is shown, as the one told of the pictures and links its new text brings.
NewObjectTarget fieldtarget(const objread& d);
// Empties the record, so that a document without text leaves none; the text engine's result.
OSErr emptyrecord(TXHandle rec);
// Reads the RTF in place of the whole text of a record from fieldrecord, which the caller disposes
// of when the reading fails; with a package's "TXT.rtf" as the base item, attachments come from the
// package's folder. 0, 37 memory, 191 not RTF.
short readrtf(Handle rtf, TXHandle rec, const FSSpec* package = nullptr);
void linefeedstoreturns(TXHandle rec);
// The record becomes the field's stored text; the card and the field's holder are flagged changed.
short storerecord(const objread& d, TXHandle rec);

// The evaluator's services that object references provide, and where scriptError goes.
#include "platform/core/memory.h"
#include "script/errorroutes.h"
#include "script/evalroutes.h"
#include "script/referencetext.h"
#include "script/scripterrors.h"
#include "shell/globals.h"
#include "shell/menusets.h"
#include "shell/windowlist.h"
#include "store/objectcache.h"
#include "store/objectrecords.h"
#include "store/objread.h"
#include "store/objref.h"

namespace {

short objectexists(hier* context, atom* atoms, const char* text, Handle variables, long* used) {
  objread d{};
  const short err = readobj(context, atoms, text, variables, used, &d);
  if (err == 0) writeobj(&d);
  return err;
}

bool windowopen(const objread& d) {
  wind open{};
  return d.location.project != nullptr && haswind(d.location.project, d.location.windownumber, &open) != 0;
}

short receiverof(const objread& d) {
  switch (d.kind) {
    case refitem:
    case refmenu: return d.flag != 0 || isdockmenuline(&d.menu) != 0 ? kErrorToObject : kErrorToCard;
    case refspot:
    case refcard:
    case refbackground:
    case refwindow: return windowopen(d) ? kErrorToObject : kErrorToCard;
    case refproject:
      if (windowopen(d)) return kErrorToObject;
      return d.location.project != nullptr && d.location.project == mainglobals.sharedfile ? kErrorToSharedFile
                                                                                          : kErrorToCard;
    default: return kErrorToCard;
  }
}

// The object of the recorded error when it resolves and can take the message, else the card.
short errorreceiver(Handle reftext) {
  short receiver = kErrorToCard;
  readreferencetext(reftext, [&receiver](atom* atoms, const char* text) {
    objread d{};
    long used = 0;
    const short err = scanobj(nullptr, atoms, text, nullptr, &used, &d);
    if (err != 0) return err;
    receiver = receiverof(d);
    writeobj(&d);
    return short(0);
  });
  return receiver;
}

// The shared file's project script, or null when no shared file is open or its record cannot be
// read. The handle stays the record's; the caller copies it at once.
Handle sharedprojectscript() {
  file* shared = mainglobals.sharedfile;
  if (shared == nullptr) return nullptr;
  Handle record = nullptr;
  if (getvir(shared, 0, &record) != 0) return nullptr;
  const Handle script = recordsof<project>(record)->script;
  putvir(shared, 0);
  return script;
}

}  // namespace

void installreferencehooks() {
  evalhooks.sourceobject = sourceobject;
  evalhooks.objectexists = objectexists;
  evalhooks.sharedscript = sharedprojectscript;
  errorhooks.receiver = errorreceiver;
}

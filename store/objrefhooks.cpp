// The evaluator's services that object references provide.
#include "script/evalservices.h"
#include "store/objread.h"
#include "store/objref.h"

namespace {

short objectexists(hier* context, atom* atoms, const char* text, Handle variables, long* used) {
  objread d{};
  const short err = readobj(context, atoms, text, variables, used, &d);
  if (err == 0) writeobj(&d);
  return err;
}

}  // namespace

void installreferencehooks() {
  evalhooks.sourceobject = sourceobject;
  evalhooks.objectexists = objectexists;
}

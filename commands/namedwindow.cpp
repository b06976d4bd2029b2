// A reference read for its kind and window only.
#include "commands/namedwindow.h"

#include "store/objread.h"
#include "store/objref.h"

short readnamedwindow(hier* context, atom* atoms, const char* source, Handle variables, long* used, namedwindow* out) {
  objread d{};
  if (const short err = scanobj(context, atoms, source, variables, used, &d)) return err;
  *out = namedwindow{d.kind, d.location.window};
  writeobj(&d);
  return 0;
}

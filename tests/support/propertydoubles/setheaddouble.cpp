// The set-head stand-in: the head parsed as the object getters parse their phrase, then `to`.
#include "properties/objectproperty.h"
#include "properties/setheadseams.h"
#include "script/atom.h"
#include "script/tokens.h"
#include "store/objref.h"
#include "store/objread.h"

short dofront(hier* context, atom* atoms, const char* source, Handle variables, long* used, objread* descriptor,
              short keep) {
  static atom* saved = nullptr;
  if (atoms != nullptr) saved = atoms;
  long count = 0;
  if (const short err = propertyobject(context, saved, source, variables, &count, descriptor)) return err;
  if (saved[count].token != tkto) {
    writeobj(descriptor);
    return 7;
  }
  *used = count + 1;
  if (keep == 0) writeobj(descriptor);
  return 0;
}

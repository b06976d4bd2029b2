// Keeping the external call state aside while a request runs script code, which may call
// further externals that overwrite it.
#pragma once

#include <cstring>

#include "externals/coderecords.h"

// Saves the call in progress (its block, context, tokens, variables, type, code, error code and
// by-reference flags) and puts it back when it goes: a nested call's xlookup clears the error code,
// and the outer call's own error must survive it. A request writes its answer after the restore.
class savedcallstate {
 public:
  savedcallstate()
      : xcmd_(xcall.xcmd), hier_(xcall.xcmdhier), atoms_(xcall.xcmdatoms), vars_(xcall.xcmdvars),
        code_(xcall.xcodehand), error_(xcall.errorcode), type_(xcall.xcmdtype) {
    std::memcpy(varlist_, xcall.varlist, sizeof varlist_);
  }
  ~savedcallstate() {
    xcall.xcmd = xcmd_;
    xcall.xcmdhier = hier_;
    xcall.xcmdatoms = atoms_;
    xcall.xcmdvars = vars_;
    xcall.xcodehand = code_;
    xcall.errorcode = error_;
    xcall.xcmdtype = type_;
    std::memcpy(xcall.varlist, varlist_, sizeof varlist_);
  }
  savedcallstate(const savedcallstate&) = delete;
  savedcallstate& operator=(const savedcallstate&) = delete;

 private:
  kvx_xcmdblock xcmd_;
  hier* hier_;
  atom* atoms_;
  Handle vars_;
  Handle code_;
  SInt32 error_;
  SInt16 type_;
  SInt16 varlist_[16];
};

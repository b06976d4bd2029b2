// Stand-in for the user-property requests of externals until the externals callbacks are built:
// each answers 2, not implemented.
#include "externals/propertyrequests.h"

namespace {

constexpr int16_t kNotImplemented = 2;

bool ispropertyrequest(int16_t code) {
  return code == KVX_REQ_INSTALL_PDATA || code == KVX_REQ_INSTALL_PDATA_LONG || (code >= 5014 && code <= 5022) ||
         (code >= 5024 && code <= 5032);
}

}  // namespace

bool propertyrequest(kvx_xcmdblock* block) {
  if (!ispropertyrequest(block->request)) return false;
  block->result = kNotImplemented;
  return true;
}

// The callback entry of externals: one request per call, answered in the block.
#include "externals/xcmdcallback.h"

#include "externals/bitmaprequests.h"
#include "externals/descriptorrequests.h"
#include "externals/fieldrequests.h"
#include "externals/globalrequests.h"
#include "externals/propertyrequests.h"
#include "externals/resourcerequests.h"
#include "externals/scriptrequests.h"
#include "externals/textrequests.h"
#include "platform/gui/draw/port.h"

namespace {

// Answers one request by offering the block to each group of requests in turn until one recognises
// its code. A group's return value says whether it knows the request, not whether the request
// succeeded; the outcome goes into the block's result. The caller's drawing port is saved before
// the search and set again after it.
constexpr int16_t kNotImplemented = 2;

bool resourcerequest(kvx_xcmdblock* block) {
  switch (block->request) {
    case KVX_REQ_ADD_RESOURCE: addstarx(block); break;
    case KVX_REQ_GET_RESOURCE_BY_NAME: getstarx(block, resourcekey::name); break;
    case KVX_REQ_GET_RESOURCE_BY_NUM: getstarx(block, resourcekey::number); break;
    case KVX_REQ_DELETE_RESOURCE_BY_NAME: delstarx(block, resourcekey::name); break;
    case KVX_REQ_DELETE_RESOURCE_BY_NUM: delstarx(block, resourcekey::number); break;
    case KVX_REQ_REPLACE_RESOURCE_BY_NAME: altstarx(block, resourcekey::name); break;
    case KVX_REQ_REPLACE_RESOURCE_BY_NUM: altstarx(block, resourcekey::number); break;
    case KVX_REQ_COUNT_RESOURCES: countresources(block); break;
    case KVX_REQ_GET_RESOURCE_INFO: getresourceinfo(block); break;
    case KVX_REQ_SET_RESOURCE_NUMBER: setstarid(block); break;
    case KVX_REQ_SET_RESOURCE_NAME: setstarname(block); break;
    default: return false;
  }
  return true;
}

}  // namespace

void PxcmdRTcallback(kvx_xcmdblock* block) {
  GrafPtr port = nullptr;
  GetPort(&port);
  // Cleared before the groups run: propertyrequest, for one, writes the field only on failure.
  block->result = 0;
  // The chain stops at the first true, so a code claimed by two groups would go to the earlier
  // one.
  const bool served = textrequest(block) || scriptrequest(block) || fieldrequest(block) || globalrequest(block) ||
                      bitmaprequest(block) || descriptorrequest(block) || resourcerequest(block) ||
                      propertyrequest(block);
  if (!served) block->result = kNotImplemented;
  SetPort(port);
}

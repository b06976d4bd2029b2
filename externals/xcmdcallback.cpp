// The callback entry of externals: one request per call, answered in the block.
#include "externals/xcmdcallback.h"

#include "externals/resourcerequests.h"

namespace {

constexpr int16_t kNotImplemented = 2;

}  // namespace

void PxcmdRTcallback(kvx_xcmdblock* block) {
  block->result = 0;
  switch (block->request) {
    case KVX_REQ_ADD_RESOURCE: return addstarx(block);
    case KVX_REQ_GET_RESOURCE_BY_NAME: return getstarx(block, resourcekey::name);
    case KVX_REQ_GET_RESOURCE_BY_NUM: return getstarx(block, resourcekey::number);
    case KVX_REQ_DELETE_RESOURCE_BY_NAME: return delstarx(block, resourcekey::name);
    case KVX_REQ_DELETE_RESOURCE_BY_NUM: return delstarx(block, resourcekey::number);
    case KVX_REQ_REPLACE_RESOURCE_BY_NAME: return altstarx(block, resourcekey::name);
    case KVX_REQ_REPLACE_RESOURCE_BY_NUM: return altstarx(block, resourcekey::number);
    case KVX_REQ_COUNT_RESOURCES: return countresources(block);
    case KVX_REQ_GET_RESOURCE_INFO: return getresourceinfo(block);
    case KVX_REQ_SET_RESOURCE_NUMBER: return setstarid(block);
    case KVX_REQ_SET_RESOURCE_NAME: return setstarname(block);
    default: block->result = kNotImplemented;
  }
}

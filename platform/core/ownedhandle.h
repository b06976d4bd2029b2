// A handle held by one owner until it is given away (release) or the owner goes.
#pragma once

#include "platform/core/memory.h"

#include <memory>
#include <type_traits>

struct HandleDisposer {
  void operator()(Handle h) const { DisposeHandle(h); }
};
using OwnedHandle = std::unique_ptr<std::remove_pointer_t<Handle>, HandleDisposer>;

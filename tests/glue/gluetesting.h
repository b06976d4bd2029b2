// What the glue suites share: glue strings to and from UTF-16, owned values, and exports bound by
// name from the glue libraries as the engine binds them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "glue/glueabi.h"
#include "platform/core/gluelibrary.h"

inline GlueRef string(std::u16string_view text) {
  return GlueStringCreate(reinterpret_cast<const uint16_t*>(text.data()), int32_t(text.size()));
}

inline std::u16string textof(GlueRef value) {
  return std::u16string(reinterpret_cast<const char16_t*>(GlueStringUnits(value)), size_t(GlueStringLength(value)));
}

struct gluerelease {
  void operator()(GlueRef value) const { GlueRelease(value); }
};
// A glue value released when it goes.
using ownedvalue = std::unique_ptr<GlueValue, gluerelease>;

template <class Function>
Function exported(const char* library, const char* name) {
  GlueLibrary* loaded = LoadGlueLibrary(library);
  EXPECT_NE(loaded, nullptr) << library;
  return reinterpret_cast<Function>(GlueLibrarySymbol(loaded, name));
}

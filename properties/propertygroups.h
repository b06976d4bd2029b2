// The group procedures that read and set properties, by group, and the two fixed answers for
// tokens without a procedure in a direction.
#pragma once

#include <array>

#include "platform/core/mactypes.h"
#include "properties/propertytables.h"

struct hier;
struct atom;
struct fred;

// A getter group: (context, atoms at the reference, source, variables, out atoms used, out value).
using propgetter = short (*)(hier*, atom*, const char*, Handle, long*, fred*);
// A setter group: (context, atoms after `set`, source, variables, the property token).
using propsetter = short (*)(hier*, atom*, const char*, Handle, SInt16);

// Answer of a group whose procedure is not part of this build: "not available in this version".
inline constexpr short kErrGroupUnavailable = 124;

short neverproc(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value);  // 43
short neverproc(hier* context, atom* atoms, const char* source, Handle variables, SInt16 token);            // 43
short nowriteproc(hier* context, atom* atoms, const char* source, Handle variables, SInt16 token);          // 65

// Reads a global property by its token alone (get itemDelimiter): lowglobal.
using globalreader = short (*)(SInt16 token, fred* value);
extern const globalreader lowglobalproc;

// Procedure of each group; null for a group not built yet.
extern const std::array<propgetter, size_t(getgroup::count)> getterprocs;
extern const std::array<propsetter, size_t(setgroup::count)> setterprocs;

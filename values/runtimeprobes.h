// Runtime probes of the keyboard and the glue libraries, the guarded-probe flag, and the result
// set from a system string.
#pragma once

#include "platform/core/gluelibrary.h"
#include "values/systemstrings.h"

// 1 when the key of that code (0-127, by US keyboard position) is down, else 0.
short isPressed(short code);
// The guarded-probe flag, settable only while validateUserProps is true: then the flag takes on
// and the answer is its previous value; otherwise 0 and nothing changes. Handle checks need no
// signal catching (they ask the allocation registry), so the flag only records the request.
short installsigcatchers(short on);
// `the result` becomes the string's Mac Roman text (empty when it cannot be converted).
void cfSetResult(CFStringRef text);
// The glue library of that name (<executable folder>/glue/<name>.so) loaded into *out; null when
// the name is a path (holds "/" or is "..") or the library does not load.
using CFBundleRef = GlueLibrary*;
void LoadPrivateFrameworkBundle(CFStringRef name, CFBundleRef* out);

// What every glue library exports alike, each with its own state: the system version tests, the
// result callback, error reports and the e-mail address test. The engine binds none of these.
#pragma once

#include "glue/glueabi.h"

#ifdef __cplusplus
extern "C" {
#endif

// The host's receiver of result texts.
typedef void (*GlueResultCallback)(GlueRef text);

// 1 when the system version ('sysv') is 0x1050 (resp. 0x1060) or later; asked once.
int32_t RunningOnCarbonXdotfive(void);
int32_t RunningOnCarbonXdotsix(void);
// Stores the callback that ReportError hands its texts to; returns it.
GlueResultCallback InitResult(GlueResultCallback callback);
// An error is a dictionary of "description" and "reason" strings; the callback receives
// "description : reason". Nothing happens while no callback is stored.
void ReportError(GlueRef error);
// 1 when the whole string is an e-mail address (lowercase letters only), else 0.
int32_t NSStringIsValidEmail(GlueRef address);

#ifdef __cplusplus
}
#endif

// The interface between the engine and its glue libraries: plain C over opaque, reference-counted
// values (UTF-16 strings, arrays, dictionaries, data, numbers, dates and range values).
//
// One copy of these values lives in the platform core, shared by the program and every glue
// library. Every create function gives a value with one reference, owned by the caller; getters
// hand out borrowed references. A null value stands for "none"; every function accepts it.
#pragma once

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct GlueValue* GlueRef;

// A range of UTF-16 positions: location from 0, then length; passed and returned by value.
typedef struct GlueRange {
  int32_t location;
  int32_t length;
} GlueRange;

typedef enum GlueKind {
  kGlueNone = 0,
  kGlueString,
  kGlueArray,
  kGlueDictionary,
  kGlueData,
  kGlueNumber,
  kGlueDate,
  kGlueRangeValue
} GlueKind;

GlueRef GlueRetain(GlueRef value);
void GlueRelease(GlueRef value);
GlueKind GlueKindOf(GlueRef value);
// A copy with new containers at every level; strings, data, numbers, dates and ranges are copied.
GlueRef GlueDeepCopy(GlueRef value);

GlueRef GlueStringCreate(const uint16_t* units, int32_t count);
GlueRef GlueStringCreateUTF8(const char* bytes, int32_t count);
int32_t GlueStringLength(GlueRef string);
// The string's units (not ended by 0); null for a value that is not a string.
const uint16_t* GlueStringUnits(GlueRef string);

GlueRef GlueArrayCreate(void);
// Appends a reference to the element (the caller keeps its own).
void GlueArrayAppend(GlueRef array, GlueRef element);
int32_t GlueArrayCount(GlueRef array);
GlueRef GlueArrayAt(GlueRef array, int32_t index);

GlueRef GlueDictionaryCreate(void);
// Sets the value under the key (NUL-ended UTF-8), holding a reference to it.
void GlueDictionarySet(GlueRef dictionary, const char* key, GlueRef value);
GlueRef GlueDictionaryGet(GlueRef dictionary, const char* key);
int32_t GlueDictionaryCount(GlueRef dictionary);
// The key of the index-th entry in key order, or null.
const char* GlueDictionaryKeyAt(GlueRef dictionary, int32_t index);

GlueRef GlueDataCreate(const uint8_t* bytes, int32_t count);
int32_t GlueDataLength(GlueRef data);
const uint8_t* GlueDataBytes(GlueRef data);

GlueRef GlueNumberCreate(double number);
double GlueNumberValue(GlueRef number);
// Seconds since 2001-01-01 00:00 UTC.
GlueRef GlueDateCreate(double seconds);
double GlueDateValue(GlueRef date);
GlueRef GlueRangeValueCreate(GlueRange range);
// The range held; (0, 0) for a value that is not a range.
GlueRange GlueRangeValueGet(GlueRef value);

#ifdef __cplusplus
}
#endif

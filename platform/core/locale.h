// Locales named by their locale strings ("en_US", "de", "zh-Hant"): a string becomes a small
// reference that stays the same for the same string for the life of the process.
//
// Only the locale string itself is kept: references are interned strings, so a text style can
// hold its language in one 32-bit word. A locale string is printable ASCII (no space), 1 to 31
// bytes.
#pragma once

#include "platform/core/mactypes.h"

// 0 is no locale; any other reference is the index of its string in the table plus one.
using LocaleRef = UInt32;
using LocalePartMask = UInt32;

enum : LocalePartMask { kLocaleAllPartsMask = 0x3F };
enum : OSErr { kLocalesBufferTooSmallErr = -30001 };

constexpr UInt32 kLocaleStringMaxLength = 31;

// paramErr for an empty string, one longer than 31 bytes or one with bytes outside printable
// ASCII; memFullErr when the table cannot grow.
OSStatus LocaleRefFromLocaleString(const char* localeString, LocaleRef* locale);
// The whole locale string with its terminating zero (only kLocaleAllPartsMask is offered);
// kLocalesBufferTooSmallErr when maxStringLength cannot hold both, paramErr for an unknown
// reference or another mask. The buffer is left as found on failure.
OSStatus LocaleRefGetPartString(LocaleRef locale, LocalePartMask partMask, UInt32 maxStringLength,
                                char* partString);

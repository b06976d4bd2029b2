// The row table of the global properties: for each token its reader, its setter, how the setter's
// value is parsed and where a restricted window refuses it; and the helpers rows share.
#pragma once

#include <span>
#include <type_traits>

#include "platform/core/mactypes.h"
#include "shell/globals.h"
#include "values/fred.h"

struct hier;
struct atom;

// What a setter is given: the statement around the value and the parsed value itself.
struct globalinput {
  hier* context;
  atom* valueatoms;  // the atom after `to`
  const char* source;
  Handle variables;
  fred* value;       // the value of the expression (the `expression` parse)
  short h, v;        // the point (the `point` parse)
};

enum class globalparse : UInt8 {
  expression,  // one expression, then the end of the statement
  point,       // h, v, then the end of the statement
  own,         // the setter reads the atoms after `to` itself; its result is returned at once
};

// Bits of `globalrow::restricted`: a restricted window may not read or set the property.
enum : UInt8 { kRestrictGet = 1, kRestrictSet = 2 };

struct globalrow {
  SInt16 token;
  short (*get)(fred* value);              // null: no reading case (43)
  short (*set)(const globalinput& in);    // null: no setting case (43)
  globalparse parse;
  UInt8 restricted;
};

// The row tables, one per theme.
std::span<const globalrow> scriptglobalrows();
std::span<const globalrow> displayglobalrows();
std::span<const globalrow> fileglobalrows();
std::span<const globalrow> cursorglobalrows();
std::span<const globalrow> menuglobalrows();
std::span<const globalrow> textglobalrows();
std::span<const globalrow> mediaglobalrows();
std::span<const globalrow> printglobalrows();
std::span<const globalrow> dragglobalrows();
std::span<const globalrow> paintglobalrows();
std::span<const globalrow> windowglobalrows();
std::span<const globalrow> serialglobalrows();

// ---- shared by the rows ----

inline constexpr short kErrBadWord = 2;
inline constexpr short kErrReadOnly = 65;

// The value as a flag or a number; the conversion's error leaves *out untouched.
short fredtoflag(fred* value, SInt16* out);
short fredtonumber(fred* value, SInt32* out);
// A number kept in a 16-bit field: clamped to low..32767.
SInt16 clamp16(SInt32 number, SInt32 low);
// Writes result text n into `the result`; 0 or 37.
short putresulttext(short n);

// Rows over one field of the global record: a flag, or a number stored unchanged.
template <auto field>
short getflagfield(fred* value) {
  return booltonewfred(mainglobals.*field, value);
}
template <auto field>
short setflagfield(const globalinput& in) {
  return fredtoflag(in.value, &(mainglobals.*field));
}
template <auto field>
short getnumberfield(fred* value) {
  return longtonewfred(SInt32(mainglobals.*field), value);
}
template <auto field>
short setnumberfield(const globalinput& in) {
  SInt32 number = 0;
  if (const short err = fredtonumber(in.value, &number)) return err;
  mainglobals.*field = std::remove_reference_t<decltype(mainglobals.*field)>(number);
  return 0;
}
// A row that reads "false" and accepts any value without changing anything.
short getfalse(fred* value);
short setnothing(const globalinput& in);
short setreadonly(const globalinput& in);  // 65

template <auto field>
constexpr globalrow flagrow(SInt16 token, UInt8 restricted = 0) {
  return {token, getflagfield<field>, setflagfield<field>, globalparse::expression, restricted};
}
template <auto field>
constexpr globalrow numberrow(SInt16 token) {
  return {token, getnumberfield<field>, setnumberfield<field>, globalparse::expression, 0};
}

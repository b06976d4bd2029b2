// The global property getter and setter: entry, value parse, the rules every row shares, and the
// lookup of a token's row.
#include "properties/globalproperties.h"

#include <algorithm>
#include <array>

#include "commands/statementparts.h"
#include "properties/globalrows.h"
#include "properties/propertyconverters.h"
#include "properties/propertygroups.h"
#include "properties/propertytables.h"
#include "properties/windowrestriction.h"
#include "script/atom.h"
#include "script/evaluator.h"
#include "script/tokens.h"

namespace {

constexpr short kErrOfNoThe = 55;
constexpr short kErrToExpected = 7;
constexpr short kErrNoProperty = 43;
constexpr short kErrRestricted = 177;
constexpr SInt16 kFirstGetter = 4001;
constexpr SInt16 kFirstSetter = 3110;
constexpr SInt16 kLastGlobal = 4315;

// Pen, fill, line, tab, text and cursor defaults the object getters and setters hand over when no
// object is named.
constexpr auto objectdefaults = std::to_array<SInt16>(
    {4080, 4115, 4116, 4117, 4158, 4202, 4203, 4204, 4205, 4206, 4248, 4255, 4269, 4270, 4276, 4277, 4279, 4280});
// They read the atoms after their first value themselves (serialControl, backDrop).
constexpr auto ownend = std::to_array<SInt16>({4245, 4043});

// The tables are searched in this order and the first match wins, so a token listed in two of them
// would reach only the earlier row.
const globalrow* findrow(SInt16 token) {
  for (const auto rows : {scriptglobalrows(), displayglobalrows(), fileglobalrows(), cursorglobalrows(),
                          menuglobalrows(), textglobalrows(), printglobalrows(), dragglobalrows(),
                          mediaglobalrows(), paintglobalrows(), windowglobalrows(), serialglobalrows()}) {
    const auto found = std::find_if(rows.begin(), rows.end(), [token](const globalrow& r) { return r.token == token; });
    // The address is of a row in the table, not in the span, so the tables must outlive this call,
    // as the static rows behind fileglobalrows do.
    if (found != rows.end()) return &*found;
  }
  return nullptr;
}

// A token without a case: 124 for a global property still to come, else 43.
short nocase(SInt16 token) { return globalpending(token) ? kErrGroupUnavailable : kErrNoProperty; }

// windowrestricted is asked only for a row that carries the bit of this direction.
bool refused(const globalrow& row, UInt8 direction) { return (row.restricted & direction) && windowrestricted() != 0; }

}  // namespace

bool globalpending(SInt16 token) {
  using namespace proptables;
  const bool global = listed(globalpair, token) || listed(globalgetonly, token) || listed(printsettings, token) ||
                      listed(objectdefaults, token);
  // Once a token has a row it is no longer pending, even if that row lacks a getter or setter;
  // nocase then gives 43.
  return global && findrow(token) == nullptr;
}

short propglobal(hier*, atom* atoms, const char*, Handle, long* used, fred* value) {
  *used = 2;
  if (atoms[0].token != tkthe) return kErrOfNoThe;
  return lowglobal(atoms[1].token, value);
}

short lowglobal(SInt16 token, fred* value) {
  // Narrower than the setter's range: a row with a token from 3110 to 4000 could be set, yet
  // reading it gives 43.
  if (token < kFirstGetter || token > kLastGlobal) return kErrNoProperty;
  const globalrow* row = findrow(token);
  if (row == nullptr || row->get == nullptr) return nocase(token);
  if (refused(*row, kRestrictGet)) return kErrRestricted;
  return row->get(value);
}

short setglobal(hier* context, atom* atoms, const char* source, Handle variables, SInt16 token) {
  atom* property = atoms[0].token == tkthe ? atoms + 1 : atoms;
  if (property[1].token != tkto) return kErrToExpected;
  // A token out of range gets no row, but its value is still evaluated below, so an error in the
  // value is reported before 43.
  const globalrow* row = token >= kFirstSetter && token <= kLastGlobal ? findrow(token) : nullptr;
  globalinput in{context, property + 2, source, variables, nullptr, 0, 0};
  const globalparse parse = row != nullptr ? row->parse : globalparse::expression;
  // An own row reads the atoms after `to` itself, so in.value stays null and the restriction is
  // tested before any of them is read. Its setter is called without a null test, so such a row
  // must have one.
  if (parse == globalparse::own) return refused(*row, kRestrictSet) ? kErrRestricted : row->set(in);

  fred value{};
  long used = 0;
  if (parse == globalparse::point) {
    // A point fills only h and v; in.value stays null, which keeps the disposal at the end from
    // running.
    if (const short err = getloc(context, in.valueatoms, source, variables, &used, &in.h, &in.v)) return err;
  } else {
    if (const short err = expression(context, in.valueatoms, source, variables, &used, &value)) return err;
    // Lent for the length of the call: value is a local and is disposed once the setter returns,
    // so a setter must not keep this pointer.
    in.value = &value;
  }
  short result = 0;
  // used is where the value ended. Leftover words are reported ahead of a missing setter or a
  // restriction.
  if (!statementends(in.valueatoms[used].token) && !proptables::listed(ownend, token)) {
    result = kErrWordsLeft;
  } else if (row == nullptr || row->set == nullptr) {
    result = nocase(token);
  } else if (refused(*row, kRestrictSet)) {
    result = kErrRestricted;
  } else {
    result = row->set(in);
  }
  if (in.value != nullptr) disposfred(&value);
  return result;
}

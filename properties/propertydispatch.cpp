// The property getter and setter dispatch by token, and the named constants.
#include <string_view>

#include "platform/core/pstring.h"
#include "properties/latentvisibility.h"
#include "properties/propertygroups.h"
#include "properties/propertyget.h"
#include "properties/propertyset.h"
#include "properties/propertytables.h"
#include "properties/sethead.h"
#include "properties/windowrestriction.h"
#include "script/atom.h"
#include "script/evalroutes.h"
#include "script/scripterrors.h"
#include "script/tokens.h"
#include "shell/cardchangeroutes.h"
#include "values/fred.h"

namespace {

constexpr short kErrNoConstant = 42;
constexpr short kErrRestrictedProperty = 177;

// Only one `the` is stepped over: a second one is no property.
SInt16 propertytoken(const atom* reference) {
  return reference[0].token == tkthe ? reference[1].token : reference[0].token;
}

}  // namespace

short property(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value) {
  const propgetter group = getterprocs[size_t(gettergroup(propertytoken(atoms)))];
  const short result = group ? group(context, atoms, source, variables, used, value) : kErrGroupUnavailable;
  if (result > 0) posterror(context, atoms, source);
  return result;
}

short comset(hier* context, atom* atoms, const char* source, Handle variables) {
  atom* reference = atoms + 1;
  const SInt16 token = propertytoken(reference);
  // The command keys of menus reach outside a restricted window, and a restricted script may not
  // lift its own restriction.
  if ((token == tkcmdchar || token == tkcmdmodifiers || token == tkplugin) && windowrestricted() != 0) {
    return kErrRestrictedProperty;
  }
  const propsetter group = setterprocs[size_t(settergroup(token))];
  if (group == nullptr) return kErrGroupUnavailable;
  atom* outer = runningsetstatement(reference);
  const short result = group(context, reference, source, variables, token);
  runningsetstatement(outer);
  return result;
}

short constant(const atom* token, long* used, fred* value) {
  if (!intokenrange(token->token, constanttokens)) return kErrNoConstant;
  *used = 1;
  const constentry& c = constants[size_t(token->token - constanttokens.first)];
  switch (c.kind) {
    case constkind::boolean: return booltonewfred(c.state, value);
    case constkind::updown: return fooltonewfred(c.state, value);
    case constkind::text: {
      // A length-prefixed string made a value: inline when short, as every short text may be.
      Str255 text;
      SetPascal(text, c.text);
      return stringtonewfred(text, value);
    }
  }
  return kErrNoConstant;
}

bool constanttext(const atom* token, std::string_view* text) {
  if (!intokenrange(token->token, constanttokens)) return false;
  const constentry& c = constants[size_t(token->token - constanttokens.first)];
  if (c.kind != constkind::text) return false;
  *text = c.text;
  return true;
}

short editscript(Handle, Handle, Handle, long, long, long) { return 0; }

void installpropertyhooks() {
  evalhooks.property = property;
  evalhooks.constant = constant;
  evalhooks.constanttext = constanttext;
  evalhooks.userprop = userprop;
  cardchangehooks.setwindowlatentvis = [](WindowRef window, Boolean flag) { setwindowlatentvis(window, flag ? 1 : 0); };
}

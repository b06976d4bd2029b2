// add, subtract, multiply and divide on a container.
#include <algorithm>

#include "commands/plainoperands.h"
#include "commands/statementparts.h"
#include "commands/valuecommands.h"
#include "platform/core/pstring.h"
#include "script/atom.h"
#include "script/chunkexpr.h"
#include "script/evaluator.h"
#include "script/tokens.h"
#include "values/conversions.h"
#include "values/fred.h"
#include "values/fredtext.h"
#include "values/pututil.h"
#include "values/variables.h"

namespace {

constexpr short kErrNoTo = 7;
constexpr short kErrNoBy = 47;

// The container's present number: the chunk's bytes (at most 255) of a text, else the value.
short currentnumber(objdest* dest, double* number) {
  fred* value = &dest->value;
  if (holdstext(value)) {
    const long length = std::min<long>(255, std::max<long>(0, dest->end - dest->start));
    Str255 text;
    SetPascal(text, std::string_view(fredaddr(value) + dest->start, size_t(length)));
    return stringtodouble(text, number);
  }
  return fredtodouble(value, number);
}

// Reads [container] `by` operand for multiply and divide. The container is read once to find the
// operand and again after it, because evaluating the operand may run handlers that change it.
short readcontainerfirst(hier* context, atom* atoms, const char* source, Handle variables, objdest* dest,
                         fred* operand, long* used) {
  long destused = 0;
  *dest = objdest{};
  if (const short err = destination(context, atoms + 1, source, variables, &destused, dest, 1, 0)) return err;
  releasedestination(dest);
  if (atoms[1 + destused].token != tkby) return kErrNoBy;
  long operandused = 0;
  if (const short err = expression(context, atoms + 2 + destused, source, variables, &operandused, operand)) {
    return err;
  }
  *dest = objdest{};
  long again = 0;
  if (const short err = destination(context, atoms + 1, source, variables, &again, dest, 1, 0)) {
    disposfred(operand);
    return err;
  }
  *used = 2 + destused + operandused;
  return 0;
}

// Reads operand `to`|`from` container for add and subtract. A container that is a variable
// holding a number and ends the statement is not read as a destination: *number is its own record.
short readoperandfirst(hier* context, atom* atoms, const char* source, Handle variables, SInt16 preposition,
                       objdest* dest, fred* operand, fred** number, long* used) {
  long operandused = 0;
  if (const short err = expression(context, atoms + 1, source, variables, &operandused, operand)) return err;
  if (atoms[1 + operandused].token != preposition) {
    disposfred(operand);
    return kErrNoTo;
  }
  atom* container = atoms + 2 + operandused;
  if (statementends(container[1].token)) *number = plainnumbervariable(container, source, variables);
  if (*number != nullptr) {
    *used = 3 + operandused;
    return 0;
  }
  long destused = 0;
  *dest = objdest{};
  if (const short err = destination(context, container, source, variables, &destused, dest, 1, 0)) {
    disposfred(operand);
    return err;
  }
  *used = 2 + operandused + destused;
  return 0;
}

// Whether the command reads its container first: multiply x by n, divide x by n.
constexpr bool containerfirst(SInt16 command) { return command == tkmultiplycommand || command == tkdividecommand; }

[[gnu::always_inline]] inline double combine(SInt16 command, double current, double by) {
  switch (command) {
    case tkaddcommand: return current + by;
    case tkmultiplycommand: return current * by;
    case tkdividecommand: return current / by;  // by zero: infinity or not-a-number, no error
    default: return current - by;
  }
}

// What the full reading leaves in a variable's record holding a number: the result, a real.
[[gnu::always_inline]] inline void combineinto(SInt16 command, fred* number, double by) {
  doubletofred(combine(command, numberheld(number), by), number);
}

// `add n to x`, `subtract n from x`, `multiply x by n`, `divide x by n` with n an operand that
// `read` reads as a number and x a variable holding a number: the variable's record takes the
// result the full reading below would write back (a real), with no value made. False, having
// changed nothing, for any other statement, or where the full reading would stop at the
// evaluator's limits. The variables are read through a Table (a searched block or keptslots).
template <SInt16 command, typename Table, typename Read>
bool plainarith(atom* atoms, const char* source, Handle variables, Read read) {
  atom* operand = atoms + (containerfirst(command) ? 3 : 1);
  atom* container = atoms + (containerfirst(command) ? 1 : 3);
  constexpr SInt16 preposition = containerfirst(command) ? tkby : command == tkaddcommand ? tkto : tkfrom;
  if (atoms[2].token != preposition || container->token != tkvariable || !statementends(atoms[4].token)) return false;
  if (!plainroom(variables)) return false;
  // Reading the operand changes no table: both variables are looked up in the block found here.
  const Table table{memorylayer::liverecord(variables)};
  double by = 0;
  if (!read(operand, source, table, &by)) return false;
  fred* target = plainvariable(container, source, table);
  double current = 0;
  if (target == nullptr || !heldnumber(target, &current)) return false;
  doubletofred(combine(command, current, by), target);
  return true;
}

// plainarith for the command's token.
template <typename Table, typename Read>
bool plainarithof(SInt16 command, atom* atoms, const char* source, Handle variables, Read read) {
  switch (command) {
    case tkaddcommand: return plainarith<tkaddcommand, Table>(atoms, source, variables, read);
    case tkmultiplycommand: return plainarith<tkmultiplycommand, Table>(atoms, source, variables, read);
    case tkdividecommand: return plainarith<tkdividecommand, Table>(atoms, source, variables, read);
    default: return plainarith<tksubtractcommand, Table>(atoms, source, variables, read);
  }
}

// The full reading: operand and container evaluated, the result put back into the container. Kept
// out of comarith so that the plain path does not pay for this one's frame.
[[gnu::noinline]] short fullarith(SInt16 command, hier* context, atom* atoms, const char* source, Handle variables) {
  // The plain reading again with an operand holding digits as text (a chunk of a list, say) read
  // in place as well: through the kept slots, then with the variables searched for.
  auto digits = [](atom* t, const char* s, auto v, double* n) { return plainnumberordigits(t, s, v, n); };
  if (plainarithof<keptslots>(command, atoms, source, variables, digits) ||
      plainarithof<const memorylayer::blockrecord*>(command, atoms, source, variables, digits)) {
    return 0;
  }
  objdest dest;  // zeroed by the reader where it reads a destination: the variable's path needs none
  fred operand{};
  fred* number = nullptr;
  long used = 0;
  const short read = containerfirst(command)
                         ? readcontainerfirst(context, atoms, source, variables, &dest, &operand, &used)
                         : readoperandfirst(context, atoms, source, variables, command == tkaddcommand ? tkto : tkfrom,
                                            &dest, &operand, &number, &used);
  if (read != 0) return read;
  if (number != nullptr) {
    // The variable's record is written directly, as in plainarith.
    double by = 0;
    // A number made by the operand is read in place, as fredtodouble would read it.
    const short err = heldnumber(&operand, &by) ? 0 : fredtodouble(&operand, &by);
    disposfred(&operand);
    if (err == 0) combineinto(command, number, by);
    return err;
  }
  short err = statementends(atoms[used].token) ? 0 : kErrWordsLeft;
  double by = 0;
  double current = 0;
  if (err == 0) err = fredtodouble(&operand, &by);
  if (err == 0) err = currentnumber(&dest, &current);
  disposfred(&operand);
  if (err != 0) {
    releasedestination(&dest);
    return err;
  }
  fred result{};
  if (const short made = doubletonewfred(combine(command, current, by), &result)) {
    releasedestination(&dest);
    return made;
  }
  return pututil(&dest, &result, tkinto);
}

}  // namespace

short comarith(hier* context, atom* atoms, const char* source, Handle variables) {
  const SInt16 command = atoms[0].token;
  // With no call on the way, so that the common statement costs this frame nothing to set up.
  auto plain = [](atom* t, const char* s, keptslots v, double* n) { return plainnumber(t, s, v, n); };
  if (plainarithof<keptslots>(command, atoms, source, variables, plain)) return 0;
  return fullarith(command, context, atoms, source, variables);
}

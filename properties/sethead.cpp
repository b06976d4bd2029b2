// The head of a `set` statement that names an object.
#include "properties/sethead.h"

#include "commands/statementparts.h"
#include "script/atom.h"
#include "script/chunkexpr.h"
#include "script/evaluator.h"
#include "script/tokens.h"
#include "store/objread.h"
#include "store/objref.h"
#include "values/conversions.h"
#include "values/fred.h"

namespace {

// Parses the front of a `set` statement by token position and then evaluates what follows it.
// dofront finds `of`, has readofobject resolve the object behind it, and hands back a count that
// tells the caller where the value's atoms begin. A full statement takes three passes in a fixed
// order: count the head and release the object, evaluate the value, resolve the object again. This
// way no object is held while an expression runs.
constexpr short kErrOfExpected = 5;
constexpr short kErrToExpected = 7;
constexpr short kErrNotASpot = 11;
constexpr SInt16 kItemChunk = 8002;

// A borrowed pointer shared by dofront and runningsetstatement, so the atoms must stay in memory
// for as long as a dofront call with null atoms may follow.
atom* savedstatement = nullptr;

// The chunk words, and the token numbers around them that the reference readers keep for chunks.
constexpr bool startschunkreference(SInt16 token) { return token >= 8000 && token <= 8005; }

// setvalueafter with the value converted.
template <class T>
short convertedafter(hier* context, atom* at, const char* source, Handle variables, short (*convert)(fred*, T*),
                     T* out) {
  fred value{};
  // On an error setvalueafter has already disposed the value, so this return holds nothing. After
  // the conversion the value is disposed whether or not it could be converted.
  if (const short err = setvalueafter(context, at, source, variables, &value)) return err;
  const short err = convert(&value, out);
  disposfred(&value);
  return err;
}

}  // namespace

// A swap, not a stack: nested statements come back in order only if each caller keeps the returned
// pointer and passes it in again when its setter ends.
atom* runningsetstatement(atom* statement) {
  atom* previous = savedstatement;
  savedstatement = statement;
  return previous;
}

short readofobject(hier* context, atom* atoms, const char* source, Handle variables, long* count,
                   objread* descriptor) {
  if (!startschunkreference(atoms[0].token)) return scanobj(context, atoms, source, variables, count, descriptor);
  objdest container{};
  const short err = destination(context, atoms, source, variables, count, &container, 0, 0);
  if (err == 0) {
    // A chunk of a field names the field (another container names no object); the range is not
    // part of an object descriptor: only the flag says it was a chunk.
    disposfred(&container.value);
    *descriptor = container.object;
    // Set after the copy, because the assignment above overwrites the whole descriptor, flag
    // included.
    descriptor->chunkflag = 1;
    return 0;
  }
  if (atoms[0].token != kItemChunk) return err;
  descriptor->chunkflag = 0;
  return scanobj(context, atoms, source, variables, count, descriptor);
}

short dofront(hier* context, atom* atoms, const char* source, Handle variables, long* used, objread* descriptor,
              SInt16 keep) {
  descriptor->chunkflag = 0;
  if (atoms != nullptr) {
    // The statement is remembered before it is checked, so one that fails below still replaces the
    // earlier one.
    savedstatement = atoms;
  } else {
    atoms = savedstatement;
  }
  if (atoms == nullptr) return kErrOfExpected;
  // With `the` in front, `of` must be atom 2 and the object starts at atom 3; without it they are
  // atoms 1 and 2. For an object of two atoms after `the`, *used becomes 1 + 2 + 2 + 1 = 6.
  const long the = atoms[0].token == tkthe ? 1 : 0;
  if (atoms[the + 1].token != tkof) return kErrOfExpected;
  atom* reference = atoms + the + 2;
  long count = 0;
  if (const short err = readofobject(context, reference, source, variables, &count, descriptor)) return err;
  if (reference[count].token != tkto) {
    // The object is already resolved here, so it has to be released before the error goes back.
    writeobj(descriptor);
    return kErrToExpected;
  }
  *used = the + 2 + count + 1;
  if (keep == 0) writeobj(descriptor);
  return 0;
}

short spotfront(hier* context, atom* atoms, const char* source, Handle variables, long* used) {
  objread d{};
  // Kept resolved so that the kind is read before the release; the one writeobj below then serves
  // both results.
  if (const short err = dofront(context, atoms, source, variables, used, &d, 1)) return err;
  const bool isspot = d.kind == refspot;
  writeobj(&d);
  return isspot ? 0 : kErrNotASpot;
}

short setvalueafter(hier* context, atom* at, const char* source, Handle variables, fred* value) {
  long used = 0;
  short err = expression(context, at, source, variables, &used, value);
  if (err == 0 && !statementends(at[used].token)) err = kErrWordsLeft;
  if (err != 0) disposfred(value);
  return err;
}

short setlongafter(hier* context, atom* at, const char* source, Handle variables, SInt32* number) {
  return convertedafter(context, at, source, variables, fredtolong, number);
}

short setboolafter(hier* context, atom* at, const char* source, Handle variables, SInt16* on) {
  return convertedafter(context, at, source, variables, fredtobool, on);
}

short setvaluestatement(hier* context, atom* atoms, const char* source, Handle variables, objread* descriptor,
                        fred* value) {
  long used = 0;
  if (const short err = dofront(context, atoms, source, variables, &used, descriptor, 0)) return err;
  // A failure here needs no writeobj, since the counting pass has already released the object.
  if (const short err = setvalueafter(context, atoms + used, source, variables, value)) return err;
  // Passing the atoms again also makes this the saved statement once more, whatever the evaluation
  // left there. The object may fail to resolve this time, and then the value is disposed here
  // because the caller takes it over only on success.
  const short err = dofront(context, atoms, source, variables, &used, descriptor, 1);
  if (err != 0) disposfred(value);
  return err;
}

short settextstatement(hier* context, atom* atoms, const char* source, Handle variables, objread* descriptor,
                       Str255 text) {
  fred value{};
  if (const short err = setvaluestatement(context, atoms, source, variables, descriptor, &value)) return err;
  const short err = fredtostring(&value, text);
  disposfred(&value);
  // Only the failure releases the object; on success the caller still needs it and calls writeobj
  // itself.
  if (err != 0) writeobj(descriptor);
  return err;
}

// The value reading and statement rewriting that the picture and ruler info setters share.
#include "properties/infostatements.h"

#include <string>

#include "commands/statementparts.h"
#include "platform/core/memory.h"
#include "properties/sethead.h"
#include "script/atom.h"
#include "script/evaluator.h"
#include "script/tokenizer.h"
#include "script/tokens.h"
#include "values/conversions.h"
#include "values/fred.h"
#include "values/runtimetexts.h"

namespace {

// Turns the value of an info setter into key atoms and walks them. parseinfovalue decides whether
// the value is a text of keys or keys written in the statement, and gives the parser the atoms
// together with the source they belong to; walkinfokeys then takes such atoms key by key.
// runasinfostatement goes the other way: it writes a single property's statement as text,
// tokenizes it and runs it through the given setter.
constexpr short kErrToExpected = 7;
constexpr short kErrNoMemory = 37;
constexpr SInt16 kFirstChunkWord = 8000;
constexpr SInt16 kLastChunkWord = 8005;

// An atom's text as the tokenizer reads it again (a quoted literal with its quotes).
void appendatom(std::string* statement, const atom* at, const char* source) {
  Str255 word;
  atomtostring(at, source, word);
  statement->append(reinterpret_cast<const char*>(word + 1), word[0]);
}

}  // namespace

bool infokeysend(const atom* at, SInt16 textmode) {
  return textmode ? at->token == tkendoftext : statementends(at->token);
}

short walkinfokeys(atom* atoms, SInt16 textmode, const infokeyreader& readkey) {
  atom* at = atoms;
  const auto skiplines = [&] {
    while (textmode && at->token == tkendofline) ++at;
  };
  skiplines();
  while (!infokeysend(at, textmode)) {
    const SInt16 key = at->token;
    ++at;
    if (at->token == tkis) ++at;
    long used = 0;
    // The reader must count its atoms in used exactly: with a count that is too low, the rest of
    // the value would be read as the next key.
    if (const short err = readkey(key, at, &used)) return err;
    at += used;
    if (textmode && at->token == tkendofline) ++at;
    skiplines();
  }
  return 0;
}

short parseinfovalue(hier* context, atom* value, const char* source, Handle variables, const infokeyparser& parse) {
  fred operand{};
  long count = 0;
  short err = anyfact(context, value, source, variables, &count, &operand);
  if (err != 0) return err;
  // A whole expression that ends the statement (the info of another object) is a text of keys.
  if (!statementends(value[count].token)) {
    fred whole{};
    long wholecount = 0;
    // A failure here is not reported: the operand read first stays, and the atoms are parsed as
    // keys of the statement.
    if (expression(context, value, source, variables, &wholecount, &whole) == 0 &&
        statementends(value[wholecount].token)) {
      // operand takes over what whole holds, so whole is not disposed in this branch.
      disposfred(&operand);
      operand = whole;
      count = wholecount;
    } else {
      disposfred(&whole);
    }
  }
  if (statementends(value[count].token)) {
    Handle tokens = nullptr;
    Handle text = nullptr;
    err = fredtonewh(&operand, &text);
    if (err == 0) err = tokenize(text, &tokens);
    // The atoms belong to the new text, so that text is their source, and both handles stay until
    // parse returns.
    if (err == 0) err = parse(::atoms(tokens), *text, 1);
    DisposeHandle(tokens);
    DisposeHandle(text);
  } else {
    err = parse(value, source, 0);
  }
  disposfred(&operand);
  return err;
}

short runasinfostatement(hier* context, atom* atoms, const char* source, Handle variables, SInt16 token,
                         const char* head, bool chunks, size_t limit, infosetter setter) {
  atom* property = atoms[0].token == tkthe ? atoms + 1 : atoms;
  std::string statement = head;
  atom* at = property + 1;
  bool inchunk = false;
  for (; at->token != tkto || inchunk; ++at) {
    if (statementends(at->token)) return kErrToExpected;
    if (chunks && at->token >= kFirstChunkWord && at->token <= kLastChunkWord) inchunk = true;
    else if (inchunk && (at->token == tkof || at->token == tkto)) inchunk = false;
    appendatom(&statement, at, source);
    statement.push_back(' ');
  }
  // The property word moves behind the reference: `P of R to V` becomes the head, then `of R to
  // P=V`.
  statement += "to ";
  appendatom(&statement, property, source);
  statement.push_back('=');
  for (++at; !statementends(at->token); ++at) {
    appendatom(&statement, at, source);
    statement.push_back(' ');
  }
  while (!statement.empty() && statement.back() == ' ') statement.pop_back();
  if (limit != 0 && statement.size() > limit) statement.resize(limit);
  Handle text = nullptr;
  if (PtrToHand(statement.data(), &text, Size(statement.size())) != noErr) return kErrNoMemory;
  Handle tokens = nullptr;
  short err = tokenize(text, &tokens);
  if (err == 0) {
    // The setter works on the new atoms, so they are the running set statement during the call;
    // the outer one is put back even when the setter fails.
    atom* outer = runningsetstatement(::atoms(tokens));
    err = setter(context, ::atoms(tokens), *text, variables, token);
    runningsetstatement(outer);
  }
  DisposeHandle(tokens);
  DisposeHandle(text);
  return err;
}

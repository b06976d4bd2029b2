// The statement runner: runs a stretch of a tokenized script statement by statement, carrying out
// the control structures itself and sending every other statement as a message.
//
// Loops run in place: their state is a record on the repeat stack, and reaching end repeat jumps
// back. The parts of if, try and catch run in a nested call over a sub-range of the same tokens;
// a nested call that meets exit repeat, next repeat or exit switch for a structure outside its
// range returns a control code, and the caller continues the jump from the end of that range.
#include "script/runner.h"

#include <string>
#include <string_view>

#include "platform/core/clock.h"
#include "script/atom.h"
#include "script/blockcrawl.h"
#include "script/chunkexpr.h"
#include "script/controlcodes.h"
#include "script/declarations.h"
#include "script/evaluator.h"
#include "script/hier.h"
#include "script/messagesend.h"
#include "script/operators.h"
#include "script/repeatstack.h"
#include "script/scripterrors.h"
#include "script/scriptservices.h"
#include "script/tokens.h"
#include "shell/globals.h"
#include "values/chunks.h"
#include "values/conversions.h"
#include "values/fred.h"
#include "values/stackcheck.h"
#include "values/textcompare.h"
#include "values/variables.h"

namespace {

// Control words and the other words the statements read.
constexpr SInt16 tkeach = 10006;
constexpr SInt16 tkenum = 10009;
constexpr SInt16 tkglobal = 10011;
constexpr SInt16 tkin = 10016;  // also `of`
constexpr SInt16 tklocal = 10014;
constexpr SInt16 tknext = 10015;
constexpr SInt16 tkpass = 10017;
constexpr SInt16 tkthrow = 10021;
constexpr SInt16 tkto = 10024;
constexpr SInt16 tkreturn = 5007;
constexpr SInt16 tkdown = 5004;
constexpr SInt16 tkglobals = 3062;
constexpr SInt16 tkscript = 4239;
constexpr SInt16 tkaccept = 2001;
constexpr SInt16 tkignore = 2083;
constexpr SInt16 tkrefuse = 2154;
constexpr SInt16 tkdrop = 11085;
constexpr SInt16 tkfor = 11120;
constexpr SInt16 tkforever = 11121;
constexpr SInt16 tkkestravox = 11145;
constexpr SInt16 tktimes = 11337;
constexpr SInt16 tkuntil = 11351;
constexpr SInt16 tkwhile = 11369;
constexpr SInt16 tkwith = 11374;

constexpr short kErrNoChunkType = 4;
constexpr short kErrNoIn = 5;
constexpr short kErrNoTo = 7;
constexpr short kErrWrongContainer = 2;
constexpr short kErrEndOfLine = 19;
constexpr short kErrNoEndRepeat = 21;
constexpr short kErrNoEquals = 22;
constexpr short kErrNegativeCount = 24;
constexpr short kErrNoThen = 25;
constexpr short kErrElse = 28;
constexpr short kErrEnd = 29;
constexpr short kErrPass = 30;
constexpr short kErrExitRepeat = 31;
constexpr short kErrExit = 33;
constexpr short kErrNext = 34;
constexpr short kErrNextRepeat = 35;
constexpr short kErrOpenLoop = 36;
constexpr short kErrNoStack = 50;
constexpr short kErrNoEndSwitch = 142;
constexpr short kErrNoEndTry = 143;
constexpr short kErrExitSwitch = 214;

constexpr long kStackWanted = 32768;
constexpr SInt32 kBusyCursor = 13;

// One runner call.
struct runcall {
  hier* script;
  atom* name;
  atom* first;
  atom* end;
  Handle vars;
  fred* returnslot;
  const char* text;
  atom* base;       // the first token of the script
  long count;       // tokens in the script
  SInt32 repeatentry;
  short tryresult = 0;
  bool conditioncases = false;
  atom* errat = nullptr;  // where a positive result is recorded
};

bool ischunktype(SInt16 token) { return intokenrange(token, chunktokens); }

// The token after a line's end (the end of the text stays where it is).
atom* pastline(atom* eol) { return eol->token == tkendofline ? eol + 1 : eol; }

// The token a block link names, or null when the link leads nowhere sensible (not forward, or
// outside the tokens).
atom* linked(const runcall& c, const atom* t) {
  const long here = long(t - c.base);
  if (t->link <= here || t->link >= c.count) return nullptr;
  return c.base + t->link;
}

short fail(runcall& c, atom* at, short error) {
  c.errat = at;
  return error;
}

// 19 unless the token ends the line.
short expecteol(runcall& c, atom* at) { return endsline(at) ? 0 : fail(c, at, kErrEndOfLine); }

short evaluate(runcall& c, atom* at, fred* value, long* used) {
  *used = 0;
  *value = fred{};
  const short err = expression(c.script, at, c.text, c.vars, used, value);
  if (err != 0) c.errat = at;
  return err;
}

short evaluatelong(runcall& c, atom* at, SInt32* number, long* used) {
  fred value{};
  if (const short err = evaluate(c, at, &value, used)) return err;
  const short err = fredtolong(&value, number);
  disposfred(&value);
  return err != 0 ? fail(c, at, err) : 0;
}

short evaluatebool(runcall& c, atom* at, SInt16* flag, long* used) {
  fred value{};
  if (const short err = evaluate(c, at, &value, used)) return err;
  const short err = fredtobool(&value, flag);
  disposfred(&value);
  return err != 0 ? fail(c, at, err) : 0;
}

// ---- Leaving loops and switches early.

// Pops the switch entries of the end switch lines passed on the way out of a loop.
void dropswitches(long passed) {
  while (passed-- > 0 && mainglobals.switchtop >= 0) popswitch();
}

// exit repeat (-997) or next repeat (-996) met at or above `from`: looks for the loop's end
// repeat within this block. 0 with *next set, or the code again when the loop lies outside.
short leaveloop(runcall& c, atom* from, short code, atom** next) {
  if (mainglobals.repeattop < 0) return code;
  long switches = 0;
  atom* closing = findendrepeat(from, c.end, &switches);
  if (closing == nullptr) return code;
  dropswitches(switches);
  if (code == kExitRepeat) {
    poprepeat();
    *next = nextline(closing, c.end);
  } else {
    *next = closing;
  }
  return 0;
}

// Runs a nested part and takes the codes that jump within this block; *next is set when the
// part jumped, else left alone.
short runpart(runcall& c, atom* from, atom* to, atom** next) {
  const short result = runblock(c.script, c.name, from, to, c.vars, c.returnslot);
  if (result == kExitRepeat || result == kNextRepeat) return leaveloop(c, to, result, next);
  if (result == kExitSwitch) {
    atom* closing = topswitch();
    if (closing != nullptr && closing >= c.first && closing < c.end) {
      *next = closing;
      return 0;
    }
  }
  return result;
}

// ---- if.

short runif(runcall& c, atom* t, atom** next) {
  SInt16 condition = 0;
  long used = 0;
  if (const short err = evaluatebool(c, t + 1, &condition, &used)) return err;
  atom* then = t + 1 + used;
  if (then->token != tkthen) return fail(c, then, kErrNoThen);
  long length = 0;
  short multi = 0;
  if (const short err = thencrawl(c.script, then + 1, c.end, &length, &multi)) return fail(c, then, err);
  atom* partend = then + 1 + length;
  atom* jump = nullptr;
  if (condition) {
    if (const short result = runpart(c, multi ? then + 2 : then + 1, partend, &jump)) return result;
    if (jump != nullptr) {
      *next = jump;
      return 0;
    }
  }
  atom* p = partend;
  if (multi && p < c.end && p->token == tkend && p[1].token == tkif) {
    if (const short err = expecteol(c, p + 2)) return err;
    *next = pastline(p + 2);
    return 0;
  }
  if (p < c.end && p->token == tkelse) {
    short elsemulti = 0;
    if (const short err = elsecrawl(c.script, p + 1, c.end, &length, &elsemulti)) return fail(c, p, err);
    atom* elseend = p + 1 + length;
    if (!condition) {
      if (const short result = runpart(c, elsemulti ? p + 2 : p + 1, elseend, &jump)) return result;
      if (jump != nullptr) {
        *next = jump;
        return 0;
      }
    }
    if (elsemulti) {
      if (elseend->token != tkend || elseend[1].token != tkif) return fail(c, elseend, kErrEndOfLine);
      if (const short err = expecteol(c, elseend + 2)) return err;
      *next = pastline(elseend + 2);
    } else {
      *next = elseend;
    }
    return 0;
  }
  *next = p;
  return 0;
}

// ---- repeat.

// The text of a value as scripts read it, without changing the value: a text is viewed in
// place, a number is formatted into `scratch`.
std::string_view valuetext(Handle record, std::string& scratch) {
  fred* value = reinterpret_cast<fred*>(*record);
  if (value->format == kFredHand) {
    if (value->texthand == nullptr) return {};
    return {*value->texthand, size_t(GetHandleSize(value->texthand))};
  }
  if (value->format == kFredInline) return {reinterpret_cast<const char*>(value->inlinetext + 1), value->inlinetext[0]};
  fred copy = *value;
  copy.fclass = kFredTemp;
  copy.texthand = nullptr;
  copy.boundrec = nullptr;
  formatfred(&copy, kFredHand);
  scratch.assign(fredaddr(&copy), size_t(getfredsize(&copy)));
  disposfred(&copy);
  return scratch;
}

bool isblank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

bool allblank(std::string_view text) {
  for (const char c : text)
    if (!isblank(c)) return false;
  return true;
}

// Where the items of a text end: a trailing item delimiter followed only by blanks is no item
// separator (the text itself stays as it is).
size_t itemsend(std::string_view text) {
  size_t end = text.size();
  while (end > 0 && isblank(text[end - 1])) --end;
  const char delimiter = char(mainglobals.itemdelimiter & 0xFF);
  if (end < text.size() && end > 0 && text[end - 1] == delimiter) return end - 1;
  return text.size();
}

// Puts the next chunk of a for-each loop into its variable; false when the source has no more.
bool nextchunk(repeatrecord* record) {
  std::string scratch;
  const std::string_view text = valuetext(record->source, scratch);
  size_t at = size_t(record->current);
  size_t start = at;
  size_t stop = at;
  switch (record->chunktype) {
    case kChunkLine:
    case kChunkItem: {
      const size_t limit = record->chunktype == kChunkItem ? itemsend(text) : text.size();
      if (at >= limit) return false;
      const char delimiter =
          char((record->chunktype == kChunkItem ? mainglobals.itemdelimiter : mainglobals.linedelimiter) & 0xFF);
      stop = at;
      while (stop < limit && text[stop] != delimiter) ++stop;
      record->current = SInt32(stop + 1);
      break;
    }
    case kChunkWord: {
      const char word = char(mainglobals.worddelimiter & 0xFF);
      const char line = char(mainglobals.linedelimiter & 0xFF);
      auto isdelimiter = [&](char c) { return c == word || c == line; };
      while (at < text.size() && isdelimiter(text[at])) ++at;
      if (at >= text.size()) return false;
      long advance = 0;
      long wordstart = 0;
      if (oneword(text.data() + at, long(text.size() - at), &advance, &wordstart) == 0) return false;
      start = at + size_t(wordstart);
      stop = at + size_t(advance);
      at = stop;
      while (at < text.size() && isdelimiter(text[at])) ++at;
      record->current = SInt32(at);
      break;
    }
    default:
      if (at >= text.size()) return false;
      stop = at + 1;
      record->current = SInt32(stop);
      break;
  }
  fred chunk{};
  if (charstonewfred(text.data() + start, long(stop - start), &chunk) != 0) return false;
  fredtofred(&chunk, reinterpret_cast<fred*>(*record->variable));
  disposfred(&chunk);
  return true;
}

// A loop that runs no round: execution goes on after its end repeat line.
short skiploop(runcall& c, atom* t, atom** next) {
  long switches = 0;
  atom* closing = findendrepeat(nextline(t, c.end), c.end, &switches);
  if (closing == nullptr) return fail(c, t, kErrNoEndRepeat);
  *next = nextline(closing, c.end);
  return 0;
}

short pushloop(runcall& c, atom* t, const repeatrecord& record) {
  if (const short err = addrepeat()) return fail(c, t, err);
  *toprepeat() = record;
  return 0;
}

void setcounter(const repeatrecord& record) {
  if (record.variable != nullptr) longtofred(record.current, reinterpret_cast<fred*>(*record.variable));
}

short repeatforeach(runcall& c, atom* t, atom* word, atom** next) {
  if (!ischunktype(word->token)) return fail(c, word, kErrNoChunkType);
  atom* name = word + 1;
  if (endsline(name)) return fail(c, name, kErrNoChunkType);
  varentry variable{};
  if (const short err = createvars(name, c.text, c.vars, &variable)) return fail(c, name, err);
  if (name[1].token != tkin) return fail(c, name + 1, kErrNoIn);
  atom* sourcename = name + 2;
  varentry source{};
  if (endsline(sourcename)) return fail(c, sourcename, 16);
  if (const short err = findvars(sourcename, c.text, c.vars, &source)) return fail(c, sourcename, err);
  if (const short err = expecteol(c, sourcename + 1)) return err;
  repeatrecord record{};
  record.step = 1;
  record.chunktype = word->token;
  record.variable = variable.value;
  record.source = source.value;
  record.loopstart = nextline(t, c.end);
  std::string scratch;
  const std::string_view text = valuetext(source.value, scratch);
  const bool blanks = record.chunktype == kChunkLine || record.chunktype == kChunkItem;
  if (text.empty() || (blanks && allblank(text))) return skiploop(c, t, next);
  if (const short err = pushloop(c, t, record)) return err;
  if (!nextchunk(toprepeat())) {
    poprepeat();
    return skiploop(c, t, next);
  }
  *next = record.loopstart;
  return 0;
}

short repeatwith(runcall& c, atom* t, atom* name, atom** next) {
  if (endsline(name)) return fail(c, name, kErrNoEquals);
  varentry variable{};
  if (const short err = createvars(name, c.text, c.vars, &variable)) return fail(c, name, err);
  if (name[1].token != tkis) return fail(c, name + 1, kErrNoEquals);
  SInt32 start = 0;
  long used = 0;
  if (const short err = evaluatelong(c, name + 2, &start, &used)) return err;
  atom* p = name + 2 + used;
  const bool down = p->token == tkdown;
  if (down) ++p;
  if (p->token != tkto) return fail(c, p, kErrNoTo);
  SInt32 finish = 0;
  if (const short err = evaluatelong(c, p + 1, &finish, &used)) return err;
  repeatrecord record{};
  record.step = down ? -1 : 1;
  record.low = down ? finish : start;
  record.high = down ? start : finish;
  record.current = start;
  record.variable = variable.value;
  record.loopstart = nextline(t, c.end);
  if (record.current < record.low || record.current > record.high) return skiploop(c, t, next);
  setcounter(record);
  if (const short err = pushloop(c, t, record)) return err;
  *next = record.loopstart;
  return 0;
}

short runrepeat(runcall& c, atom* t, atom** next) {
  atom* a = t + 1;
  repeatrecord record{};
  record.loopstart = t;
  if (endsline(a) || a->token == tkforever) {
    if (!endsline(a))
      if (const short err = expecteol(c, a + 1)) return err;
    if (const short err = pushloop(c, t, record)) return err;
    *next = nextline(t, c.end);
    return 0;
  }
  if (a->token == tkwhile || a->token == tkuntil) {
    SInt16 condition = 0;
    long used = 0;
    if (const short err = evaluatebool(c, a + 1, &condition, &used)) return err;
    if (const short err = expecteol(c, a + 1 + used)) return err;
    if ((a->token == tkwhile) != (condition != 0)) return skiploop(c, t, next);
    if (const short err = pushloop(c, t, record)) return err;
    *next = nextline(t, c.end);
    return 0;
  }
  if (a->token == tkwith) return repeatwith(c, t, a + 1, next);
  if (a->token == tkeach) return repeatforeach(c, t, a + 1, next);
  if (a->token == tkfor && a[1].token == tkeach) return repeatforeach(c, t, a + 2, next);
  if (a->token == tkfor) ++a;
  SInt32 count = 0;
  long used = 0;
  if (const short err = evaluatelong(c, a, &count, &used)) return err;
  atom* p = a + used;
  if (p->token == tktimes) ++p;
  if (const short err = expecteol(c, p)) return err;
  if (count < 0) return fail(c, a, kErrNegativeCount);
  if (count == 0) return skiploop(c, t, next);
  record = repeatrecord{1, 1, count, 1, nullptr, nextline(t, c.end), nullptr, 0};
  if (const short err = pushloop(c, t, record)) return err;
  *next = record.loopstart;
  return 0;
}

short endrepeat(runcall& c, atom* t, atom** next) {
  if (const short err = expecteol(c, t + 2)) return err;
  repeatrecord* record = toprepeat();
  if (record == nullptr) return fail(c, t, kErrEnd);
  const repeatrecord loop = *record;
  if (loop.step == 0) {
    poprepeat();
    *next = loop.loopstart;
    return 0;
  }
  if (loop.chunktype != 0) {
    if (nextchunk(record)) {
      *next = loop.loopstart;
    } else {
      poprepeat();
      *next = nextline(t, c.end);
    }
    return 0;
  }
  record->current += loop.step;
  if (record->current < loop.low || record->current > loop.high) {
    poprepeat();
    *next = nextline(t, c.end);
    return 0;
  }
  setcounter(*record);
  *next = loop.loopstart;
  return 0;
}

// ---- switch.

short runswitch(runcall& c, atom* t, atom** next) {
  // The chain: switch, each case, the end of end switch.
  atom* firstcase = linked(c, t);
  if (firstcase == nullptr) return fail(c, t, kErrNoEndSwitch);
  atom* closing = firstcase;
  while (closing->token == tkcase) {
    closing = linked(c, closing);
    if (closing == nullptr) return fail(c, t, kErrNoEndSwitch);
  }
  if (closing->token != tkend) return fail(c, t, kErrNoEndSwitch);
  if (endsline(t + 1)) {
    if (const short err = pushswitch(closing)) return fail(c, t, err);
    c.conditioncases = true;
    *next = firstcase;
    return 0;
  }
  fred value{};
  long used = 0;
  if (const short err = evaluate(c, t + 1, &value, &used)) return err;
  if (const short err = expecteol(c, t + 1 + used)) {
    disposfred(&value);
    return err;
  }
  if (const short err = pushswitch(closing)) {
    disposfred(&value);
    return fail(c, t, err);
  }
  *next = closing;
  for (atom* k = firstcase; k->token == tkcase; k = linked(c, k)) {
    fred candidate{};
    if (const short err = evaluate(c, k + 1, &candidate, &used)) {
      disposfred(&value);
      return err;
    }
    const bool equal = fredisfred(&value, &candidate) != 0;
    disposfred(&candidate);
    if (equal) {
      c.conditioncases = false;
      *next = nextline(k, c.end);
      break;
    }
  }
  disposfred(&value);
  return 0;
}

short runcase(runcall& c, atom* t, atom** next) {
  fred value{};
  long used = 0;
  if (const short err = evaluate(c, t + 1, &value, &used)) return err;
  short err = expecteol(c, t + 1 + used);
  if (err == 0 && c.conditioncases) {
    SInt16 flag = 0;
    err = fredtobool(&value, &flag);
    if (err != 0) {
      c.errat = t + 1;
    } else if (flag) {
      c.conditioncases = false;
      *next = nextline(t, c.end);
    } else {
      *next = linked(c, t);
      if (*next == nullptr) err = fail(c, t, kErrNoEndSwitch);
    }
  } else if (err == 0) {
    *next = nextline(t, c.end);
  }
  disposfred(&value);
  return err;
}

short endswitch(runcall& c, atom* t, atom** next) {
  if (const short err = expecteol(c, t + 2)) return err;
  if (mainglobals.switchtop < 0) return fail(c, t, kErrEnd);
  popswitch();
  c.conditioncases = false;
  *next = nextline(t, c.end);
  return 0;
}

// ---- try, catch, throw.

short runtry(runcall& c, atom* t, atom** next) {
  atom* part = linked(c, t);
  if (part == nullptr) return fail(c, t, kErrNoEndTry);
  if (const short err = expecteol(c, t + 1)) return err;
  // A failed block may leave loops and switches of its own open; they end with it.
  const SInt32 repeattop = mainglobals.repeattop;
  const SInt32 switchtop = mainglobals.switchtop;
  ++mainglobals.trydepth;
  atom* jump = nullptr;
  const short result = runpart(c, nextline(t, c.end), part, &jump);
  if (mainglobals.trydepth > 0) --mainglobals.trydepth;
  if (result > 0) {
    mainglobals.repeattop = repeattop;
    mainglobals.switchtop = switchtop;
    c.tryresult = result;
    *next = part;
    return 0;
  }
  // Leaving the handler, the loop or the switch from inside the block works as anywhere else.
  if (result < 0) return result;
  c.tryresult = 0;
  *next = jump != nullptr ? jump : part;
  return 0;
}

// Puts the try result into the catch container.
short putresult(runcall& c, atom* at, long* used) {
  objdest dest{};
  if (const short err = destination(c.script, at, c.text, c.vars, used, &dest, 1, 0)) return fail(c, at, err);
  short err = 0;
  if (dest.kind == kDestVariable && dest.chunkflag == 0) {
    longtofred(c.tryresult, &dest.value);
  } else {
    // Chunks and other containers need the container writers, which this runner does not own.
    err = fail(c, at, kErrWrongContainer);
  }
  disposfred(&dest.value);
  return err;
}

short runcatch(runcall& c, atom* t, atom** next) {
  atom* part = linked(c, t);
  if (part == nullptr) return fail(c, t, kErrNoEndTry);
  if (!endsline(t + 1)) {
    long used = 0;
    if (const short err = putresult(c, t + 1, &used)) return err;
    if (const short err = expecteol(c, t + 1 + used)) return err;
  }
  atom* jump = nullptr;
  if (c.tryresult > 0) {
    c.tryresult = 0;
    if (const short result = runpart(c, nextline(t, c.end), part, &jump)) return result;
  }
  c.tryresult = 0;
  *next = jump != nullptr ? jump : part;
  return 0;
}

short endtry(runcall& c, atom* t, atom** next) {
  if (const short err = expecteol(c, t + 2)) return err;
  *next = nextline(t, c.end);
  return 0;
}

short runthrow(runcall& c, atom* t, atom** next) {
  *next = nextline(t, c.end);
  if (endsline(t + 1)) return 0;
  SInt32 number = 0;
  long used = 0;
  if (const short err = evaluatelong(c, t + 1, &number, &used)) return err;
  if (const short err = expecteol(c, t + 1 + used)) return err;
  c.errat = t;
  return SInt16(UInt16(UInt32(number) & 0xFFFF));
}

// ---- leaving handlers.

short runreturn(runcall& c, atom* t) {
  fred value{};
  long used = 0;
  if (!endsline(t + 1)) {
    if (const short err = evaluate(c, t + 1, &value, &used)) return err;
    if (const short err = expecteol(c, t + 1 + used)) {
      disposfred(&value);
      return err;
    }
  } else if (const short err = charstonewfred("", 0, &value)) {
    return fail(c, t, err);
  }
  if (c.returnslot != nullptr) {
    disposfred(c.returnslot);
    *c.returnslot = value;
  } else {
    if (mainglobals.resulttext != nullptr) fredtohand(&value, mainglobals.resulttext);
    disposfred(&value);
  }
  return kExitHandler;
}

short runexit(runcall& c, atom* t, atom** next) {
  const SInt16 word = t[1].token;
  if (word == tkrepeat || word == tkswitch) {
    if (const short err = expecteol(c, t + 2)) return err;
  }
  if (word == tkrepeat) {
    if (mainglobals.repeattop < 0) return fail(c, t, kErrExitRepeat);
    return leaveloop(c, nextline(t, c.end), kExitRepeat, next);
  }
  if (word == tkswitch) {
    atom* closing = topswitch();
    if (closing == nullptr) return fail(c, t, kErrExitSwitch);
    if (closing >= c.first && closing < c.end) {
      *next = closing;
      return 0;
    }
    return kExitSwitch;
  }
  if (word == tkscript) return kExitHandler;
  if (word == tkto && t[2].token == tkkestravox) {
    if (const short err = expecteol(c, t + 3)) return err;
    return kExitToTop;
  }
  if (c.name != nullptr && sameword(t + 1, c.text, c.name, c.text)) return kExitHandler;
  return fail(c, t + 1, kErrExit);
}

short runnext(runcall& c, atom* t, atom** next) {
  if (t[1].token != tkrepeat) return fail(c, t + 1, kErrNext);
  if (const short err = expecteol(c, t + 2)) return err;
  if (mainglobals.repeattop < 0) return fail(c, t, kErrNextRepeat);
  return leaveloop(c, nextline(t, c.end), kNextRepeat, next);
}

// ---- drops and commands.

short rundropverdict(runcall& c, atom* t, atom** next) {
  atom* p = t + 1;
  if (p->token == tkdrop) ++p;
  if (const short err = expecteol(c, p)) return err;
  *next = nextline(t, c.end);
  if (!mainglobals.dropreceiving) return 0;
  mainglobals.dropverdict = t->token;
  return kExitToTop;
}

short runcommand(runcall& c, atom* t, atom** next) {
  *next = nextline(t, c.end);
  const short result = sendmes(c.script, t, c.text, c.vars, nullptr, kSendStatement);
  if (result > 0) c.errat = t;
  return result;
}

short rundeclaration(runcall& c, atom* t, atom** next) {
  atom* at = t + 1;
  short err = 0;
  switch (t->token) {
    case tkglobal: err = declareglobals(t + 1, c.text, c.vars, &at); break;
    case tkglobals: err = declareallglobals(c.vars); break;
    default: err = declarelocals(c.script, t + 1, c.text, c.vars, t->token == tkenum, &at); break;
  }
  if (err != 0) return fail(c, at, err);
  if (const short eol = expecteol(c, at)) return eol;
  *next = nextline(t, c.end);
  return 0;
}

short statement(runcall& c, atom* t, atom** next) {
  c.errat = t;
  switch (t->token) {
    case tkif: return runif(c, t, next);
    case tkelse: return kErrElse;
    case tkrepeat: return runrepeat(c, t, next);
    case tkend:
      switch (t[1].token) {
        case tkrepeat: return endrepeat(c, t, next);
        case tkswitch: return endswitch(c, t, next);
        case tktry: return endtry(c, t, next);
        default: return fail(c, t + 1, kErrEnd);
      }
    case tknext: return runnext(c, t, next);
    case tkexit: return runexit(c, t, next);
    case tkpass:
      if (c.name != nullptr && sameword(t + 1, c.text, c.name, c.text)) return kPass;
      return fail(c, t + 1, kErrPass);
    case tkreturn: return runreturn(c, t);
    case tkswitch: return runswitch(c, t, next);
    case tkcase: return runcase(c, t, next);
    case tktry: return runtry(c, t, next);
    case tkcatch: return runcatch(c, t, next);
    case tkthrow: return runthrow(c, t, next);
    case tkglobal:
    case tkglobals:
    case tklocal:
    case tkenum: return rundeclaration(c, t, next);
    case tkaccept:
    case tkignore:
    case tkrefuse: return rundropverdict(c, t, next);
    default: return runcommand(c, t, next);
  }
}

// The services polled before each statement.
void housekeeping() {
  if (mainglobals.busycursor) {
    static SInt32 frame = 0;
    ++frame;
    if (scripthooks.animatedcursor) scripthooks.animatedcursor(kBusyCursor, frame);
    mainglobals.busycursor = 0;
  }
  UInt32 ticks = 0;
  bool havetime = false;
  if (scripthooks.soundisplaying && scripthooks.soundisplaying()) {
    ticks = TickCount();
    havetime = true;
    if (scripthooks.checksound) scripthooks.checksound(ticks);
  }
  if (scripthooks.flushpending && scripthooks.flushpending() && scripthooks.checkflush)
    scripthooks.checkflush(havetime ? ticks : TickCount());
}

}  // namespace

short sameword(const atom* a, const char* atext, const atom* b, const char* btext) {
  if (a->token > 2000 && a->token == b->token) return 1;
  if (endsline(a) || endsline(b)) return 0;
  return a->length == b->length && equalchars(atext + a->offset, btext + b->offset, a->length) ? 1 : 0;
}

short runblock(hier* script, atom* name, atom* first, atom* end, Handle variables, fred* returnslot) {
  if (first >= end || script == nullptr || script->tokens == nullptr) return 0;
  runcall c{script, name, first, end, variables, returnslot, script->textptr, script->tokenptr,
            long(atomcount(script->tokens)), mainglobals.repeattop};
  if (nostack(kStackWanted)) {
    posterror(script, first, c.text);
    return kErrNoStack;
  }
  atom* t = first;
  while (t < end) {
    if (t->token == tkendoftext) break;
    if (t->token == tkendofline) {
      ++t;
      continue;
    }
    housekeeping();
    atom* next = nextline(t, end);
    short result = statement(c, t, &next);
    if (result == 0 && scripthooks.isabort) result = scripthooks.isabort();
    if (result > 0) {
      posterror(script, c.errat != nullptr ? c.errat : t, c.text);
      return result;
    }
    if (result < 0) return result;
    t = next;
  }
  if (mainglobals.repeattop != c.repeatentry) {
    posterror(script, t < end ? t : end - 1, c.text);
    return kErrOpenLoop;
  }
  return 0;
}

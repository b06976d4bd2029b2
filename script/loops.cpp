// The repeat statements: loops run in place, their state a record on the repeat stack, and
// reaching end repeat jumps back to the loop's start.
#include <algorithm>
#include <string_view>

#include "script/atom.h"
#include "script/blockcrawl.h"
#include "script/repeatstack.h"
#include "script/runstatements.h"
#include "script/tokens.h"
#include "shell/globals.h"
#include "values/chunks.h"
#include "values/conversions.h"
#include "values/fred.h"
#include "values/variables.h"

namespace runnerparts {
namespace {

constexpr short kErrNoChunkType = 4;
constexpr short kErrNoIn = 5;
constexpr short kErrNoTo = 7;
constexpr short kErrNoVariable = 16;
constexpr short kErrNoEndRepeat = 21;
constexpr short kErrNoEquals = 22;
constexpr short kErrNegativeCount = 24;

bool ischunktype(SInt16 token) { return intokenrange(token, chunktokens); }

// The text of a loop's source as scripts read it, without changing the value.
std::string_view sourcetext(Handle record, StringPtr scratch) {
  const fred* value = reinterpret_cast<const fred*>(*record);
  flattentext(value->texthand);  // a put into a chunk of the source in the loop may leave a gap
  return fredtextform(value, scratch);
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

}  // namespace

bool nextchunk(repeatrecord* record) {
  Str255 scratch;
  const std::string_view text = sourcetext(record->source, scratch);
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
      stop = std::min(text.substr(0, limit).find(delimiter, at), limit);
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
  // Straight into the variable, as copying a handle text made of the chunk would put it there:
  // the handle form is what arithmetic's error on a text that is no number tells (9, not 12).
  return charstofred(text.data() + start, long(stop - start), reinterpret_cast<fred*>(*record->variable)) == 0;
}

namespace {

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

short repeatforeach(runcall& c, atom* t, atom* word, atom** next) {
  if (!ischunktype(word->token)) return fail(c, word, kErrNoChunkType);
  atom* name = word + 1;
  if (endsline(name)) return fail(c, name, kErrNoChunkType);
  varentry variable{};
  if (const short err = createvars(name, c.text, c.vars, &variable)) return fail(c, name, err);
  if (name[1].token != tkin) return fail(c, name + 1, kErrNoIn);
  atom* sourcename = name + 2;
  varentry source{};
  if (endsline(sourcename)) return fail(c, sourcename, kErrNoVariable);
  if (const short err = findvars(sourcename, c.text, c.vars, &source)) return fail(c, sourcename, err);
  if (const short err = expecteol(c, sourcename + 1)) return err;
  repeatrecord record{};
  record.step = 1;
  record.chunktype = word->token;
  record.variable = variable.value;
  record.source = source.value;
  record.loopstart = nextline(t, c.end);
  Str255 scratch;
  const std::string_view text = sourcetext(source.value, scratch);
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
  if (down ? start < finish : start > finish) return skiploop(c, t, next);
  repeatrecord record{};
  record.step = down ? -1 : 1;
  record.last = finish;
  record.current = start;
  record.variable = variable.value;
  record.loopstart = nextline(t, c.end);
  setcounter(record);
  if (const short err = pushloop(c, t, record)) return err;
  *next = record.loopstart;
  return 0;
}

}  // namespace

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
  record = repeatrecord{1, count, 1, nullptr, nextline(t, c.end), nullptr, 0};
  if (const short err = pushloop(c, t, record)) return err;
  *next = record.loopstart;
  return 0;
}

short endrepeat(runcall& c, atom* t, atom** next) {
  if (const short err = expecteol(c, t + 2)) return err;
  repeatrecord* record = toprepeat();
  if (record == nullptr) return fail(c, t, kErrEnd);
  atom* loopstart = record->loopstart;
  if (record->step == 0) {
    poprepeat();
  } else if (record->chunktype != 0 ? !nextchunk(record) : !stepcounter(record)) {
    poprepeat();
    loopstart = nextline(t, c.end);
  }
  *next = loopstart;
  return 0;
}

}  // namespace runnerparts

// The tokenizer: script text into token records, with handler chains and block links.
//
// The scan goes byte by byte by character class. Besides cutting words it joins lines ended by ¬,
// drops comments and blank lines, moves a `then` that opens a line up to the line before it, puts
// every `else` at the start of a line, rewrites "card window" as "this window", chains the handler
// names that follow `on` and `function` at the start of a line, and links the parts of try/catch
// and switch/case blocks so that the runner can jump between them.
#include "script/tokenizer.h"

#include <cstring>

#include "platform/core/memory.h"
#include "script/atom.h"
#include "script/charclass.h"
#include "script/hier.h"
#include "script/keywords.h"
#include "script/statementplan.h"
#include "script/tokens.h"
#include "shell/globals.h"
#include "values/strings.h"

namespace {

// A script handles the built-in command or function: statements planned as reaching the
// built-in straight must search the path again.
void markhandled(SInt16 token) {
  UInt8& handled = mainglobals.handledtokens[handledtokenindex(token)];
  if (handled == 0) dropstatementplans();
  handled = 1;
}

constexpr Size kGrowBy = 1024;
constexpr Size kFirstCapacity = 32;
constexpr unsigned char kCR = 13;

// The token block as it is being filled.
struct tokenwriter {
  Handle tokens;
  Size count = 0;
  Size capacity = 0;

  atom* at(Size index) { return atoms(tokens) + index; }
  SInt16 previous() { return count > 0 ? at(count - 1)->token : SInt16(-1); }

  // Appends one record; false when the block could not grow.
  bool add(SInt16 token, Size offset, Size length, SInt32 link = -1) {
    if (count == capacity) {
      SetHandleSize(tokens, (capacity + kGrowBy) * Size(sizeof(atom)));
      if (MemError() != noErr) return false;
      capacity += kGrowBy;
    }
    *at(count++) = atom{token, SInt32(length), link, SInt32(offset), nullptr, {0.0}};
    return true;
  }
};

// An open try/catch or switch/case chain: the most recent record, linked back to older ones.
struct blockchain {
  SInt16 opener;  // try or switch
  SInt16 part;    // catch or case
  SInt32 head = -1;

  // After `end try`: the chain, newest first, is turned to point forward, each part to the next and
  // the last to the end token, back to and including the opening record; the enclosing block's
  // chain then continues from what that opening record held.
  void close(tokenwriter& w, SInt32 endindex) {
    SInt32 target = endindex;
    SInt32 current = head;
    SInt32 resume = -1;
    while (current != -1) {
      atom* record = w.at(current);
      const SInt32 older = record->link;
      record->link = target;
      if (record->token == opener) {
        resume = older;
        break;
      }
      target = current;
      current = older;
    }
    head = resume;
  }
};

bool iscommand(SInt16 token) { return intokenrange(token, commandtokens); }
bool isfunction(SInt16 token) { return intokenrange(token, functiontokens); }

}  // namespace

short atomize(Handle text, Handle tokens, hier* owner) {
  tokenwriter w{tokens};
  w.capacity = atomcount(tokens);
  // The text should end in CR NUL; its end counts as NUL, so that no text is read past.
  const Size size = GetHandleSize(text);
  const unsigned char* t = reinterpret_cast<const unsigned char*>(*text);
  auto byteat = [&](Size i) -> unsigned char { return i < size ? t[i] : 0; };

  SInt32 lasthandler[2] = {-1, -1};  // the last name after `on`, after `function`
  blockchain trychain{tktry, tkcatch};
  blockchain switchchain{tkswitch, tkcase};

  Size i = 0;
  for (;;) {
    const unsigned char c = byteat(i);
    switch (tokentable[c]) {
      case ccblank:
        ++i;
        break;
      case ccother:
        if (!w.add(tkunknown, i, 1)) return 37;
        ++i;
        break;
      case cccontinuation:
        while (byteat(i) != kCR && byteat(i) != 0) ++i;
        if (byteat(i) == kCR) ++i;
        break;
      case ccendofline:
        if (!w.add(tkendofline, i, 1)) return 37;
        while (byteat(i) == kCR) ++i;
        break;
      case ccendoftext: {
        if (!w.add(tkendoftext, i, 1)) return 37;
        SetHandleSize(tokens, w.count * Size(sizeof(atom)));
        if (MemError() != noErr) return 37;
        if (switchchain.head != -1) w.at(switchchain.head)->link = -1;
        return 0;
      }
      case ccquote: {
        Size end = i + 1;
        while (byteat(end) != '"' && byteat(end) != kCR && byteat(end) != 0) ++end;
        if (byteat(end) == '"') ++end;
        if (!w.add(tkstring, i, end - i)) return 37;
        i = end;
        break;
      }
      case ccdigit: {
        Size end = i + 1;
        while (tokentable[byteat(end)] == ccdigit) ++end;
        if (!w.add(tknumber, i, end - i)) return 37;
        i = end;
        break;
      }
      case ccoperator: {
        const unsigned char next = byteat(i + 1);
        if (c == '-' && next == '-') {
          while (byteat(i) != kCR && byteat(i) != 0) ++i;
          // A line holding only a comment leaves no record at all.
          if (w.count > 0 && w.previous() == tkendofline)
            while (byteat(i) == kCR) ++i;
          break;
        }
        SInt16 token = tkunknown;
        Size length = 1;
        switch (c) {
          case '(': token = tkleftparen; break;
          case ')': token = tkrightparen; break;
          case ',': token = tkcomma; break;
          case '-': token = tkminus; break;
          case '^': token = tkpower; break;
          case '*': token = tkmult; break;
          case '/': token = tkdivide; break;
          case '+': token = tkplus; break;
          case '=': token = tkis; break;
          case 173: token = tkisnot; break;         // ≠
          case 178: token = tklessequal; break;     // ≤
          case 179: token = tkgreaterequal; break;  // ≥
          case '&':
            token = next == '&' ? tkcatspace : tkconcat;
            break;
          case '<':
            token = next == '=' ? tklessequal : next == '>' ? tkisnot : tklessthan;
            break;
          case '>':
            token = next == '=' ? tkgreaterequal : tkgreaterthan;
            break;
        }
        // The two-byte forms win: &&, <=, >= and <>.
        if ((c == '&' && next == '&') || ((c == '<' || c == '>') && next == '=') || (c == '<' && next == '>'))
          length = 2;
        if (!w.add(token, i, length)) return 37;
        i += length;
        break;
      }
      case ccletter: {
        Size end = i + 1;
        while (tokentable[byteat(end)] == ccletter || tokentable[byteat(end)] == ccdigit) ++end;
        const Size length = end - i;
        const SInt16 token = length <= 255 ? stringtotoken(t + i, unsigned(length)) : tkunknown;
        const Size start = i;
        i = end;
        if (w.count == 0) {
          if (!w.add(token, start, length)) return 37;
          break;
        }
        SInt16 previous = w.previous();
        if (previous == tkcard && token == tkwindow) {
          w.at(w.count - 1)->token = tkthis;
          previous = tkthis;
        }
        const bool linestart = w.count == 1 || w.at(w.count - 2)->token == tkendofline;
        if (owner && (previous == tkon || previous == tkfunction) && linestart) {
          const int kind = previous == tkon ? 0 : 1;
          const SInt32 index = SInt32(w.count);
          if (!w.add(token, start, length)) return 37;
          if (lasthandler[kind] != -1) w.at(lasthandler[kind])->link = index;
          lasthandler[kind] = index;
          SInt32& first = kind == 0 ? owner->firston : owner->firstfun;
          if (first == -1) first = index;
          if (kind == 0 ? iscommand(token) : isfunction(token)) markhandled(token);
          break;
        }
        blockchain* chain = token == tkcatch || token == tktry       ? &trychain
                            : token == tkcase || token == tkswitch ? &switchchain
                                                                   : nullptr;
        if (chain) {
          SInt32 link = -1;
          const bool opener = token == chain->opener;
          if (opener && previous == tkend) {
            chain->close(w, SInt32(w.count - 1));
          } else if (!(opener && previous == tkexit)) {
            link = chain->head;
            chain->head = SInt32(w.count);
          }
          if (!w.add(token, start, length, link)) return 37;
          break;
        }
        if (token == tkthen && previous == tkendofline) {
          *w.at(w.count - 1) = atom{token, SInt32(length), -1, SInt32(start), nullptr, {0.0}};
          break;
        }
        if (token == tkelse && previous != tkendofline) {
          const atom before = *w.at(w.count - 1);
          if (!w.add(tkendofline, before.offset, before.length)) return 37;
        }
        if (!w.add(token, start, length)) return 37;
        break;
      }
    }
  }
}

short tokenize(Handle text, Handle* tokens) {
  *tokens = nullptr;
  appendstop(text);
  Handle block = NewHandle(kFirstCapacity * Size(sizeof(atom)));
  if (!block) return 37;
  *tokens = block;
  return atomize(text, block, nullptr);
}

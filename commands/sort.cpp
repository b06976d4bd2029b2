// The sort command: every card visited with messages locked and the pen hidden, its key taken,
// the keys ordered, and the window's card index rewritten in that order.
#include "commands/sort.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "commands/convert.h"
#include "commands/navigationstatus.h"
#include "commands/statementparts.h"
#include "platform/gui/collation.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/windowports.h"
#include "render/redraw.h"
#include "render/screenlock.h"
#include "script/atom.h"
#include "script/evaluator.h"
#include "script/scriptroutes.h"
#include "script/tokens.h"
#include "shell/cardswitchroutes.h"
#include "shell/globals.h"
#include "store/cardindex.h"
#include "store/cardrefs.h"
#include "store/memoryguard.h"
#include "store/objectcache.h"
#include "store/objectrecords.h"
#include "values/conversions.h"
#include "values/fred.h"
#include "values/stringlists.h"
#include "values/strings.h"
#include "values/textcompare.h"

namespace {

constexpr short kErrNoBy = 47;
constexpr short kErrSortMemory = 86;
constexpr short kErrKeyWordsLeft = 110;
constexpr short kErrNoMemory = 37;
constexpr short kResultLocked = 118;
constexpr short kResultNoDiskSpace = 119;
constexpr SInt32 kDiskReserve = 40000;
constexpr Size kRecordReserve = 20000;
constexpr Size kRecordBytes = 12;
constexpr Size kEntryBytes = 64;
constexpr size_t kInternationalLimit = 255;

struct sortrec {
  SInt32 position;  // the card's place in the index when it was visited, from 0
  std::string text{};
  double number = 0;
  SInt64 date = std::numeric_limits<SInt64>::min();
};

// The comparisons of the keys, ascending: below 0, 0 or above 0.
int textcomp(const sortrec& a, const sortrec& b) {
  const size_t common = std::min(a.text.size(), b.text.size());
  for (size_t i = 0; i < common; ++i) {
    const int difference = int(lowertable[UInt8(a.text[i])]) - int(lowertable[UInt8(b.text[i])]);
    if (difference != 0) return difference;
  }
  return int(a.text.size()) - int(b.text.size());
}

int numcomp(const sortrec& a, const sortrec& b) { return a.number < b.number ? -1 : a.number > b.number ? 1 : 0; }

int datecomp(const sortrec& a, const sortrec& b) { return a.date < b.date ? -1 : a.date > b.date ? 1 : 0; }

int intercomp(const sortrec& a, const sortrec& b) {
  const std::string_view x = std::string_view(a.text).substr(0, kInternationalLimit);
  const std::string_view y = std::string_view(b.text).substr(0, kInternationalLimit);
  return CollateMacRoman(x, y);
}

using comparator = int (*)(const sortrec&, const sortrec&);

comparator comparatorof(SInt16 kind) {
  switch (kind) {
    case tknumeric: return numcomp;
    case tkdatetime: return datecomp;
    case tkinternational: return intercomp;
    default: return textcomp;
  }
}

bool readskind(SInt16 token) {
  return token == tktext || token == tknumeric || token == tkdatetime || token == tkinternational;
}

short resulttext(short n) { return stringtohand(resultstr(n), mainglobals.resulttext) == 0 ? 0 : kErrNoMemory; }

short gotocard(SInt32 number) {
  if (cardswitchhooks.gotowindow == nullptr) return kErrNotAvailable;
  form reference{};
  reference.card = selector{selnumber, number, nullptr};
  return cardswitchhooks.gotowindow(&reference);
}

// The key of the card shown: an expression that fails gives the empty key of its kind.
short makekey(hier* context, atom* key, const char* source, Handle variables, SInt16 kind, sortrec* record,
              bool* wellformed) {
  fred value{};
  long used = 0;
  const bool evaluated = expression(context, key, source, variables, &used, &value) == 0;
  if (evaluated && statementends(key[used].token)) *wellformed = true;
  if (!evaluated) return 0;
  short err = 0;
  if (kind == tknumeric) {
    if (fredtodouble(&value, &record->number) != 0) record->number = 0;
  } else if (kind == tkdatetime) {
    Str255 scratch;
    SInt64 seconds = 0;
    if (!fredtextform(&value, scratch).empty() && getlongdatetime(&value, &seconds) == 0) record->date = seconds;
  } else {
    Str255 scratch;
    const std::string_view text = fredtextform(&value, scratch);
    if (nomemory(Size(text.size())))
      err = kErrSortMemory;
    else
      record->text.assign(text);
  }
  disposfred(&value);
  return err;
}

// Every card visited in index order, messages locked and the pen hidden, its key recorded.
short visit(hier* context, atom* key, const char* source, Handle variables, SInt16 kind, std::vector<sortrec>* records) {
  const SInt32 count = SInt32(recordsof<windowobject>(mainglobals.current.windowrecord)->cards);
  const SInt16 lockedbefore = mainglobals.lockmessages;
  mainglobals.lockmessages = 1;
  GrafPtr saved = nullptr;
  GetPort(&saved);
  GrafPtr port = mainglobals.current.window != nullptr ? GrafPtr(GetWindowPort(mainglobals.current.window)) : nullptr;
  SInt16 pen = 0;
  if (port != nullptr) {
    SetPort(port);
    pen = port->pnVis;
    SetPortPenVisibility(port, -1);
  }
  bool wellformed = false;
  short err = 0;
  for (SInt32 p = 0; p < count && err == 0; ++p) {
    err = gotocard(p + 1);
    if (err == 0) err = askabort();
    sortrec record{p};
    if (err == 0) err = makekey(context, key, source, variables, kind, &record, &wellformed);
    if (err == 0) records->push_back(std::move(record));
  }
  if (err == 0 && !wellformed) err = kErrKeyWordsLeft;
  if (port != nullptr) {
    SetPort(port);
    SetPortPenVisibility(port, pen);
  }
  SetPort(saved);
  mainglobals.lockmessages = lockedbefore;
  return err;
}

// The card index rewritten: entry i becomes the entry that stood at the i-th record's position.
short reorder(const std::vector<sortrec>& records) {
  const wind& w = mainglobals.current;
  if (nomemory(Size(records.size()) * kEntryBytes)) return kErrSortMemory;
  std::vector<cardentry> entries(records.size());
  for (size_t i = 0; i < entries.size(); ++i)
    if (const short err = getword(w.project, w.windowrecord, SInt32(i + 1), &entries[i])) return err;
  for (size_t i = 0; i < records.size(); ++i)
    if (const short err = putword(w.project, w.windowrecord, SInt32(i + 1), &entries[size_t(records[i].position)]))
      return err;
  return 0;
}

// After a failed visit the window goes back to the card it started on, without messages.
void returnto(SInt32 cardnumber) {
  const SInt16 lockedbefore = mainglobals.lockmessages;
  mainglobals.lockmessages = 1;
  if (mainglobals.current.cardnumber != cardnumber) gotocard(cardnumber);
  mainglobals.lockmessages = lockedbefore;
  drawedit(&mainglobals.current, nullptr);
}

}  // namespace

short comsort(hier* context, atom* atoms, const char* source, Handle variables) {
  wind& w = mainglobals.current;
  if (w.project == nullptr || w.windowrecord == nullptr) return 0;
  // A project that cannot take the new order changes nothing and says why in the result.
  if (islocked(w.project)) return resulttext(kResultLocked);
  if (nodiskspace(w.project, kDiskReserve)) return resulttext(kResultNoDiskSpace);
  SInt16 direction = tkascending;
  ++mainglobals.cardorderstamp;
  ++mainglobals.changeserial;
  atom* at = atoms + 1;
  if (at->token == tkascending || at->token == tkdescending) direction = (at++)->token;
  SInt16 kind = tktext;
  if (readskind(at->token)) kind = (at++)->token;
  if (at->token != tkby) return kErrNoBy;
  const SInt32 count = SInt32(recordsof<windowobject>(w.windowrecord)->cards);
  if (nomemory(Size(count) * kRecordBytes + kRecordReserve)) return kErrSortMemory;
  const SInt32 startcard = w.cardnumber;
  std::vector<sortrec> records;
  records.reserve(size_t(count));
  if (const short err = visit(context, at + 1, source, variables, kind, &records)) {
    returnto(startcard);
    return quietwhenelsewhere(err);
  }
  // Keys in the sort's direction; equal keys keep their previous order.
  const comparator compare = comparatorof(kind);
  const bool descending = direction == tkdescending;
  std::sort(records.begin(), records.end(), [compare, descending](const sortrec& a, const sortrec& b) {
    const int order = compare(a, b);
    if (order != 0) return descending ? order > 0 : order < 0;
    return a.position < b.position;
  });
  if (const short err = reorder(records)) return err;
  // The card shown keeps its own entry: its number follows it to its new place.
  const auto shown = std::find_if(records.begin(), records.end(),
                                  [&](const sortrec& r) { return r.position == w.cardnumber - 1; });
  if (shown != records.end()) w.cardnumber = SInt32(shown - records.begin()) + 1;
  return quietwhenelsewhere(gotocard(1));
}

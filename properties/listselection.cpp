// Selected rows of list fields.
#include "properties/listselection.h"

#include <algorithm>
#include <string>
#include <vector>

#include "commands/statementparts.h"
#include "fields/listfields.h"
#include "platform/core/memory.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/lists.h"
#include "platform/gui/windowports.h"
#include "properties/listcells.h"
#include "properties/objectproperty.h"
#include "properties/sethead.h"
#include "script/atom.h"
#include "script/evaluator.h"
#include "script/tokenizer.h"
#include "script/tokens.h"
#include "shell/currentwindowscope.h"
#include "shell/globals.h"
#include "store/objectrecords.h"
#include "store/objread.h"
#include "store/objref.h"
#include "values/conversions.h"
#include "values/fred.h"
#include "values/listvalues.h"
#include "values/objectpredicates.h"

namespace {

// Sets and reads the selected rows of list fields. sethilited resolves its field twice: once to
// check that it is a list shown in an open window, and again after the value has been evaluated,
// to change it. In between, readvalue gets the value as text and readrows evaluates the numbers in
// it; selectrows then replaces the selection. hilitedlines loads a missing list and leaves the
// text to lowcells, while hilitedtext reads the cells itself and loads nothing.
constexpr short kErrNoList = 1;
constexpr short kErrWrongWord = 2;
constexpr short kErrNotASpot = 11;
constexpr short kErrNotAList = 43;
constexpr short kErrNotShown = 132;
constexpr short kErrNoMemory = 37;
constexpr size_t kLongestCell = 32767;

ListHandle listof(const spot& s) { return static_cast<ListHandle>(s.liverecord); }
// The bounds are half open: top 0 and bottom 5 are the 5 rows 0 to 4.
SInt16 rowsof(ListHandle list) { return SInt16((*list)->dataBounds.bottom - (*list)->dataBounds.top); }

// The list field of the descriptor, shown in its open window: 11, 132 or 43 otherwise.
short shownlist(const objread& d, wind* open) {
  // The kind comes first because namedspot needs a spot. A field that is no list in a closed
  // window therefore answers 132, not 43.
  if (d.kind != refspot) return kErrNotASpot;
  if (d.location.window == nullptr || !windowshowsobject(d, open)) return kErrNotShown;
  return islist(&namedspot(d)) != 0 ? 0 : kErrNotAList;
}

// The row numbers of the comma-separated text, each still to be clamped; 2 for an atom that is
// neither a comma nor the end, or the conversion's error.
short readrows(hier* context, Handle text, Handle variables, std::vector<SInt32>* rows) {
  // An empty text names no rows and is no error, so sethilited then clears the selection.
  if (GetHandleSize(text) == 0) return 0;
  Handle tokens = nullptr;
  short err = tokenize(text, &tokens);
  for (atom* at = err == 0 ? atoms(tokens) : nullptr; at != nullptr;) {
    fred value{};
    long used = 0;
    // Each item is an expression of its own: `2,1+3` gives 2 and 4.
    if ((err = expression(context, at, *text, variables, &used, &value)) != 0) break;
    SInt32 row = 0;
    err = fredtolong(&value, &row);
    disposfred(&value);
    if (err != 0) break;
    rows->push_back(row);
    at += used;
    if (statementends(at->token)) break;
    if (at->token != tkcomma) {
      err = kErrWrongWord;
      break;
    }
    ++at;
  }
  if (tokens != nullptr) DisposeHandle(tokens);
  return err;
}

// The value of a hilitedLines statement read whole: the rows it names.
short readvalue(hier* context, atom* at, const char* source, Handle variables, std::vector<SInt32>* rows) {
  Handle text = nullptr;
  long used = 0;
  if (const short err = listonewh(context, at, source, variables, &used, &text)) return err;
  short err = statementends(at[used].token) ? readrows(context, text, variables, rows) : kErrWordsLeft;
  DisposeHandle(text);
  return err;
}

void selectrows(ListHandle list, const std::vector<SInt32>& rows) {
  const SInt16 count = rowsof(list);
  for (SInt16 row = 0; row < count; ++row) LSetSelect(false, Cell{row, 0}, list);
  // Without rows the clamp below would get the bounds 1 and 0, which std::clamp does not allow.
  if (count == 0) return;
  // Scripts count rows from 1, cells from 0: with 5 rows, 0 selects cell 0, 3 selects cell 2 and 9
  // selects cell 4. A repeated row changes nothing more.
  for (const SInt32 row : rows) LSetSelect(true, Cell{SInt16(std::clamp<SInt32>(row, 1, count) - 1), 0}, list);
}

}  // namespace

short sethilited(hier* context, atom* atoms, const char* source, Handle variables, SInt16) {
  objread d{};
  long used = 0;
  if (const short err = dofront(context, atoms, source, variables, &used, &d, 1)) return err;
  wind open{};
  short err = shownlist(d, &open);
  // Done before the error is looked at, so that each successful dofront is followed by a writeobj
  // and the descriptor is not held while the value is evaluated.
  writeobj(&d);
  if (err != 0) return err;
  std::vector<SInt32> rows;
  if ((err = readvalue(context, atoms + used, source, variables, &rows)) != 0) return err;
  // Evaluating the value may have changed what the first pass saw, so the field is resolved and
  // checked anew.
  if ((err = dofront(context, atoms, source, variables, &used, &d, 1)) != 0) return err;
  if ((err = shownlist(d, &open)) == 0) {
    spot& s = namedspot(d);
    {
      const currentwindowscope shown(open, true);
      // A load can leave the list null; that is answered with 1 below, after the selection has
      // been skipped.
      if (listof(s) == nullptr) forcelistload(&s, 1);
      if (listof(s) != nullptr) selectrows(listof(s), rows);
    }
    if (listof(s) == nullptr) err = kErrNoList;
    redrawspot(d);
  }
  writeobj(&d);
  return err;
}

short hilitedlines(const objread& d, fred* value) {
  spot& s = namedspot(d);
  wind open{};
  if (d.location.window == nullptr) return charstonewfred("", 0, value);
  if (listof(s) == nullptr && islist(&s) != 0 && windowshowsobject(d, &open)) {
    const currentwindowscope shown(open, true);
    forcelistload(&s, 1);
  }
  // The list may still be null here; lowcells then reads through a temporary one.
  return lowcells(&s, value);
}

short hilitedtext(const objread& d, fred* value) {
  const spot& s = namedspot(d);
  if (d.location.window == nullptr) return kErrNotShown;
  if (islist(&s) == 0) return kErrNotAList;
  ListHandle list = listof(s);
  std::string text;
  if (list != nullptr) {
    Cell cell{0, 0};
    std::vector<char> bytes(kLongestCell);
    for (bool first = true; LGetSelect(true, &cell, list); first = false) {
      // LGetCell takes the buffer's capacity in length and returns the bytes copied there, so it
      // is set again for each cell.
      SInt16 length = SInt16(bytes.size());
      LGetCell(bytes.data(), &length, cell, list);
      // Testing first instead of an empty text keeps empty cells: an empty cell followed by b
      // gives a return and b.
      if (!first) text += '\r';
      text.append(bytes.data(), size_t(length));
      ++cell.v;
    }
  }
  return charstonewfred(text.data(), long(text.size()), value) != 0 ? kErrNoMemory : 0;
}

// The selected lines of a list field.
#include "properties/listcells.h"

#include <string>

#include "fields/listfields.h"
#include "store/objectrecords.h"
#include "values/fred.h"
#include "values/objectpredicates.h"

namespace {
// Lists the selected rows of a list field as text, building a temporary list when the field has
// none loaded.
constexpr short kErrNoProperty = 43;
}  // namespace

short lowcells(spot* s, fred* value) {
  if (islist(s) == 0) return kErrNoProperty;
  ListHandle list = static_cast<ListHandle>(s->liverecord);
  ListHandle temporary = nullptr;
  if (list == nullptr) {
    temporary = fudgealistrec(s);
    if (temporary == nullptr) return kErrNoProperty;
    list = temporary;
  }
  std::string rows;
  // LGetSelect finds the next selected cell at or after cell, so the step keeps it from finding
  // the same one again; cells 0 and 2 give 1,3.
  for (Cell cell{0, 0}; LGetSelect(true, &cell, list); ++cell.v) {
    if (!rows.empty()) rows += ',';
    rows += std::to_string(cell.v + 1);
  }
  if (temporary != nullptr) LDispose(temporary);
  return charstonewfred(rows.data(), long(rows.size()), value);
}

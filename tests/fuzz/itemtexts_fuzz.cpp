// Fuzz entry of the item texts of tabs, segmented views and data browsers: any bytes read as
// "tabData" (with and without file types), "segmentData" and "columnData"; one item a counted
// line, labels of at most 255 characters free of returns and tabs, known column types.
#include <algorithm>
#include <string_view>

#include "platform/core/mactypes.h"
#include "render/itemtexts.h"
#include "tests/fuzz/fuzzentries.h"
#include "tests/fuzz/fuzzsupport.h"

int fuzzitemtexts(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = textof({data, size});
  const SInt32 lines = countitemlines(text);
  fuzzcheck(lines >= 0 && size_t(lines) <= size);
  for (bool filetypes : {false, true}) {
    const std::vector<labelleditem> items = parselabelleditems(text, filetypes);
    fuzzcheck(items.size() == size_t(lines));
    for (const labelleditem& item : items)
      fuzzcheck(item.label.size() <= 255 && item.label.find_first_of("\r\t") == std::string::npos);
  }
  constexpr OSType kTypes[] = {fourcc("text"), fourcc("icnr"), fourcc("ticn"), fourcc("date"), fourcc("chbx"),
                               fourcc("prog"), fourcc("rank"), fourcc("menu"), fourcc("sldr"), fourcc("????")};
  const std::vector<columnitem> columns = parsecolumnitems(text);
  fuzzcheck(columns.size() == size_t(lines));
  for (const columnitem& column : columns) {
    fuzzcheck(std::find(std::begin(kTypes), std::end(kTypes), column.type) != std::end(kTypes));
    fuzzcheck(!column.relative || column.type == fourcc("date"));
    fuzzcheck(column.justification >= -2 && column.justification <= 1);
  }
  return 0;
}

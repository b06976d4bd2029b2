// The externals' toolbox table: the routine-table slots that externals call through.
#include "externals/routinetable.h"

#include <cstddef>

namespace {

// Entries first..last take slots from `slot` on.
struct toolboxrun {
  int first;
  int last;
  int slot;
};

// Entries 9, 98-102, 138, 153, 194, 224 and 260-262 take no slot.
constexpr toolboxrun kToolboxRuns[] = {
    {0, 0, 123},     {1, 8, 71},      {10, 52, 80},    {53, 97, 124},   {103, 137, 174}, {139, 152, 209},
    {154, 191, 224}, {192, 193, 263}, {195, 209, 277}, {210, 211, 353}, {212, 220, 338}, {221, 221, 349},
    {222, 223, 347}, {225, 227, 350}, {228, 259, 395}, {263, 264, 430}, {265, 274, 441}, {275, 275, 453},
    {276, 276, 455}, {277, 281, 457}, {282, 283, 470}, {284, 285, 479},
};

}  // namespace

void buildtoolbox(std::array<routine, kToolboxEntries>* toolbox) {
  toolbox->fill(nullptr);
  for (const toolboxrun& run : kToolboxRuns)
    for (int entry = run.first; entry <= run.last; ++entry)
      (*toolbox)[std::size_t(entry)] = getproc(run.slot + entry - run.first);
}

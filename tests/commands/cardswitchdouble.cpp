#include "tests/commands/cardswitchdouble.h"

#include "commands/cardhistory.h"
#include "platform/core/memory.h"
#include "shell/cardswitchroutes.h"
#include "store/cardrefs.h"
#include "store/reftexts.h"

cardswitchdouble switcher;

namespace {

std::string text(Handle h) { return h ? std::string(*h, size_t(GetHandleSize(h))) : std::string(); }

goneto record(const form* f) {
  return {f->card.kind, f->card.value, text(f->card.name), f->window.kind, f->window.value, text(f->project.path)};
}

void arrive(const goneto& g) {
  std::string reference;
  if (g.cardkind == selid) reference = "card id " + std::to_string(g.cardvalue);
  if (g.cardkind == selname) reference = "card " + quotedname(g.cardname);
  if (reference.empty()) return;
  Handle h = nullptr;
  PtrToHand(reference.data(), &h, Size(reference.size()));
  addrecenttext(h);
  DisposeHandle(h);
}

short gotowindowdouble(form* f) {
  switcher.gone.push_back(record(f));
  if (switcher.answer == 0) arrive(switcher.gone.back());
  return switcher.answer;
}

short openwindowdouble(form* f, SInt16, SInt16 invisible) {
  switcher.gone.push_back(record(f));
  switcher.openedinvisible.push_back(invisible);
  return switcher.answer;
}

}  // namespace

void installswitcherdouble() {
  switcher = cardswitchdouble{};
  cardswitchhooks.gotowindow = gotowindowdouble;
  cardswitchhooks.openwindow = openwindowdouble;
}

void uninstallswitcherdouble() { cardswitchhooks = cardswitchroutes{}; }

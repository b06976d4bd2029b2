// The putMessage message that shows the message box's new text.
#include "commands/putmessage.h"

#include <array>

#include "commands/valuecommands.h"
#include "script/atom.h"
#include "script/errorroutes.h"
#include "script/tokens.h"

namespace {
constexpr short kIgnoreLockedMessages = 2;
constexpr unsigned char putmessagename[] = "\x0AputMessage";
}  // namespace

short sendputmessage() {
  if (errorhooks.cardsend != nullptr) return errorhooks.cardsend(putmessagename, kIgnoreLockedMessages);
  // Without a message path there is no handler on the way: the message reaches its built-in end.
  std::array<atom, 2> statement{};
  statement[0].token = tkputmessage;
  statement[1].token = tkendofline;
  return computmsg(nullptr, statement.data(), "", nullptr);
}

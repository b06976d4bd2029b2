// Fuzz entry of the remote program listing's reply reader: any bytes as the host's answer to the
// greeting and the framed requests. The listing never asks for more than 4,096 entries, never
// gives more names than entries asked, and decoding the bytes whole or one at a time agrees.
#include <algorithm>
#include <deque>
#include <vector>

#include "system/cobs.h"
#include "system/remotelist.h"
#include "tests/fuzz/fuzzentries.h"
#include "tests/fuzz/fuzzsupport.h"

namespace {

std::vector<std::uint8_t> decoded(const std::uint8_t* data, std::size_t size, std::size_t step, bool* complete) {
  std::vector<std::uint8_t> out(4096);
  std::uint8_t* to = out.data();
  std::size_t room = out.size();
  std::uint16_t state = 0;
  *complete = false;
  while (size > 0 && data != nullptr) {
    std::size_t available = std::min(step, size);
    const std::size_t given = available;
    const std::uint8_t* from = data;
    const int done = COBSDecode(&from, &available, &to, &room, &state);
    if (from == nullptr) break;
    size -= given - available;
    data = from;
    if (done) {
      *complete = true;
      break;
    }
    if (room == 0) break;
  }
  out.resize(std::size_t(to - out.data()));
  return out;
}

}  // namespace

int fuzzremotereply(const std::uint8_t* data, std::size_t size) {
  bool wholecomplete = false, bytecomplete = false;
  const auto whole = decoded(data, size, size == 0 ? 1 : size, &wholecomplete);
  const auto bybyte = decoded(data, size, 1, &bytecomplete);
  fuzzcheck(wholecomplete == bytecomplete);
  if (wholecomplete) fuzzcheck(whole == bybyte);

  std::deque<std::uint8_t> answer(data, data + size);
  std::size_t requests = 0;
  remotestream stream;
  stream.write = [&](const std::uint8_t* bytes, std::size_t n) {
    if (n > 0 && bytes[n - 1] == 0 && n != 12) ++requests;
    return true;
  };
  stream.readbyte = [&](std::uint8_t* b) {
    if (answer.empty()) return false;
    *b = answer.front();
    answer.pop_front();
    return true;
  };
  if (negotiateProtocol(stream)) {
    if (const auto names = listremoteprograms(stream)) fuzzcheck(names->size() <= 4096);
    fuzzcheck(requests <= 4);
  }
  return 0;
}

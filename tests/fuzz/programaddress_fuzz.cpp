// Fuzz entry of the program chooser's addresses: the first line a typed address, each further
// line a remote program's URL path. A usable host is four numbers below 256 taken from the text
// after the prefix; an address without one lists nothing and stays as typed; a path becomes a row
// of at most 255 Mac Roman characters or none.
#include <cctype>
#include <string>
#include <vector>

#include "dialogs/programchooser.h"
#include "tests/fuzz/fuzzentries.h"
#include "tests/fuzz/fuzzsupport.h"

int fuzzprogramaddress(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t end = input.find('\n');
  const std::string typed = input.substr(0, end);
  std::string head = typed.substr(0, 7);
  for (char& c : head) c = char(std::tolower(static_cast<unsigned char>(c)));
  const std::string url = head == "eppc://" ? typed : "eppc://" + typed;
  if (const auto host = dottedquadhost(url)) {
    fuzzcheck(url.compare(7, host->size(), *host) == 0);
    int parts = 1;
    for (const char c : *host) {
      fuzzcheck((c >= '0' && c <= '9') || c == '.');
      parts += c == '.' ? 1 : 0;
    }
    fuzzcheck(parts == 4);
  } else if (!typed.empty()) {
    // No host to ask: nothing is listed, nothing is reached over the network.
    std::vector<std::string> rows{"left over"};
    std::string address = typed;
    fuzzcheck(populateprocesslist(&rows, &address, "127.0.0.2") == 2);
    fuzzcheck(rows.empty() && address == typed);
  }
  for (size_t at = end == std::string::npos ? input.size() : end + 1; at < input.size();) {
    const size_t next = std::min(input.find('\n', at), input.size());
    if (const auto row = programrow(input.substr(at, next - at))) fuzzcheck(row->size() <= 255);
    at = next + 1;
  }
  return 0;
}

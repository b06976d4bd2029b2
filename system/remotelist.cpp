// The remote program listing: the URL, the connection, the greeting, the framed request and reply.
#include "system/remotelist.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/core/asciitext.h"
#include "platform/core/bigendian.h"
#include "platform/core/macroman.h"
#include "platform/core/processlist.h"
#include "system/cobs.h"
#include "system/eventtargets.h"

namespace {

constexpr std::uint8_t kGreeting[12] = {'P', 'P', 'C', 'T', 0, 0, 0, 0, 0, 0, 0, 0};
constexpr std::size_t kRequestSize = 114;
constexpr std::size_t kEntrySize = 74;
constexpr std::uint16_t kFirstCount = 512;
constexpr std::uint16_t kMostEntries = 4096;  // a host that always fills the count is not asked forever
constexpr int kAttempts = 16;
// 25 waits of 83 ms make 2,075 ms.
constexpr int kWritePolls = 25, kWritePollMs = 83;   // about 2 seconds for the connection
constexpr int kReadWaitMs = 25000;                   // the host's answer, byte by byte
constexpr const char* kDefaultPort = "3031";

struct parsedurl {
  std::string scheme, host, port, path;
};

std::optional<parsedurl> parseurl(const std::string& url) {
  const std::size_t colon = url.find("://");
  if (colon == std::string::npos || colon == 0) return std::nullopt;
  parsedurl p;
  p.scheme = url.substr(0, colon);
  const std::size_t hoststart = colon + 3;
  // The search starts behind "://", or it would find the slashes of the scheme.
  const std::size_t slash = url.find('/', hoststart);
  std::string authority = url.substr(hoststart, slash == std::string::npos ? std::string::npos : slash - hoststart);
  p.path = slash == std::string::npos ? std::string() : url.substr(slash);
  if (const std::size_t at = authority.rfind(':'); at != std::string::npos) {
    p.port = authority.substr(at + 1);
    authority.resize(at);
  }
  p.host = authority;
  return p;
}

bool sameascii(const std::string& a, const char* b) {
  return MacRomanEqualCaseless(a, b);
}

// A connected socket to the host, or -1; the connection may take about 2 seconds.
int connecthost(const parsedurl& url) {
  addrinfo hints{};
  // Leaves the address family open, so the lookup may return IPv4 and IPv6 addresses; they are
  // tried in the order given until one connects.
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(url.host.c_str(), url.port.empty() ? kDefaultPort : url.port.c_str(), &hints, &found) != 0)
    return -1;
  int fd = -1;
  for (addrinfo* a = found; a != nullptr && fd < 0; a = a->ai_next) {
    // Non-blocking, so that connect returns at once and the polls below set the limit on the wait,
    // not the system's own, longer timeout.
    fd = socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) continue;
    if (connect(fd, a->ai_addr, a->ai_addrlen) == 0) break;
    bool open = false;
    pollfd p{fd, POLLOUT, 0};
    // The time applies to each address, so a host with several silent ones takes a multiple of it.
    for (int i = 0; i < kWritePolls && !open; ++i) {
      if (poll(&p, 1, kWritePollMs) > 0) {
        // A poll that reports the socket ready says only that the attempt is over; SO_ERROR tells
        // whether it succeeded.
        int err = 0;
        socklen_t size = sizeof err;
        open = getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &size) == 0 && err == 0;
        if (!open) break;
      }
    }
    if (!open) {
      close(fd);
      // Back to -1, which both keeps the address loop going and is the answer if no address is
      // left.
      fd = -1;
    }
  }
  freeaddrinfo(found);
  return fd;
}

// The stream holds only the descriptor's number and does not own it: it must not be used after
// AEListProcessesOnRemoteMachine closes the socket.
remotestream socketstream(int fd) {
  remotestream s;
  s.write = [fd](const std::uint8_t* bytes, std::size_t size) {
    while (size > 0) {
      pollfd p{fd, POLLOUT, 0};
      if (poll(&p, 1, kReadWaitMs) <= 0) return false;
      // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a connection
      // closed by the peer into an error return; without it SIGPIPE could end the process.
      const ssize_t put = send(fd, bytes, size, MSG_NOSIGNAL);
      if (put <= 0) return false;
      bytes += put;
      size -= std::size_t(put);
    }
    return true;
  };
  s.readbyte = [fd](std::uint8_t* byte) {
    pollfd p{fd, POLLIN, 0};
    // The wait starts anew for each byte. A connection closed by the peer makes recv return 0,
    // which counts as failure.
    return poll(&p, 1, kReadWaitMs) > 0 && recv(fd, byte, 1, 0) == 1;
  };
  return s;
}

// The framed reply decoded, or nothing when it cannot be read or exceeds the room.
std::optional<std::vector<std::uint8_t>> readreply(const remotestream& stream, std::size_t room) {
  std::vector<std::uint8_t> reply(room);
  std::uint8_t* out = reply.data();
  std::size_t left = room;
  // The decoder is fed one byte at a time, so its state, the output pointer and the room left must
  // live outside the loop.
  std::uint16_t state = 0;
  for (;;) {
    std::uint8_t byte = 0;
    if (!stream.readbyte(&byte)) return std::nullopt;
    const std::uint8_t* in = &byte;
    std::size_t available = 1;
    const int done = COBSDecode(&in, &available, &out, &left, &state);
    if (in == nullptr || available != 0) return std::nullopt;  // an invalid code, or no room left
    if (done) break;
  }
  // The buffer was made at full room; this cuts it to the bytes decoded.
  reply.resize(std::size_t(out - reply.data()));
  return reply;
}

// Gives the names in the same escaped form as those of a remote host, so the caller handles both
// lists alike.
std::vector<std::string> localprograms() {
  std::vector<std::string> names;
  for (const runningprocess& process : runningprocesses())
    if (process.acceptsevents) names.push_back(urlescaped(MacRomanToUTF8(process.name)));
  return names;
}

}  // namespace

std::string remoteurlpath(const std::string& url) {
  // An unreadable URL and one without a path both give an empty string.
  const auto parsed = parseurl(url);
  return parsed ? parsed->path : std::string();
}

std::string urldecoded(const std::string& text) {
  std::string out;
  // "%41" becomes char(4 * 16 + 1), "A", and skips its two digits. A percent sign without two hex
  // digits after it, as in "%4" or "%zz", is copied as it stands.
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%' && i + 2 < text.size() && HexDigitValue(text[i + 1]) >= 0 && HexDigitValue(text[i + 2]) >= 0) {
      out += char(HexDigitValue(text[i + 1]) * 16 + HexDigitValue(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string urlescaped(const std::string& utf8) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : utf8) {
    // Unsigned, so that b >> 4 stays within 0 to 15 for bytes from 0x80 up: 0xC3 gives "%C3".
    const auto b = std::uint8_t(c);
    if ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == '-' || b == '.' ||
        b == '_' || b == '~') {
      out += c;
    } else {
      out += '%';
      out += kHex[b >> 4];
      out += kHex[b & 15];
    }
  }
  return out;
}

// Sends first, then compares byte by byte and stops at the first difference, without waiting for
// the rest of the answer.
bool negotiateProtocol(const remotestream& stream) {
  if (!stream.write(kGreeting, sizeof kGreeting)) return false;
  for (const std::uint8_t expected : kGreeting) {
    std::uint8_t byte = 0;
    if (!stream.readbyte(&byte) || byte != expected) return false;
  }
  return true;
}

std::vector<std::uint8_t> listrequestframe(std::uint16_t count) {
  // The zero fill also supplies the fields not written below: start index, script and the reserved
  // end.
  std::uint8_t request[kRequestSize] = {};
  putbe32(request, 0x4C505254);  // 'LPRT'
  putbe16(request + 6, count);
  request[10] = 1;
  request[11] = '=';
  putbe16(request + 44, 2);
  // A length byte of 1 and then the text. The field runs from offset 10 to 43, which puts the kind
  // at 44; the type at 46 is built the same way.
  request[46] = 1;
  request[47] = '=';
  // 114 + 0 + 3 = 117 bytes, room for the encoding's extra bytes and the delimiter. The encoder
  // moves out forward, and the frame is cut to what was written.
  std::vector<std::uint8_t> frame(kRequestSize + kRequestSize / 207 + 3);
  std::uint8_t* out = frame.data();
  COBSEncode(request, kRequestSize, &out, nullptr);
  *out++ = 0;
  frame.resize(std::size_t(out - frame.data()));
  return frame;
}

std::vector<std::string> replyprogramnames(const std::vector<std::uint8_t>& reply) {
  std::vector<std::string> names;
  // Only whole entries are read: 150 bytes hold two, and the last 2 bytes are ignored.
  for (std::size_t at = 0; at + kEntrySize <= reply.size(); at += kEntrySize) {
    // The length comes from the host. With 33 at most, the name ends by offset 38 of its entry and
    // cannot run past the reply.
    const std::uint8_t length = std::min<std::uint8_t>(reply[at + 4], 33);
    names.emplace_back(reinterpret_cast<const char*>(&reply[at + 5]), length);
  }
  return names;
}

std::optional<std::vector<std::string>> listremoteprograms(const remotestream& stream) {
  std::uint16_t count = kFirstCount;
  std::optional<std::vector<std::uint8_t>> reply;
  // The counts go 512, 1024, 2048, 4096, so kMostEntries ends the loop at the fourth request,
  // before the attempts run out.
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const std::vector<std::uint8_t> frame = listrequestframe(count);
    if (!stream.write(frame.data(), frame.size())) return std::nullopt;
    // Room for exactly the entries asked for, 512 * 74 = 37,888 bytes at first; a longer reply
    // counts as unreadable.
    reply = readreply(stream, std::size_t(count) * kEntrySize);
    if (!reply || reply->size() < kEntrySize) return std::nullopt;
    // A reply with exactly count entries may have been cut short, while one with fewer is
    // complete. Each new request starts again at index 0, so its reply replaces the previous one.
    if (reply->size() / kEntrySize != count || count >= kMostEntries) break;
    count = std::uint16_t(count * 2);
  }
  return replyprogramnames(*reply);
}

std::optional<std::vector<std::string>> AEListProcessesOnRemoteMachine(const std::string& url, std::string* error) {
  std::string ignored;
  // Lets the code below set a text without testing whether the caller passed null.
  std::string& text = error ? *error : ignored;
  text.clear();
  if (url.empty()) {
    text = "Null URL";
    return std::nullopt;
  }
  const auto parsed = parseurl(url);
  if (!parsed || parsed->host.empty()) {
    text = "Invalid CFURLRef";
    return std::nullopt;
  }
  if (!sameascii(parsed->scheme, "EPPC")) {
    text = "Bad scheme in URL - only eppc:// allowed";
    return std::nullopt;
  }
  // The host is compared as text with this machine's address, so a host name that leads here still
  // goes over the network.
  if (const std::string own = localipv4address(); !own.empty() && MacRomanEqualCaseless(parsed->host, own))
    return localprograms();
  const int fd = connecthost(*parsed);
  if (fd < 0) {
    text = "Can't open connection to server for writing";
    return std::nullopt;
  }
  const remotestream stream = socketstream(fd);
  // Stays empty on both failures below, so every path from here runs through the one close of the
  // socket.
  std::optional<std::vector<std::string>> names;
  if (!negotiateProtocol(stream)) {
    text = "Can't negotiate protocol with remote host";
  } else if (auto listed = listremoteprograms(stream)) {
    names.emplace();
    // Converted first, because urlescaped expects UTF-8 and the reply holds Mac Roman.
    for (const std::string& name : *listed) names->push_back(urlescaped(MacRomanToUTF8(name)));
  } else {
    text = "No processes available on host";
  }
  close(fd);
  return names;
}

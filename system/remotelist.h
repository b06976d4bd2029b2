// The programs of another machine that take remote events, asked over TCP (port 3031 unless the
// URL names one): a 12-byte greeting 'PPCT' and eight zeros sent and expected back, then one
// framed list request and one framed reply (frames: system/cobs.h).
//
// Request, 114 bytes big-endian: 'LPRT', start index 0, the count asked for, the port name
// (script 0, name "=" as a length-prefixed 33-byte field, kind 2, type "="), 34 reserved zeros.
// Reply: 74-byte entries, the program's name a length-prefixed Mac Roman string at offset 4.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The program names as URL paths relative to the given URL (percent-escaped UTF-8), or nothing
// with the error text set. A URL naming this machine's address is answered from the local list.
std::optional<std::vector<std::string>> AEListProcessesOnRemoteMachine(const std::string& url, std::string* error);

// Both ends of a connection as the listing uses them: whole writes and reads, each false on
// failure or when the wait for the peer ends.
struct remotestream {
  std::function<bool(const std::uint8_t*, std::size_t)> write;
  std::function<bool(std::uint8_t*)> readbyte;
};
bool negotiateProtocol(const remotestream& stream);
// The request for count entries, framed with its delimiter.
std::vector<std::uint8_t> listrequestframe(std::uint16_t count);
// The exchange after the greeting: the names of the reply's entries, asking again with twice the
// count while the host fills it (up to 4,096 entries); nothing when a reply cannot be read.
std::optional<std::vector<std::string>> listremoteprograms(const remotestream& stream);
// The program names of a decoded reply, in order (Mac Roman).
std::vector<std::string> replyprogramnames(const std::vector<std::uint8_t>& reply);

// The URL's path (after the host and port), and a text with "+" and percent escapes decoded.
std::string remoteurlpath(const std::string& url);
std::string urldecoded(const std::string& text);
// Every byte but letters, digits and "-._~" percent-escaped.
std::string urlescaped(const std::string& utf8);

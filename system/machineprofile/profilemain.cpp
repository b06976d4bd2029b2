// kestravox-profile: the machine profile helper. Reports the hardware from /proc/cpuinfo,
// /proc/meminfo and /sys/class/dmi/id/ in one of two forms.
//
// Usage: kestravox-profile hardware         the text form:
//          Hardware:
//
//              Machine: <product name>
//              Processor: <model name>
//              ...                           one "    Label: value" line per known value
//        kestravox-profile hardware -xml    the property-list form: an array holding one dict
//          {section: "hardware", _items: [ {machine, machine family, processor,
//           processor count (integer), processor speed, memory, firmware version, serial number} ]}
//          where a value the system does not tell is left out.
// Any other arguments: a usage line on standard error and exit status 2.
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct fact {
  std::string key;    // in the property-list form
  std::string label;  // in the text form
  std::string value;  // empty when unknown
  bool number = false;
};

std::string firstline(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  while (!line.empty() && (line.back() == ' ' || line.back() == '\n')) line.pop_back();
  return line;
}

// The value after "key<blanks>:" of the first line that starts with key.
std::string field(const std::string& text, const std::string& key) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(key, 0) != 0) continue;
    const size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    size_t start = line.find_first_not_of(" \t", colon + 1);
    return start == std::string::npos ? std::string() : line.substr(start);
  }
  return {};
}

std::string whole(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

int count(const std::string& text, const std::string& key) {
  std::istringstream lines(text);
  int n = 0;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(key, 0) == 0 && line.find(':') != std::string::npos) ++n;
  }
  return n;
}

std::vector<fact> facts() {
  const std::string dmi = "/sys/class/dmi/id/";
  const std::string cpuinfo = whole("/proc/cpuinfo");
  const std::string meminfo = whole("/proc/meminfo");
  const std::string mhz = field(cpuinfo, "cpu MHz");
  const std::string memory = field(meminfo, "MemTotal");
  const int processors = count(cpuinfo, "processor");
  std::string megabytes;
  if (!memory.empty()) megabytes = std::to_string(std::stoull(memory) / 1024) + " MB";
  return {
      {"machine", "Machine", firstline(dmi + "product_name")},
      {"machine family", "Machine Family", firstline(dmi + "product_family")},
      {"processor", "Processor", field(cpuinfo, "model name")},
      {"processor count", "Processor Count", processors > 0 ? std::to_string(processors) : std::string(), true},
      {"processor speed", "Processor Speed", mhz.empty() ? std::string() : std::to_string(std::lround(std::stod(mhz))) + " MHz"},
      {"memory", "Memory", megabytes},
      {"firmware version", "Firmware Version", firstline(dmi + "bios_version")},
      {"serial number", "Serial Number", firstline(dmi + "product_serial")},
  };
}

std::string xmlescaped(const std::string& s) {
  std::string out;
  for (const char c : s) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out.push_back(c);
    }
  }
  return out;
}

void writetext(const std::string& section) {
  std::string out = std::string(1, char(std::toupper(section[0]))) + section.substr(1) + ":\n\n";
  for (const fact& f : facts())
    if (!f.value.empty()) out += "    " + f.label + ": " + f.value + "\n";
  std::fputs(out.c_str(), stdout);
}

void writexml(const std::string& section) {
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<array>\n<dict>\n";
  out += "<key>section</key><string>" + xmlescaped(section) + "</string>\n<key>_items</key>\n<array>\n<dict>\n";
  for (const fact& f : facts()) {
    if (f.value.empty()) continue;
    out += "<key>" + xmlescaped(f.key) + "</key>";
    out += f.number ? "<integer>" + f.value + "</integer>\n" : "<string>" + xmlescaped(f.value) + "</string>\n";
  }
  out += "</dict>\n</array>\n</dict>\n</array>\n</plist>\n";
  std::fputs(out.c_str(), stdout);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && args[0] == "hardware") {
    writetext(args[0]);
    return 0;
  }
  if (args.size() == 2 && args[0] == "hardware" && args[1] == "-xml") {
    writexml(args[0]);
    return 0;
  }
  std::fputs("usage: kestravox-profile hardware [-xml]\n", stderr);
  return 2;
}

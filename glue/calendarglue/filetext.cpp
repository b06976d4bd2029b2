// Content lines (RFC 5545 3.1): a physical line that begins with a blank or a tab continues the
// one before; a line is a name, parameters, ':' outside quotes, and the value.
#include "glue/calendarglue/filetext.h"

#include <vector>

#include <libical/ical.h>

namespace {

constexpr char kUnparsed[] = "X-KESTRAVOX-UNPARSED";
constexpr char kLibraryError[] = "X-LIC-ERROR";

struct contentline {
  QByteArray raw;       // the physical lines as they stand, line ends included
  QByteArray unfolded;  // without line ends and continuation marks
};

std::vector<contentline> contentlines(const QByteArray& text) {
  std::vector<contentline> lines;
  qsizetype at = 0;
  while (at < text.size()) {
    qsizetype end = text.indexOf('\n', at);
    end = end < 0 ? text.size() : end + 1;
    const QByteArray physical = text.mid(at, end - at);
    QByteArray content = physical;
    while (content.endsWith('\n') || content.endsWith('\r')) content.chop(1);
    const bool continues = !lines.empty() && (physical.startsWith(' ') || physical.startsWith('\t'));
    if (continues) {
      lines.back().raw += physical;
      lines.back().unfolded += content.mid(1);
    } else {
      lines.push_back({physical, content});
    }
    at = end;
  }
  return lines;
}

// Where the value starts: after the first ':' outside a quoted parameter value; -1 without one.
qsizetype valuestart(const QByteArray& line) {
  bool quoted = false;
  for (qsizetype i = 0; i < line.size(); ++i) {
    if (line[i] == '"') quoted = !quoted;
    if (line[i] == ':' && !quoted) return i + 1;
  }
  return -1;
}

QByteArray nameof(const QByteArray& line) {
  qsizetype end = 0;
  while (end < line.size() && line[end] != ';' && line[end] != ':') ++end;
  return line.left(end).toUpper();
}

bool isblank(char c) { return c == ' ' || c == '\t'; }

// libical reads "\t" as a tab and a backslash before a letter it does not know as a blank; both
// survive its stripping of the value, at either end.
QByteArray escapedblank(char c) { return c == '\t' ? QByteArray("\\t") : QByteArray("\\s"); }

// The text line with the blanks around its value escaped, and a bare CR inside the value too,
// which libical's writer would drop: it reads as the line end it stands for. A backspace or a
// form feed, which no text value may hold and libical never writes, is left out, so that the
// value reads as it will be written (an id holding one still finds its item after a save).
QByteArray escapedtextline(const QByteArray& rawline) {
  const QByteArray line = QByteArray(rawline).replace('\b', QByteArray()).replace('\f', QByteArray());
  const qsizetype start = valuestart(line);
  qsizetype first = start, last = line.size();
  while (first < last && isblank(line[first])) ++first;
  while (last > first && isblank(line[last - 1])) --last;
  QByteArray escaped = line.left(start);
  for (qsizetype i = start; i < first; ++i) escaped += escapedblank(line[i]);
  escaped += line.mid(first, last - first).replace('\r', "\\n");
  for (qsizetype i = last; i < line.size(); ++i) escaped += escapedblank(line[i]);
  return escaped;
}

enum class reading { kept, unparsed, textvalue };

reading howlibicalreads(const QByteArray& line) {
  const QByteArray name = nameof(line);
  if (name == "BEGIN" || name == "END" || line.isEmpty()) return reading::kept;
  icalproperty* p = icalproperty_new_from_string(line.constData());
  if (p == nullptr) return reading::unparsed;
  const icalvalue* value = icalproperty_get_value(p);
  const bool damaged = icalproperty_get_first_parameter(p, ICAL_XLICERRORTYPE_PARAMETER) != nullptr;
  const bool text = value != nullptr && (icalvalue_isa(value) == ICAL_TEXT_VALUE || icalvalue_isa(value) == ICAL_X_VALUE);
  icalproperty_free(p);
  return damaged ? reading::unparsed : text ? reading::textvalue : reading::kept;
}

}  // namespace

QByteArray parseabletext(const QByteArray& file) {
  // The parser reads to the first zero byte.
  const QByteArray text = file.left(file.indexOf('\0') < 0 ? file.size() : file.indexOf('\0'));
  QByteArray parseable;
  for (const contentline& line : contentlines(text)) {
    switch (howlibicalreads(line.unfolded)) {
      case reading::kept: parseable += line.raw; break;
      case reading::unparsed:
        parseable += QByteArray(kUnparsed) + ':' + line.raw.toBase64() + "\r\n";
        break;
      case reading::textvalue: parseable += escapedtextline(line.unfolded) + "\r\n"; break;
    }
  }
  return parseable;
}

QByteArray writabletext(const QByteArray& written) {
  QByteArray text;
  for (const contentline& line : contentlines(written)) {
    const QByteArray name = nameof(line.unfolded);
    if (name == kLibraryError) continue;
    if (name == kUnparsed) {
      QByteArray original = QByteArray::fromBase64(line.unfolded.mid(valuestart(line.unfolded)));
      if (!original.endsWith('\n')) original += "\r\n";
      text += original;
      continue;
    }
    text += line.raw;
  }
  return text;
}

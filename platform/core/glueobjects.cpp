// The values of the glue interface: one reference-counted record for every kind.
#include "glue/glueabi.h"

#include "platform/core/utf.h"

#include <atomic>
#include <map>
#include <string>
#include <vector>

// Holds strings, arrays, dictionaries, data, numbers, dates and ranges in one record whose kind
// says which field counts, and hands them out through C functions. The Create functions and
// GlueDeepCopy give a value with one reference, which the caller gives back with GlueRelease.
// Arrays and dictionaries take a reference of their own on what they hold, while their lookups
// return it without adding one. A reader given a value of another kind answers zero, null or an
// empty range.
struct GlueValue {
  std::atomic<int> references{1};
  GlueKind kind;
  std::u16string text;               // string
  std::vector<GlueRef> elements;     // array
  std::map<std::string, GlueRef> entries;  // dictionary
  std::vector<uint8_t> bytes;        // data
  double number = 0;                 // number, date
  GlueRange range{0, 0};             // range value
  explicit GlueValue(GlueKind k) : kind(k) {}
};

namespace {

// Passes the pointer through without touching the count; null and a wrong kind both come out as
// null, so callers need a single test.
GlueRef ofkind(GlueRef value, GlueKind kind) { return value != nullptr && value->kind == kind ? value : nullptr; }

// Numbers and dates: a value of the kind holding the number, and the number of a value of the kind (0 for another).
GlueRef withnumber(GlueKind kind, double number) {
  auto* value = new GlueValue(kind);
  value->number = number;
  return value;
}

double numberof(GlueRef value, GlueKind kind) {
  GlueRef v = ofkind(value, kind);
  return v ? v->number : 0;
}

}  // namespace

extern "C" {

GlueRef GlueRetain(GlueRef value) {
  if (value != nullptr) value->references.fetch_add(1, std::memory_order_relaxed);
  return value;
}

void GlueRelease(GlueRef value) {
  // fetch_sub returns the count before the subtraction: 2 means another holder remains, 1 means
  // this was the last reference. Acquire-release ordering lets the thread that deletes see what
  // the other holders wrote before letting go.
  if (value == nullptr || value->references.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
  // The references taken when the children were stored are given back here, which may free whole
  // nested trees.
  for (GlueRef element : value->elements) GlueRelease(element);
  for (auto& [key, entry] : value->entries) GlueRelease(entry);
  delete value;
}

GlueKind GlueKindOf(GlueRef value) { return value != nullptr ? value->kind : kGlueNone; }

GlueRef GlueDeepCopy(GlueRef value) {
  if (value == nullptr) return nullptr;
  auto* copy = new GlueValue(value->kind);
  copy->text = value->text;
  copy->bytes = value->bytes;
  copy->number = value->number;
  copy->range = value->range;
  // Each child copy already carries the one reference from its creation, so it is stored without a
  // retain. A child held twice in the source becomes two separate copies.
  for (GlueRef element : value->elements) copy->elements.push_back(GlueDeepCopy(element));
  for (auto& [key, entry] : value->entries) copy->entries.emplace(key, GlueDeepCopy(entry));
  return copy;
}

GlueRef GlueStringCreate(const uint16_t* units, int32_t count) {
  // Null units are accepted with a count of 0, which makes an empty string.
  if (count < 0 || (units == nullptr && count > 0)) return nullptr;
  auto* value = new GlueValue(kGlueString);
  value->text.assign(reinterpret_cast<const char16_t*>(units), size_t(count));
  return value;
}

GlueRef GlueStringCreateUTF8(const char* bytes, int32_t count) {
  if (count < 0 || (bytes == nullptr && count > 0)) return nullptr;
  // Malformed UTF-8 makes no string.
  const std::string_view text(bytes, size_t(count));
  auto* value = new GlueValue(kGlueString);
  for (size_t at = 0; at < text.size();) {
    // Moves at past the sequence it read, which is what advances the loop.
    const char32_t code = nextUTF8(text, &at);
    if (code == kBadSequence) {
      delete value;
      return nullptr;
    }
    // Characters past U+FFFF take two units: U+1F600 is stored as D83D DE00, so GlueStringLength
    // counts it as 2.
    if (code >= 0x10000) {
      value->text.push_back(HighSurrogateOf(code));
      value->text.push_back(LowSurrogateOf(code));
    } else {
      value->text.push_back(char16_t(code));
    }
  }
  return value;
}

int32_t GlueStringLength(GlueRef string) {
  GlueRef s = ofkind(string, kGlueString);
  return s ? int32_t(s->text.size()) : 0;
}

const uint16_t* GlueStringUnits(GlueRef string) {
  GlueRef s = ofkind(string, kGlueString);
  // Points into the value's own storage, so it is good only while the string is alive.
  return s ? reinterpret_cast<const uint16_t*>(s->text.data()) : nullptr;
}

GlueRef GlueArrayCreate(void) { return new GlueValue(kGlueArray); }

void GlueArrayAppend(GlueRef array, GlueRef element) {
  // An array holding itself would keep its own count above zero and never be freed.
  if (GlueRef a = ofkind(array, kGlueArray); a != nullptr && element != nullptr && element != a) {
    a->elements.push_back(GlueRetain(element));
  }
}

int32_t GlueArrayCount(GlueRef array) {
  GlueRef a = ofkind(array, kGlueArray);
  return a ? int32_t(a->elements.size()) : 0;
}

GlueRef GlueArrayAt(GlueRef array, int32_t index) {
  GlueRef a = ofkind(array, kGlueArray);
  // The array keeps its reference; a caller that needs the element after the array is gone must
  // retain it.
  return a && index >= 0 && size_t(index) < a->elements.size() ? a->elements[size_t(index)] : nullptr;
}

GlueRef GlueDictionaryCreate(void) { return new GlueValue(kGlueDictionary); }

void GlueDictionarySet(GlueRef dictionary, const char* key, GlueRef value) {
  GlueRef d = ofkind(dictionary, kGlueDictionary);
  // Null values are refused, so a null from GlueDictionaryGet on a dictionary means the key is
  // absent.
  if (d == nullptr || key == nullptr || value == nullptr || value == d) return;
  GlueRef& slot = d->entries[key];
  GlueRelease(slot);
  slot = GlueRetain(value);
}

GlueRef GlueDictionaryGet(GlueRef dictionary, const char* key) {
  GlueRef d = ofkind(dictionary, kGlueDictionary);
  if (d == nullptr || key == nullptr) return nullptr;
  const auto found = d->entries.find(key);
  return found != d->entries.end() ? found->second : nullptr;
}

int32_t GlueDictionaryCount(GlueRef dictionary) {
  GlueRef d = ofkind(dictionary, kGlueDictionary);
  return d ? int32_t(d->entries.size()) : 0;
}

const char* GlueDictionaryKeyAt(GlueRef dictionary, int32_t index) {
  GlueRef d = ofkind(dictionary, kGlueDictionary);
  if (d == nullptr || index < 0 || size_t(index) >= d->entries.size()) return nullptr;
  // Keys come in the map's sorted order, not the order they were set: after "b" then "a", index 0
  // is "a". A new key can therefore shift the indexes of others. Each call walks from the start.
  return std::next(d->entries.begin(), index)->first.c_str();
}

GlueRef GlueDataCreate(const uint8_t* bytes, int32_t count) {
  if (count < 0 || (bytes == nullptr && count > 0)) return nullptr;
  auto* value = new GlueValue(kGlueData);
  value->bytes.assign(bytes, bytes + count);
  return value;
}

int32_t GlueDataLength(GlueRef data) {
  GlueRef d = ofkind(data, kGlueData);
  return d ? int32_t(d->bytes.size()) : 0;
}

const uint8_t* GlueDataBytes(GlueRef data) {
  GlueRef d = ofkind(data, kGlueData);
  // Empty data may give null here too, so GlueDataLength tells how much there is to read.
  return d ? d->bytes.data() : nullptr;
}

GlueRef GlueNumberCreate(double number) { return withnumber(kGlueNumber, number); }
double GlueNumberValue(GlueRef number) { return numberof(number, kGlueNumber); }
GlueRef GlueDateCreate(double seconds) { return withnumber(kGlueDate, seconds); }
double GlueDateValue(GlueRef date) { return numberof(date, kGlueDate); }

GlueRef GlueRangeValueCreate(GlueRange range) {
  auto* value = new GlueValue(kGlueRangeValue);
  value->range = range;
  return value;
}

GlueRange GlueRangeValueGet(GlueRef value) {
  GlueRef r = ofkind(value, kGlueRangeValue);
  return r ? r->range : GlueRange{0, 0};
}

}  // extern "C"

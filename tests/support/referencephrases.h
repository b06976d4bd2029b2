// Reference phrases made of random tokens: the words of object references, ordinals, numbers and
// the reference fixture's names, for the seeded reference test and the scanobj fuzz entry.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "store/objread.h"
#include "store/objref.h"
#include "tests/support/fixtureproject.h"
#include "tests/support/scripttesting.h"

inline const std::vector<std::string>& referencewords() {
  static const std::vector<std::string> words = {
      "card", "cd", "bkgnd", "background", "field", "button", "btn", "part", "graphic", "window", "menu",
      "item", "object", "project", "stack", "sharedScript", "kestravox", "of", "in", "id", "the", "this",
      "next", "previous", "recent", "me", "message", "first", "second", "third", "tenth", "last",
      "middle", "any", "0", "1", "2", "3", "4", "5", "9", "-1", "99", "104", "105", "65536", "(1+1)",
      "\"Index\"", "\"INDEX\"", "\"Rich\"", "\"Last\"", "\"Go\"", "\"Paper\"", "\"Plain\"", "\"Main\"",
      "\"Spare\"", "\"Alone\"", "\"File\"", "\"Close\"", "\"Empty\"", "\"Link\"", "\"2\"", "\"\"",
      "\"fixture.kv45\"", "\"missing.kv45\"", "(\"say \" & quote & \"hi\" & quote & return & \"now\")",
      "quote", "(", ")", "&", ","};
  return words;
}

// Whole parts of references, joined with "of" when one follows another.
inline const std::vector<std::string>& referenceparts() {
  static const std::vector<std::string> parts = {
      "card field 1", "card field \"Rich\"", "card button \"Go\"", "field 1", "bkgnd field \"Notes\"",
      "part 5", "the last card field", "card graphic 1", "button 2", "card 1", "card \"Index\"", "last card",
      "middle card", "any card", "next card", "this card", "card 2", "bkgnd 2", "bkgnd \"Paper\"",
      "window 2", "window \"Main\"", "menu 1", "menu \"Empty\"", "item 2", "the first item",
      "object 1", "object 2", "object id 104", "object \"Link\"", "project \"fixture.kv45\""};
  return parts;
}

// One part or word per byte: the parts, the fixed words, then the extras (ids read from the
// fixture); every other byte value ends the phrase with " of project "fixture.kv45"" or not, by
// its parity.
inline std::string referencephrase(std::span<const std::uint8_t> picks, const std::vector<std::string>& extras) {
  const std::vector<std::string>& parts = referenceparts();
  const std::vector<std::string>& words = referencewords();
  std::string phrase;
  bool afterpart = false;
  for (const std::uint8_t pick : picks) {
    std::size_t i = pick;
    const bool part = i < parts.size();
    const std::string* word = part ? &parts[i] : nullptr;
    if (!part) i -= parts.size();
    if (!part && i < words.size()) word = &words[i];
    if (!part && i >= words.size() && i - words.size() < extras.size()) word = &extras[i - words.size()];
    if (word == nullptr) {
      if (pick % 2 == 0) phrase += kOfFixture;
      break;
    }
    if (!phrase.empty()) phrase += part && afterpart ? " of " : " ";
    phrase += *word;
    afterpart = part;
  }
  return phrase;
}

// The number of values a pick can usefully take for the extras given.
inline std::size_t referencepicks(std::size_t extras) { return referenceparts().size() + referencewords().size() + extras + 2; }

// The extras the phrases take: the ids of cards, backgrounds and windows of the reference fixture
// (fixture.kv45 in the default folder), so that id designators find something. false when one of
// its objects cannot be read.
inline bool referenceids(std::vector<std::string>* ids) {
  for (const char* phrase : {"card 1", "card 3", "card 1 of window 2"}) {
    tokenizedscript script(phrase + kOfFixture);
    objread d{};
    long used = 0;
    if (readobj(nullptr, script.token(0), script.chars(), nullptr, &used, &d) != 0) return false;
    for (const SInt32 id : {d.location.cardid, d.location.backid, d.location.windowid})
      ids->push_back(std::to_string(id));
    writeobj(&d);
  }
  return true;
}

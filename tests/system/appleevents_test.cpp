// The Apple event layer without windows: descriptors and coercions, the event manager's sends and
// suspended events, the wildcard handler's refusals, the frame stuffing and the remote listing
// over a fake host.
#include <gtest/gtest.h>

#include <sys/prctl.h>
#include <unistd.h>

#include <unistd.h>

#include <deque>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/appleevents/eventmanager.h"
#include "platform/core/bigendian.h"
#include "platform/core/processlist.h"
#include "shell/globals.h"
#include "system/appleevents.h"
#include "system/chooserroutes.h"
#include "system/cobs.h"
#include "system/eventtargets.h"
#include "system/fileurls.h"
#include "system/locate.h"
#include "system/remotelist.h"

namespace {

using bytes = std::vector<std::uint8_t>;

bytes hex(const std::string& text) {
  bytes out;
  for (std::size_t i = 0; i + 1 < text.size(); i += 2) out.push_back(std::uint8_t(std::stoi(text.substr(i, 2), nullptr, 16)));
  return out;
}

bytes encode(const bytes& record) {
  bytes out(record.size() + record.size() / 207 + 2);
  std::uint8_t* end = out.data();
  COBSEncode(record.data(), record.size(), &end, nullptr);
  out.resize(std::size_t(end - out.data()));
  return out;
}

// Decodes a frame (delimiter included) in pieces of `step` bytes.
bytes decode(bytes frame, std::size_t step) {
  bytes out(4096);
  std::uint8_t* to = out.data();
  std::size_t room = out.size();
  std::uint16_t state = 0;
  const std::uint8_t* from = frame.data();
  std::size_t left = frame.size();
  while (left > 0) {
    std::size_t available = std::min(step, left);
    const std::size_t given = available;
    const int done = COBSDecode(&from, &available, &to, &room, &state);
    EXPECT_NE(from, nullptr);
    if (from == nullptr) return {};
    left -= given - available;
    if (done) break;
  }
  out.resize(std::size_t(to - out.data()));
  return out;
}

TEST(FrameStuffing, EncodesTheKnownRecordsAndDecodesThemWholeAndByteByByte) {
  const bytes b207(207, 0x78), b208(208, 0x78);
  bytes long207 = {0xD0};
  long207.insert(long207.end(), b207.begin(), b207.end());
  long207.push_back(0x01);
  bytes long208 = {0xD0};
  long208.insert(long208.end(), b207.begin(), b207.end());
  long208.push_back(0x02);
  long208.push_back(0x78);
  const struct {
    bytes record;
    bytes encoding;
  } cases[] = {
      {{}, hex("01")},
      {hex("00"), hex("e0")},
      {hex("0000"), hex("d3")},
      {hex("41"), hex("0241")},
      {hex("4100"), hex("e141")},
      {hex("410000"), hex("e14101")},
      {hex("410042"), hex("02410242")},
      {hex("00000042"), hex("d30242")},
      {hex("616263"), hex("04616263")},
      {bytes(20, 0), hex("dfd6")},
      {b207, long207},
      {b208, long208},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(encode(c.record), c.encoding);
    bytes frame = c.encoding;
    frame.push_back(0);
    EXPECT_EQ(decode(frame, frame.size()), c.record);
    EXPECT_EQ(decode(frame, 1), c.record);
  }
}

TEST(FrameStuffing, RefusesTheInvalidCodes) {
  for (const std::uint8_t code : {0xD1, 0xD2, 0xFF}) {
    const std::uint8_t frame[] = {code, 0};
    const std::uint8_t* from = frame;
    std::size_t available = 2, room = 16;
    std::uint8_t out[16];
    std::uint8_t* to = out;
    EXPECT_EQ(COBSDecode(&from, &available, &to, &room, nullptr), 0);
    EXPECT_EQ(from, nullptr);
  }
}

// A host that answers the greeting as given and lists `listed` programs (at most the count asked).
struct fakehost {
  bytes greeting = hex("505043540000000000000000");
  std::size_t listed = 0;
  std::vector<std::uint16_t> asked;
  std::deque<std::uint8_t> toread;
  bytes written;

  remotestream stream() {
    remotestream s;
    s.write = [this](const std::uint8_t* b, std::size_t n) {
      written.insert(written.end(), b, b + n);
      if (written.size() == 12) {
        toread.insert(toread.end(), greeting.begin(), greeting.end());
        written.clear();
      } else if (!written.empty() && written.back() == 0) {
        const bytes request = decode(written, written.size());
        written.clear();
        asked.push_back(getbe16(&request[6]));
        bytes reply;
        for (std::size_t i = 0; i < std::min<std::size_t>(listed, asked.back()); ++i) {
          bytes entry(74, 0);
          const std::string name = "P" + std::to_string(i);
          entry[4] = std::uint8_t(name.size());
          std::copy(name.begin(), name.end(), entry.begin() + 5);
          reply.insert(reply.end(), entry.begin(), entry.end());
        }
        bytes frame(reply.size() + reply.size() / 207 + 2);
        std::uint8_t* end = frame.data();
        COBSEncode(reply.data(), reply.size(), &end, nullptr);
        *end++ = 0;
        toread.insert(toread.end(), frame.data(), end);
      }
      return true;
    };
    s.readbyte = [this](std::uint8_t* b) {
      if (toread.empty()) return false;
      *b = toread.front();
      toread.pop_front();
      return true;
    };
    return s;
  }
};

TEST(RemoteListing, AsksAgainWhileTheHostFillsTheCount) {
  const struct {
    std::size_t listed;
    std::vector<std::uint16_t> asked;
  } cases[] = {{511, {512}}, {512, {512, 1024}}, {100000, {512, 1024, 2048, 4096}}};
  for (const auto& c : cases) {
    fakehost host;
    host.listed = c.listed;
    const remotestream s = host.stream();
    ASSERT_TRUE(negotiateProtocol(s));
    const auto names = listremoteprograms(s);
    ASSERT_TRUE(names.has_value());
    EXPECT_EQ(host.asked, c.asked);
    EXPECT_EQ(names->size(), std::min<std::size_t>(c.listed, 4096));
    EXPECT_EQ(names->front(), "P0");
  }
}

TEST(RemoteListing, ADifferentGreetingIsNoProtocol) {
  fakehost host;
  host.greeting[11] = 1;
  EXPECT_FALSE(negotiateProtocol(host.stream()));
}

TEST(RemoteListing, UrlErrors) {
  std::string error;
  EXPECT_FALSE(AEListProcessesOnRemoteMachine("", &error));
  EXPECT_EQ(error, "Null URL");
  EXPECT_FALSE(AEListProcessesOnRemoteMachine("http://host/x", &error));
  EXPECT_EQ(error, "Bad scheme in URL - only eppc:// allowed");
  EXPECT_FALSE(AEListProcessesOnRemoteMachine("eppc:///x", &error));
  EXPECT_EQ(error, "Invalid CFURLRef");
}

TEST(RemoteListing, NamesWithBlanksAreEscapedAndCompareEqualUnescaped) {
  EXPECT_EQ(urlescaped("My Program"), "My%20Program");
  EXPECT_EQ(urldecoded(urlescaped("My Program")), "My Program");
  EXPECT_EQ(remoteurlpath("eppc://10.0.0.1:3031//My%20Program"), "//My%20Program");
}

std::string textof(const AEDesc& desc) {
  std::string text(std::size_t(AEGetDescDataSize(&desc)), '\0');
  AEGetDescData(&desc, text.data(), Size(text.size()));
  return text;
}

TEST(Coercions, TextsNumbersAndCodes) {
  const std::u16string snowman = u"a\u2603";
  const SInt16 shortnumber = -12;
  const double real = 2.5;
  const UInt32 code = fourcc("abcd");
  const struct {
    DescType type;
    std::string data;
    std::string text;
  } cases[] = {
      {typeUnicodeText, std::string(reinterpret_cast<const char*>(snowman.data()), snowman.size() * 2), "a?"},
      {typeUTF8Text, "caf\xC3\xA9", "caf\x8E"},
      {typeSInt16, std::string(reinterpret_cast<const char*>(&shortnumber), 2), "-12"},
      {typeIEEE64BitFloatingPoint, std::string(reinterpret_cast<const char*>(&real), 8), "2.5"},
      {typeType, std::string(reinterpret_cast<const char*>(&code), 4), "abcd"},
  };
  for (const auto& c : cases) {
    AEDesc text{typeNull, nullptr};
    ASSERT_EQ(AECoercePtr(c.type, c.data.data(), Size(c.data.size()), typeChar, &text), noErr);
    EXPECT_EQ(textof(text), c.text);
    AEDisposeDesc(&text);
  }
  AEDesc number{typeNull, nullptr};
  ASSERT_EQ(AECoercePtr(typeChar, " 42", 3, typeSInt32, &number), noErr);
  SInt32 value = 0;
  AEGetDescData(&number, &value, 4);
  EXPECT_EQ(value, 42);
  AEDisposeDesc(&number);
  EXPECT_EQ(AECoercePtr(typeChar, "4x", 2, typeSInt32, &number), errAECoercionFail);
}

TEST(Coercions, FilesToTextAreLinesWithoutAFinalReturn) {
  inithandlers();
  AEDescList list{typeNull, nullptr};
  AECreateList(nullptr, 0, false, &list);
  AEDesc text{typeNull, nullptr};
  EXPECT_NE(AECoerceDesc(&list, typeChar, &text), noErr);  // no items
  AEPutPtr(&list, 0, typeChar, "x", 1);                     // no file
  EXPECT_NE(AECoerceDesc(&list, typeChar, &text), noErr);
  for (const char* path : {"/tmp/a file", "/tmp/b"}) {
    AEDesc url{typeNull, nullptr};
    ASSERT_EQ(FURLCreateDescFromPOSIXPath(path, &url), noErr);
    AEPutDesc(&list, 0, &url);
    AEDisposeDesc(&url);
  }
  ASSERT_EQ(AECoerceDesc(&list, typeChar, &text), noErr);
  const std::string lines = textof(text);
  EXPECT_NE(lines.find("a file\r"), std::string::npos) << lines;
  EXPECT_NE(lines.back(), '\r');
  AEDisposeDesc(&text);
  AEDisposeDesc(&list);
}

TEST(Coercions, FileParametersConvertBetweenUrlsAndTheOtherFileForms) {
  inithandlers();
  const std::string path = "/tmp/a file";
  AEDesc alias{typeNull, nullptr};
  ASSERT_EQ(AECreateDesc(typeAlias, path.data(), Size(path.size()), &alias), noErr);
  AEDesc url{typeNull, nullptr};
  ASSERT_EQ(AECoerceDesc(&alias, typeFileURL, &url), noErr);
  EXPECT_EQ(textof(url), "file:///tmp/a%20file");
  for (const DescType form : {typeAlias, typeFSRef, typeFSS}) {
    AEDesc back{typeNull, nullptr};
    ASSERT_EQ(AECoerceDesc(&url, form, &back), noErr);
    EXPECT_EQ(textof(back), path);
    AEDisposeDesc(&back);
  }
  AEDesc text{typeNull, nullptr};
  ASSERT_EQ(AECoerceDesc(&url, typeChar, &text), noErr);
  EXPECT_EQ(textof(text), "file:///tmp/a%20file");
  AEDisposeDesc(&text);
  AEDesc relative{typeNull, nullptr};
  AECreateDesc(typeChar, "a file", 6, &relative);
  EXPECT_EQ(AECoerceDesc(&relative, typeFileURL, &url), errAECoercionFail);
  AEDisposeDesc(&relative);
  AEDisposeDesc(&url);
  AEDisposeDesc(&alias);
}

TEST(EventTargets, AProgramNameInAnotherCaseResolves) {
  // A name of this process alone, so that parallel runs of the suite cannot answer for it.
  std::ifstream comm("/proc/self/comm");
  std::string before;
  std::getline(comm, before);
  const std::string own = ("aecase" + std::to_string(getpid())).substr(0, 15);
  ASSERT_EQ(prctl(PR_SET_NAME, own.c_str()), 0);
  std::string name = own;
  for (char& c : name) c = char(std::toupper(UInt8(c)));
  Str255 text;
  text[0] = UInt8(name.size());
  std::copy(name.begin(), name.end(), text + 1);
  UInt32 psn[2] = {1, 1};
  EXPECT_EQ(stringtopsnX(text, psn), 0);
  EXPECT_EQ(psn[0], 0u);
  EXPECT_EQ(psn[1], UInt32(getpid()));
  EXPECT_EQ(stringtopsnX(reinterpret_cast<const unsigned char*>("\x0bnosuchthing"), psn), 1);
  prctl(PR_SET_NAME, before.c_str());
}

// Events sent to ourselves by a handler that records what it saw.
struct recorded {
  SInt16 source = 0;
  int calls = 0;
};
recorded seen;

OSErr recorder(const AppleEvent* event, AppleEvent* reply, SRefCon) {
  ++seen.calls;
  AEGetAttributePtr(event, keyEventSourceAttr, typeSInt16, nullptr, &seen.source, 2, nullptr);
  AEPutParamPtr(reply, keyDirectObject, typeChar, "ok", 2);
  return noErr;
}

AppleEvent eventto(UInt32 low, UInt32 eventclass = fourcc("test"), UInt32 id = fourcc("once")) {
  const UInt32 psn[2] = {0, low};
  AEAddressDesc address{typeNull, nullptr};
  AECreateDesc(typeProcessSerialNumber, psn, sizeof psn, &address);
  AppleEvent event{typeNull, nullptr};
  AECreateAppleEvent(eventclass, id, &address, kAutoGenerateReturnID, kAnyTransactionID, &event);
  AEDisposeDesc(&address);
  return event;
}

TEST(EventManager, OwnEventsAreDispatchedInPlaceAndOthersNeedTheBus) {
  AEInstallEventHandler(fourcc("test"), fourcc("once"), recorder, 0, false);
  AppleEvent event = eventto(2);
  AppleEvent reply{typeNull, nullptr};
  ASSERT_EQ(AESend(&event, &reply, kAEWaitReply, kAENormalPriority, kAEDefaultTimeout, nullptr, nullptr), noErr);
  EXPECT_EQ(seen.source, kAEDirectCall);
  char text[2];
  ASSERT_EQ(AEGetParamPtr(&reply, keyDirectObject, typeChar, nullptr, text, 2, nullptr), noErr);
  EXPECT_EQ(std::string(text, 2), "ok");
  AEDisposeDesc(&reply);
  AEDisposeDesc(&event);
  AESetTransport(nullptr);
  event = eventto(UInt32(getpid()) + 1);
  EXPECT_EQ(AESend(&event, &reply, kAEWaitReply, kAENormalPriority, kAEDefaultTimeout, nullptr, nullptr),
            connectionInvalid);
  AEDisposeDesc(&event);
  AERemoveEventHandler(fourcc("test"), fourcc("once"), recorder, false);
}

OSErr otherhandler(const AppleEvent*, AppleEvent*, SRefCon) { return noErr; }

// Removing answers -1717 for a handler that is not installed, another routine's included, which
// stays installed.
TEST(EventManager, RemovingAHandlerNotInstalledAnswers1717) {
  const AEEventClass eventclass = fourcc("test");
  EXPECT_EQ(AERemoveEventHandler(eventclass, fourcc("none"), recorder, false), errAEHandlerNotFound);
  ASSERT_EQ(AEInstallEventHandler(eventclass, fourcc("kept"), recorder, 0, false), noErr);
  EXPECT_EQ(AERemoveEventHandler(eventclass, fourcc("kept"), otherhandler, false), errAEHandlerNotFound);
  EXPECT_EQ(AERemoveEventHandler(eventclass, fourcc("kept"), recorder, false), noErr);
  EXPECT_EQ(AERemoveEventHandler(eventclass, fourcc("kept"), recorder, false), errAEHandlerNotFound);
}

// An event from a process: the address, the first sender and the source as given.
AppleEvent eventfrom(UInt32 eventclass, UInt32 id, SInt16 source) {
  AppleEvent event = eventto(2, eventclass, id);
  const UInt32 self[2] = {0, 2};
  AEPutAttributePtr(&event, keyEventSourceAttr, typeSInt16, &source, sizeof source);
  AEPutAttributePtr(&event, keyOriginalAddressAttr, typeProcessSerialNumber, self, sizeof self);
  return event;
}

// Received and dispatched as the event loop does; the reply's arrival is counted.
OSErr receive(const AppleEvent& event, std::vector<int>* answered, int tag) {
  const std::uintptr_t number = AEReceiveEvent(event, [answered, tag](const AppleEvent&) { answered->push_back(tag); });
  return AEProcessReceivedEvent(number);
}

TEST(Reception, TheScriptingLimitsRefuseEvents) {
  inithandlers();
  mainglobals.windcount = 0;
  const struct {
    SInt16 compiling, running;
    UInt32 eventclass, id;
    SInt16 source;
    OSErr answer;
  } cases[] = {
      {1, 0, fourcc("misc"), fourcc("dosc"), kAELocalProcess, errAEEventNotHandled},
      {0, 1, fourcc("aevt"), fourcc("rapp"), kAEDirectCall, errAEEventNotHandled},
      {0, 1, fourcc("misc"), fourcc("dosc"), kAEDirectCall, noErr},
      {0, 1, fourcc("misc"), fourcc("xxxx"), kAEDirectCall, errAEEventNotHandled},
      {0, 0, fourcc("wxyz"), fourcc("dosc"), kAELocalProcess, errAEEventNotHandled},
  };
  for (const auto& c : cases) {
    scripteventlimit = {c.compiling, c.running};
    AppleEvent event = eventfrom(c.eventclass, c.id, c.source);
    std::vector<int> answered;
    EXPECT_EQ(receive(event, &answered, 1), c.answer) << c.compiling << c.running << " " << std::hex << c.id;
    EXPECT_EQ(answered.size(), 1u);
    AEDisposeDesc(&event);
  }
  scripteventlimit = {0, 0};
}

TEST(Reception, DeferredEventsAreAnsweredInOrderWhenResumed) {
  inithandlers();
  mainglobals.windcount = 0;
  mainglobals.appleeventsuspended = 1;
  std::vector<int> answered;
  for (int tag : {1, 2}) {
    AppleEvent event = eventfrom(fourcc("misc"), fourcc("dosc"), kAELocalProcess);
    EXPECT_EQ(receive(event, &answered, tag), errAEEventNotHandled);
    AEDisposeDesc(&event);
  }
  EXPECT_TRUE(answered.empty());
  resumedeferredevents();
  EXPECT_EQ(mainglobals.appleeventsuspended, 0);
  EXPECT_EQ(answered, (std::vector<int>{1, 2}));
}

TEST(Reception, ALocatingDialogsEventCallbackDefersAnEventUntilTheDialogEnds) {
  inithandlers();
  mainglobals.windcount = 0;
  mainglobals.appleeventsuspended = 1;
  std::vector<int> answered;
  AppleEvent event = eventfrom(fourcc("misc"), fourcc("dosc"), kAELocalProcess);
  EventRecord record{};
  record.what = kHighLevelEvent;
  record.message = AEReceiveEvent(event, [&answered](const AppleEvent&) { answered.push_back(1); });
  AEDisposeDesc(&event);
  chooserhooks.doapplevent = doapplevent;
  const navcallbackrecord callback{&record};
  askusernaveventproc(kNavCBEvent, &callback, nullptr);
  EXPECT_TRUE(answered.empty());
  resumedeferredevents();
  EXPECT_EQ(answered, (std::vector<int>{1}));
}

}  // namespace

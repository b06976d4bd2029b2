// The dial command: the steps of a tone dial, the modem text on a pseudo-terminal, the serial
// setup from the settings word, and the serial log.
#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "commandfixture.h"
#include "platform/core/bigendian.h"
#include "platform/core/bundle.h"
#include "platform/core/clock.h"
#include "platform/core/serial.h"
#include "shell/settings.h"
#include "media/sound/sndresource.h"
#include "media/sound/soundqueue.h"
#include "platform/core/resourcefile.h"
#include "platform/media/mediaplatform.h"
#include "media/sound/tonechannel.h"
#include "system/dial.h"
#include "system/serialport.h"

namespace {

constexpr UInt32 kDefaultWord = 0x00014C01;  // 38400 baud, 8 bits, no parity, 1 stop bit, CR, modem

std::vector<SInt16> tones(std::string_view text) {
  std::vector<SInt16> ids;
  for (const dialstep& step : dialsteps(text))
    if (step.tone != 0) ids.push_back(step.tone);
  return ids;
}

TEST(DialSteps, KeysBecomeTonesInSlotsAndCommasSilences) {
  const std::vector<dialstep> steps = dialsteps("1,2");
  ASSERT_EQ(steps.size(), 3u);
  const dialstep expected[] = {{131, 10}, {0, 60}, {132, 10}};
  for (size_t i = 0; i < steps.size(); ++i) {
    EXPECT_EQ(steps[i].tone, expected[i].tone) << i;
    EXPECT_EQ(steps[i].ticks, expected[i].ticks) << i;
  }
  EXPECT_EQ(tones("555-1234"), (std::vector<SInt16>{135, 135, 135, 131, 132, 133, 134}));
  EXPECT_EQ(tones("12ab#*"), (std::vector<SInt16>{131, 132, 140, 141, 145, 144}));
  EXPECT_TRUE(tones("x-() e").empty());
  EXPECT_EQ(tones(std::string(300, '0')).size(), 255u);
}

TEST(DialSteps, OnlyFormatTwoSoundsAreTones) {
  std::string sound = recordedsnd(std::string(100, char(128)), 22050);  // format 1
  Handle h = nullptr;
  ASSERT_EQ(PtrToHand(sound.data(), &h, Size(sound.size())), noErr);
  EXPECT_EQ(tonechannelplay(h, 10), 22);
  DisposeHandle(h);
}

// The power of one frequency in the samples (Goertzel).
double power(const pcmbuffer& pcm, double hertz) {
  const double k = 2 * std::cos(2 * M_PI * hertz / pcm.rate);
  double s1 = 0, s2 = 0;
  for (const std::int16_t x : pcm.samples) {
    const double s0 = x + k * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  return s1 * s1 + s2 * s2 - k * s1 * s2;
}

// The loudest of the frequencies.
double loudest(const pcmbuffer& pcm, const std::vector<double>& hertz) {
  double best = 0, bestpower = -1;
  for (const double h : hertz)
    if (const double p = power(pcm, h); p > bestpower) bestpower = p, best = h;
  return best;
}

// A tone reaches the channel with the silence of the rest of its slot, so that tones played late
// by a busy sound server, one right after the other, still sound apart.
TEST(DialSteps, ATonesSlotEndsInSilence) {
  ASSERT_EQ(OpenApplicationResources(), noErr);
  Handle sound = GetResource(fourcc("snd "), 131);
  ASSERT_NE(sound, nullptr);
  pcmbuffer tone, slot, short_slot;
  ASSERT_EQ(sndtopcm(sound, &tone), 0);
  ASSERT_EQ(toneslot(sound, 10, &slot), 0);
  ASSERT_EQ(toneslot(sound, 1, &short_slot), 0);
  ReleaseResource(sound);
  ASSERT_EQ(slot.rate, tone.rate);
  ASSERT_EQ(slot.samples.size(), std::size_t(tone.rate * 10 / 60));
  ASSERT_LT(tone.samples.size(), slot.samples.size());
  EXPECT_TRUE(std::equal(tone.samples.begin(), tone.samples.end(), slot.samples.begin()));
  EXPECT_TRUE(std::all_of(slot.samples.begin() + std::ptrdiff_t(tone.samples.size()), slot.samples.end(),
                          [](std::int16_t x) { return x == 0; }));
  EXPECT_EQ(short_slot.samples, tone.samples);  // a slot shorter than its tone cuts nothing
}

// Each key's resource, '#' (145) included, is the key's own pair of touch-tone frequencies.
TEST(DialSteps, EachKeysToneResourceSoundsItsRowAndColumn) {
  ASSERT_EQ(OpenApplicationResources(), noErr);
  const std::vector<double> rows = {697, 770, 852, 941}, columns = {1209, 1336, 1477, 1633};
  const char* const pad[] = {"123A", "456B", "789C", "*0#D"};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      const char key = pad[r][c];
      const std::vector<SInt16> ids = tones(std::string(1, key));
      ASSERT_EQ(ids.size(), 1u) << key;
      Handle sound = GetResource(fourcc("snd "), ids[0]);
      ASSERT_NE(sound, nullptr) << key;
      pcmbuffer pcm;
      EXPECT_EQ(sndtopcm(sound, &pcm), 0) << key;
      ReleaseResource(sound);
      ASSERT_FALSE(pcm.samples.empty()) << key;
      EXPECT_EQ(loudest(pcm, rows), rows[r]) << key;
      EXPECT_EQ(loudest(pcm, columns), columns[c]) << key;
    }
}

// Every setting applied, as the device was asked for it.
std::vector<ttyattrs>& applied() {
  static std::vector<ttyattrs> list;
  return list;
}
int (*realapply)(int, const ttyattrs&) = nullptr;

class Dial : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    char name[256] = {};
    ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
    setenv("KV_SERIAL_DEVICE", name, 1);
    mainglobals.serialcontrol = kDefaultWord;
    mainglobals.dialingtime = 400;
    mainglobals.dialing = 0;
    if (mainglobals.settings == nullptr) mainglobals.settings = NewHandleClear(kSettingsSize);
    realapply = serialapplyhook;
    applied().clear();
  }
  void TearDown() override {
    checkdialing(1, TickCount());
    serialapplyhook = realapply;
    setlog(false);
    unsetenv("KV_SERIAL_DEVICE");
    close(master);
    close(slave);
    CommandTest::TearDown();
  }
  static void setlog(bool on) { putbe16(*mainglobals.settings + kSettingsSerialLog, on ? 1 : 0); }
  // What reached the other end of the line.
  std::string received() {
    std::string bytes;
    pollfd p{master, POLLIN, 0};
    while (poll(&p, 1, 200) > 0 && (p.revents & POLLIN)) {
      char chunk[256];
      const ssize_t n = read(master, chunk, sizeof chunk);
      if (n <= 0) break;
      bytes.append(chunk, size_t(n));
    }
    return bytes;
  }
  // Records what is applied, passing it on to the device unless `pass` is false.
  static void record(bool pass) {
    static bool passing = true;
    passing = pass;
    serialapplyhook = [](int fd, const ttyattrs& attrs) {
      applied().push_back(attrs);
      return passing ? realapply(fd, attrs) : 0;
    };
  }
  static tcflag_t cflags(const ttyattrs& attrs) { return reinterpret_cast<const termios*>(attrs.bytes)->c_cflag; }
  int master = -1, slave = -1;
};

TEST_F(Dial, ModemDialWritesTheTextAndHoldsTheDeviceForTheDialingTime) {
  const UInt32 before = TickCount();
  ASSERT_EQ(run("dial \"12,34\" with modem \"ATDT\""), 0);
  const UInt32 after = TickCount();
  EXPECT_EQ(received(), "ATDT12,34\r");
  EXPECT_GE(mainglobals.dialing, before + 520);
  EXPECT_LE(mainglobals.dialing, after + 520);
  // The device is the engine's until the dialing time has passed.
  EXPECT_EQ(run("dial \"5\" with modem"), 221);
  checkdialing(0, mainglobals.dialing);
  EXPECT_NE(mainglobals.dialing, 0u);
  checkdialing(0, mainglobals.dialing + 1);
  EXPECT_EQ(mainglobals.dialing, 0u);
  EXPECT_EQ(run("dial \"5\" with modem"), 0);
  EXPECT_EQ(received(), "ATDT5\r");  // the default modem command
}

TEST_F(Dial, StatementFormsAndTheReturnFlag) {
  EXPECT_EQ(run("dial x with foo"), 2);
  EXPECT_EQ(run("dial \"1\" with modem \"AT\" 3"), 2);
  EXPECT_EQ(received(), "");
  mainglobals.serialcontrol = kDefaultWord & ~0x10000u;
  EXPECT_EQ(run("dial \"7\" with modem \"ATDP\""), 0);
  EXPECT_EQ(received(), "ATDP7");
}

TEST_F(Dial, UnsupportedSettingsFailTheDial) {
  struct badword {
    UInt32 word;
    const char* what;
  } cases[] = {
      {(kDefaultWord & ~0x3FFu) | 62, "1800 baud"},
      {(kDefaultWord & ~0x3FFu) | 30, "3600 baud"},
      {(kDefaultWord & ~0x3FFu) | 999, "an unknown divisor"},
      {(kDefaultWord & ~0xC000u) | (2u << 14), "one and a half stop bits"},
      {kDefaultWord & ~0xC000u, "stop bits 0"},
  };
  for (const badword& c : cases) {
    mainglobals.serialcontrol = c.word;
    EXPECT_EQ(run("dial \"1\" with modem"), 221) << c.what;
    EXPECT_EQ(mainglobals.dialing, 0u) << c.what;
  }
  EXPECT_EQ(received(), "");
}

TEST_F(Dial, TheWordSetsUpTheDevice) {
  mainglobals.serialcontrol = kDefaultWord | (3u << 14);  // stop20
  const SInt32 fd = BSDOpenSerialPort(getenv("KV_SERIAL_DEVICE"));
  ASSERT_GE(fd, 0);
  termios t{};
  ASSERT_EQ(tcgetattr(slave, &t), 0);
  EXPECT_TRUE(t.c_cflag & CSTOPB);
  EXPECT_EQ(cfgetospeed(&t), speed_t(B38400));
  SerialClose(fd);

  // What a pseudo-terminal cannot take, as it was asked: 7 data bits, odd, even, and parity 2 as none.
  struct asked {
    UInt32 word;
    tcflag_t size, parity;
  } cases[] = {
      {(kDefaultWord & ~0xC00u) | (1u << 10), CS7, 0},
      {(kDefaultWord & ~0xC00u), CS5, 0},
      {(kDefaultWord & ~0x3000u) | (1u << 12), CS8, PARENB | PARODD},
      {(kDefaultWord & ~0x3000u) | (3u << 12), CS8, PARENB},
      {(kDefaultWord & ~0x3000u) | (2u << 12), CS8, 0},
  };
  record(false);
  for (const asked& c : cases) {
    applied().clear();
    mainglobals.serialcontrol = c.word;
    const SInt32 opened = BSDOpenSerialPort(getenv("KV_SERIAL_DEVICE"));
    ASSERT_GE(opened, 0) << std::hex << c.word;
    SerialClose(opened);
    ASSERT_FALSE(applied().empty());
    const tcflag_t flags = cflags(applied().back());
    EXPECT_EQ(flags & CSIZE, c.size) << std::hex << c.word;
    EXPECT_EQ(flags & (PARENB | PARODD), c.parity) << std::hex << c.word;
    EXPECT_TRUE(flags & CRTSCTS);
  }
}

TEST_F(Dial, RatesWithoutTheirOwnConstantAreSet) {
  for (UInt32 divisor : {14u, 6u, 2u}) {
    mainglobals.serialcontrol = (kDefaultWord & ~0x3FFu) | divisor;
    EXPECT_EQ(run("dial \"1\" with modem"), 0) << divisor;
    EXPECT_EQ(received(), "ATDT1\r");
    checkdialing(1, TickCount());
  }
}

TEST_F(Dial, TheSerialLogTellsEachStep) {
  setlog(true);
  testing::internal::CaptureStderr();
  ASSERT_EQ(run("dial \"12,34\" with modem \"ATDT\""), 0);
  checkdialing(1, TickCount());
  const std::string log = testing::internal::GetCapturedStderr();
  for (const char* line : {"Searching list of serial devices.", "Opening serial port...", "Locking serial port.",
                           "Setting data bits to 8...", "Setting parity to none...", "Dialing Modem: Attempt #1...",
                           "Wrote 10 bytes: \"ATDT12,34\\r\"", "Restoring port settings...", "Serial Port Closed."})
    EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
  setlog(false);
  testing::internal::CaptureStderr();
  ASSERT_EQ(run("dial \"1\" with modem"), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace

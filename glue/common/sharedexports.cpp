// The exports every glue library has, compiled into each so that each keeps its own state.
#include "glue/common/sharedexports.h"

#include "platform/core/gestalt.h"

#include <QRegularExpression>
#include <QString>

namespace {

// Answers system version tests, forwards error texts to a host callback and checks e-mail
// addresses. InitResult must store a callback before ReportError has any effect. The version tests
// cache their answers in function-local statics.
GlueResultCallback setresult = nullptr;

struct versiontest {
  bool asked = false;
  bool answer = false;
};

// The question is marked as asked before Gestalt is called, so a failed call is remembered as "no"
// and not repeated.
int32_t atleast(versiontest& test, SInt32 version) {
  if (!test.asked) {
    test.asked = true;
    SInt32 response = 0;
    test.answer = Gestalt(fourcc("sysv"), &response) == noErr && response >= version;
  }
  return test.answer ? 1 : 0;
}

QString text(GlueRef string) {
  return QString::fromUtf16(reinterpret_cast<const char16_t*>(GlueStringUnits(string)), GlueStringLength(string));
}

// A dot-atom or quoted local part, "@", and dotted labels or a bracketed address literal.
const QRegularExpression& emailpattern() {
  // Compiled once, on first use. \A and \z tie it to the whole string, so even a trailing line
  // break fails.
  static const QRegularExpression pattern(QStringLiteral(
      R"(\A(?:[a-z0-9!#$%&'*+/=?^_`{|}~-]+(?:\.[a-z0-9!#$%&'*+/=?^_`{|}~-]+)*)"
      R"(|"(?:[\x01-\x08\x0b\x0c\x0e-\x1f\x21\x23-\x5b\x5d-\x7f]|\\[\x01-\x09\x0b\x0c\x0e-\x7f])*"))"
      R"(@(?:(?:[a-z0-9](?:[a-z0-9-]*[a-z0-9])?\.)+[a-z0-9](?:[a-z0-9-]*[a-z0-9])?)"
      R"(|\[(?:(?:25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\.){3}(?:25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)"
      R"(|[a-z0-9-]*[a-z0-9]:(?:[\x01-\x08\x0b\x0c\x0e-\x1f\x21-\x5a\x5e-\x7f]|\\[\x01-\x09\x0b\x0c\x0e-\x7f])+)\])\z)"));
  return pattern;
}

}  // namespace

extern "C" {

int32_t RunningOnCarbonXdotfive(void) {
  // Each test needs its own cache, as the cached answer belongs to one version: on 0x1058 this one
  // is 1 and the 0x1060 one is 0.
  static versiontest test;
  return atleast(test, 0x1050);
}

int32_t RunningOnCarbonXdotsix(void) {
  static versiontest test;
  return atleast(test, 0x1060);
}

GlueResultCallback InitResult(GlueResultCallback callback) {
  setresult = callback;
  return callback;
}

void ReportError(GlueRef error) {
  if (setresult == nullptr) return;
  const QString report =
      text(GlueDictionaryGet(error, "description")) + QStringLiteral(" : ") + text(GlueDictionaryGet(error, "reason"));
  GlueRef string = GlueStringCreate(reinterpret_cast<const uint16_t*>(report.utf16()), int32_t(report.size()));
  setresult(string);
  // Released as soon as the callback returns.
  GlueRelease(string);
}

int32_t NSStringIsValidEmail(GlueRef address) {
  // The kind is checked before text() reads the value as a string.
  if (GlueKindOf(address) != kGlueString) return 0;
  return emailpattern().match(text(address)).hasMatch() ? 1 : 0;
}

}  // extern "C"

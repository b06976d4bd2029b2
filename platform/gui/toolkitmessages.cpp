// The toolkit's own diagnostics, filtered and stamped.
#include "platform/gui/toolkitmessages.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <array>

#include "platform/core/console.h"
#include "platform/gui/displayloss.h"

namespace {

// A run without a display has no window manager to raise, lower, size-hint or grab for, and
// whatever runtime folder the toolkit falls back on serves it: none of it is news to a user.
constexpr std::array<std::string_view, 8> kUninformativePrefixes = {
    "This plugin does not support propagateSizeHints()",
    "This plugin does not support raise()",
    "This plugin does not support lower()",
    "This plugin does not support setting window opacity",
    "This plugin does not support setting window masks",
    "This plugin does not support grabbing the keyboard",
    "This plugin does not support grabbing the mouse",
    "QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to ",
};

void writemessage(QtMsgType, const QMessageLogContext&, const QString& message) {
  const QByteArray text = message.toUtf8();
  const std::string_view line(text.constData(), size_t(text.size()));
  if (!UninformativeToolkitMessage(line)) WriteConsoleLine(line);
  if (DisplayLossMessage(line)) DisplayLost();
}

}  // namespace

bool UninformativeToolkitMessage(std::string_view message) {
  for (const std::string_view prefix : kUninformativePrefixes)
    if (message.substr(0, prefix.size()) == prefix) return true;
  return false;
}

void InstallToolkitMessageFilter() { qInstallMessageHandler(writemessage); }

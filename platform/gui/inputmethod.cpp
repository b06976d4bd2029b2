// Text-services documents over the window system's input methods: which document takes the
// input, its composition in progress, and the widgets' side of input-method events and queries.
#include "platform/gui/inputmethod.h"

#include "platform/core/gestalt.h"
#include "platform/gui/beep.h"
#include "platform/gui/draw/fontregistry.h"
#include "platform/gui/inputcomposition.h"
#include "platform/gui/inputmethodwidget.h"
#include "platform/gui/inputwindow.h"
#include "platform/gui/windowrecord.h"

#include <QCoreApplication>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QTextCharFormat>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <vector>

// The document ID handed to callers is the address of this record, which the list in state() owns
// until DeleteTSMDocument.
struct OpaqueTSMDocumentID {
  SRefCon refcon = 0;
  // The document's own wish for the input window; compose reads it only when a composition starts,
  // so a change midway waits for the next one.
  bool inputWindow = false;
  // The composition in progress: shown (inline or in the input window) and not yet confirmed.
  bool composing = false;
  bool floating = false;  // this composition goes through the input window
  // The script that held the latest accepted step. It is tried first for the next step and is used
  // to decode the selection.
  ScriptCode script = smRoman;
  // Kept so that FixTSMDocument can confirm it when the input method doesn't.
  std::u16string preedit;
  SInt32 caretByte = 0;  // from the composed text's start
};

namespace {

constexpr SInt32 kTextServicesVersion = 0x0150;

// The active list holds plain pointers into the owning list, so a document must leave active
// before it is destroyed.
struct documents {
  std::vector<std::unique_ptr<OpaqueTSMDocumentID>> all;
  std::vector<TSMDocumentID> active;  // the one taking input last
  bool everyInputWindow = false;
};

documents& state() {
  static documents d;
  return d;
}

// Compares addresses without following the pointer, so an ID that was already deleted can be
// passed in and turned down.
bool known(TSMDocumentID document) {
  const auto& all = state().all;
  return document != nullptr &&
         std::any_of(all.begin(), all.end(), [document](const auto& d) { return d.get() == document; });
}

bool isActive(TSMDocumentID document) {
  const auto& active = state().active;
  return std::find(active.begin(), active.end(), document) != active.end();
}

TSMDocumentID frontDocument() { return state().active.empty() ? nullptr : state().active.back(); }

// The windows take input-method events exactly while a document is active.
void refreshWindows() {
  if (qApp == nullptr) return;
  const bool wanted = InputMethodWanted();
  for (WindowRef window : WindowList())
    if (window->widget) window->widget->setAttribute(Qt::WA_InputMethodEnabled, wanted);
  // Makes the toolkit ask ImEnabled again, which AnswerInputMethodQuery answers from the same
  // active list.
  QGuiApplication::inputMethod()->update(Qt::ImEnabled);
}

// The input window is emptied only if this composition used it. The script is kept, as the
// preferred one for the next composition.
void endComposition(TSMDocumentID document) {
  if (document->floating) ShowInputWindowText({});
  document->composing = document->floating = false;
  document->preedit.clear();
  document->caretByte = 0;
}

// Confirmed text reaches the front window as typed keys; the rest shows in the input window.
void throughInputWindow(TSMDocumentID document, const CompositionStep& step) {
  // The commit is encoded in the document's script, which compose has just set to one that holds
  // the commit and preedit together.
  std::string bytes;
  std::vector<UInt32> offsets;
  if (!step.commit.empty() && EncodeInScript(step.commit, document->script, {}, &bytes, &offsets))
    TypeConfirmedBytes(bytes);
  ShowInputWindowText(step.preedit);
}

// One step of the composition: inline through the document's handlers when they take it, else
// through the input window for the rest of the composition. Text no script holds is refused.
void compose(TSMDocumentID document, const CompositionStep& step) {
  // The script is chosen for both parts at once, because an inline step sends them as one run of
  // bytes in one script.
  const ScriptCode script = ScriptHoldingText(step.commit + step.preedit, document->script);
  if (script < 0) {
    SysBeep(1);
    // A refused confirmation still ends the composition, leaving nothing of it behind.
    if (step.preedit.empty() && document->composing) compose(document, CompositionStep{});
    // A refused step that still has preedit changes nothing: the composition stays as the previous
    // step left it.
    return;
  }
  document->script = script;
  // The route is settled on the first step and then kept, so a call to UseInputWindow midway
  // cannot split one composition between the document and the window.
  if (!document->composing) document->floating = state().everyInputWindow || document->inputWindow;
  // An empty preedit ends the composition, whether text was confirmed or it was cancelled.
  const bool ends = step.preedit.empty();
  if (!document->floating) {
    SInt32 caret = 0;
    const OSErr err = SendCompositionStep(document->refcon, script, step, &caret);
    // Only a first step may fall back to the input window. Once a composition is shown inline,
    // moving it would leave its earlier text in the document.
    if (err == errAEEventNotHandled && !document->composing) {
      document->floating = true;
    } else {
      document->composing = !ends;
      document->preedit = step.preedit;
      document->caretByte = caret;
      if (ends) endComposition(document);
      // The text and caret may have moved, so the toolkit is told to ask for the place, font and
      // selection again.
      if (qApp) QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle | Qt::ImFont | Qt::ImCurrentSelection);
      return;
    }
  }
  // Reached by floating compositions and by a first step no handler took; the latter is delivered
  // here whole, with its commit.
  throughInputWindow(document, step);
  document->composing = !ends;
  document->preedit = step.preedit;
  if (ends) endComposition(document);
}

// Toolkits tell a highlighted piece (the one being converted) by its colours; while one is
// highlighted the whole composition is being converted.
std::vector<CompositionRange> rangesOf(const QInputMethodEvent& event) {
  std::vector<CompositionRange> ranges;
  // Needs a pass of its own: the kind of each piece depends on whether any piece, even a later
  // one, is highlighted.
  bool converting = false;
  for (const auto& a : event.attributes())
    if (a.type == QInputMethodEvent::TextFormat) {
      const QTextCharFormat format = qvariant_cast<QTextFormat>(a.value).toCharFormat();
      converting = converting || format.hasProperty(QTextFormat::BackgroundBrush);
    }
  for (const auto& a : event.attributes()) {
    if (a.type == QInputMethodEvent::Cursor) {
      // The caret is a range of no length, so start and end are the same position.
      ranges.push_back({a.start, a.start, kTSMCaretPosition});
    } else if (a.type == QInputMethodEvent::TextFormat && a.length > 0) {
      const QTextCharFormat format = qvariant_cast<QTextFormat>(a.value).toCharFormat();
      const bool selected = format.hasProperty(QTextFormat::BackgroundBrush);
      // A highlighted piece takes the kind one above its base. With three pieces and the second
      // highlighted, the kinds are converted, converted + 1, converted; with none highlighted, all
      // are raw.
      const SInt16 kind = SInt16((converting ? kTSMConvertedText : kTSMRawText) + (selected ? 1 : 0));
      ranges.push_back({a.start, a.start + a.length, kind});
    }
  }
  return ranges;
}

// The length is passed explicitly, so the copy doesn't stop at a zero unit inside the text.
std::u16string utf16(const QString& text) { return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size())); }

QString qstring(std::u16string_view text) { return QString::fromUtf16(text.data(), qsizetype(text.size())); }

}  // namespace

// Reports text services only where an input context could work: an application on the xcb platform
// with a matching plugin file in a library folder. The plugin is looked for by name, not loaded.
OSErr GetTextServicesVersion(SInt32* version) {
  if (version == nullptr) return paramErr;
  if (qApp == nullptr || QGuiApplication::platformName() != "xcb") return gestaltUndefSelectorErr;
  // The toolkit's xcb platform takes the input context asked for, else its compose context.
  const QString asked = qEnvironmentVariable("QT_IM_MODULE");
  if (asked == "none") return gestaltUndefSelectorErr;
  for (const QString& folder : QCoreApplication::libraryPaths()) {
    const QDir contexts(folder + "/platforminputcontexts");
    // With no method asked for, only a compose plugin matches. If QT_IM_MODULE is ibus, a file
    // whose name contains ibus matches as well.
    for (const QString& name : contexts.entryList({"lib*platforminputcontextplugin.so"}, QDir::Files))
      if (name.contains("compose") || (!asked.isEmpty() && name.contains(asked))) {
        *version = kTextServicesVersion;
        return noErr;
      }
  }
  return gestaltUndefSelectorErr;
}

// The interface list must include the text service class. The new document is owned by state() and
// takes no input until ActivateTSMDocument; on an error the caller's ID is null.
OSErr NewTSMDocument(SInt16 interfaceCount, const OSType* interfaceTypes, TSMDocumentID* document, SRefCon refcon) {
  if (document == nullptr) return paramErr;
  *document = nullptr;
  if (interfaceCount < 1 || interfaceTypes == nullptr ||
      std::find(interfaceTypes, interfaceTypes + interfaceCount, OSType(kTextServiceClass)) ==
          interfaceTypes + interfaceCount)
    return paramErr;
  auto made = std::make_unique<OpaqueTSMDocumentID>();
  made->refcon = refcon;
  *document = made.get();
  state().all.push_back(std::move(made));
  return noErr;
}

// The reference must match too, so a live address with another owner's reference is not accepted.
Boolean IsLiveTSMDocument(TSMDocumentID document, SRefCon refcon) { return known(document) && document->refcon == refcon; }

// Drops a composition in progress without confirming it; a caller who wants the text kept must
// call FixTSMDocument first.
OSErr DeleteTSMDocument(TSMDocumentID document) {
  if (!known(document)) return tsmInvalidDocIDErr;
  if (document->floating) ShowInputWindowText({});
  auto& active = state().active;
  // The pointer leaves the active list before the record is freed below, otherwise frontDocument
  // could return a dangling one.
  active.erase(std::remove(active.begin(), active.end(), document), active.end());
  auto& all = state().all;
  all.erase(std::remove_if(all.begin(), all.end(), [document](const auto& d) { return d.get() == document; }),
            all.end());
  refreshWindows();
  return noErr;
}

// Erasing before appending keeps each document in the list once and moves one that is already
// active to the front position.
OSErr ActivateTSMDocument(TSMDocumentID document) {
  if (!known(document)) return tsmInvalidDocIDErr;
  auto& active = state().active;
  active.erase(std::remove(active.begin(), active.end(), document), active.end());
  active.push_back(document);
  refreshWindows();
  return noErr;
}

OSErr DeactivateTSMDocument(TSMDocumentID document) {
  if (!known(document)) return tsmInvalidDocIDErr;
  if (!isActive(document)) return tsmDocNotActiveErr;
  // Must come before the removal below, since FixTSMDocument refuses a document that is not
  // active.
  FixTSMDocument(document);
  auto& active = state().active;
  active.erase(std::remove(active.begin(), active.end(), document), active.end());
  refreshWindows();
  return noErr;
}

OSErr FixTSMDocument(TSMDocumentID document) {
  if (!known(document)) return tsmInvalidDocIDErr;
  if (!isActive(document)) return tsmDocNotActiveErr;
  if (!document->composing) return noErr;
  // The input method commits what it composes through the focus widget; one that composes
  // nothing of its own (or whose commit went elsewhere) has its last text confirmed here.
  if (qApp && document == frontDocument()) QGuiApplication::inputMethod()->commit();
  // The commit above can come back through TakeInputMethodEvent and run the document's handlers,
  // so both checks are made afresh. The last preedit is then confirmed with an empty preedit,
  // which ends the composition.
  if (known(document) && document->composing) compose(document, CompositionStep{document->preedit, {}, {}});
  return noErr;
}

// A null document sets the choice for all documents. It is combined by "or" with each document's
// own, so clearing one doesn't cancel the other.
OSErr UseInputWindow(TSMDocumentID document, Boolean useWindow) {
  if (document == nullptr) {
    state().everyInputWindow = useWindow;
    return noErr;
  }
  if (!known(document)) return tsmInvalidDocIDErr;
  document->inputWindow = useWindow;
  return noErr;
}

// Plays the part of an input method: the UTF-8 strings become a toolkit event for the window's
// widget, as if one had sent it.
void DeliverInputMethodText(OpaqueWindowPtr* window, std::string_view commit, std::string_view preedit) {
  if (window == nullptr || window->widget == nullptr) return;
  const QString composed = QString::fromUtf8(preedit.data(), qsizetype(preedit.size()));
  QTextCharFormat underlined;
  underlined.setUnderlineStyle(QTextCharFormat::SingleUnderline);
  QList<QInputMethodEvent::Attribute> attributes;
  // Underlined but without a background, so rangesOf reports the piece as raw text. The length
  // counts UTF-16 units, not the UTF-8 bytes passed in.
  if (!composed.isEmpty()) attributes.append({QInputMethodEvent::TextFormat, 0, int(composed.size()), underlined});
  attributes.append({QInputMethodEvent::Cursor, int(composed.size()), 1, QVariant()});
  QInputMethodEvent event(composed, attributes);
  event.setCommitString(QString::fromUtf8(commit.data(), qsizetype(commit.size())));
  // Delivery is synchronous, which lets the event live on the stack.
  QCoreApplication::sendEvent(window->widget, &event);
}

// ---- the widgets' side ----

bool InputMethodWanted() { return frontDocument() != nullptr; }

void TakeInputMethodEvent(QInputMethodEvent* event) {
  TSMDocumentID document = frontDocument();
  if (document == nullptr) return;
  // An event with no text matters only during a composition, where it cancels what is shown;
  // otherwise there is nothing to pass on.
  if (!document->composing && event->commitString().isEmpty() && event->preeditString().isEmpty()) return;
  compose(document, CompositionStep{utf16(event->commitString()), utf16(event->preeditString()), rangesOf(*event)});
}

QVariant AnswerInputMethodQuery(const QWidget* widget, int query) {
  TSMDocumentID document = frontDocument();
  // Answered before the null check, so that no active document gives a definite false instead of
  // an empty answer.
  if (query == Qt::ImEnabled) return document != nullptr;
  if (document == nullptr) return {};
  // Only inline text has a place in the document; for text in the input window the place and font
  // queries get an empty answer.
  const bool inlined = document->composing && !document->floating;
  switch (query) {
    case Qt::ImCursorRectangle: {
      OffsetPlace place{};
      if (!inlined || AskOffsetPlace(document->refcon, document->caretByte, &place) != noErr) return {};
      // The document reports the bottom of the line, so the height is taken off: a bottom of 300
      // and a height of 16 give a top of 284, then converted to the widget's coordinates.
      const QPoint top = widget->mapFromGlobal(QPoint(place.where.h, place.where.v - place.lineHeight));
      return QRect(top, QSize(1, place.lineHeight));
    }
    case Qt::ImFont: {
      OffsetPlace place{};
      if (!inlined || AskOffsetPlace(document->refcon, document->caretByte, &place) != noErr) return {};
      // A size of zero or less is replaced by 12 points.
      return QFont(QString::fromStdString(InstalledFamilyFor(place.font)), place.size > 0 ? place.size : 12);
    }
    case Qt::ImCurrentSelection: {
      std::string bytes;
      if (AskSelectedText(document->refcon, &bytes) != noErr) return {};
      // The bytes are read in the script of the latest step, or in Roman if the document has had
      // none.
      return qstring(DecodeFromScript(bytes, document->script));
    }
    default:
      return {};
  }
}

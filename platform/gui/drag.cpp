// Drags over QDrag and the window widgets' drag events.
#include "platform/gui/drag.h"

#include "platform/gui/dragevents.h"

#include "platform/core/bigendian.h"
#include "platform/core/draw/region.h"
#include "platform/core/draw/regiondata.h"
#include "platform/core/files/appledouble.h"
#include "platform/core/files/catalog.h"
#include "platform/gui/draw/gworld.h"
#include "platform/gui/draw/qimageconvert.h"
#include "platform/gui/eventsource.h"
#include "platform/gui/mimeflavors.h"
#include "platform/gui/windoworder.h"
#include "platform/gui/windowrecord.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QStyleHints>
#include <QUrl>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace {

// Another program's flavor bytes beyond this are not taken.
constexpr qsizetype kForeignLimit = 50000000;

// One form of an item's data. `data` without a value means the bytes are still to be fetched; an
// empty array means they are there and have no length. flavorBytes relies on that difference.
struct Flavor {
  FlavorType type;
  FlavorFlags flags;
  std::optional<QByteArray> data;  // none while promised
  QString foreignMime;             // another program's type it comes from, empty for ours
};

// The sender picks `ref`, and AddDragItemFlavor looks it up before adding, so a reference occurs
// once in a drag. Items of another program's drag are numbered from 1.
struct Item {
  DragItemRef ref;
  Rect bounds{};
  std::vector<Flavor> flavors;
};

}  // namespace

// The record behind a DragRef, made by NewDrag and deleted by DisposeDrag. It borrows `foreign`,
// the window objects and the send procedure's context and frees none of them.
struct OpaqueDragRef {
  std::vector<Item> items;
  DragSendDataProcPtr sendProc = nullptr;
  void* sendRefCon = nullptr;
  QImage image;
  QPoint imageTopLeft;  // global
  qreal opacity = 1;
  const QMimeData* foreign = nullptr;  // another program's data while its drag is over us
  WindowRef senderWindow = nullptr;
  WindowRef over = nullptr;
  bool leftSenderWindow = false;
  bool sending = false;  // the send-data procedure is running: no second request
  Point mouse{};
  SInt16 modifiers = 0, downModifiers = 0, upModifiers = 0;
};

namespace {

// The records that exist now. Entry points look a handle up here before they dereference it, so a
// disposed one gives badDragRefErr instead of a read of freed memory.
std::set<DragRef>& liveDrags() {
  static std::set<DragRef> drags;
  return drags;
}
bool isLive(DragRef drag) { return drag && liveDrags().count(drag) != 0; }

// The pointer goes into the drag's vector: adding an item may move the storage and leave it
// dangling.
Item* itemOf(DragRef drag, DragItemRef ref) {
  for (Item& item : drag->items)
    if (item.ref == ref) return &item;
  return nullptr;
}
Flavor* flavorOf(Item& item, FlavorType type) {
  for (Flavor& f : item.flavors)
    if (f.type == type) return &f;
  return nullptr;
}

// The item of a live drag, or why there is none.
OSErr finditem(DragRef drag, DragItemRef ref, Item** item) {
  if (!isLive(drag)) return badDragRefErr;
  *item = itemOf(drag, ref);
  return *item ? OSErr(noErr) : OSErr(badDragItemErr);
}

// The flavor of an item of a live drag, or why there is none.
OSErr findflavor(DragRef drag, DragItemRef ref, FlavorType type, Item** item, Flavor** flavor) {
  if (const OSErr err = finditem(drag, ref, item)) return err;
  *flavor = flavorOf(**item, type);
  return *flavor ? OSErr(noErr) : OSErr(badDragFlavorErr);
}

// The flavor's bytes, asked of the sender or of the other program when not yet had.
const QByteArray* flavorBytes(DragRef drag, Item& item, Flavor& flavor) {
  // Another program's bytes are fetched at the first request, not when the drag enters, and then
  // stay in the flavor.
  if (!flavor.data && !flavor.foreignMime.isEmpty() && drag->foreign) {
    // A MIME type that names one of our flavor types comes from another of our processes, and its
    // bytes go through OwnFlavorDataFromElsewhere. Other types need the conversion in
    // ForeignFlavorData.
    const bool ours = FlavorOfMimeType(flavor.foreignMime).has_value();
    if (ours) {
      const QByteArray raw = drag->foreign->data(flavor.foreignMime);
      if (raw.size() <= kForeignLimit) flavor.data = OwnFlavorDataFromElsewhere(flavor.type, raw);
    } else {
      flavor.data = ForeignFlavorData(*drag->foreign, flavor.type, flavor.foreignMime);
    }
    if (!flavor.data) flavor.foreignMime.clear();  // asked once
  }
  // A promised flavor is rendered by the sender, who answers through SetDragItemFlavorData. While
  // the procedure runs, a request for a flavor still without data returns null instead of calling
  // it again.
  if (!flavor.data && drag->sendProc && !drag->sending) {
    drag->sending = true;
    // Type and reference are copied because the procedure may add flavors or items, which can move
    // the vectors that `item` and `flavor` refer into. Both are looked up again afterwards.
    const FlavorType type = flavor.type;
    const DragItemRef ref = item.ref;
    drag->sendProc(type, drag->sendRefCon, ref, drag);
    drag->sending = false;
    Item* again = itemOf(drag, ref);
    Flavor* f = again ? flavorOf(*again, type) : nullptr;
    // What the procedure returns is not looked at; only bytes that were stored count.
    return f && f->data ? &*f->data : nullptr;
  }
  return flavor.data ? &*flavor.data : nullptr;
}

// Our drag as other programs see it: the public flavors of item 1. A receiver may ask for the data
// after the drag loop has ended and the drag is gone: what it would be is kept by then.
class DragMimeData final : public QMimeData {
 public:
  explicit DragMimeData(DragRef drag) : drag_(drag) {}
  // Checked at each use, since the toolkit may hold this object longer than the sender keeps the
  // drag.
  DragRef drag() const { return isLive(drag_) ? drag_ : nullptr; }

  // Renders every public flavor, for receivers that ask once the drag is gone.
  void keep() {
    DragRef d = drag();
    if (!d || d->items.empty()) return;
    Item& item = d->items.front();
    for (Flavor& f : item.flavors) {
      if (f.flags & flavorSenderOnly) continue;
      const QByteArray* bytes = flavorBytes(d, item, f);
      // A flavor that could not be rendered is kept with empty bytes, so the offered types stay
      // the same after the drag is gone.
      kept_.emplace_back(f.type, bytes ? *bytes : QByteArray());
    }
    // From here on the requests are answered from `kept_`, even while the drag still lives.
    drag_ = nullptr;
  }

  QStringList formats() const override {
    std::vector<OSType> types;
    // Only the types are needed here, so listing the formats never runs the send procedure.
    for (const auto& [type, bytes] : publicFlavors()) types.push_back(type);
    return OfferedMimeTypes(types);
  }
  bool hasFormat(const QString& mime) const override { return formats().contains(mime); }

 protected:
  QVariant retrieveData(const QString& mime, QMetaType) const override {
    DragRef d = drag();
    if (d && !d->items.empty()) {
      Item& item = d->items.front();
      for (Flavor& f : item.flavors) {
        if (f.flags & flavorSenderOnly) continue;
        // The lambda delays the fetch until formOf has matched the MIME type, so a promise is
        // rendered only for a form that was really asked for.
        if (const auto bytes = formOf(f.type, mime, [&] { return flavorBytes(d, item, f); })) return *bytes;
      }
      return {};
    }
    for (const auto& entry : kept_)
      if (const auto form = formOf(entry.first, mime, [&] { return &entry.second; })) return *form;
    return {};
  }

 private:
  // The flavor's bytes in the form the MIME type names, if it names one of the flavor's.
  template <typename Fetch>
  static std::optional<QByteArray> formOf(OSType type, const QString& mime, Fetch fetch) {
    // Our own MIME type carries the flavor's bytes unchanged; the standard type of the flavor gets
    // them converted.
    const bool own = mime == FlavorMimeType(type);
    if (!own && StandardMimeTypeOf(type) != mime) return {};
    const QByteArray* bytes = fetch();
    // An empty array says the type matched but had no bytes, which ends the caller's search. The
    // empty optional says this flavor does not have that form, and the search goes on.
    if (!bytes) return QByteArray();
    return own ? *bytes : StandardFormOf(type, *bytes);
  }

  // While the drag lives the byte arrays are left empty as placeholders; once it is gone the kept
  // flavors come with their bytes.
  std::vector<std::pair<OSType, QByteArray>> publicFlavors() const {
    DragRef d = drag();
    if (!d) return kept_;
    std::vector<std::pair<OSType, QByteArray>> out;
    if (!d->items.empty())
      for (const Flavor& f : d->items.front().flavors)
        if (!(f.flags & flavorSenderOnly)) out.emplace_back(f.type, QByteArray());
    return out;
  }

  DragRef drag_;
  std::vector<std::pair<OSType, QByteArray>> kept_;
};

// The 'hfs ' flavor of a file, or none when the path names no item.
std::optional<QByteArray> hfsFlavorOf(const std::string& path) {
  FSRef ref{};
  Boolean folder = false;
  if (FSPathMakeRef(reinterpret_cast<const UInt8*>(path.c_str()), &ref, &folder) != noErr) return {};
  FSCatalogInfo info{};
  FSSpec location{};
  if (FSGetCatalogInfo(&ref, kFSCatInfoFinderInfo, &info, nullptr, &location, nullptr) != noErr) return {};
  OSType type = 0, creator = 0;
  UInt16 flags = 0;
  // A folder gets the type 'fold' and no creator. A file gets its Finder info only when its
  // sidecar can be read; otherwise type, creator and flags stay zero.
  if (folder) {
    type = fourcc("fold");
  } else if (ReadSidecar(path)) {
    type = info.finderInfo.fileType;
    creator = info.finderInfo.fileCreator;
    flags = info.finderInfo.finderFlags;
  }
  // The record is big-endian whatever the host: type at 0, creator at 4, flags at 8, volume at 10,
  // parent directory at 12 and the name from 16. The zero fill covers what the name leaves over.
  QByteArray out(kHFSFlavorSize, '\0');
  auto* p = reinterpret_cast<UInt8*>(out.data());
  putbe32(p, type);
  putbe32(p + 4, creator);
  putbe16(p + 8, flags);
  putbe16(p + 10, UInt16(location.vRefNum));
  putbe32(p + 12, UInt32(location.parID));
  // The name is a Pascal string, so its length byte is copied too: a name of 5 characters takes 6
  // bytes, 16 to 21. The limit of 63 bounds the copy.
  std::memcpy(p + 16, location.name, std::size_t(std::min<int>(location.name[0], 63)) + 1);
  return out;
}

// A drag record for another program's data: its files as items, else its standard types (or
// another of our processes' own types) as item 1.
DragRef foreignDrag(const QMimeData& data) {
  DragRef drag = nullptr;
  NewDrag(&drag);
  // Borrowed from the drag event, which is why endCurrent disposes of the record as soon as the
  // drag leaves or drops.
  drag->foreign = &data;
  DragItemRef next = 1;
  // The number goes up only for a file that yields a flavor, so remote URLs and paths that cannot
  // be resolved leave no gap in the references.
  for (const QUrl& url : data.urls()) {
    if (!url.isLocalFile()) continue;
    if (const auto hfs = hfsFlavorOf(url.toLocalFile().toStdString()))
      drag->items.push_back(Item{next++, {}, {Flavor{kHFSFlavor, 0, *hfs, {}}}});
  }
  // One usable file is enough to make this a drag of files; the other types in the data are then
  // not offered.
  if (!drag->items.empty()) return drag;
  Item item{1, {}, {}};
  const std::vector<OSType> own = OwnFlavorTypes(data);
  if (!own.empty()) {
    // The flavors start without bytes and with the MIME type they come from, which flavorBytes
    // uses to fetch them later.
    for (OSType type : own) item.flavors.push_back(Flavor{type, 0, std::nullopt, FlavorMimeType(type)});
  } else {
    for (const auto& [type, mime] : ForeignFlavorTypes(data)) item.flavors.push_back(Flavor{type, 0, std::nullopt, mime});
  }
  // Data without a known type gives a drag with no items. The handlers are still called for it and
  // can see that from the count.
  if (!item.flavors.empty()) drag->items.push_back(std::move(item));
  return drag;
}

// A handler for one window, or every window (null).
template <typename Proc>
struct Handler {
  Proc proc;
  WindowRef window;
  void* refCon;
};
using TrackingHandler = Handler<DragTrackingHandlerProcPtr>;
using ReceiveHandler = Handler<DragReceiveHandlerProcPtr>;
// Called in the order of installation. The same procedure may be installed for several windows,
// and a null window matches each of them.
std::vector<TrackingHandler> trackingHandlers;
std::vector<ReceiveHandler> receiveHandlers;

// Procedure and window together identify a handler. Installing the pair again with another
// `refCon` is refused and the first `refCon` stays, so a change needs a removal first.
template <typename Proc>
OSErr installhandler(std::vector<Handler<Proc>>& handlers, Proc proc, WindowRef window, void* refCon) {
  if (!proc) return paramErr;
  for (const Handler<Proc>& h : handlers)
    if (h.proc == proc && h.window == window) return duplicateHandlerErr;
  handlers.push_back(Handler<Proc>{proc, window, refCon});
  return noErr;
}

// The window must be the one given at installation: removing with null takes out only the handler
// installed for every window.
template <typename Proc>
OSErr removehandler(std::vector<Handler<Proc>>& handlers, Proc proc, WindowRef window) {
  const auto it = std::find_if(handlers.begin(), handlers.end(),
                               [&](const Handler<Proc>& h) { return h.proc == proc && h.window == window; });
  if (it == handlers.end()) return handlerNotFoundErr;
  handlers.erase(it);
  return noErr;
}

void track(DragTrackingMessage message, WindowRef window, DragRef drag) {
  const std::vector<TrackingHandler> handlers = trackingHandlers;  // a handler may remove itself
  for (const TrackingHandler& h : handlers)
    if (!h.window || h.window == window) h.proc(message, window, h.refCon, drag);
}

// Asks the matching handlers in turn until one returns noErr. If all refuse, the last error is
// returned, and with no matching handler dragNotAcceptedErr. The copied list lets a handler
// install or remove handlers while it runs.
OSErr receive(WindowRef window, DragRef drag) {
  const std::vector<ReceiveHandler> handlers = receiveHandlers;
  OSErr result = dragNotAcceptedErr;
  for (const ReceiveHandler& h : handlers) {
    if (h.window && h.window != window) continue;
    result = h.proc(window, h.refCon, drag);
    if (result == noErr) return noErr;
  }
  return result;
}

// The filter is handed a bare QObject; matching it against the window list gives null for an
// object that is not the widget of a listed window.
WindowRef windowOfWidget(QObject* object) {
  for (WindowRef w : WindowList())
    if (w->widget == object) return w;
  return nullptr;
}

// The drag over one of our windows now, and whether we made its record for another program.
DragRef current = nullptr;
// Decides ownership: a record from foreignDrag is disposed of in endCurrent, while a drag of our
// own belongs to the code that called NewDrag.
bool currentIsForeign = false;

// Brings the record up to date before the handlers run, since they read mouse and modifiers from
// it. The event's position is local to the widget and becomes global here.
void note(DragRef drag, WindowRef window, QWidget* widget, const QDropEvent& event) {
  const QPoint global = widget->mapToGlobal(event.position().toPoint());
  drag->mouse = Point{SInt16(global.y()), SInt16(global.x())};
  drag->modifiers = SInt16(MacModifiersOfQt(unsigned(event.modifiers())));
  drag->over = window;
  // Never reset, so a drag that comes back to its first window still counts as having left it. A
  // drag without a sender window sets this at the first window it enters.
  if (window != drag->senderWindow) drag->leftSenderWindow = true;
}

void endCurrent() {
  if (currentIsForeign) DisposeDrag(current);
  current = nullptr;
  currentIsForeign = false;
}

// The window widgets' drag events become tracking messages and the receive call.
class DragEvents final : public QObject {
 public:
  // Returning true ends the event here, so the widget does not handle it as well. Other events,
  // and objects that are not one of our windows, pass through.
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type t = event->type();
    if (t != QEvent::DragEnter && t != QEvent::DragMove && t != QEvent::DragLeave && t != QEvent::Drop) return false;
    WindowRef window = windowOfWidget(watched);
    if (!window) return false;
    auto* widget = static_cast<QWidget*>(watched);
    // Handled before the cast below, because Qt's leave event is not a QDropEvent, while its enter
    // and move events derive from it.
    if (t == QEvent::DragLeave) {
      if (current) {
        track(kDragTrackingLeaveWindow, window, current);
        track(kDragTrackingLeaveHandler, window, current);
        endCurrent();
      }
      return true;
    }
    auto* e = static_cast<QDropEvent*>(event);
    if (t == QEvent::DragEnter) {
      if (trackingHandlers.empty() && receiveHandlers.empty()) {
        e->ignore();
        return true;
      }
      // Clears a record left over from an enter that was not followed by a leave or a drop.
      endCurrent();
      // Inside this process the toolkit hands back the sender's own MIME object, so the handlers
      // work on the original drag with all its items and its sender-only flavors. If that drag is
      // gone, its kept data is treated like another program's.
      const auto* ours = dynamic_cast<const DragMimeData*>(e->mimeData());
      current = ours ? ours->drag() : nullptr;
      if (!current && e->mimeData()) {
        current = foreignDrag(*e->mimeData());
        currentIsForeign = true;
      }
      if (!current) {
        e->ignore();
        return true;
      }
      note(current, window, widget, *e);
      // An enter does not return here but goes on to the move handling, so the handlers get enter
      // handler, enter window and in window from this one event.
      track(kDragTrackingEnterHandler, window, current);
      track(kDragTrackingEnterWindow, window, current);
    }
    // A move or drop can still arrive after a refused enter or an ended drag, when there is no
    // record to work with.
    if (!current) {
      e->ignore();
      return true;
    }
    note(current, window, widget, *e);
    if (t == QEvent::Drop) {
      current->upModifiers = current->modifiers;
      // The receive handlers run first, while the record is still complete. The leave messages
      // follow, and only then may endCurrent free it.
      const bool taken = receive(window, current) == noErr;
      track(kDragTrackingLeaveWindow, window, current);
      track(kDragTrackingLeaveHandler, window, current);
      endCurrent();
      e->setDropAction(Qt::CopyAction);
      if (taken) e->accept();
      else e->ignore();
      return true;
    }
    track(kDragTrackingInWindow, window, current);
    // Tracking handlers cannot refuse a move, as their results are not used. Whether the drag is
    // taken is settled at the drop.
    e->setDropAction(Qt::CopyAction);
    e->accept();
    return true;
  }
};

// One filter serves all windows. It is made at first use and given to the application object,
// which has to exist by then.
DragEvents* dragEvents() {
  static DragEvents* filter = [] {
    auto* f = new DragEvents;
    f->setParent(qApp);
    return f;
  }();
  return filter;
}

// The route set for the next drag: WaitMouseMoved looks only at its first step, and TrackDrag uses
// it up.
std::vector<DragRouteStep> route;
bool routeDrops = false;

// Command becomes Qt's Control modifier and Control becomes Meta, the way Qt names these keys on a
// Mac.
Qt::KeyboardModifiers qtModifiers(UInt16 mac) {
  Qt::KeyboardModifiers m;
  if (mac & cmdKey) m |= Qt::ControlModifier;
  if (mac & shiftKey) m |= Qt::ShiftModifier;
  if (mac & optionKey) m |= Qt::AltModifier;
  if (mac & controlKey) m |= Qt::MetaModifier;
  return m;
}

WindowRef windowAt(Point where) {
  WindowRef window = nullptr;
  FindWindow(where, &window);
  return window && window->widget ? window : nullptr;
}

}  // namespace

// Sends the events a window system would send along the steps. Two steps over window A and one
// over B give enter A, move A, move A, leave A, enter B, move B and then the drop on B, or a leave
// when `drops` is false.
bool PlayDragEvents(QMimeData& data, const std::vector<DragRouteStep>& steps, bool drops) {
  if (steps.empty()) return false;
  WindowRef over = nullptr;
  auto local = [](WindowRef w, Point p) { return QPointF(w->widget->mapFromGlobal(QPoint(p.h, p.v))); };
  for (const DragRouteStep& step : steps) {
    WindowRef window = windowAt(step.where);
    if (window != over && over) {
      QDragLeaveEvent leave;
      QCoreApplication::sendEvent(over->widget, &leave);
    }
    if (window && window != over) {
      QDragEnterEvent enter(local(window, step.where).toPoint(), Qt::CopyAction, &data, Qt::LeftButton,
                            qtModifiers(step.modifiers));
      QCoreApplication::sendEvent(window->widget, &enter);
    }
    over = window;
    if (!window) continue;
    QDragMoveEvent move(local(window, step.where).toPoint(), Qt::CopyAction, &data, Qt::LeftButton,
                        qtModifiers(step.modifiers));
    QCoreApplication::sendEvent(window->widget, &move);
  }
  // The route ended outside our windows. The leave, if one was due, was sent in the loop, and
  // nothing can take the drop.
  if (!over) return false;
  const DragRouteStep& last = steps.back();
  if (!drops) {
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(over->widget, &leave);
    return false;
  }
  QDropEvent drop(local(over, last.where), Qt::CopyAction, &data, Qt::NoButton, qtModifiers(last.modifiers));
  QCoreApplication::sendEvent(over->widget, &drop);
  // The event filter set this from the result of the receive handlers.
  return drop.isAccepted();
}

namespace {

// The route played as the window system's drag events; true when a receiver took the drop.
bool playRoute(DragRef drag) {
  // Emptied before the events are sent, so a drag started from a handler does not play the same
  // route again.
  const std::vector<DragRouteStep> steps = std::exchange(route, {});
  DragMimeData data(drag);
  return PlayDragEvents(data, steps, routeDrops);
}

// A drag made while the engine was busy ended before the window system could carry it: it is
// played the way the mouse went, with the modifier keys of the release, and its release taken.
bool playRecordedDrag(DragRef drag, const EventRecord& release) {
  // The button bit is taken out, leaving the modifier keys for each step.
  const UInt16 modifiers = UInt16(release.modifiers & ~btnState);
  std::vector<DragRouteStep> steps;
  Point at{};
  while (TrackMouse(&at)) steps.push_back(DragRouteStep{at, modifiers});
  // Adds the position at the end of tracking, so there is a step to drop on even when the mouse
  // reported no movement.
  steps.push_back(DragRouteStep{at, modifiers});
  WaitMouseUp();
  DragMimeData data(drag);
  return PlayDragEvents(data, steps, true);
}

// These two Qt platforms have no window system behind them that could carry a drag.
bool canRunDrag() {
  return qApp && QGuiApplication::platformName() != QStringLiteral("offscreen") &&
         QGuiApplication::platformName() != QStringLiteral("minimal");
}

}  // namespace

Boolean DragsSupported() { return canRunDrag(); }

// Both calls are needed: Qt sends drag events only to a widget that accepts drops, and the filter
// turns them into handler calls. Qt keeps a filter once per object, so watching a window twice
// does not double the messages.
void WatchWindowDrags(WindowRef window) {
  window->widget->setAcceptDrops(true);
  window->widget->installEventFilter(dragEvents());
}

// The caller owns the record until DisposeDrag, and it must outlive TrackDrag, which goes on using
// it after the drag loop.
OSErr NewDrag(DragRef* drag) {
  if (!drag) return paramErr;
  *drag = new OpaqueDragRef;
  liveDrags().insert(*drag);
  return noErr;
}

OSErr DisposeDrag(DragRef drag) {
  if (!isLive(drag)) return badDragRefErr;
  // Keeps the event filter from going on with a freed record when the drag is disposed of while
  // over a window.
  if (current == drag) current = nullptr;
  liveDrags().erase(drag);
  delete drag;
  return noErr;
}

OSErr AddDragItemFlavor(DragRef drag, DragItemRef item, FlavorType type, const void* data, Size size,
                        FlavorFlags flags) {
  if (!isLive(drag)) return badDragRefErr;
  if (size < 0) return paramErr;
  Item* it = itemOf(drag, item);
  // An item comes into being with its first flavor; there is no separate call to add one.
  if (!it) {
    drag->items.push_back(Item{item, {}, {}});
    it = &drag->items.back();
  }
  if (flavorOf(*it, type)) return duplicateFlavorErr;
  std::optional<QByteArray> bytes;
  // Null data makes the flavor a promise for the send procedure. Data that is not null but has
  // size 0 is a flavor with empty bytes, and the procedure is not asked for it.
  if (data) bytes = QByteArray(static_cast<const char*>(data), qsizetype(size));
  it->flavors.push_back(Flavor{type, flags, bytes, {}});
  return noErr;
}

OSErr SetDragItemFlavorData(DragRef drag, DragItemRef item, FlavorType type, const void* data, Size size,
                            UInt32 offset) {
  Item* it = nullptr;
  Flavor* f = nullptr;
  if (const OSErr err = findflavor(drag, item, type, &it, &f)) return err;
  // The limit on the offset also limits how much zero fill the resize below can create.
  if (size < 0 || (size > 0 && !data) || offset > UInt32(kForeignLimit)) return paramErr;
  QByteArray bytes = f->data.value_or(QByteArray());
  if (bytes.size() < qsizetype(offset)) bytes.resize(qsizetype(offset), '\0');
  // Overwrites what is there and grows past the end: "xyz" at offset 2 of "ABCD" replaces two
  // bytes and gives "ABxyz". At offset 6 the four bytes are first filled with zeros to six, then
  // the new ones are appended.
  bytes.replace(qsizetype(offset), std::min<qsizetype>(bytes.size() - qsizetype(offset), qsizetype(size)),
                QByteArray(static_cast<const char*>(data), qsizetype(size)));
  f->data = bytes;
  return noErr;
}

OSErr SetDragSendProc(DragRef drag, DragSendDataProcPtr proc, void* refCon) {
  if (!isLive(drag)) return badDragRefErr;
  drag->sendProc = proc;
  drag->sendRefCon = refCon;
  return noErr;
}

OSErr SetDragItemBounds(DragRef drag, DragItemRef item, const Rect* bounds) {
  Item* it = nullptr;
  if (const OSErr err = finditem(drag, item, &it)) return err;
  if (!bounds) return paramErr;
  it->bounds = *bounds;
  return noErr;
}

OSErr SetDragImage(DragRef drag, PixMapHandle image, RgnHandle mask, Point offset, UInt32 translucency) {
  if (!isLive(drag)) return badDragRefErr;
  if (!image || !*image) return paramErr;
  static constexpr qreal opacities[] = {0.35, 0.5, 0.75, 1.0};
  // Levels 0 to 3 choose 0.35, 0.5, 0.75 and 1.0; a higher level counts as 3 and is opaque.
  drag->opacity = opacities[std::min<UInt32>(translucency, 3)];
  QImage pixels = PixMapToQImage(reinterpret_cast<const BitMap*>(*image)).convertToFormat(QImage::Format_ARGB32);
  const Rect bounds = (*image)->bounds;
  if (mask) {
    // Only what the mask covers shows.
    const RegionData shape = OffsetRegionData(ReadRegionData(mask), -bounds.left, -bounds.top);
    QImage masked(pixels.size(), QImage::Format_ARGB32);
    masked.fill(Qt::transparent);
    QPainter painter(&masked);
    // The edges of a band come in pairs, each the start and end of a covered span: 2, 6, 10, 12
    // gives four pixels from 2 and two from 10. The region was shifted by the corner of the
    // bounds, so these are pixel positions in the image.
    for (const RegionBand& band : shape)
      for (std::size_t i = 0; i + 1 < band.xs.size(); i += 2) {
        const QRect r(band.xs[i], band.top, band.xs[i + 1] - band.xs[i], band.bottom - band.top);
        painter.drawImage(r.topLeft(), pixels, r);
      }
    painter.end();
    pixels = masked;
  }
  drag->image = pixels;
  // The bounds' corner moved by `offset` is the image's place on the screen, from which TrackDrag
  // gets the hot spot.
  drag->imageTopLeft = QPoint(bounds.left + offset.h, bounds.top + offset.v);
  return noErr;
}

// Runs the whole drag before it returns, in one of three ways: a set route, a drag whose button is
// already up, or the toolkit's own loop. noErr means a receiver took the drop; a drop that was
// refused gives userCanceledErr, like a drag that was cancelled.
OSErr TrackDrag(DragRef drag, const EventRecord* mouseDown, RgnHandle) {
  if (!isLive(drag)) return badDragRefErr;
  if (!mouseDown) return paramErr;
  drag->downModifiers = SInt16(mouseDown->modifiers);
  drag->mouse = mouseDown->where;
  drag->senderWindow = windowAt(mouseDown->where);
  if (!route.empty()) return playRoute(drag) ? OSErr(noErr) : OSErr(userCanceledErr);
  // EventAvail leaves the release in the queue, and playRecordedDrag takes it out after following
  // the mouse.
  if (EventRecord release{}; !StillDown() && EventAvail(mUpMask, &release))
    return playRecordedDrag(drag, release) ? OSErr(noErr) : OSErr(userCanceledErr);
  if (!canRunDrag()) return userCanceledErr;
  // The toolkit deletes the drag once the receiver is done with it, which may be after the loop.
  auto* qdrag = new QDrag(drag->senderWindow ? static_cast<QObject*>(drag->senderWindow->widget) : qApp);
  auto* data = new DragMimeData(drag);  // the drag takes it
  qdrag->setMimeData(data);
  if (!drag->image.isNull()) {
    QPixmap pixmap(drag->image.size());
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    // The opacity is painted into the pixmap itself.
    painter.setOpacity(drag->opacity);
    painter.drawImage(0, 0, drag->image);
    painter.end();
    qdrag->setPixmap(pixmap);
    // The hot spot is the mouse's place inside the image: a press at (110, 65) with the image's
    // corner at (100, 50) gives (10, 15), and the picture stays where it was under the pointer.
    qdrag->setHotSpot(QPoint(mouseDown->where.h, mouseDown->where.v) - drag->imageTopLeft);
  }
  // The toolkit may have deleted the MIME object by the time exec returns; the guarded pointer is
  // null then.
  const QPointer<DragMimeData> watched(data);
  const Qt::DropAction action = qdrag->exec(Qt::CopyAction);
  // The caller may dispose of the drag right after this function, so what a late receiver could
  // ask for is rendered now. That may run the send procedure once more.
  if (watched) watched->keep();
  drag->upModifiers = SInt16(MacModifiersOfQt(unsigned(QGuiApplication::queryKeyboardModifiers())));
  return action == Qt::CopyAction ? OSErr(noErr) : OSErr(userCanceledErr);
}

Boolean WaitMouseMoved(Point initial) {
  const int distance = qApp ? QGuiApplication::styleHints()->startDragDistance() : 10;
  // Either axis is enough, and the distance is not measured diagonally: with a distance of 10, a
  // move of 10 across and 5 down counts, one of 9 and 9 does not.
  auto far = [&](Point p) { return std::abs(p.h - initial.h) >= distance || std::abs(p.v - initial.v) >= distance; };
  if (!route.empty()) return far(route.front().where);
  Point now{};
  while (TrackMouse(&now))
    if (far(now)) return true;
  // Tracking ended before the mouse got far enough, so the press was a click and not the start of
  // a drag.
  return false;
}

OSErr CountDragItems(DragRef drag, UInt16* count) {
  if (!isLive(drag)) return badDragRefErr;
  if (!count) return paramErr;
  *count = UInt16(drag->items.size());
  return noErr;
}

OSErr GetDragItemReferenceNumber(DragRef drag, UInt16 index, DragItemRef* item) {
  if (!isLive(drag)) return badDragRefErr;
  if (!item) return paramErr;
  // Indexes count from 1. The reference returned is the number the sender chose and need not equal
  // the index.
  if (index < 1 || index > drag->items.size()) return badDragItemErr;
  *item = drag->items[index - 1].ref;
  return noErr;
}

OSErr CountDragItemFlavors(DragRef drag, DragItemRef item, UInt16* count) {
  Item* it = nullptr;
  if (const OSErr err = finditem(drag, item, &it)) return err;
  if (!count) return paramErr;
  *count = UInt16(it->flavors.size());
  return noErr;
}

OSErr GetFlavorType(DragRef drag, DragItemRef item, UInt16 index, FlavorType* type) {
  Item* it = nullptr;
  if (const OSErr err = finditem(drag, item, &it)) return err;
  if (!type) return paramErr;
  if (index < 1 || index > it->flavors.size()) return badDragFlavorErr;
  *type = it->flavors[index - 1].type;
  return noErr;
}

// Sender-only flavors are found here like the others; that flag only hides a flavor from the MIME
// data that other programs see.
OSErr GetFlavorFlags(DragRef drag, DragItemRef item, FlavorType type, FlavorFlags* flags) {
  Item* it = nullptr;
  Flavor* f = nullptr;
  if (const OSErr err = findflavor(drag, item, type, &it, &f)) return err;
  if (!flags) return paramErr;
  *flags = f->flags;
  return noErr;
}

OSErr GetFlavorDataSize(DragRef drag, DragItemRef item, FlavorType type, Size* size) {
  Item* it = nullptr;
  Flavor* f = nullptr;
  if (const OSErr err = findflavor(drag, item, type, &it, &f)) return err;
  if (!size) return paramErr;
  // The size is known only from the bytes, so asking for it makes the sender render a promised
  // flavor.
  const QByteArray* bytes = flavorBytes(drag, *it, *f);
  if (!bytes) return cantGetFlavorErr;
  *size = Size(bytes->size());
  return noErr;
}

OSErr GetFlavorData(DragRef drag, DragItemRef item, FlavorType type, void* buffer, Size* size, UInt32 offset) {
  Item* it = nullptr;
  Flavor* f = nullptr;
  if (const OSErr err = findflavor(drag, item, type, &it, &f)) return err;
  // A null buffer is allowed when the size is 0.
  if (!size || *size < 0 || (*size > 0 && !buffer)) return paramErr;
  const QByteArray* bytes = flavorBytes(drag, *it, *f);
  if (!bytes) return cantGetFlavorErr;
  // `size` goes in as the room in the buffer and comes back as the bytes copied. Of 10 bytes,
  // offset 4 with room for 20 copies 6; an offset of 12 is pulled back to the end and copies 0,
  // still with noErr.
  const qsizetype from = std::min<qsizetype>(qsizetype(offset), bytes->size());
  const Size n = std::min<Size>(*size, Size(bytes->size() - from));
  if (n > 0) std::memcpy(buffer, bytes->constData() + from, std::size_t(n));
  *size = n;
  return noErr;
}

// Both results are the same global point, taken from the last drag event or, before the first one,
// from the mouse-down. Either pointer may be null.
OSErr GetDragMouse(DragRef drag, Point* mouse, Point* globalPinnedMouse) {
  if (!isLive(drag)) return badDragRefErr;
  if (mouse) *mouse = drag->mouse;
  if (globalPinnedMouse) *globalPinnedMouse = drag->mouse;
  return noErr;
}

OSErr GetDragAttributes(DragRef drag, DragAttributes* attributes) {
  if (!isLive(drag)) return badDragRefErr;
  if (!attributes) return paramErr;
  DragAttributes a = 0;
  if (drag->leftSenderWindow) a |= kDragHasLeftSenderWindow;
  if (!drag->foreign) a |= kDragInsideSenderApplication;
  // `over` stays null until the drag has entered one of our windows, so a drag that started
  // outside them does not match its null sender window.
  if (!drag->foreign && drag->over && drag->over == drag->senderWindow) a |= kDragInsideSenderWindow;
  *attributes = a;
  return noErr;
}

// The mouse-down keys come from TrackDrag. The mouse-up keys are set at the drop, before the
// receive handlers run, and read again from the keyboard after the toolkit's loop.
OSErr GetDragModifiers(DragRef drag, SInt16* modifiers, SInt16* mouseDownModifiers, SInt16* mouseUpModifiers) {
  if (!isLive(drag)) return badDragRefErr;
  if (modifiers) *modifiers = drag->modifiers;
  if (mouseDownModifiers) *mouseDownModifiers = drag->downModifiers;
  if (mouseUpModifiers) *mouseUpModifiers = drag->upModifiers;
  return noErr;
}

OSErr InstallTrackingHandler(DragTrackingHandlerProcPtr handler, WindowRef window, void* refCon) {
  return installhandler(trackingHandlers, handler, window, refCon);
}
OSErr RemoveTrackingHandler(DragTrackingHandlerProcPtr handler, WindowRef window) {
  return removehandler(trackingHandlers, handler, window);
}
OSErr InstallReceiveHandler(DragReceiveHandlerProcPtr handler, WindowRef window, void* refCon) {
  return installhandler(receiveHandlers, handler, window, refCon);
}
OSErr RemoveReceiveHandler(DragReceiveHandlerProcPtr handler, WindowRef window) {
  return removehandler(receiveHandlers, handler, window);
}

// The route stays until a TrackDrag uses it up. With `drop` false it ends in a leave, and
// TrackDrag returns userCanceledErr.
void SetDragRouteForTesting(std::vector<DragRouteStep> steps, Boolean drop) {
  route = std::move(steps);
  routeDrops = drop;
}

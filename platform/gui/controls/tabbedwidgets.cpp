// Tab controls, segmented views and data browsers as toolkit widgets: a tab bar over a styled
// pane, a row of exclusive tool buttons, and header columns of a tree view (or a column view).
#include "platform/core/macroman.h"
#include "platform/core/pstring.h"
#include "platform/gui/controls/contentplot.h"
#include "platform/gui/controls/controlrecord.h"
#include "platform/gui/controls/tabbedcontrols.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/gworld.h"
#include "platform/gui/icons.h"

#include <QButtonGroup>
#include <QColumnView>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Builds the widgets behind three kinds of control and keeps them in step with their records. The
// makers hand a widget to MakeThemeControl; later calls find it again through the control's kind
// and change either the record or the lists the widget holds. Changes to segments and tabs then go
// through SyncThemeWidget, while browser columns are written straight to the tree view.
// ShowTabbedValue is the step that copies a record into its widget, and hit testing and icon
// plotting read the geometry it leaves. Tabs, segments and parts count from 1, browser columns
// from 0.
QString text(std::string_view macRoman) { return QString::fromStdString(MacRomanToUTF8(macRoman)); }

// A tab bar on one edge of a framed pane.
class TabPane : public QWidget {
 public:
  TabPane(QWidget* parent, QTabBar::Shape shape) : QWidget(parent), bar_(new QTabBar(this)) {
    bar_->setShape(shape);
    // The bar draws no base line of its own, because paintEvent draws the pane's frame up against
    // it.
    bar_->setDrawBase(false);
    bar_->setExpanding(true);  // the tabs share the edge
  }
  QTabBar* bar() const { return bar_; }
  // The content each tab's icon was made from, so that an icon is made again only when it changes.
  std::vector<ControlButtonContentInfo> shown;
  QSize sizeHint() const override { return bar_->sizeHint() + QSize(8, 8); }
  // The bar along its edge; called as the bounds change too, since a hidden widget (a parked
  // control, a window not shown) hears of its new size only when shown.
  void place() {
    // The bar is as deep as it asks but no deeper than the pane: a hint 24 high in a pane 20 high
    // gives 20. Along its edge it takes the full length.
    const QSize hint = bar_->sizeHint();
    const int across = vertical() ? std::min(hint.width(), width()) : std::min(hint.height(), height());
    switch (bar_->shape()) {
      case QTabBar::RoundedSouth: bar_->setGeometry(0, height() - across, width(), across); break;
      case QTabBar::RoundedEast: bar_->setGeometry(width() - across, 0, across, height()); break;
      case QTabBar::RoundedWest: bar_->setGeometry(0, 0, across, height()); break;
      default: bar_->setGeometry(0, 0, width(), across); break;
    }
  }

 protected:
  void resizeEvent(QResizeEvent*) override { place(); }
  void paintEvent(QPaintEvent*) override {
    QStyleOptionTabWidgetFrame pane;
    pane.initFrom(this);
    pane.shape = bar_->shape();
    pane.tabBarSize = bar_->size();
    pane.rect = rect();
    // The frame starts where the bar stops. A QRect's bottom and right are its last pixels inside,
    // hence the steps of one: a north bar 24 high has its bottom at 23, so the frame's top is 24.
    const QRect b = bar_->geometry();
    switch (bar_->shape()) {
      case QTabBar::RoundedSouth: pane.rect.setBottom(b.top() - 1); break;
      case QTabBar::RoundedEast: pane.rect.setRight(b.left() - 1); break;
      case QTabBar::RoundedWest: pane.rect.setLeft(b.right() + 1); break;
      default: pane.rect.setTop(b.bottom() + 1); break;
    }
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &pane, &painter, this);
  }

 private:
  bool vertical() const { return bar_->shape() == QTabBar::RoundedEast || bar_->shape() == QTabBar::RoundedWest; }
  QTabBar* bar_;
};

struct segment {
  bool enabled = true;
  std::string label;  // Mac Roman
  ControlButtonContentInfo image{};
  UInt32 behavior = kSegmentBehaviorMomentary;
};

// Segments side by side, each as wide as it asks; one is chosen at a time.
class SegmentRow : public QWidget {
 public:
  explicit SegmentRow(QWidget* parent) : QWidget(parent), row_(new QHBoxLayout(this)), group_(new QButtonGroup(this)) {
    row_->setContentsMargins(0, 0, 0, 0);
    row_->setSpacing(0);
    group_->setExclusive(true);
  }
  std::vector<segment> segments;
  // Brings the number of buttons in line with the segments, then copies labels and states into
  // them. It takes a control and hides QWidget's own show() for callers that hold a SegmentRow.
  void show(ControlRef c) {
    while (row_->count() > int(segments.size())) {
      // Buttons are taken from and added at the end, so the remaining ones keep their place and
      // creation order stays segment order, which PlotTabbedIcons relies on.
      QWidget* gone = row_->takeAt(row_->count() - 1)->widget();
      group_->removeButton(static_cast<QToolButton*>(gone));
      delete gone;
    }
    while (row_->count() < int(segments.size())) {
      auto* b = new QToolButton(this);
      b->setCheckable(true);
      b->setToolButtonStyle(Qt::ToolButtonTextOnly);
      group_->addButton(b, row_->count() + 1);
      row_->addWidget(b);
      b->show();  // counted by the row at once, shown with it
      EngineDriven(b);
    }
    for (size_t i = 0; i < segments.size(); ++i) {
      auto* b = static_cast<QToolButton*>(row_->itemAt(int(i))->widget());
      // Qt reads a single ampersand as a shortcut mark, so each is doubled: "A&B" is passed as
      // "A&&B" and shows as "A&B".
      b->setText(text(segments[i].label).replace('&', "&&"));
      b->setEnabled(segments[i].enabled);
      // The value tells which segment is chosen and the highlighted part which one is held down;
      // they are separate states, both counted from 1.
      b->setChecked(SInt32(i + 1) == c->value);
      b->setDown(c->hilite == SInt16(i + 1));
    }
    // Laid out now: a hidden row hears of its new size only when shown.
    row_->setGeometry(rect());
  }
  // The point is in the row's own coordinates, as the buttons' geometries are. A disabled segment
  // answers 0, just as a miss does.
  SInt16 at(QPoint p) const {
    for (int i = 0; i < row_->count(); ++i) {
      QWidget* b = row_->itemAt(i)->widget();
      if (b->geometry().contains(p)) return segments[size_t(i)].enabled ? SInt16(i + 1) : SInt16(0);
    }
    return 0;
  }

 private:
  QHBoxLayout* row_;
  QButtonGroup* group_;
};

// Header columns over no rows, or an empty column view; framed when asked.
class Browser : public QFrame {
 public:
  Browser(QWidget* parent, OSType style) : QFrame(parent), style_(style) {
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    // A column view leaves list_ null, and the column functions use that to tell the two styles
    // apart.
    if (style == kDataBrowserColumnView) {
      box->addWidget(new QColumnView(this));
    } else {
      list_ = new QTreeWidget(this);
      list_->setColumnCount(0);
      list_->setRootIsDecorated(false);
      list_->header()->setStretchLastSection(false);  // each column keeps its own width
      box->addWidget(list_);
    }
    setAcceptDrops(false);
    // The search also reaches views nested inside others. Their own frames go because the browser,
    // itself a QFrame, draws the one that the 'brdr' data asks for.
    for (QAbstractItemView* view : findChildren<QAbstractItemView*>()) {
      view->setAcceptDrops(false);
      view->setFrameShape(QFrame::NoFrame);
    }
  }
  OSType style() const { return style_; }
  QTreeWidget* list() const { return list_; }
  std::vector<DataBrowserListViewColumnDesc> columns;
  DataBrowserCallbacks callbacks{};

 private:
  OSType style_;
  QTreeWidget* list_ = nullptr;
};

template <class W>
W* widgetof(ControlRef c, WidgetKind kind) {
  // The cast rests on the kind alone, so each maker must create the widget class that its kind
  // stands for here. A control that is not live or is of another kind gives null, which callers
  // use as their test.
  return IsValidControlHandle(c) && c->kind == kind ? static_cast<W*>(c->widget) : nullptr;
}

QTabBar::Shape shapeof(SInt16 variant) {
  // The lowest bit, the small size, is shifted out and the next two choose the edge: 132 and 133
  // both give 4 >> 1 or 5 >> 1 = 2, east.
  switch (((variant - 128) >> 1) & 3) {
    case 1: return QTabBar::RoundedSouth;
    case 2: return QTabBar::RoundedEast;
    case 3: return QTabBar::RoundedWest;
    default: return QTabBar::RoundedNorth;
  }
}

// The tab's name as its 'tabi' data holds it.
QString tabname(ControlRef c, SInt16 tab) {
  const auto found = c->data.find({tab, kControlTabInfoTag});
  // Five bytes are the least that hold a length byte, and they also keep the start of the text
  // within the data. With 8 bytes held and a length of 10, the name is the 3 characters there are.
  if (found == c->data.end() || found->second.size() < 5) return {};
  const std::string_view info(found->second.data(), found->second.size());
  // The name's length byte at 4, its text after it, cut to the data held.
  return text(info.substr(5, UInt8(info[4]))).replace('&', "&&");
}

segment* segmentof(ControlRef view, UInt32 index) {
  auto* row = widgetof<SegmentRow>(view, WidgetKind::segmented);
  // The pointer is into the row's vector, so it must not be kept across SetSegmentCount, which may
  // move the segments.
  if (!row || index < 1 || index > row->segments.size()) return nullptr;
  return &row->segments[index - 1];
}

OSStatus changesegment(ControlRef view, UInt32 index, auto change) {
  segment* s = segmentof(view, index);
  if (!s) return paramErr;
  // The change comes before the sync so that the button shows it at once. An index out of range
  // changes nothing and gives paramErr.
  change(*s);
  SyncThemeWidget(view);
  return noErr;
}

Browser* browserof(ControlRef c) { return widgetof<Browser>(c, WidgetKind::databrowser); }

constexpr int kIconSide = 16;

// The tab's content as its 'cont' data holds it; text only when it has none.
ControlButtonContentInfo tabcontent(ControlRef c, SInt16 tab) {
  ControlButtonContentInfo content{};
  const auto found = c->data.find({tab, kControlContentTag});
  // Data of any other size is ignored and the zeroed record is answered.
  if (found != c->data.end() && found->second.size() == sizeof content)
    std::memcpy(&content, found->second.data(), sizeof content);
  return content;
}

bool same(const ControlButtonContentInfo& a, const ControlButtonContentInfo& b) {
  // The bytes of u are compared as they stand; whatever they may refer to is not looked at, so a
  // change there does not count as a new content.
  return a.contentType == b.contentType && std::memcmp(&a.u, &b.u, sizeof a.u) == 0;
}

// The content plotted into a square image over a ground of one colour.
QImage plotted(const ControlButtonContentInfo& content, const RGBColor& ground) {
  QImage image(kIconSide, kIconSide, QImage::Format_RGB32);
  const Rect box{0, 0, kIconSide, kIconSide};
  GWorldPtr world = nullptr;
  // The world draws straight into the image's own memory, with the image's row length, so the
  // image must outlive the world and needs no copying afterwards.
  if (NewGWorldFromPtr(&world, 32, &box, nullptr, nullptr, 0, reinterpret_cast<Ptr>(image.bits()),
                       SInt32(image.bytesPerLine())) != noErr)
    return {};
  CGrafPtr savedport = nullptr;
  GDHandle saveddevice = nullptr;
  // The current port and device are kept and put back before the world is disposed of, so that
  // drawing never stays directed at a world that is gone.
  GetGWorld(&savedport, &saveddevice);
  SetGWorld(world, nullptr);
  RGBBackColor(&ground);
  EraseRect(&box);
  // Copies colourise by the port's colours: the plot sees the usual black on white.
  constexpr RGBColor black{0, 0, 0}, white{0xFFFF, 0xFFFF, 0xFFFF};
  RGBForeColor(&black);
  RGBBackColor(&white);
  plotgraphic(content, box, kTransformNone);
  SetGWorld(savedport, saveddevice);
  DisposeGWorld(world);
  return image;
}

// A tab's graphic as the bar's own icon, so that the bar lays out the title beside it and dims it
// with the tab: plotted over white and over black, it is clear where the two differ. No icon when
// nothing was drawn.
QIcon tabicon(const ControlButtonContentInfo& content) {
  if (!isgraphic(content)) return {};
  const QImage onwhite = plotted(content, RGBColor{0xFFFF, 0xFFFF, 0xFFFF});
  const QImage onblack = plotted(content, RGBColor{0, 0, 0});
  if (onwhite.isNull() || onblack.isNull()) return {};
  QImage icon(kIconSide, kIconSide, QImage::Format_ARGB32);
  bool drawn = false;
  for (int y = 0; y < kIconSide; ++y)
    for (int x = 0; x < kIconSide; ++x) {
      // The top byte is masked off because it holds no colour in this format and could make equal
      // colours compare as different.
      const QRgb a = onwhite.pixel(x, y) & 0xFFFFFF, b = onblack.pixel(x, y) & 0xFFFFFF;
      // Ground left bare is FFFFFF in one image and 000000 in the other, so it becomes clear; a
      // red pixel is FF0000 in both and becomes opaque FFFF0000. A pixel blended with its ground
      // differs too and is clear.
      icon.setPixel(x, y, a == b ? (0xFF000000u | a) : 0u);
      drawn = drawn || a == b;
    }
  return drawn ? QIcon(QPixmap::fromImage(icon)) : QIcon();
}

Qt::Alignment alignmentof(SInt16 justification) {
  switch (justification) {
    case -2: return Qt::AlignLeft | Qt::AlignVCenter;
    case 1: return Qt::AlignHCenter | Qt::AlignVCenter;
    case -1: return Qt::AlignRight | Qt::AlignVCenter;
    // Qt gives AlignLeading the same value as AlignLeft, so other values lie as -2 does.
    default: return Qt::AlignLeading | Qt::AlignVCenter;
  }
}

}  // namespace

// The kinds are tried in turn, each lookup giving null for the wrong one; a control of none of
// these kinds is left alone.
void ShowTabbedValue(ControlRef c) {
  if (auto* row = widgetof<SegmentRow>(c, WidgetKind::segmented)) return row->show(c);
  if (Browser* b = browserof(c)) {
    const auto found = c->data.find({0, kControlDataBrowserIncludesFrameAndFocusTag});
    // The frame is drawn only for a nonzero first byte; missing or empty data means no frame.
    const bool framed = found != c->data.end() && !found->second.empty() && found->second[0] != 0;
    b->setFrameStyle(framed ? (QFrame::StyledPanel | QFrame::Sunken) : QFrame::NoFrame);
    return;
  }
  auto* pane = widgetof<TabPane>(c, WidgetKind::tabs);
  if (!pane) return;
  QTabBar* bar = pane->bar();
  // A negative maximum counts as no tabs.
  const int tabs = std::max(0, c->maximum);
  while (bar->count() > tabs) bar->removeTab(bar->count() - 1);
  while (bar->count() < tabs) bar->addTab(QString());
  bar->setIconSize(QSize(kIconSide, kIconSide));
  // Entries go and come with the tabs. A new one is zeroed, which equals the content of a tab
  // without data, so no icon is made for it.
  pane->shown.resize(size_t(tabs));
  for (int i = 0; i < tabs; ++i) {
    bar->setTabText(i, tabname(c, SInt16(i + 1)));
    const ControlButtonContentInfo content = tabcontent(c, SInt16(i + 1));
    if (same(content, pane->shown[size_t(i)])) continue;
    bar->setTabIcon(i, tabicon(content));
    pane->shown[size_t(i)] = content;
  }
  // A value that names no tab, such as the 0 a new control starts with, leaves the bar's current
  // tab as it is.
  if (c->value >= 1 && c->value <= tabs) bar->setCurrentIndex(c->value - 1);
  // New names or icons can change the depth the bar asks for, so it is placed again, and the pane
  // is repainted because its frame follows the bar.
  pane->place();
  pane->update();
}

void PlotTabbedIcons(ControlRef c) {
  auto* row = widgetof<SegmentRow>(c, WidgetKind::segmented);
  if (!row) return;
  // The children come in the order they were created, which is the order of the segments.
  const QList<QToolButton*> buttons = row->findChildren<QToolButton*>();
  for (qsizetype i = 0; i < buttons.size() && size_t(i) < row->segments.size(); ++i) {
    // The row's corner is taken to lie at the control's bounds, so adding their top left turns
    // button coordinates into port coordinates. A middle of (50, 20) gives a square from 42 to 58
    // across and 12 to 28 down.
    const QPoint middle = buttons[i]->geometry().center() + QPoint(c->bounds.left, c->bounds.top);
    const Rect at{SInt16(middle.y() - kIconSide / 2), SInt16(middle.x() - kIconSide / 2),
                  SInt16(middle.y() + kIconSide / 2), SInt16(middle.x() + kIconSide / 2)};
    plotgraphic(row->segments[size_t(i)].image, at, c->active ? kTransformNone : kTransformDisabled);
  }
}

SInt16 TabbedPartAt(ControlRef c, Point pt) {
  const QPoint local(pt.h - c->bounds.left, pt.v - c->bounds.top);
  if (auto* row = widgetof<SegmentRow>(c, WidgetKind::segmented)) return row->at(local);
  auto* pane = widgetof<TabPane>(c, WidgetKind::tabs);
  if (!pane) return kControlNoPart;
  QTabBar* bar = pane->bar();
  // The bar wants points in its own coordinates. With a south bar at y 176, a point at y 180 in
  // the pane is at 4 in the bar. Outside the tabs the answer is -1.
  const int tab = bar->tabAt(local - bar->pos());
  return tab >= 0 && bar->isTabEnabled(tab) ? SInt16(tab + 1) : SInt16(kControlNoPart);
}

ControlRef NewTabControl(WindowRef window, const Rect* bounds, ConstStr255Param title, SInt16 maximum,
                         SInt16 variant) {
  ControlRef c = nullptr;
  // The status is dropped: a failure shows only as the null reference.
  MakeThemeControl(window, bounds, WidgetKind::tabs, 0, 0, maximum, title,
                   [&](ControlRef control, QWidget* parent) -> QWidget* {
                     // Set while the maker runs, when the record exists but its widget does not,
                     // so that the widget's first showing already finds the control invisible.
                     control->visible = false;
                     control->orientation = UInt16(variant);
                     return new TabPane(parent, shapeof(variant));
                   },
                   &c);
  return c;
}

OSErr SetTabEnabled(ControlRef tabs, SInt16 tab, Boolean enabled) {
  auto* pane = widgetof<TabPane>(tabs, WidgetKind::tabs);
  if (!pane) return errItemNotControl;
  // The sync comes first because the tab count may lag behind the record's maximum; the range
  // check and the change then see the tabs the record asks for.
  SyncThemeWidget(tabs);
  if (tab < 1 || tab > pane->bar()->count()) return errInvalidPartCode;
  // The enabled state lives in the bar and not in the record, so a tab removed and later added
  // again starts enabled.
  pane->bar()->setTabEnabled(tab - 1, enabled);
  return noErr;
}

OSStatus CreateSegmentedView(WindowRef window, const Rect* bounds, ControlRef* out) {
  // The view starts with no segments; SetSegmentCount must come before any of them can be labelled
  // or changed.
  return MakeThemeControl(window, bounds, WidgetKind::segmented, 0, 0, 0, nullptr,
                          [](ControlRef, QWidget* parent) -> QWidget* { return new SegmentRow(parent); }, out);
}

OSStatus SetSegmentCount(ControlRef view, UInt32 count) {
  auto* row = widgetof<SegmentRow>(view, WidgetKind::segmented);
  // Segments are answered as SInt16 parts, and 0x7FFF is the largest that fits.
  if (!row || count > 0x7FFF) return paramErr;
  // Segments that remain keep their settings; added ones start enabled, without label or image,
  // and momentary.
  row->segments.resize(count);
  view->maximum = SInt32(count);
  SyncThemeWidget(view);
  return noErr;
}

UInt32 GetSegmentCount(ControlRef view) {
  auto* row = widgetof<SegmentRow>(view, WidgetKind::segmented);
  return row ? UInt32(row->segments.size()) : 0;
}

OSStatus SetSegmentEnabled(ControlRef view, UInt32 index, Boolean enabled) {
  return changesegment(view, index, [&](segment& s) { s.enabled = enabled; });
}

OSStatus SetSegmentLabel(ControlRef view, UInt32 index, ConstStr255Param label) {
  return changesegment(view, index, [&](segment& s) {
    // The characters are copied, so the caller's string may go afterwards. Null empties the label.
    s.label = label ? std::string(PascalView(label)) : std::string();
  });
}

OSStatus SetSegmentImage(ControlRef view, UInt32 index, const ControlButtonContentInfo* image) {
  return changesegment(view, index, [&](segment& s) { s.image = image ? *image : ControlButtonContentInfo{}; });
}

OSStatus SetSegmentBehavior(ControlRef view, UInt32 index, UInt32 behavior) {
  // Kept for GetSegmentState to answer; the row does not consult it when it shows its buttons.
  return changesegment(view, index, [&](segment& s) { s.behavior = behavior; });
}

OSStatus GetSegmentState(ControlRef view, UInt32 index, SegmentState* state) {
  const segment* s = segmentof(view, index);
  if (!s || !state) return paramErr;
  *state = SegmentState{s->enabled, {}, s->image, s->behavior};
  SetPascal(state->label, s->label);
  return noErr;
}

OSStatus CreateDataBrowserControl(WindowRef window, const Rect* bounds, OSType style, ControlRef* out) {
  if (style != kDataBrowserListView && style != kDataBrowserColumnView) {
    // An unknown style returns before MakeThemeControl runs, so the output is cleared here.
    if (out) *out = nullptr;
    return paramErr;
  }
  return MakeThemeControl(window, bounds, WidgetKind::databrowser, 0, 0, 0, nullptr,
                          [&](ControlRef, QWidget* parent) -> QWidget* { return new Browser(parent, style); }, out);
}

OSType GetDataBrowserViewStyle(ControlRef browser) {
  const Browser* b = browserof(browser);
  return b ? b->style() : 0;
}

OSStatus AddDataBrowserListViewColumn(ControlRef browser, const DataBrowserListViewColumnDesc* column,
                                      UInt32 position) {
  Browser* b = browserof(browser);
  if (!b || !b->list() || !column) return paramErr;
  // Positions past the end append: with 3 columns, kDataBrowserListViewAppendColumn is cut to 3.
  const size_t at = std::min<size_t>(position, b->columns.size());
  b->columns.insert(b->columns.begin() + ptrdiff_t(at), *column);
  QTreeWidget* list = b->list();
  list->setColumnCount(int(b->columns.size()));
  // The header is rebuilt whole, since an insertion shifts the titles after it. The tree view
  // takes ownership of the new item.
  auto* header = new QTreeWidgetItem;
  for (size_t i = 0; i < b->columns.size(); ++i) {
    const DataBrowserListViewHeaderDesc& h = b->columns[i].headerBtnDesc;
    header->setText(int(i), text(PascalView(h.titleString)));
    // The justification counts only when its flag is set; otherwise 0 gives the default alignment.
    header->setTextAlignment(int(i), alignmentof((h.btnFontStyle.flags & kControlUseJustMask) ? h.btnFontStyle.just : 0));
  }
  list->setHeaderItem(header);
  return noErr;
}

UInt32 CountDataBrowserListViewColumns(ControlRef browser) {
  const Browser* b = browserof(browser);
  return b ? UInt32(b->columns.size()) : 0;
}

OSStatus GetDataBrowserListViewColumn(ControlRef browser, UInt32 index, DataBrowserListViewColumnDesc* column) {
  const Browser* b = browserof(browser);
  if (!b || !column || index >= b->columns.size()) return paramErr;
  *column = b->columns[index];
  return noErr;
}

OSStatus AutoSizeDataBrowserListViewColumns(ControlRef browser) {
  Browser* b = browserof(browser);
  if (!b) return paramErr;
  QTreeWidget* list = b->list();
  // A column view has no header to size, which counts as success here, while adding a column to
  // one is an error.
  if (!list) return noErr;
  QHeaderView* header = list->header();
  for (size_t i = 0; i < b->columns.size(); ++i) {
    const DataBrowserListViewHeaderDesc& h = b->columns[i].headerBtnDesc;
    // The upper bound is raised to the minimum when it is lower, because std::clamp needs its
    // bounds in order: a minimum of 50 and a maximum of 20 give 50. With 20 and 60, a title asking
    // for 80 gets 60.
    const int lo = h.minimumWidth, hi = std::max(h.minimumWidth, h.maximumWidth);
    header->resizeSection(int(i), std::clamp(header->sectionSizeHint(int(i)), lo, hi));
  }
  return noErr;
}

OSStatus InitDataBrowserCallbacks(DataBrowserCallbacks* callbacks) {
  if (!callbacks) return paramErr;
  *callbacks = DataBrowserCallbacks{};
  return noErr;
}

OSStatus SetDataBrowserCallbacks(ControlRef browser, const DataBrowserCallbacks* callbacks) {
  Browser* b = browserof(browser);
  if (!b || !callbacks) return paramErr;
  // The whole table is copied, so the caller's own may go, but the functions it points to must
  // stay callable for as long as they may be used.
  b->callbacks = *callbacks;
  return noErr;
}

OSStatus GetDataBrowserCallbacks(ControlRef browser, DataBrowserCallbacks* callbacks) {
  const Browser* b = browserof(browser);
  if (!b || !callbacks) return paramErr;
  *callbacks = b->callbacks;
  return noErr;
}

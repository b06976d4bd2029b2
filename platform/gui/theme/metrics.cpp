// Theme metrics: the style's scroll bar extent where the toolkit has one, else the fixed sizes of
// our own control widgets.
#include "platform/gui/theme/metrics.h"

#include <QApplication>
#include <QStyle>

namespace {

// The answer for a metric that is neither the scroll bar width nor in the table; the value is then
// 0.
constexpr OSStatus kUnknownMetric = -30561;
// Stands in for the style's extent when there is no QApplication to ask.
constexpr SInt32 kScrollBarFallback = 15;
constexpr SInt32 kSmallScrollBar = 11;

struct fixedmetric {
  UInt32 metric;
  SInt32 value;
};
// Searched in order, the first match deciding. The normal scroll bar width is not listed because
// GetThemeMetric handles it before the search.
constexpr fixedmetric kFixed[] = {
    {kThemeMetricSmallScrollBarWidth, kSmallScrollBar},
    {kThemeMetricCheckBoxHeight, 18},
    {kThemeMetricRadioButtonHeight, 18},
    {kThemeMetricPopupButtonHeight, 20},
    {kThemeMetricHSliderHeight, 18},
    {kThemeMetricHSliderTickHeight, 5},
    {kThemeMetricNormalProgressBarThickness, 14},
    {kThemeMetricProgressBarShadowOutset, 1},
    {kThemeMetricDisclosureButtonHeight, 21},
    {kThemeMetricDisclosureButtonWidth, 21},
    {kThemeMetricSmallDisclosureButtonHeight, 14},
    {kThemeMetricSmallDisclosureButtonWidth, 14},
    {kThemeMetricDisclosureTriangleHeight, 12},
    {kThemeMetricDisclosureTriangleWidth, 12},
    {kThemeMetricLittleArrowsHeight, 22},
    {kThemeMetricLittleArrowsWidth, 13},
    {kThemeMetricRelevanceIndicatorHeight, 12},
};

}  // namespace

OSStatus GetThemeMetric(UInt32 metric, SInt32* value) {
  *value = 0;
  if (metric == kThemeMetricScrollBarWidth) {
    // A style belongs to a QApplication, so the cast also rules out a plain QGuiApplication or
    // QCoreApplication; those get the fallback of 15.
    const QStyle* style = qobject_cast<QApplication*>(QCoreApplication::instance()) ? QApplication::style() : nullptr;
    *value = style ? style->pixelMetric(QStyle::PM_ScrollBarExtent) : kScrollBarFallback;
    return noErr;
  }
  for (const fixedmetric& m : kFixed) {
    if (m.metric != metric) continue;
    *value = m.value;
    return noErr;
  }
  return kUnknownMetric;
}

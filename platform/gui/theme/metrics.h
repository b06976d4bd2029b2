// Theme metrics: the sizes of scroll bars, check boxes, radio buttons, pop-up buttons, sliders,
// progress bars, disclosure buttons and triangles, little arrows and relevance bars as the
// controls of platform/gui/controls draw them.
#pragma once

#include "platform/core/mactypes.h"

enum : UInt32 {
  kThemeMetricScrollBarWidth = 0,
  kThemeMetricSmallScrollBarWidth = 1,
  kThemeMetricCheckBoxHeight = 2,
  kThemeMetricRadioButtonHeight = 3,
  kThemeMetricDisclosureButtonHeight = 17,
  kThemeMetricDisclosureButtonWidth = 22,
  kThemeMetricSmallDisclosureButtonHeight = 23,
  kThemeMetricSmallDisclosureButtonWidth = 24,
  kThemeMetricDisclosureTriangleHeight = 25,
  kThemeMetricDisclosureTriangleWidth = 26,
  kThemeMetricLittleArrowsHeight = 27,
  kThemeMetricLittleArrowsWidth = 28,
  kThemeMetricPopupButtonHeight = 30,
  kThemeMetricRelevanceIndicatorHeight = 37,
  kThemeMetricHSliderHeight = 41,
  kThemeMetricHSliderTickHeight = 42,
  kThemeMetricNormalProgressBarThickness = 58,
  kThemeMetricProgressBarShadowOutset = 60,
};

// The metric in pixels; themeUnknownMetricErr (-30561) and 0 for a metric this layer lacks.
OSStatus GetThemeMetric(UInt32 metric, SInt32* value);

// Word XML paragraph properties.
#include "glue/textglue/wordparagraphs.h"

#include "glue/textglue/wordpackage.h"

#include <optional>

namespace {

// Indents and spaces beyond this many points (some 35 metres) are no page's.
constexpr double kLongestLength = 1e5;

// The attribute's twips (else the other name's) in points; none when absent or out of range.
std::optional<double> points(const QXmlStreamAttributes& attributes, QStringView uri, const char* name,
                             const char* other = nullptr) {
  QStringView value = attributes.value(uri.toString(), QLatin1StringView(name));
  if (value.isEmpty() && other != nullptr) value = attributes.value(uri.toString(), QLatin1StringView(other));
  // A missing or unreadable value leaves ok false, while a plain 0 is a value and can clear an
  // inherited indent. 720 twips give 36 points.
  bool ok = false;
  const double points = value.toDouble(&ok) / wordml::kTwipsPerPoint;
  if (!ok || points <= -kLongestLength || points >= kLongestLength) return std::nullopt;
  return points;
}

Qt::Alignment alignment(QStringView value) {
  if (value == u"center") return Qt::AlignHCenter;
  if (value == u"right" || value == u"end") return Qt::AlignRight;
  if (value == u"both" || value == u"distribute") return Qt::AlignJustify;
  // A missing or unknown value ends up here too, with left and start.
  return Qt::AlignLeft;
}

}  // namespace

// An indent or space the element does not state keeps its earlier value, so callers can layer a
// list level, a style and the paragraph's own properties in one format.
void applyparagraphproperty(QTextBlockFormat& format, const QXmlStreamAttributes& attributes, QStringView uri,
                            QStringView name) {
  if (name == u"jc") {
    format.setAlignment(alignment(attributes.value(uri.toString(), QStringLiteral("val"))));
  } else if (name == u"ind") {
    if (const auto left = points(attributes, uri, "left", "start"))
      format.setLeftMargin(*left);
    if (const auto right = points(attributes, uri, "right", "end"))
      format.setRightMargin(*right);
    if (const auto first = points(attributes, uri, "firstLine")) format.setTextIndent(*first);
    // Read after firstLine, so hanging wins when both are given. Left 720 and hanging 360 make a
    // margin of 36 and an indent of -18: the first line starts at 18 points, the others at 36.
    if (const auto hanging = points(attributes, uri, "hanging")) format.setTextIndent(-*hanging);
  } else if (name == u"spacing") {
    if (const auto before = points(attributes, uri, "before")) format.setTopMargin(*before);
    if (const auto after = points(attributes, uri, "after")) format.setBottomMargin(*after);
  }
}

/*
 * Measures text and converts lengths for the screen model. TextMetrics derives list rows and
 * wrapped heights from a subclass's width and line height, while HeadlessTextMetrics estimates
 * both from font size alone. ScreenModel converts between scale modes through twips, scales pixel
 * metrics into twips, and is reached as one process-wide instance through Screen().
 */
#include "ui/screen.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/length_units.h"

namespace kenvar::ui {
namespace {

constexpr double kTwipsPerPoint = 20.0;
constexpr double kTwipsPerCharX = 120.0;
constexpr double kTwipsPerCharY = 240.0;

// Splits at '\n' and drops one trailing '\r'; the result always has at least one entry, so ""
// gives one empty line and "a\n" gives two.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (true) {
    const auto end = text.find('\n', start);
    auto line = text.substr(start, end == std::string_view::npos ? end : end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) return lines;
    start = end + 1;
  }
}

// Number of lines one paragraph takes when wrapped greedily at blanks.
int WrappedLineCount(const TextMetrics& metrics, const Font& font, std::string_view paragraph,
                     int width) {
  // Counts lines word by word: `candidate` spans the current line up to the word ending at `end`,
  // and when it is too wide the line breaks before that word. A lone over-wide word stays on its
  // own line, and an empty paragraph counts one. With one-pixel characters, "aa bb" at width 3
  // gives 2.
  int lines = 1;
  std::size_t line_start = 0;
  std::size_t pos = 0;
  while (pos <= paragraph.size()) {
    auto end = paragraph.find(' ', pos);
    if (end == std::string_view::npos) end = paragraph.size();
    const auto candidate = paragraph.substr(line_start, end - line_start);
    if (pos > line_start && metrics.TextWidthPixels(font, candidate) > width) {
      ++lines;
      line_start = pos;
    }
    pos = end + 1;
  }
  return lines;
}

}  // namespace

ListMetrics TextMetrics::List(const Font& font) const {
  const int row = LineHeightPixels(font) + 2;
  return {row, row, 0};
}

int TextMetrics::WrappedHeightPixels(const Font& font, std::string_view text,
                                     int width_pixels) const {
  int lines = 0;
  for (const auto paragraph : SplitLines(text)) {
    lines += WrappedLineCount(*this, font, paragraph, width_pixels);
  }
  return lines * LineHeightPixels(font);
}

int HeadlessTextMetrics::CharWidthPixels(const Font& font) {
  // About 0.6 of the point size per character, one more when bold, never below 1: size 10 bold
  // gives 7.
  return std::max(1, static_cast<int>(std::lround(font.size * 0.6)) + (font.bold ? 1 : 0));
}

int HeadlessTextMetrics::TextWidthPixels(const Font& font, std::string_view text) const {
  std::size_t widest = 0;
  for (const auto line : SplitLines(text)) widest = std::max(widest, line.size());
  return static_cast<int>(widest) * CharWidthPixels(font);
}

int HeadlessTextMetrics::LineHeightPixels(const Font& font) const {
  return std::max(1, static_cast<int>(std::lround(font.size * 1.6)));
}

FrameMetrics HeadlessTextMetrics::Frame(int border_style, bool has_title) const {
  // Border widths by style, 3 outside 0 to 5. Styles 4 and 5 take a 16-pixel caption, other titled
  // styles 19, style 0 none, and the caption adds only to the second value: style 2 titled gives
  // 4, 23, 4, 4.
  static constexpr int kBorder[] = {0, 3, 4, 3, 3, 4};
  const int border = border_style >= 0 && border_style <= 5 ? kBorder[border_style] : 3;
  const bool tool_window = border_style == 4 || border_style == 5;
  const int caption = border_style != 0 && has_title ? (tool_window ? 16 : 19) : 0;
  return {border, border + caption, border, border};
}

void ScreenModel::SetResolution(int width_px, int height_px, int twips_per_pixel) {
  width_px_ = width_px;
  height_px_ = height_px;
  // Both axes share one twips-per-pixel, at least 1, which keeps the divisions in FromTwips and
  // WrappedTextHeight nonzero.
  twips_per_pixel_x_ = twips_per_pixel_y_ = std::max(1, twips_per_pixel);
}

void ScreenModel::SetMousePointer(int pointer) {
  if (pointer == mouse_pointer_) return;
  mouse_pointer_ = pointer;
  if (on_mouse_pointer_changed) on_mouse_pointer_changed(pointer);
}

void ScreenModel::SetMetrics(std::shared_ptr<const TextMetrics> metrics) {
  metrics_ = metrics ? std::move(metrics) : std::make_shared<HeadlessTextMetrics>();
}

double ScreenModel::ToTwips(double value, ScaleMode mode, bool vertical) const {
  switch (mode) {
    case ScaleMode::kPoints:
      return value * kTwipsPerPoint;
    case ScaleMode::kPixels:
      return value * (vertical ? twips_per_pixel_y_ : twips_per_pixel_x_);
    case ScaleMode::kCharacters:
      return value * (vertical ? kTwipsPerCharY : kTwipsPerCharX);
    case ScaleMode::kInches:
      return value * platform::kTwipsPerInch;
    case ScaleMode::kMillimeters:
      return value * platform::kTwipsPerInch / platform::kMillimetresPerInch;
    case ScaleMode::kCentimeters:
      return value * platform::kTwipsPerInch / (platform::kMillimetresPerInch / 10);
    // kUser is not scaled here and is treated as twips.
    case ScaleMode::kUser:
    case ScaleMode::kTwips:
      return value;
  }
  return value;
}

// Divides by the size of one unit in twips; for kPixels at 15 twips per pixel, 150 twips is 10
// pixels.
double ScreenModel::FromTwips(double twips, ScaleMode mode, bool vertical) const {
  return twips / ToTwips(1.0, mode, vertical);
}

double ScreenModel::ScaleX(double value, ScaleMode from, ScaleMode to) const {
  return FromTwips(ToTwips(value, from, false), to, false);
}

double ScreenModel::ScaleY(double value, ScaleMode from, ScaleMode to) const {
  return FromTwips(ToTwips(value, from, true), to, true);
}

int ScreenModel::TextWidth(const Font& font, std::string_view text) const {
  return metrics_->TextWidthPixels(font, text) * twips_per_pixel_x_;
}

int ScreenModel::TextHeight(const Font& font, std::string_view text) const {
  const auto lines = static_cast<int>(SplitLines(text).size());
  return lines * metrics_->LineHeightPixels(font) * twips_per_pixel_y_;
}

int ScreenModel::WrappedTextHeight(const Font& font, std::string_view text, int width_twips) const {
  // Integer division truncates to whole pixels before wrapping.
  const int width_px = width_twips / twips_per_pixel_x_;
  return metrics_->WrappedHeightPixels(font, text, width_px) * twips_per_pixel_y_;
}

void ScreenModel::Reset() {
  // Resets every field to its default but keeps the mouse-pointer listener, which is moved out
  // first and put back.
  const auto listener = std::move(on_mouse_pointer_changed);
  *this = ScreenModel();
  on_mouse_pointer_changed = listener;
}

ScreenModel& Screen() {
  static ScreenModel screen;
  return screen;
}

}  // namespace kenvar::ui

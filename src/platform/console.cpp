/*
 * Records messages and, when switched on, shows the latest lines in a black box on the stage.
 * `log` stores the raw text, echoes it to stderr, splits a condensed copy into lines and has
 * `layout` resize the box around them. The field is built on the first message that needs it, and
 * a click on it empties the lines but not the history.
 */
#include "platform/console.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "stage/stage.h"
#include "stage/text_field.h"

namespace platform {

namespace {

constexpr double kSize = 14;
constexpr double kLineHeight = kSize * 1.25;
constexpr double kPad = 3;

// Width of one line in the console's font, measured with cairo.
double text_width(const std::string& line) {
  static cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
  cairo_t* cr = cairo_create(surface);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, kSize);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, line.c_str(), &ext);
  cairo_destroy(cr);
  return ext.x_advance;
}

// White space condensed: runs of spaces and tabs become one space; line breaks split lines.
std::string condense(const std::string& s) {
  // A space is only remembered, then written before the next visible character, so none lands at
  // the start or end of a line: "  a \t b \n c " becomes "a b\nc".
  std::string out;
  bool space = false;
  for (char c : s) {
    if (c == ' ' || c == '\t' || c == '\r') {
      space = true;
      continue;
    }
    if (space && !out.empty() && out.back() != '\n' && c != '\n') out += ' ';
    space = false;
    out += c;
  }
  return out;
}

}  // namespace

void Console::log(const std::string& text) {
  // Stored before the `on_` check, so `has_logged` also finds messages logged while the console is
  // off.
  history_.push_back(text);
  while (history_.size() > kHistory) history_.pop_front();
  if (!on_) return;
  std::fprintf(stderr, "holdout: %s\n", text.c_str());
  if (!stage_) return;
  if (!field_) make_field();
  std::string line = condense(text);
  size_t start = 0;
  for (;;) {
    size_t nl = line.find('\n', start);
    // Empty lines are kept: "a\n\nb" adds three. The limit below counts lines, not messages, so
    // one long message can push out its own beginning.
    shown_.push_back(line.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  while (shown_.size() > kShownLines) shown_.pop_front();
  layout();
}

void Console::clear() {
  shown_.clear();
  // `layout` needs the field's parts, which don't exist before the first shown message.
  if (field_) layout();
}

// Searches the raw messages still in the history, so clearing the field doesn't change the answer.
bool Console::has_logged(const std::string& fragment) const {
  return std::any_of(history_.begin(), history_.end(),
                     [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
}

std::string Console::text() const {
  return text_ ? text_->text() : std::string();
}

void Console::make_field() {
  field_ = stage::DisplayObject::make("log_txt");
  field_->set_alpha(0.8);
  background_ = stage::DisplayObject::make("podklad");
  stage::TextStyle style;
  style.size = kSize;
  style.color = 0xFFFFFF;
  style.align = -1;
  text_ = std::make_shared<stage::TextField>(style);
  text_->set_name("text");
  text_->pointer_off();
  background_->set_interactive(false);
  // The background goes in first so that the text is drawn over it.
  field_->add_child(background_);
  field_->add_child(text_);
  field_->on(stage::EventType::click, "log_clear", [this](stage::Event&) { clear(); });
}

// Sizes the field to its text ("auto-size from the left") and puts it on top at (0, 0).
void Console::layout() {
  std::string joined;
  double w = 0;
  for (size_t i = 0; i < shown_.size(); ++i) {
    if (i) joined += '\n';
    joined += shown_[i];
    w = std::max(w, text_width(shown_[i]));
  }
  // The text ends with a line break after every message, as appended.
  double h = shown_.empty() ? 0 : shown_.size() * kLineHeight;
  // Padding on both sides, rounded up to whole units: a widest line of 100.3 gives 107, and two
  // lines of 17.5 give a height of 41.
  w = std::ceil(w + 2 * kPad);
  h = std::ceil(h + 2 * kPad);
  stage::TextStyle style = text_->style();
  style.text = shown_.empty() ? std::string() : joined + "\n";
  style.box_w = w;
  style.box_h = h;
  text_->set_style(style);
  text_->set_position(w / 2, h / 2);
  field_->set_visible(!shown_.empty());
  // The rectangle depends only on its size, already whole numbers here, so equal names mean equal
  // drawings.
  std::string id = "console_bg_" + std::to_string(int(w)) + "x" + std::to_string(int(h));
  background_->set_drawing(stage::make_drawing(id, {0, 0, w, h}, [w, h](cairo_t* cr) {
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
  }));
  field_->set_position(0, 0);
  if (field_->parent() != stage_.get()) {
    stage_->add_child(field_);
  } else {
    // Moved to the end at each layout, since objects added to the stage meanwhile would cover it.
    stage_->set_child_index(field_.get(), stage_->num_children() - 1);
  }
  ++revision_;
}

}  // namespace platform

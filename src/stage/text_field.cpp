#include "stage/text_field.h"

#include <cairo.h>

#include <charconv>
#include <functional>
#include <memory>
#include <sstream>
#include <type_traits>
#include <vector>

namespace stage {

namespace {
std::vector<std::string> split_lines(const std::string& s) {
  std::vector<std::string> out;
  std::string line;
  std::istringstream in(s);
  while (std::getline(in, line)) out.push_back(line);
  if (out.empty()) out.emplace_back();
  return out;
}

// The key of a field's drawing, written as a default stream writes the numbers (six
// significant digits, flags as 0 or 1), without the stream: every new field and every change
// of a counter's text makes one.
class KeyWriter {
 public:
  KeyWriter& operator<<(char c) {
    if (at_ < end()) *at_++ = c;
    return *this;
  }
  KeyWriter& operator<<(const char* t) {
    while (*t) *this << *t++;
    return *this;
  }
  KeyWriter& operator<<(double v) {
    return put(std::to_chars(at_, end(), v, std::chars_format::general, 6));
  }
  KeyWriter& operator<<(bool v) { return *this << char(v ? '1' : '0'); }
  template <class T>
  requires std::is_integral_v<T> KeyWriter& operator<<(T v) {
    return put(std::to_chars(at_, end(), v));
  }
  std::string str() const { return std::string(buf_, size_t(at_ - buf_)); }

 private:
  KeyWriter& put(std::to_chars_result r) {
    if (r.ec == std::errc()) at_ = r.ptr;
    return *this;
  }
  char* end() { return buf_ + sizeof buf_; }
  char buf_[256];
  char* at_ = buf_;
};

std::string style_key(const TextStyle& s) {
  KeyWriter k;
  k << "text:" << s.size << ':' << s.color << ':' << s.bold << ':' << s.align << ':' << s.box_w
    << 'x' << s.box_h << ':' << s.top << ':' << s.line_height << ':'
    << std::hash<std::string>{}(s.text) << ':' << s.text.size();
  return k.str();
}
}  // namespace

void paint_text(cairo_t* cr, const TextStyle& s) {
  cairo_save(cr);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                         s.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, s.size);
  cairo_set_source_rgb(cr, ((s.color >> 16) & 255) / 255.0, ((s.color >> 8) & 255) / 255.0,
                       (s.color & 255) / 255.0);
  cairo_font_extents_t fe;
  cairo_font_extents(cr, &fe);
  auto lines = split_lines(s.text);
  double lh = s.size * s.line_height;
  double block = lh * double(lines.size());
  double top = s.top ? -s.box_h / 2 : -block / 2;
  double left = -s.box_w / 2, right = s.box_w / 2;
  for (size_t i = 0; i < lines.size(); ++i) {
    cairo_text_extents_t te;
    cairo_text_extents(cr, lines[i].c_str(), &te);
    double x = s.align < 0 ? left : s.align > 0 ? right - te.x_advance : -te.x_advance / 2;
    // Baseline placed so that the line's ascent and descent sit centred in its line box.
    double y = top + lh * double(i) + (lh + fe.ascent - fe.descent) / 2;
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, lines[i].c_str());
  }
  cairo_restore(cr);
}

TextField::TextField(TextStyle style) : style_(std::move(style)) {
  rebuild();
}

void TextField::set_text(std::string t) {
  if (t == style_.text) return;
  style_.text = std::move(t);
  rebuild();
}

void TextField::append_line(const std::string& line) {
  set_text(style_.text.empty() ? line : style_.text + "\n" + line);
}

void TextField::set_style(TextStyle s) {
  style_ = std::move(s);
  rebuild();
}

void TextField::rebuild() {
  ++revision_;
  // The painter holds the style by a shared copy: small enough for the function to keep in place.
  auto copy = std::make_shared<const TextStyle>(style_);
  set_drawing(make_drawing(style_key(style_),
                           {-style_.box_w / 2, -style_.box_h / 2, style_.box_w, style_.box_h},
                           [copy](cairo_t* cr) { paint_text(cr, *copy); }));
}

}  // namespace stage

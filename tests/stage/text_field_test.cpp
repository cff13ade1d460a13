// A text field's drawing is keyed by its style and text: the renderer's cache keeps one texture
// per key, so equal fields must share a key and any change must give another one.
#include "stage/text_field.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <sstream>
#include <vector>

namespace {

using stage::TextField;
using stage::TextStyle;

// The key as a default stream writes it (the form the texture cache has always been keyed by).
std::string streamed_key(const TextStyle& s) {
  std::ostringstream k;
  k << "text:" << s.size << ':' << s.color << ':' << s.bold << ':' << s.align << ':' << s.box_w
    << 'x' << s.box_h << ':' << s.top << ':' << s.line_height << ':'
    << std::hash<std::string>{}(s.text) << ':' << s.text.size();
  return k.str();
}

TEST(TextFieldKey, IsWrittenAsAStreamWritesTheStyle) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double size, box_w, box_h, line_height;
    uint32_t color;
    bool bold, top;
    int align;
    const char* text;
  };
  const Case cases[] = {
      {14, 100, 20, 1.2, 0xFFFFFF, false, false, 0, ""},
      {12.5, 333.333333333, 0.1 + 0.2, 1, 0, true, true, -1, "1 250 $"},
      {1e-7, 1234567, 123456.5, 1e21, 0xFF0000, false, true, 1, "two\nlines"},
      {-0.0, -42.75, 9.999995, 2.0 / 3, 4294967295u, true, false, -2147483647 - 1, "x"},
      {inf, -inf, std::nan(""), 0.000123456789, 7, false, false, 2147483647, "nan"},
  };
  for (const Case& c : cases) {
    TextStyle s;
    s.size = c.size, s.box_w = c.box_w, s.box_h = c.box_h, s.line_height = c.line_height;
    s.color = c.color, s.bold = c.bold, s.top = c.top, s.align = c.align, s.text = c.text;
    TextField f(s);
    ASSERT_TRUE(f.drawing());
    EXPECT_EQ(f.drawing()->id, streamed_key(s)) << c.text;
    // A new text gives the key of the new style.
    f.set_text(std::string(c.text) + "!");
    s.text += "!";
    EXPECT_EQ(f.drawing()->id, streamed_key(s)) << c.text;
  }
}

// The pixels a drawing paints, centred in a small image.
std::vector<unsigned char> painted(const stage::Drawing& d) {
  cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 120, 40);
  cairo_t* cr = cairo_create(img);
  cairo_translate(cr, 60, 20);
  d.paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(img);
  const unsigned char* data = cairo_image_surface_get_data(img);
  std::vector<unsigned char> out(data, data + cairo_image_surface_get_stride(img) * 40);
  cairo_surface_destroy(img);
  return out;
}

TEST(TextFieldKey, ADrawingPaintsTheTextItWasMadeFor) {
  TextStyle s;
  s.text = "12";
  TextField f(s);
  const stage::DrawingPtr before = f.drawing();
  f.set_text("345");
  TextField twelve(s);
  s.text = "345";
  TextField other(s);
  EXPECT_EQ(painted(*before), painted(*twelve.drawing()));
  EXPECT_NE(painted(*before), painted(*f.drawing()));
  EXPECT_EQ(painted(*f.drawing()), painted(*other.drawing()));
}

}  // namespace

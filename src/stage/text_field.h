#pragma once
// A text field: one or more lines of text in a box, drawn with the game's font.
#include <string>

#include "stage/display_object.h"
#include "stage/symbol.h"

namespace stage {

class TextField : public DisplayObject {
 public:
  explicit TextField(TextStyle style = {});
  TextField* as_text() override { return this; }

  const std::string& text() const { return style_.text; }
  void set_text(std::string t);
  // Appends a line (the console's way of writing).
  void append_line(const std::string& line);
  const TextStyle& style() const { return style_; }
  void set_style(TextStyle s);
  // The drawing regenerates when the text or its style changes.
  uint64_t revision() const { return revision_; }

 private:
  void rebuild();
  TextStyle style_;
  uint64_t revision_ = 0;
};

// Paints text with cairo (DejaVu Sans); shared by text fields and art that writes words.
void paint_text(cairo_t* cr, const TextStyle& style);

}  // namespace stage

/*
 * Builds one display tree for the whole library, then renders it without a window and saves it as
 * a PNG. Each symbol goes through fit, which works out scale and offset, and cell, which joins
 * panel, picture and caption; the place lambda in write_art_sheet sets the cells out row by row.
 * The running column and y decide both the next cell's place and the final image height, so the
 * renderer is created only after the last cell is placed.
 */
#include "app/art_sheet.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "art/paint.h"
#include "render/renderer.h"
#include "stage/clip.h"
#include "stage/text_field.h"

namespace app {

namespace {

constexpr int kColumns = 8;
constexpr double kCellW = 160, kCellH = 150, kArtH = 124, kHeader = 44;
// Must not exceed kColumns, or a strip would wrap onto a second row.
constexpr int kMaxStrip = kColumns;  // frames shown of an animated symbol

stage::ObjectPtr text(const std::string& s, double size, uint32_t color, bool bold, double w) {
  stage::TextStyle t;
  t.text = s;
  t.size = size;
  t.color = color;
  t.bold = bold;
  t.box_w = w;
  t.box_h = size * 1.5;
  return std::make_shared<stage::TextField>(t);
}

// How a picture is fitted into a cell: the scale and where its space's origin goes.
struct Fit {
  double k = 1, x = 0, y = 0;
  // Stays true for a picture without area; cell then shows only panel and caption.
  bool empty = true;
};

Fit fit(const stage::Rect& b) {
  Fit f;
  if (b.w <= 0 || b.h <= 0) return f;
  f.empty = false;
  // The tighter side decides, and small art grows at most fourfold: 200 x 100 gives min(4, 0.72,
  // 1.1) = 0.72, so it is drawn 144 x 72.
  f.k = std::min({4.0, (kCellW - 16) / b.w, (kArtH - 14) / b.h});
  f.x = kCellW / 2 - (b.x + b.w / 2) * f.k;
  // The picture's middle lands at y = 68, the middle of the checker, which runs from 8 to 128.
  f.y = 6 + kArtH / 2 - (b.y + b.h / 2) * f.k;
  return f;
}

// One cell: a framed panel, the picture fitted into it and its caption.
stage::ObjectPtr cell(const stage::DrawingPtr& panel, const std::shared_ptr<stage::Clip>& pic,
                      const Fit& f, const std::string& caption, double x, double y) {
  auto c = stage::DisplayObject::make();
  c->set_position(x, y);
  c->add_child(stage::DisplayObject::make({}, panel));
  if (!f.empty) {
    pic->set_scale(f.k, f.k);
    pic->set_position(f.x, f.y);
    c->add_child(pic);
  }
  auto label = text(caption, 10.5, 0x1D1F24, false, kCellW - 8);
  label->set_position(kCellW / 2, kArtH + 14);
  c->add_child(label);
  return c;
}

}  // namespace

bool write_art_sheet(const stage::Library& lib, const std::string& path, std::string* error) {
  auto sheet = stage::DisplayObject::make("sheet");
  auto panel = stage::make_drawing("art_sheet_panel", {0, 0, kCellW, kCellH}, [](cairo_t* cr) {
    art::rounded_rect(cr, 3, 3, kCellW - 6, kCellH - 6, 6);
    art::fill_stroke(cr, art::hex(0xe4e7ea), art::hex(0xc3c8cd), 1);
    // A checker under the art shows where pictures are see-through.
    cairo_save(cr);
    art::rounded_rect(cr, 8, 8, kCellW - 16, kArtH - 4, 4);
    cairo_clip(cr);
    // The squares overrun the panel's art area; the clip trims them to its rounded edge.
    for (int y = 0; y * 12 < kArtH; ++y)
      for (int x = 0; x * 12 < kCellW; ++x)
        if ((x + y) % 2) cairo_rectangle(cr, x * 12, y * 12, 12, 12);
    art::set(cr, art::hex(0xd6dade));
    cairo_fill(cr);
    cairo_restore(cr);
  });

  int col = 0;
  double y = kHeader;
  auto place = [&](std::shared_ptr<stage::Clip> pic, const Fit& f, const std::string& caption) {
    // Wraps only when another cell arrives, so a row that is exactly full leaves no blank row
    // below it.
    if (col == kColumns) col = 0, y += kCellH;
    sheet->add_child(cell(panel, pic, f, caption, col * kCellW, y));
    ++col;
  };
  auto names = lib.names();
  for (const auto& name : names) {
    auto first = lib.make(name);
    if (!first) continue;
    int frames = first->total_frames();
    if (frames <= 1) {
      first->stop();
      place(first, fit(first->local_bounds()), name);
      continue;
    }
    // An animated symbol gets a row of its own: frames spread evenly from the first to the
    // last, all at one scale so that the strip shows the motion.
    if (col > 0) col = 0, y += kCellH;
    int n = std::min(frames, kMaxStrip);
    std::vector<std::pair<int, std::shared_ptr<stage::Clip>>> strip;
    stage::Rect all;
    for (int i = 0; i < n; ++i) {
      // With 50 frames and n = 8 the step is 7: frames 1, 8, 15 and so on to 50. As n never
      // exceeds frames, no frame repeats.
      int f = n == 1 ? 1 : 1 + int(std::lround(double(i) * (frames - 1) / (n - 1)));
      auto pic = lib.make(name);
      pic->goto_and_stop(f);
      stage::Rect b = pic->local_bounds();
      if (b.w > 0 || b.h > 0) all = all.united(b);
      strip.emplace_back(f, pic);
    }
    Fit common = fit(all);
    for (auto& [f, pic] : strip) {
      std::string label = pic->frame_label();
      place(pic, common,
            name + "  " + std::to_string(f) + (label.empty() ? "" : " \"" + label + "\""));
    }
    // Marks the row as full even after a short strip, so the next symbol starts below it.
    col = kColumns;
  }
  // Ten still symbols end with y = 194 and col = 2, giving 194 + 150 + 8 = 352.
  double height = y + (col > 0 ? kCellH : 0) + 8;
  auto title = text("Holdout art library  \u00b7  " + std::to_string(names.size()) + " symbols", 16,
                    0x1D1F24, true, kColumns * kCellW);
  title->set_position(kColumns * kCellW / 2, kHeader / 2);
  sheet->add_child(title);

  int w = int(kColumns * kCellW), h = int(std::ceil(height));
  auto r = render::Renderer::headless(w, h, error);
  if (!r) return false;
  r->set_background(0xF7F8F9);
  r->draw_object(*sheet, stage::Matrix{}, 1);
  r->present();
  return r->save_png(path, error);
}

}  // namespace app

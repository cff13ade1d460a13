/*
 * Draws a full-screen card with cairo and runs it through two one-shot timers. start_loading()
 * starts the first, whose callback reports the load as done or failed; present() builds the card,
 * puts it on the stage and starts the second, which closes it. A click leads to the same close(),
 * which takes the card down and then tells the base class, whose state decides when the next load
 * or show may begin.
 */
#include "platform/house_interstitial.h"

#include <cairo.h>

#include <cmath>

#include "stage/stage.h"
#include "stage/text_field.h"

namespace platform {

namespace {

constexpr double kW = stage::Stage::kWidth, kH = stage::Stage::kHeight;

// Splits 0xRRGGBB into cairo's 0..1 channels: 0xF5C451 becomes about 0.96, 0.77, 0.32.
void set_rgb(cairo_t* cr, uint32_t c, double a = 1) {
  cairo_set_source_rgba(cr, ((c >> 16) & 255) / 255.0, ((c >> 8) & 255) / 255.0, (c & 255) / 255.0,
                        a);
}

// Dusk sky, a field, and the house standing on it with a lit window.
void paint_card(cairo_t* cr) {
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, kH);
  cairo_pattern_add_color_stop_rgb(sky, 0, 0.10, 0.13, 0.24);
  cairo_pattern_add_color_stop_rgb(sky, 0.7, 0.55, 0.33, 0.25);
  cairo_pattern_add_color_stop_rgb(sky, 1, 0.80, 0.52, 0.30);
  cairo_rectangle(cr, 0, 0, kW, kH);
  cairo_set_source(cr, sky);
  cairo_fill(cr);
  cairo_pattern_destroy(sky);

  set_rgb(cr, 0x2E3B24);
  cairo_move_to(cr, 0, 380);
  cairo_curve_to(cr, 200, 360, 420, 395, kW, 370);
  cairo_line_to(cr, kW, kH);
  cairo_line_to(cr, 0, kH);
  cairo_close_path(cr);
  cairo_fill(cr);

  // The house.
  double hx = 560, hy = 300, hw = 150, hh = 90;
  set_rgb(cr, 0x1B1A1F);
  cairo_rectangle(cr, hx, hy, hw, hh);
  cairo_fill(cr);
  // The roof overhangs the walls by 14 on both sides and starts 2 below their top, so no gap shows
  // between the shapes.
  cairo_move_to(cr, hx - 14, hy + 2);
  cairo_line_to(cr, hx + hw / 2, hy - 62);
  cairo_line_to(cr, hx + hw + 14, hy + 2);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_rectangle(cr, hx + hw - 38, hy - 52, 16, 34);  // chimney
  cairo_fill(cr);
  set_rgb(cr, 0xF5C451);
  cairo_rectangle(cr, hx + 24, hy + 26, 28, 24);
  cairo_rectangle(cr, hx + 98, hy + 26, 28, 24);
  cairo_fill(cr);
  set_rgb(cr, 0x1B1A1F);
  cairo_set_line_width(cr, 3);
  // The bars cross at the window centres: 24 + 28 / 2 = 38 and 98 + 28 / 2 = 112 across, 26 + 24 /
  // 2 = 38 down. The lines gather in one path for the single stroke below.
  for (double wx : {hx + 38, hx + 112}) {
    cairo_move_to(cr, wx, hy + 26);
    cairo_line_to(cr, wx, hy + 50);
    cairo_move_to(cr, wx - 14, hy + 38);
    cairo_line_to(cr, wx + 14, hy + 38);
  }
  cairo_stroke(cr);

  // Sandbags in front of it.
  set_rgb(cr, 0x8A7650);
  // A unit circle scaled to 14 by 8 makes a bag 28 wide; a step of 26 overlaps neighbours by 2.
  // The restore keeps the offsets from adding up, and the path keeps its shape because cairo
  // transforms points as they are added.
  for (int i = 0; i < 7; ++i) {
    cairo_save(cr);
    cairo_translate(cr, hx - 60 + i * 26, hy + hh - 6);
    cairo_scale(cr, 14, 8);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_fill(cr);
  }
}

// Drawn around the origin: the ring's outer edge is 18 + 2.5 / 2 = 19.25, inside the 40 by 40 box
// given for the control.
void paint_close(cairo_t* cr) {
  set_rgb(cr, 0x000000, 0.55);
  cairo_arc(cr, 0, 0, 18, 0, 2 * M_PI);
  cairo_fill(cr);
  set_rgb(cr, 0xFFFFFF);
  cairo_set_line_width(cr, 2.5);
  cairo_arc(cr, 0, 0, 18, 0, 2 * M_PI);
  cairo_stroke(cr);
  cairo_set_line_width(cr, 3.5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, -7, -7);
  cairo_line_to(cr, 7, 7);
  cairo_move_to(cr, 7, -7);
  cairo_line_to(cr, -7, 7);
  cairo_stroke(cr);
}

std::shared_ptr<stage::TextField> text(const std::string& s, double size, bool bold, double x,
                                       double y, double w) {
  stage::TextStyle style;
  style.text = s;
  style.size = size;
  style.bold = bold;
  style.color = 0xFFFFFF;
  style.align = -1;
  style.box_w = w;
  style.box_h = size * 1.5;
  auto t = std::make_shared<stage::TextField>(style);
  // x and y name the box's top left, and the field is placed by its centre: x 60 and width 440
  // give 280.
  t->set_position(x + w / 2, y + style.box_h / 2);
  t->pointer_off();
  return t;
}

}  // namespace

HouseInterstitial::HouseInterstitial(std::shared_ptr<stage::Stage> stage, Timers& timers,
                                     double load_delay_ms)
    : stage_(std::move(stage)),
      delay_(timers.create(load_delay_ms, 1)),
      shown_(timers.create(kShownMs, 1)) {
  shown_->on_complete([this] { close(); });
  delay_->on_complete([this] {
    if (stage_) {
      loaded(true, int(kW), int(kH));
    } else {
      load_failed("no stage to show it on");
    }
  });
}

HouseInterstitial::~HouseInterstitial() {
  // The timer callbacks and the frame handler hold this, so they are detached first. The card goes
  // without a dismissed event.
  delay_->on_complete(nullptr);
  shown_->on_complete(nullptr);
  if (stage_) stage_->off_enter_frame("house_interstitial");
  if (card_) card_->remove_from_parent();
}

void HouseInterstitial::start_loading() {
  delay_->reset();
  delay_->start();
}

void HouseInterstitial::present() {
  // A load without a stage ends in load_failed(), so a ready interstitial has one.
  if (!stage_) return;
  card_ = stage::DisplayObject::make(
      "house_interstitial",
      stage::make_drawing("house_interstitial_card", {0, 0, kW, kH}, paint_card));
  card_->add_child(text("HOLDOUT", 54, true, 60, 70, 440));
  card_->add_child(text("The house still stands.", 22, false, 62, 150, 440));
  card_->add_child(text("Forty days. One line to hold.", 18, false, 62, 186, 440));
  auto close_button = stage::DisplayObject::make(
      "close", stage::make_drawing("house_interstitial_close", {-20, -20, 40, 40}, paint_close));
  close_button->set_position(kW - 34, 34);
  close_button->set_button_mode(true);
  card_->add_child(close_button);
  // A click anywhere closes it; nothing under it hears the press.
  card_->set_button_mode(true);
  card_->on(stage::EventType::click, "close_click", [this](stage::Event& e) {
    e.stop_propagation();
    close();
  });
  for (auto type : {stage::EventType::pointer_down, stage::EventType::pointer_up})
    card_->on(type, "house_interstitial_press", [](stage::Event& e) { e.stop_propagation(); });
  stage_->add_child(card_);
  // The game goes on underneath (a new screen is put on the stage): the card stays in front.
  stage_->on_enter_frame("house_interstitial", [this] {
    if (card_ && card_->parent() == stage_.get())
      stage_->set_child_index(card_.get(), stage_->num_children() - 1);
  });
  shown_->reset();
  shown_->start();
}

// Reached from a click or the shown_ timer. Resetting the timer keeps it from closing a later
// card, and dismissed() comes last because its event handler may load again and then finds card_
// cleared.
void HouseInterstitial::close() {
  if (stage_) stage_->off_enter_frame("house_interstitial");
  shown_->reset();
  if (card_) {
    card_->remove_from_parent();
    card_.reset();
  }
  dismissed();
}

}  // namespace platform

// The day scene: frame 1 is the day set-up, frames 2..41 are days 1..40. The HUD stands on
// every frame (one track each, so its pictures live through the set-up into the day); each
// day's own pieces come from its layout file.
#include "art/hud_kit.h"
#include "art/library.h"

namespace art {

namespace {

constexpr int kDays = 40;

struct Piece {
  const char* name;
  const char* symbol;
  double x, y;
  bool visible = true;
  double alpha = 1;
  int child_frame = 0;
};

// A dark rounded plate under the aiming hint, so the light words read against a light sky.
// It keeps to the hint: just beneath it in the stacking order, shown and faded with it.
void define_hint_plate(stage::Library& lib) {
  auto& s = lib.define("text_bonus_plate_mc", 2);
  s.add_drawing("", hud::drawing("hud/text_bonus_plate", {-140, -14, 280, 30},
                                 [](cairo_t* cr) { hud::plate(cr, -134, -12, 268, 24, 12, 0.5); }));
  auto follow = [](stage::Clip& c) {
    static const stage::Name kText("text_bonus");
    auto* parent = c.parent();
    stage::DisplayObject* text = parent ? parent->child_ptr(kText) : nullptr;
    if (!text) return;
    c.set_visible(text->visible());
    c.set_alpha(text->alpha());
    c.set_position(text->x(), text->y());
    int me = parent->child_index(&c), below = parent->child_index(text);
    if (me != below - 1) parent->set_child_index(&c, me < below ? below - 1 : below);
  };
  s.script(1, follow);
  s.script(2, follow);
}

}  // namespace

void define_scenes(stage::Library& lib) {
  auto& s = lib.define("scene_game", kDays + 1);
  // Bottom to top, in the order the HUD lay-out brings them forward.
  const Piece pieces[] = {
      {"ruka", "ruka_mc", 120, 300, false},
      {"zemetras", "zemetras_mc", 0, 0, false},
      {"blood", "blood_celok", 400, 240},
      {"zbrane", "zbrane01_mc", 0, 6},
      {"granaty", "granaty_mc", 250, 6},
      {"casovac_granat", "casovac_granat_mc", 400, 300},
      {"nabijanie_mc", "nabijanie_mc", 310, 82},
      {"naboje", "naboje_mc", 310, 58, true, 1, 100},
      {"zdravie_bar", "zdravie_bar_mc", 100, 58},
      {"puska", "puska_mc", 0, 0},
      {"kurzor", "kurzor_cely_mc", 320, 240},
      {"rest1", "rest1_mc", 730, 29},
      {"menu1", "menu1_mc", 770, 29},
      {"efekty5", "efekty5_mc", 648, 29},
      {"hudba5", "hudba5_mc", 688, 29},
      {"efekty5_nev", "hud_nev_round", 648, 29},
      {"hudba5_nev", "hud_nev_round", 688, 29},
      {"des", "des_mc", 400, -600},
      {"re", "re_mc", 400, -400},
      {"otazka", "otazka2_mc", 1600, 240, false},
      {"logo", "logo_mc", 744, 466, true, 0.7},
  };
  auto place = [&](const Piece& p) {
    stage::Key k;
    k.x = p.x, k.y = p.y, k.visible = p.visible, k.alpha = p.alpha;
    if (p.child_frame) k.child_frame = p.child_frame;
    s.add_symbol(p.name, p.symbol, 1, kDays + 1, k);
  };
  for (auto& p : pieces) place(p);

  stage::Key k;
  k.x = 50, k.y = 28;
  s.add("text_level", hud::text("DAY 1", 16, 0xF2EFE6, true, 82, 24), 1, kDays + 1, k);
  stage::Key tk;
  tk.x = 50, tk.y = 46, tk.alpha = 0;  // the day's clock does not run; kept for the set-up to fill
  s.add("text_time", hud::text("00: 00", 9, 0xF2EFE6, false, 82, 12), 1, kDays + 1, tk);
  stage::Key bk;
  bk.x = 400, bk.y = 132;
  define_hint_plate(lib);
  s.add_symbol("text_bonus_plate", "text_bonus_plate_mc", 1, kDays + 1, bk);
  s.add("text_bonus", hud::text("DRAG TO AIM  \xC2\xB7  HOLD TO FIRE", 13, 0xF2EFE6, true, 420, 20),
        1, kDays + 1, bk);

  place({"tien", "tien_mc", 0, 0});
  place({"day", "day_mc", 400, 200});
  place({"kkk", "kkk_mc", 320, 240});
  s.script(1, hud::on_stop);
}

}  // namespace art

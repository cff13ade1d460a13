#include "meta/options_panel.h"

#include "base/drawing_quality.h"
#include "combat/aim.h"
#include "day/outcome.h"
#include "meta/music_rules.h"
#include "meta/saved_progress.h"
#include "meta/scene_flow.h"
#include "stage/clip.h"

namespace meta {

using base::game_state;

namespace {

stage::Clip* panel_clip(const game_state& gs, const char* name) {
  return gs.options_menu ? gs.options_menu->clip(name) : nullptr;
}

stage::Clip* scene_clip(const game_state& gs, const char* name) {
  auto root = current_scene(gs);
  auto o = root ? root->child(name) : nullptr;
  return o ? o->as_clip() : nullptr;
}

void goto_frame(stage::Clip* c, int f) {
  if (c) c->goto_and_stop(f);
}

// A setting of the store, with its first-run value when it was never written.
double stored(game_state& gs, const char* key, double first_run) {
  return store(gs).num(key, first_run);
}

void bind(game_state& gs, const char* child, const char* name, std::function<void()> fn) {
  if (!gs.options_menu) return;
  if (auto b = gs.options_menu->child(child))
    b->on(stage::EventType::click, name, [fn = std::move(fn)](stage::Event&) { fn(); });
}

void click_sound(game_state& gs) {
  gs.sound->play("zvuk_click", gs.transform2);
}

bool in_day(const game_state& gs) {
  return gs.scene && gs.scene_name == "scene_game";
}

}  // namespace

void set_volumes(game_state& gs, bool effects, bool music) {
  gs.transform1 = music ? 1 : 0;
  gs.transform2 = effects ? 1 : 0;
  gs.transform3 = 0.3 * gs.transform2;
}

void options_menu_pridi(game_state& gs) {
  if (!gs.options_menu || !gs.stage) return;
  stage::Stage* st = gs.stage;
  // 1. The system pointer comes back.
  st->set_system_pointer_visible(true);
  // 2. In a day the panel stands at the right and the day stands still; elsewhere it grows in.
  if (in_day(gs)) {
    gs.options_menu->set_position(530, 0);
    st->set_frame_rate(0);
  } else {
    if (auto m = menu_scene(gs))
      if (auto how = m->child("how_menu")) {
        st->tweens().kill_of(how.get(), stage::TweenProperty::x);
        how->set_x(-800);
      }
    gs.options_menu->set_position(440, 300);
    gs.options_menu->set_scale(0.1, 0.1);
    st->tweens().to(gs.options_menu,
                    {{stage::TweenProperty::scale_x, 1}, {stage::TweenProperty::scale_y, 1}}, 0.2);
  }
  // 3. The marks, from the store.
  goto_frame(panel_clip(gs, "sound_effects"), stored(gs, "efekty", 1) == 1 ? 3 : 1);
  goto_frame(panel_clip(gs, "music"), stored(gs, "hudba", 1) == 1 ? 3 : 1);
  const std::string q = store(gs).text("kvalita", "low");
  for (const char* k : {"low", "middle", "high"}) goto_frame(panel_clip(gs, k), q == k ? 4 : 1);
  // 4. In front of everything, with its controls.
  if (in_day(gs))
    gs.scene->add_child(gs.options_menu);
  else if (auto m = menu_scene(gs))
    m->add_child(gs.options_menu);
  bind(gs, "close1", "close1_click", [&gs] { close1_click(gs); });
  bind(gs, "resume1", "close1_click", [&gs] { close1_click(gs); });
  bind(gs, "sound_effects", "sound_effects_click", [&gs] { sound_effects_click(gs); });
  bind(gs, "music", "music_click", [&gs] { music_click(gs); });
  bind(gs, "low", "low_click", [&gs] { quality_click(gs, "low"); });
  bind(gs, "middle", "middle_click", [&gs] { quality_click(gs, "middle"); });
  bind(gs, "high", "high_click", [&gs] { quality_click(gs, "high"); });
  bind(gs, "shop", "shop_click", [&gs] { shop_click(gs); });
}

void close1_click(game_state& gs) {
  click_sound(gs);
  const bool resumed = in_day(gs) && !gs.poskodenie_retaze;
  if (resumed) day::day_input_on(gs);
  if (gs.options_menu) gs.options_menu->remove_from_parent();
  // The cross-hair is back at once, not only at the pointer's next move.
  if (resumed) combat::myska(gs, false);
  if (gs.stage) gs.stage->set_frame_rate(24);
}

void sound_effects_click(game_state& gs) {
  click_sound(gs);  // at the volume before the change
  auto* t = panel_clip(gs, "sound_effects");
  const bool on = !(t && t->current_frame() == 3);
  goto_frame(t, on ? 3 : 1);
  goto_frame(scene_clip(gs, "efekty5"), on ? 1 : 2);
  set_volumes(gs, on, gs.transform1 != 0);
  store(gs).set("efekty", on ? 1 : 0);
  gs.sound->set_effect_channels(gs.transform2);
  flush_store(gs);
}

void music_click(game_state& gs) {
  click_sound(gs);
  auto* t = panel_clip(gs, "music");
  const bool on = !(t && t->current_frame() == 3);
  goto_frame(t, on ? 3 : 1);
  goto_frame(scene_clip(gs, "hudba5"), on ? 1 : 2);
  set_volumes(gs, gs.transform2 == 1, on);
  store(gs).set("hudba", on ? 1 : 0);
  flush_store(gs);
  set_music_channels(gs);
}

void quality_click(game_state& gs, const std::string& which) {
  click_sound(gs);
  for (const char* k : {"low", "middle", "high"}) goto_frame(panel_clip(gs, k), which == k ? 4 : 1);
  if (gs.stage) gs.stage->set_quality(base::quality_named(which));
  store(gs).set("kvalita", which);
  flush_store(gs);
}

}  // namespace meta

namespace meta {

// The header toggles: the icon plays towards its new state (from frame 2 it settles on "on",
// from frame 1 on "off").
void prepni_efekty(game_state& gs) {
  auto* icon = meta::scene_clip(gs, "efekty5");
  const bool on = icon && icon->current_frame() == 2;
  meta::set_volumes(gs, on, gs.transform1 != 0);
  meta::store(gs).set("efekty", on ? 1 : 0);
  meta::flush_store(gs);
  gs.sound->set_effect_channels(gs.transform2);
  if (icon) icon->goto_and_play(on ? 2 : 1);
}

void prepni_hudbu(game_state& gs) {
  auto* icon = meta::scene_clip(gs, "hudba5");
  const bool on = icon && icon->current_frame() == 2;
  meta::set_volumes(gs, gs.transform2 == 1, on);
  meta::store(gs).set("hudba", on ? 1 : 0);
  meta::flush_store(gs);
  // Music switched on in the menu before its track ever started: it starts now.
  if (on && gs.scene_name == "scene_level" && !gs.melodia1_started) meta::prepni_melodia1(gs, true);
  meta::set_music_channels(gs);
  if (icon) icon->goto_and_play(on ? 2 : 1);
}

}  // namespace meta

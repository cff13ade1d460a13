#include "meta/music_rules.h"

#include "meta/saved_progress.h"

namespace meta {

using base::game_state;

namespace {

constexpr int kRepeats = 999;

void music_volume_from_store(game_state& gs) {
  gs.transform1 = store(gs).num("hudba", 1) == 1 ? 1 : 0;
}

}  // namespace

void set_music_channels(game_state& gs) {
  if (gs.melodia1_ch) gs.melodia1_ch->set_volume(gs.transform1);
  if (gs.melodia2_ch) gs.melodia2_ch->set_volume(gs.transform1);
}

void prepni_melodia1(game_state& gs, bool on) {
  music_volume_from_store(gs);
  if (on) {
    // One menu track at a time: a channel still playing is replaced, not doubled.
    if (gs.melodia1_ch) gs.melodia1_ch->stop();
    gs.melodia1_ch = gs.sound->start("melodia1", gs.transform1, 0, kRepeats);
    gs.melodia1_started = true;
  } else if (gs.melodia1_ch) {
    gs.melodia1_ch->stop();
  }
}

void prepni_melodia2(game_state& gs, bool on) {
  music_volume_from_store(gs);
  if (on) {
    if (gs.melodia2_ch && !gs.melodia2_ch->stopped()) return;  // it plays on where it is
    gs.melodia2_ch = gs.sound->start("melodia2", gs.transform1, gs.pozicia_melodia2, kRepeats);
  } else if (gs.melodia2_ch) {
    // A stopped channel keeps the position it had; asking twice keeps the same place.
    if (!gs.melodia2_ch->stopped())
      gs.pozicia_melodia2 = base::whole(gs.melodia2_ch->position_ms());
    gs.melodia2_ch->stop();
  }
}

void spustac_melodia1(game_state& gs) {
  prepni_melodia1(gs, true);
}

void posuvko(game_state& gs, int) {
  if (gs.casik == 0) spustac_melodia1(gs);
  ++gs.casik;
}

void make_posuv(game_state& gs) {
  if (gs.posuv) return;
  game_state* g = &gs;
  if (gs.timers) {
    gs.posuv = gs.timers->create(100, 0);
    gs.posuv->on_tick([g](int n) { posuvko(*g, n); });
    gs.posuv->start();
    return;
  }
  // Without the app's timers (a bare test stage) a timer that nothing polls marks it made, and
  // its first tick comes on the tweens' clock.
  platform::Timers none([] { return 0.0; });
  gs.posuv = none.create(100, 0);
  if (gs.stage) gs.stage->tweens().delayed_call(0.1, [g] { posuvko(*g, 1); });
}

}  // namespace meta

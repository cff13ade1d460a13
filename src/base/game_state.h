#pragma once
// game_state: the single holder of everything a running game knows. Every operation of the
// game is a plain function over it. Whole-number fields are int32_t and are stored through
// whole() (cut toward zero); real-valued fields are double.
#include <box2d/box2d.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/economy_table.h"
#include "base/flow_events.h"
#include "base/numbers.h"
#include "base/physics.h"
#include "base/scene_names.h"
#include "base/sound.h"
#include "base/zone_sweep.h"
#include "platform/store.h"
#include "platform/timer.h"
#include "stage/display_object.h"
#include "stage/stage.h"
#include "stage/symbol.h"

namespace base {

// Where the first day's teaching hints are, or the line on a new enemy kind (day/hints.h).
enum class HintPhase { aim, await_low_magazine, reload, callout, done };

// game_state is made of named parts, each a struct of its own below. The parts are its bases,
// so every field keeps its own name on the state (gs.peniaze, gs.cas) and a search for a name
// finds it in its part, while a part can be handled whole: `base::economy kept = gs;` copies
// the economy, `static_cast<base::economy&>(gs) = kept;` puts it back.

// The economy (copied to the store "tank"): every field of the economy table, at its unset
// value until povodne_nastavenie runs.
struct economy {
#define HOLDOUT_ECONOMY_DECLARE(kind, name, ...) economy_##kind name{};
  HOLDOUT_ECONOMY_FIELDS(HOLDOUT_ECONOMY_DECLARE)
#undef HOLDOUT_ECONOMY_DECLARE
};

// What the game runs on, handed in by the app or a test: none of it is a game value.
struct services {
  stage::Stage* stage = nullptr;
  const stage::Library* library = nullptr;
  std::shared_ptr<SoundSink> sound = std::make_shared<SilentSound>();
  std::function<void(const std::string&)> log;  // messages about bad data; may be empty
  std::function<void(const std::string&)>
      log_console;                         // a line on the debug console (may be empty)
  std::string days_dir;                    // where dayN.txt layouts are read from
  std::set<std::string> missing_pictures;  // symbols the library lacked (reported once)
  platform::Timers* timers = nullptr;      // the app's timers (none: the tweens' clock stands in)
  std::shared_ptr<platform::Store> so9;    // the saved-data store "tank" (in memory when unset)
  // The advertising service's interstitial, as the app hands it over (empty: no service).
  std::function<void()> nacitaj_reklamu;  // preload one without showing it
  std::function<void()> ukaz_reklamu;     // show the preloaded one, if any
  std::function<void()> nacitaj_a_ukaz;   // load one and show it the moment it has loaded
};

// The running day: its scene, number and clock, the physics world and its units, the camera,
// the scenery, the walk, the outcome and the first day's hints.
struct running_day {
  stage::ObjectPtr scene;                 // the day scene "scene_game" while a day runs
  std::string scene_name = "scene_game";  // the scene the game shows
  int32_t levelka = 1;                    // day number 1..41
  // house health `zdravie` (0..1000) is an economy field
  int32_t zdravie_zaloha = 1000;
  int32_t pocet_vojakov = 0;       // enemies alive
  int32_t pocet_strielacov = 0;    // enemies halted and firing
  int32_t pocet_zabitych = 0;      // enemies killed in this attempt at the day
  int32_t cas = 0;                 // frames of the day
  bool poskodenie_retaze = false;  // day lost
  bool restart_vybehnuty = false;  // defeat sequence done
  bool prve_vykreslenie = true;    // no picture sync yet
  std::unique_ptr<PhysicsWorld> the_world;
  double mierka = 10;  // stage pixels per world unit
  double m_timeStep = 1.0 / 15.0;
  stage::Point world_origin{0, 0};  // stage position of world point (0, 0)
  b2Body* cart = nullptr;           // the anchor
  stage::ObjectPtr klip;            // the scenery picture
  b2Body* klipko = nullptr;         // the scenery body
  double poloha_a = 0;              // the ground line (the anchor's world y)
  double rozdiel = 0;               // depth offset handed to the next body created
  int32_t minuty = 0, sekundy = 0;  // the two time counters shown at set-up
  b2Body* walk_next = nullptr;      // the body the walk visits next (kept valid by removals)
  double typ_pneu = 0.5;            // tyre-frame counter of the wheels
  int32_t strielanie_granatu = 0;   // extra being used, 0 = none
  // Body walks started, and whether one runs now. The soldiers' target zones, gathered for the
  // crowding rule during the walk numbered zones_walk (0: none): pictures move only in the
  // picture sync after the walk, so the zones stand still while it runs.
  uint64_t walks = 0;
  bool walking = false;
  uint64_t zones_walk = 0;
  ZoneSweep soldier_zones;
  // the outcome
  int32_t peniaze_level = 0;   // reward of the last day won
  stage::ObjectPtr well_done;  // the victory panel
  bool press_space = false, press_r = false;
  // the first day's hints
  HintPhase hint_phase = HintPhase::done;
  int32_t hint_frames = 0;
};

// The aim and the trigger.
struct aim_trigger {
  bool strielanie = false;
  int32_t cas_strielania = 0;
  int32_t ammo_pocet = 0, ammo_pocet_akt = 0;
  bool headshot = false;
  double mousexx = 320, mouseyy = 240;
  double rozdiel_x = 0, rozdiel_y = 0;
  // The cross-hair's spread as it grows at the weapon's accuracy (a fraction of a frame a
  // frame), and the spread frame last shown for it.
  double rozptyl = 1;
  int rozptyl_snimka = 1;
  // Where the cross-hair's parts were last restacked among the scene's children. Until the
  // scene's children change in any way (their version moves on with every coming, leaving,
  // restacking and renaming, and is never given to another list), each still stands there, and
  // restacking it again would change nothing.
  struct Restacked {
    const stage::DisplayObject* scene = nullptr;
    uint32_t version = 0;
    const stage::DisplayObject *o = nullptr, *ref = nullptr;
    bool above = false;
  } last_restacked;
};

// The ragdoll being built, the limbs and defenders the day keeps, and their display depths.
struct ragdoll_build {
  std::vector<stage::ObjectPtr> pole_vojin;  // limb pictures, oldest first
  std::vector<b2Body*> pole_vojin2;          // the defenders' bodies
  bool vlastny_vojak = false;
  bool luft = false;
  int32_t vojak_vrstva = 0, efekt_vrstva = 0;  // display depths for new limbs and effects
  b2Body* body_body = nullptr;                 // torso of the ragdoll being built
  b2Body* leg22_body = nullptr;                // its lower right leg
  b2Body* zbran_body = nullptr;                // its weapon
  b2Body *head_body = nullptr, *leg11_body = nullptr, *leg12_body = nullptr, *foot1_body = nullptr;
  b2Body *leg21_body = nullptr, *foot2_body = nullptr, *arm11_body = nullptr, *arm12_body = nullptr;
};

// The menus, the shop's fee, the options and the music, and the app's start-up and lifecycle.
struct menus_music {
  int32_t menucko = 1;
  int32_t celkove_skore = 0;
  int32_t zdravie_poplatok = 0;  // the shop's healing fee
  stage::ObjectPtr options_menu;
  bool prve_ukazanie_reklamy_na_zaciatku = false;  // the start-of-run interstitial was asked for
  double transform1 = 1, transform2 = 1, transform3 = 0.3;  // music, effects, quiet effects
  int32_t pozicia_melodia2 = 15000;
  SoundChannelPtr melodia1_ch, melodia2_ch;  // the menu track and the shop track, once started
  bool melodia1_started = false;             // the menu track was started in this run
  platform::TimerPtr posuv;                  // the music-start timer
  int32_t casik = 0;                         // its ticks
  // start-up and lifecycle
  double original_framerate = 24;
  platform::TimerPtr casovac_vypnutia;  // the background exit timer
  bool prve_spustenie = true;
  stage::ObjectPtr nacitana_ikona;
};

struct game_state : economy, services, running_day, aim_trigger, ragdoll_build, menus_music {
  game_state();  // every field at its starting value
  game_state(const game_state&) = delete;
  game_state& operator=(const game_state&) = delete;

  Random random;    // the one random source of the game
  FlowEvents flow;  // what the day tells the screens above it (base/flow_events.h)
  // The scene's children found by name (a memo only: it answers as the scene would).
  mutable SceneNames scene_names;
};

// A named child of the day scene, or null. Code on the frame's path keeps its names in
// constants (base/picture_names.h).
stage::ObjectPtr scene_child(const game_state& gs, std::string_view name);
stage::ObjectPtr scene_child(const game_state& gs, const stage::Name& name);
stage::ObjectPtr scene_child(const game_state& gs, const char* name);
stage::ObjectPtr scene_child(const game_state& gs, const std::string& name);

// Writes a message about bad data to the game's log (stderr when none is set).
void report(const game_state& gs, const std::string& message);

}  // namespace base

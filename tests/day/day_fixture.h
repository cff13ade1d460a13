/*
 * Builds what a day test needs in one object and lets the test read back what happened.
 * Constructing it defines the pictures, wires the game state to the stage, library, log and sound,
 * and makes the physics world. Layout text is then put on the scene and loaded from there, after
 * which tests find bodies by tag and read the recorded log lines and sounds.
 */
#pragma once
// A small day for tests: a headless stage, a library of a few test pictures with shape
// markers, a game state with its day scene and physics world at the loading scale.
#include <box2d/box2d.h>

#include <memory>
#include <string>
#include <vector>

#include "base/game_state.h"
#include "base/picture_sync.h"
#include "base/world_object.h"
#include "stage/clip.h"
#include "stage/stage.h"
#include "world/day_world.h"
#include "world/layout_file.h"
#include "world/loader.h"

namespace daytest {

using stage::place;

// Markers bbbb(4k+1)..bbbb(4k+4) at the corners of a rectangle, in picture pixels.
inline void add_quad(stage::Symbol& s, int k, double l, double t, double r, double b) {
  // Corners go top left, top right, bottom right, bottom left. With k = 1 the names are bbbb5 to
  // bbbb8, so each quad of one symbol needs its own k.
  const double xs[4] = {l, r, r, l}, ys[4] = {t, t, b, b};
  for (int i = 0; i < 4; ++i)
    s.add_drawing("bbbb" + std::to_string(4 * k + i + 1), nullptr, 1, -1, place(xs[i], ys[i]));
}

inline void add_child_symbol(stage::Symbol& s, const std::string& name, const std::string& sym,
                             double x = 0, double y = 0) {
  s.add_symbol(name, sym, 1, -1, place(x, y));
}

struct RecordingSound : base::SoundSink {
  std::vector<std::string> played;
  std::vector<double> volumes;  // the volume of each play, beside its name
  void play(const std::string& name, double volume) override {
    played.push_back(name);
    volumes.push_back(volume);
  }
};

// The game state holds raw pointers to the stage and to lib, and its log callback captures this,
// so the object must stay where it was built; the unique_ptr and the declared destructor rule out
// copying and moving. Members are destroyed in reverse order, so gs goes before the lib and stage
// it points to.
struct DayWorld {
  std::shared_ptr<stage::Stage> stage = stage::Stage::create();
  stage::Library lib;
  std::unique_ptr<base::game_state> gs = std::make_unique<base::game_state>();
  std::vector<std::string> log;
  std::shared_ptr<RecordingSound> sound = std::make_shared<RecordingSound>();

  DayWorld() {
    define_art();
    gs->stage = stage.get();
    gs->library = &lib;
    gs->log = [this](const std::string& m) { log.push_back(m); };
    gs->sound = sound;
    gs->scene = stage::DisplayObject::make("scene_game");
    stage->add_child(gs->scene);
    // Comes last, so that it is handed a state whose stage, library, log, sound and scene are
    // already set.
    world::make_world(*gs);
  }
  ~DayWorld() {
    // The world goes first, while the scene and its pictures are still on the stage.
    gs->the_world.reset();
    stage->remove_all_children();
  }

  void define_art() {
    lib.define("blank", 1);
    auto& spot = lib.define("spot", 20);
    spot.starts_stopped = true;
    auto& truck = lib.define("truck01_mc", 3);
    add_quad(truck, 0, -16, -8, 16, 8);
    truck.add_drawing("komin", nullptr);
    // The child is given by its symbol's name, which is why "house" can be used here before it is
    // defined below.
    for (const char* s : {"kopce_mc", "kopce13_mc", "kopce8_mc", "kopce12_mc"}) {
      auto& k = lib.define(s, 1);
      add_child_symbol(k, "dom", "house", 40, -20);
    }
    auto& house = lib.define("house", 40);
    house.starts_stopped = true;
    add_child_symbol(house, "miesto_vybuchu", "spot", 0, -10);
    auto& chlap = lib.define("chlap", 80);
    chlap.label(1, "walk");
    // Frames 1 to 39 are under "walk", 40 to 80 under "run".
    chlap.label(40, "run");
    auto& bar = lib.define("bar_mc", 1);
    bar.add_drawing("maska", nullptr);
    auto& man = lib.define("panak01_obj", 1);
    add_quad(man, 0, -5, -15, 5, 15);
    add_child_symbol(man, "chlap", "chlap");
    add_child_symbol(man, "bar", "bar_mc", 0, -20);
    auto& car = lib.define("auto01_obj", 3);
    add_quad(car, 0, -20, -10, 20, 5);
    // Stands on the first quad: its bottom edge is that quad's top edge, y = -10, with y growing
    // downward.
    add_quad(car, 1, -10, -18, 10, -10);
    car.add_drawing("sensor0", nullptr);
    add_child_symbol(car, "bar", "bar_mc", 0, -25);
    for (const char* s : {"strom01_obj", "strom02_obj"}) {
      auto& tree = lib.define(s, 1);
      add_quad(tree, 0, -3, -20, 3, 0);  // the trunk: 6.25 units above its foot
    }
    for (const char* s : {"vrak01_obj", "vrak02_obj", "vrak03_obj", "vrak04_obj"}) {
      auto& w = lib.define(s, 1);
      add_quad(w, 0, -15, -8, 15, 4);
      add_child_symbol(w, "mc", "spot");
      // The places lie at x = 3, 6, 9, 12 and 15, the last one on the quad's right edge.
      for (int k = 1; k <= 5; ++k)
        add_child_symbol(w, "miesto_vybuchu" + std::to_string(k), "spot", 3 * k, 0);
    }
    auto& g = lib.define("granat01_obj", 1);
    add_quad(g, 0, -2, -2, 2, 2);
    add_child_symbol(g, "mc", "spot");
    for (const char* s : {"krv01_obj", "bedna01_obj", "prach01_obj", "rico01_obj"}) {
      auto& e = lib.define(s, 1);
      add_quad(e, 0, -4, -4, 4, 4);
    }
    lib.define("vybuch_mc", 1);
    lib.define("vybuch_mc2", 1);
    lib.define("Symbol1_exp", 10);
    lib.define("Symbol2_exp", 10);
    lib.define("kolo1_mc", 10);
    lib.define("joint_mc", 1);
    for (const char* s : {"spotrebic_mc", "ciel_mc", "zabrana_mc", "tycka_exp", "trojuholnik_exp",
                          "trojuholnik_lavy_exp", "mina_exp", "hviezda_mc"})
      lib.define(s, 5);
  }

  // Places the layout text on the day scene (failing the test on a bad line).
  void place(const std::string& text) {
    auto l = world::parse_layout(text, "test", &lib);
    // Parse errors join the game's own messages in log, and whatever was parsed is placed all the
    // same.
    for (auto& e : l.errors) log.push_back(e);
    world::place_layout(*gs, l);
  }
  void load(const std::string& text) {
    // The text must be on the scene first: parseSVG gets only the game state, not the layout.
    place(text);
    world::parseSVG(*gs);
  }

  std::vector<b2Body*> bodies(const std::string& tag) const {
    std::vector<b2Body*> out;
    // Box2D puts new bodies at the head of its list, so the result runs newest first. Bodies
    // without a record, such as the world's ground, are passed over before their tag is asked for.
    for (b2Body* b = gs->the_world->box2d().GetBodyList(); b; b = b->GetNext())
      if (base::record_of(b) && base::meno(b) == tag) out.push_back(b);
    return out;
  }
  // With several bodies of one tag this is the newest; with none it is null.
  b2Body* body(const std::string& tag) const {
    auto all = bodies(tag);
    return all.empty() ? nullptr : all.front();
  }
  int joint_count() const { return gs->the_world->box2d().GetJointCount(); }
  int index_of(const stage::DisplayObject* o) const { return gs->scene->child_index(o); }
};

// The basic day: scenery, the anchor with its ground pin, and a floor under the ground line.
inline const char* kBasicDay = R"(
kopce1 420 161 0 10 10
obj_tractor 400 200 0 30 20
klb1_limit003 400 190 0 4 4
k1_1 200 235 0 900 20
)";

}  // namespace daytest

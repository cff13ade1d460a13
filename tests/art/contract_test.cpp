// The art contract: every picture, frame count, label and child that the game's rules drive,
// checked against the whole library. Each family is one table; a test lists every entry of
// its table that is missing, all at once.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "art/library.h"
#include "game_art.h"
#include "stage/clip.h"

namespace {

using stage::Library;
using stage::Symbol;

// A path "symbol/child/child": each step is a track of that name; a step through a nested clip
// continues in its symbol. Every symbol a step may lead to (per-frame tracks can differ) is kept.
std::vector<const Symbol*> resolve(const std::string& path, std::string& error,
                                   bool& leaf_is_symbol) {
  // The first step is looked up as a library symbol and the later ones as track names, so
  // "kopce_mc/dom" means the symbol kopce_mc and its track dom. The path must hold at least one
  // step, because steps[0] is read straight away.
  std::vector<std::string> steps;
  std::stringstream ss(path);
  for (std::string s; std::getline(ss, s, '/');) steps.push_back(s);
  const Symbol* root = testart::library().find(steps[0]);
  if (!root) {
    // An empty result is the failure signal: check tests for it and then prints this error.
    error = "no symbol " + steps[0];
    return {};
  }
  // The symbols the path may stand at after each step. It starts with the root alone and can grow
  // when a name leads to several symbols.
  std::vector<const Symbol*> cur{root};
  // Set before the loop because a path of one step never enters it.
  leaf_is_symbol = true;
  for (size_t i = 1; i < steps.size(); ++i) {
    std::vector<const Symbol*> next;
    // Kept apart from next: a track that has the name but no symbol is a plain picture, not a
    // missing child.
    bool found = false;
    for (const Symbol* s : cur)
      for (const auto& t : s->tracks) {
        // The scan goes on after a match, since several tracks of one symbol may share a name. A
        // symbol can therefore enter next twice, which does not alter the outcome in check: it
        // takes a maximum and asks whether any symbol matches.
        if (t.name != steps[i]) continue;
        found = true;
        if (!t.content.symbol.empty()) {
          if (const Symbol* c = testart::library().find(t.content.symbol))
            next.push_back(c);
          else
            error = "child " + steps[i] + " plays a missing symbol " + t.content.symbol;
        }
      }
    // One symbol in cur with such a track is enough; the step fails only when none of them has it.
    if (!found) {
      error = "no child " + steps[i] + " in " + steps[i - 1];
      return {};
    }
    if (next.empty()) {
      // A plain picture may only end a path. For "a/b/c" with b plain, i is 1 and 2 < 3, so the
      // step to c is refused here.
      if (i + 1 < steps.size()) {
        error = steps[i] + " is a plain picture, it has no children";
        return {};
      }
      leaf_is_symbol = false;
      // One null entry rather than an empty list, so that the caller does not take it for a
      // failure. The entry must not be read: look at leaf_is_symbol or test for null first.
      return {nullptr};
    }
    cur = next;
  }
  return cur;
}

// One line of a contract table. The requirements are lower bounds: more frames, children or labels
// than listed do not fail.
struct Need {
  // Defaulted and not explicit, so that a table can write {"bod1_exp"} for mere existence or
  // {"Symbol1_exp", 8} for a frame count.
  Need(std::string path, int min_frames = 0, std::vector<std::string> children = {},
       std::vector<std::string> labels = {})
      : path(std::move(path)),
        min_frames(min_frames),
        children(std::move(children)),
        labels(std::move(labels)) {}
  std::string path;
  // With 0 or 1 a plain picture will do; from 2 on the path must lead to a clip.
  int min_frames = 0;
  // Names of tracks directly inside the symbol. Anything deeper needs an entry with its own path.
  std::vector<std::string> children;
  std::vector<std::string> labels;
};

// Resolves each entry and collects its shortfalls as text instead of asserting on the spot, so a
// broken entry does not hide those after it.
void check(const std::vector<Need>& table) {
  std::vector<std::string> missing;
  for (const auto& n : table) {
    std::string err;
    bool is_symbol = true;
    auto syms = resolve(n.path, err, is_symbol);
    // Without a symbol there is nothing to measure, so the reason from resolve stands for the
    // whole entry.
    if (syms.empty()) {
      missing.push_back(n.path + ": " + err);
      continue;
    }
    // The list holds a null in this case, so the loops below must not be reached. An entry that
    // asks for no more than a picture passes.
    if (!is_symbol) {
      if (n.min_frames > 1 || !n.children.empty() || !n.labels.empty())
        missing.push_back(n.path + ": must be a clip, it is a plain picture");
      continue;
    }
    int frames = 0;
    // The longest of the possible symbols counts. If a name leads to clips of 2 and 7 frames, a
    // need of 7 is met.
    for (auto* s : syms) frames = std::max(frames, s->frames);
    if (frames < n.min_frames)
      missing.push_back(n.path + ": " + std::to_string(frames) + " frames, needs " +
                        std::to_string(n.min_frames));
    // A child may sit in any one of the possible symbols, and different children may be found in
    // different ones.
    for (auto& c : n.children) {
      bool found = false;
      for (auto* s : syms)
        for (auto& t : s->tracks) found = found || t.name == c;
      if (!found) missing.push_back(n.path + ": no child " + c);
    }
    for (auto& l : n.labels) {
      bool found = false;
      for (auto* s : syms) found = found || s->frame_of(l).has_value();
      if (!found) missing.push_back(n.path + ": no label \"" + l + "\"");
    }
  }
  // An EXPECT and not an ASSERT, so a test can go on to further checks after its table, as
  // ManFigure does.
  std::string all;
  for (auto& m : missing) all += "\n  " + m;
  EXPECT_TRUE(missing.empty()) << missing.size() << " of " << table.size()
                               << " entries fall short:" << all;
}

// Copies proto for every number from `from` to `to`, both included, and replaces only its path. A
// range with `to` below `from` gives an empty table.
std::vector<Need> numbered(const std::string& stem, int from, int to, const std::string& suffix,
                           Need proto) {
  std::vector<Need> out;
  for (int i = from; i <= to; ++i) {
    Need n = proto;
    n.path = stem + std::to_string(i) + suffix;
    out.push_back(n);
  }
  return out;
}

// The two tables must be different objects, since a vector cannot insert a range of its own
// elements.
void append(std::vector<Need>& a, const std::vector<Need>& b) {
  a.insert(a.end(), b.begin(), b.end());
}

// --- the world: sceneries, pieces, objects, effects

TEST(ArtContract, WorldPictures) {
  std::vector<Need> t;
  // The four sceneries must be interchangeable for the rules, so they share one set of entries.
  for (const char* k : {"kopce_mc", "kopce13_mc", "kopce8_mc", "kopce12_mc"}) {
    std::string s = k;
    t.push_back({s, 1, {"dom", "ruiny", "obrana", "vreca", "hlina", "aktivator", "stopka"}});
    // The last test plays this clip up to frame 31 and expects the house to be hidden there, so a
    // shorter one would fail both tests.
    t.push_back({s + "/dom", 31, {"miesto_vybuchu"}});
    t.push_back({s + "/obrana", 1, {"o1", "o2", "o3"}});
    for (const char* o : {"o1", "o2", "o3"}) {
      t.push_back({s + "/obrana/" + o, 3, {"mc", "zablesk"}});
      t.push_back({s + "/obrana/" + o + "/mc", 1, {"body"}});
    }
    t.push_back({s + "/vreca", 7});
  }
  t.push_back({"kopce15_mc", 1, {"vlajocka"}});
  t.push_back({"bod1_exp"});
  t.push_back({"Symbol1_exp", 8});
  t.push_back({"Symbol2_exp", 7});
  for (const char* p : {"spotrebic_mc", "trojuholnik_exp", "trojuholnik_lavy_exp", "tycka_exp",
                        "mina_exp", "joint_mc"})
    t.push_back({p});
  t.push_back({"ciel_mc", 2});
  t.push_back({"zabrana_mc", 2});
  t.push_back({"kolo1_mc", 5});
  t.push_back({"hviezda_mc", 5, {"mc", "sipka"}});
  t.push_back({"hviezda_mc/mc", 34});
  t.push_back({"truck01_mc", 1, {"komin"}});
  t.push_back({"panak01_obj", 1, {"bar", "chlap", "ciel", "hlava"}});
  t.push_back({"panak01_obj/bar", 1, {"maska"}});
  for (int v = 1; v <= 4; ++v) {
    std::string a = "auto0" + std::to_string(v) + "_obj";
    std::vector<std::string> kids = {"sensor0", "bar",     "ciel",  "plech",
                                     "mc",      "zablesk", "kolo1", "kolo2"};
    // Only variants 1 and 4 carry chlap, and 4 has two more. ManFigure walks into these same
    // holders, so the two lists must change together.
    if (v == 1 || v == 4) kids.push_back("chlap");
    if (v == 4) kids.push_back("chlap1"), kids.push_back("chlap2");
    t.push_back({a, 3, kids});
    t.push_back({a + "/bar", 1, {"maska"}});
    t.push_back({a + "/zablesk", 1, {"zablesk1", "zablesk2", "zablesk3"}});
  }
  for (int v = 1; v <= 4; ++v) {
    std::string w = "vrak0" + std::to_string(v) + "_obj";
    std::vector<std::string> kids = {"mc", "plech"};
    // The first wreck has no blast places. The other three have five each, and each place must be
    // a clip of at least 14 frames.
    if (v >= 2)
      for (int m = 1; m <= 5; ++m) kids.push_back("miesto_vybuchu" + std::to_string(m));
    t.push_back({w, 1, kids});
    if (v >= 2)
      for (int m = 1; m <= 5; ++m) t.push_back({w + "/miesto_vybuchu" + std::to_string(m), 14});
  }
  t.push_back({"granat01_obj", 1, {"mc"}});
  t.push_back({"granat01_obj/mc", 2});
  for (const char* s : {"strom01_obj", "strom02_obj"}) {
    t.push_back({s, 1, {"mc"}});
    t.push_back({std::string(s) + "/mc", 7});
  }
  t.push_back({"bedna01_obj"});
  t.push_back({"headshot01_obj"});
  // The last test expects this clip to end itself on exactly frame 17, so the bound here and the
  // number there go together.
  t.push_back({"krv01_obj", 17, {"sensor0"}});
  for (const char* e : {"rico01_obj", "prach01_obj", "prsk01_obj"}) t.push_back({e, 1, {"mc"}});
  t.push_back({"rico", 11});
  t.push_back({"prach02", 30});
  t.push_back({"prskavka01_mc", 16});
  t.push_back({"strom_anim", 7});
  t.push_back({"spina_mc", 1, {"spina"}});
  t.push_back({"spina_mc/spina", 14});
  t.push_back({"vybuch_mc", 2});
  t.push_back({"vybuch_mc2", 2});
  // Here the name is a library symbol of its own. The wrecks' and houses' entries use it as a
  // track name, which is looked up separately and has its own frame need.
  t.push_back({"miesto_vybuchu", 151});
  t.push_back({"tienik"});
  t.push_back({"ligotanie", 241});
  t.push_back({"zablesk05copy3", 2});
  t.push_back({"zablesk_mini", 2});
  check(t);
}

// --- the man figure of the soldiers and the crews

TEST(ArtContract, ManFigure) {
  std::vector<Need> t;
  // The five holders must offer the same parts and labels, so one figure can stand in for another.
  for (const char* holder : {"panak01_obj/chlap", "auto01_obj/chlap", "auto04_obj/chlap",
                             "auto04_obj/chlap1", "auto04_obj/chlap2"}) {
    std::string h = holder;
    t.push_back({h,
                 2,
                 {"head", "body", "leg11", "leg12", "foot1", "leg21", "leg22", "foot2",
                  "hand_front", "hand_back"},
                 {"walk", "run", "stand", "duck", "duck2", "duck_crouch", "pain_left", "granat"}});
  }
  // Only the soldier's figure is checked below the level of its parts; the crews' figures are
  // covered by the shared entry above.
  const std::string f = "panak01_obj/chlap";
  for (const char* part : {"head", "body", "leg11", "leg12", "foot1", "leg21", "leg22", "foot2"})
    t.push_back({f + "/" + part, 7});
  // Body is listed a second time to add its children. Each klb_ child is named after the part that
  // comes next: body has klb_leg11, leg11 has klb_leg12 and leg12 has klb_foot1.
  t.push_back({f + "/body", 7, {"klb_head", "klb_leg11", "klb_leg21"}});
  t.push_back({f + "/leg11", 7, {"klb_leg12"}});
  t.push_back({f + "/leg12", 7, {"klb_foot1"}});
  t.push_back({f + "/leg21", 7, {"klb_leg22"}});
  t.push_back({f + "/leg22", 7, {"klb_foot2"}});
  t.push_back({f + "/hand_front", 1, {"hand"}});
  t.push_back({f + "/hand_back", 1, {"hand"}});
  t.push_back({f + "/hand_front/hand",
               2,
               {"zbran", "zablesk", "casovac", "arm11", "arm12"},
               {"riffle", "riffle_shot", "pistol", "pistol_shot", "granat", "hodenie",
                "hodenie_end", "granat_vybranie"}});
  t.push_back({f + "/hand_front/hand/casovac", 21});
  // The front arm names its joints the other way round, towards the body: arm11 has klb_body and
  // arm12 has klb_arm11.
  t.push_back({f + "/hand_front/hand/arm11", 7, {"klb_body"}});
  t.push_back({f + "/hand_front/hand/arm12", 7, {"klb_arm11"}});
  t.push_back({f + "/hand_back/hand", 2, {"zbran", "arm21", "arm22"}});
  t.push_back({f + "/hand_back/hand/zbran", 2});
  t.push_back({f + "/hand_back/hand/arm21", 7});
  t.push_back({f + "/hand_back/hand/arm22", 7});
  t.push_back({"casovac_mc", 100});
  t.push_back({"casovac_mccopy", 100});
  check(t);

  // Every "..._end" label of the figure has the loop it closes.
  std::string err;
  bool is_symbol = true;
  // If the path does not resolve, this loop has no rounds; the table above has already reported
  // it. Only the figure's own labels are read, not those of the hand clips inside it.
  for (const Symbol* s : resolve(f, err, is_symbol)) {
    if (!s) continue;
    for (auto& [frame, label] : s->labels) {
      // The size test comes first, so that the subtraction cannot wrap for short labels and a bare
      // "_end" is left out. For "walk_end", of 8 characters, the last four match and "walk" must
      // exist.
      if (label.size() > 4 && label.compare(label.size() - 4, 4, "_end") == 0) {
        EXPECT_TRUE(s->frame_of(label.substr(0, label.size() - 4)))
            << "label " << label << " closes no loop";
      }
    }
  }
}

// --- the day's HUD, as the rules reach it from the day scene

TEST(ArtContract, DayHud) {
  const std::string g = "scene_game";
  // The table mixes paths that start at the day scene with symbols looked up by their own names,
  // such as kurzor_cely_mc. Both kinds must hold.
  std::vector<Need> t = {
      {g, 41, {"kurzor",      "puska",          "zbrane",     "granaty", "naboje",   "nabijanie_mc",
               "zdravie_bar", "casovac_granat", "blood",      "tien",    "zemetras", "day",
               "rest1",       "menu1",          "re",         "des",     "otazka",   "kkk",
               "text_level",  "text_time",      "text_bonus", "efekty5", "hudba5",   "efekty5_nev",
               "hudba5_nev",  "logo",           "ruka"}},
      {g + "/kurzor", 5, {"mc", "sniper", "kurzor2"}},
      {g + "/kurzor/mc", 38, {"stred", "kruh", "okraj"}},
      {g + "/kurzor/mc/kruh", 2},
      {g + "/kurzor/kurzor2", 4},
      {g + "/puska", 5, {"mc"}},
      {g + "/puska/mc", 1, {"ruka", "zablesk"}},
      {g + "/naboje", 100},
      {g + "/nabijanie_mc", 100},
      {g + "/zdravie_bar", 1, {"maska"}},
      {g + "/zbrane", 1, {"w1", "w2", "w3", "w4", "w5"}},
      {g + "/granaty", 1, {"e1", "e2", "e3", "e4"}},
      {g + "/casovac_granat", 5, {"mc"}},
      {g + "/casovac_granat/mc", 56, {"stred"}},
      {g + "/blood", 1, {"mc1", "mc2"}},
      {g + "/day", 2, {"den"}},
      {g + "/day/den", 1, {"mc"}},
      {g + "/zemetras", 5},
      {g + "/rest1", 1, {"rest"}},
      {g + "/menu1", 1, {"menu_nev"}},
      {g + "/re", 1, {"restartuj_ma", "shop", "main_menu"}},
      {g + "/otazka", 1, {"yes_nev", "no_nev", "cancel_nev"}},
      {g + "/efekty5", 2},
      {g + "/hudba5", 2},
      {"kurzor_cely_mc", 5},
      {"kurzor01_mc", 38},
      {"puska02_mc", 1, {"ruka", "zablesk"}},
      {"puska02_mccopy2", 1, {"ruka", "zablesk"}},
      {"zbrane01_mc", 1, {"w1", "w2", "w3", "w4", "w5"}},
      {"granaty_mc", 1, {"e1", "e2", "e3", "e4"}},
      {"weapon02_mccopy", 2, {"btn"}},
      {"weapon05_mccopy", 2, {"btn"}},
      {"casovac_mccopy2", 56, {"stred"}},
      {"casovac_mccopy5", 29, {"stred"}},
      {"casovac_mccopy6", 63, {"stred", "granat"}},
      {"blood_celok", 1, {"mc1", "mc2"}},
  };
  // The zbrane entry only asks that w1 to w5 exist; this adds that each is a clip of two frames
  // with a btn.
  for (int w = 1; w <= 5; ++w) t.push_back({g + "/zbrane/w" + std::to_string(w), 2, {"btn"}});
  for (int e = 1; e <= 4; ++e)
    t.push_back({g + "/granaty/e" + std::to_string(e), 2, {"btn", "kusy"}});
  check(t);
}

// --- the panels the day makes or shows

TEST(ArtContract, DayPanels) {
  std::vector<Need> t = {
      {"well_done_mc",
       1,
       {"mc", "well_done2", "well_done_nevid", "play_more_nevid", "base", "completed", "hviezda1",
        "hviezda2", "hviezda3", "vysledky"}},
      {"well_done_mc/mc", 66},
      {"well_done_mc/hviezda1", 2},
      {"well_done_mc/vysledky", 1, {"odmena", "zabiti", "zdravie"}},
      {"well_done2_mc"},
      {"options_menu_mc2",
       1,
       {"close1", "resume1", "sound_effects", "music", "low", "middle", "high", "shop", "rest",
        "main_menu"}},
      {"options_menu_mc2/sound_effects", 3},
      {"options_menu_mc2/music", 3},
      {"options_menu_mc2/low", 4},
      {"options_menu_mc2/middle", 4},
      {"options_menu_mc2/high", 4},
      {"popisky01_mc"},
      {"prepinatko_mccopy4", 3},
      {"close_mc"},
  };
  check(t);
}

// --- the menu scene's pictures named by the rules (built with the menus)

TEST(ArtContract, MenuScenePictures) {
  std::vector<Need> t = {
      {"sipka_mc", 41},
      {"sipka3"},
      {"new_basecopy", 1, {"ziara"}},
      {"Symbol14"},
      {"Symbol13", 60, {"maska"}},
  };
  // Gives pseudovojak01 to pseudovojak03: the zero belongs to the stem, so this form suits single
  // digits only.
  append(t, numbered("pseudovojak0", 1, 3, "", {""}));
  check(t);
}

// --- the shop screen, as the shop's rules reach it

TEST(ArtContract, ShopPages) {
  std::vector<Need> t = {
      {"weapons01_mc", 1, {"sipka", "sipka_ammo", "sipka_accuracy", "sipka_reload"}},
      {"walls01_mc", 1, {"sipka"}},
      {"extras01_mc", 1, {"sipka"}},
      {"vyber_mc",
       1,
       {"dolar", "medic", "medic_btn", "playko", "main_menu_btn", "lvl", "weapons", "walls",
        "extras"}},
      {"vyber_mc/medic", 1, {"maska", "dolar", "dolar2"}},
      {"vyber_mc/weapons",
       1,
       {"btn", "ammo_bar", "accuracy_bar", "reload_bar", "ammo_btn", "accuracy_btn", "reload_btn",
        "ammo_dolar", "accuracy_dolar", "reload_dolar", "ammo_dolar2", "accuracy_dolar2",
        "reload_dolar2", "w1", "w2", "w3", "w4", "w5"}},
      {"vyber_mc/walls", 1, {"btn", "l1", "l2", "l3", "l4", "l5", "l6", "l7", "l8", "l9"}},
      {"vyber_mc/extras", 1, {"btn", "e1", "e2", "e3", "e4"}},
  };
  // The name comes twice on purpose: the page's sipka must itself be a clip that holds a track
  // called sipka.
  for (const char* page : {"weapons", "walls", "extras"})
    t.push_back({std::string("vyber_mc/") + page + "/sipka", 1, {"sipka"}});
  for (const char* q : {"ammo", "accuracy", "reload"}) {
    t.push_back({std::string("vyber_mc/weapons/") + q + "_bar", 1, {"maska"}});
    t.push_back({std::string("vyber_mc/weapons/sipka_") + q, 1, {"sipka"}});
  }
  // Shared by the five weapons and the first six walls, so a change here alters eleven cards.
  const std::vector<std::string> card = {"buy", "btn", "zamok", "dolar", "dolar2", "ok"};
  for (int w = 1; w <= 5; ++w) t.push_back({"vyber_mc/weapons/w" + std::to_string(w), 1, card});
  for (int l = 1; l <= 6; ++l) t.push_back({"vyber_mc/walls/l" + std::to_string(l), 1, card});
  // Walls 7 to 9 have three buy and ok pairs and no btn or dolar2, so they cannot use the common
  // card.
  for (int d = 7; d <= 9; ++d)
    t.push_back({"vyber_mc/walls/l" + std::to_string(d),
                 1,
                 {"buy1", "buy2", "buy3", "ok1", "ok2", "ok3", "zamok", "dolar"}});
  for (int e = 1; e <= 4; ++e)
    t.push_back(
        {"vyber_mc/extras/e" + std::to_string(e), 1, {"buy", "btn", "zamok", "dolar", "kusy"}});
  check(t);
}

// --- frame scripts by which pictures end or hold themselves

TEST(ArtContract, EffectsEndThemselvesAndTheHouseHolds) {
  struct Case {
    std::string symbol, child;  // the record's picture and the animation (empty: its own frames)
    int frame;
  };
  const Case cases[] = {{"krv01_obj", "", 17},
                        {"rico01_obj", "mc", 11},
                        {"prach01_obj", "mc", 30},
                        {"prsk01_obj", "mc", 16}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.symbol);
    auto pic = testart::library().make(c.symbol);
    ASSERT_TRUE(pic);
    // A raw pointer into the picture; pic must stay in scope for as long as anim is used.
    stage::Clip* anim = c.child.empty() ? pic.get() : pic->clip(c.child);
    ASSERT_TRUE(anim);
    anim->play();
    // The mark is read from the outer picture even when a child is the one being advanced. The
    // limit of 400 ends the loop for a picture that never sets it, and the next line then fails.
    for (int i = 0; i < 400 && pic->props().text("meno") != "znicit_zab"; ++i) anim->advance();
    EXPECT_EQ(pic->props().text("meno"), "znicit_zab");
    // The frame must match exactly, so a mark set too early fails as well as one set too late.
    EXPECT_EQ(anim->current_frame(), c.frame);
  }
  for (const char* k : {"kopce_mc", "kopce13_mc", "kopce8_mc", "kopce12_mc"}) {
    SCOPED_TRACE(k);
    auto scenery = testart::library().make(k);
    ASSERT_TRUE(scenery);
    stage::Clip* dom = scenery->clip("dom");
    ASSERT_TRUE(dom);
    // Advanced without play first: a house that did not hold itself would move on to frame 2.
    dom->advance();
    EXPECT_EQ(dom->current_frame(), 1) << "the house stands until a defeat plays it";
    dom->play();
    // From frame 1 it takes 30 single steps to reach 31; the limit of 40 leaves some room and
    // still ends if the clip stops short.
    for (int i = 0; i < 40 && dom->current_frame() < 31; ++i) dom->advance();
    EXPECT_EQ(dom->current_frame(), 31);
    EXPECT_FALSE(dom->visible()) << "the house is gone from frame 31";
  }
}

}  // namespace

#include "app/autoplay_campaign.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "app/screen_text.h"
#include "base/world_object.h"
#include "day/day_runner.h"
#include "stage/text_field.h"

namespace app {

namespace {

constexpr int kKeepExtras = 2;  // extras are bought until the bot holds this many of a kind
// A person repairs a house that is badly hurt, not every scratch: below 70 % of its health,
// and only while a repair costs no more than this (the fee is a tenth of the money held: a
// player saving up does not give a tenth of the savings for 200 health).
constexpr double kRepairBelow = 0.7;
constexpr int kRepairFeeAtMost = 1500;

std::string json_string(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    if (static_cast<unsigned char>(c) >= 0x20) out += c;
  }
  return out + "\"";
}

bool starts_with(const std::string& s, const char* p) {
  return s.rfind(p, 0) == 0;
}

stage::ObjectPtr kid(const stage::ObjectPtr& o, const std::string& name) {
  return o ? o->child(name) : nullptr;
}

// Shown on screen: it and every parent visible.
bool shown(const stage::ObjectPtr& o) {
  if (!o) return false;
  for (const stage::DisplayObject* p = o.get(); p; p = p->parent())
    if (!p->visible() || p->alpha() <= 0) return false;
  return true;
}

bool within(const stage::DisplayObject* t, const stage::DisplayObject* button) {
  for (; t; t = t->parent())
    if (t == button) return true;
  return false;
}

}  // namespace

bool shop_policy_known(const std::string& name) {
  for (const char* p : kShopPolicies)
    if (name == p) return true;
  return false;
}

std::string attempt_json(const Attempt& a) {
  std::string out = "{\"day\":" + std::to_string(a.day);
  out += ",\"outcome\":" + json_string(a.outcome);
  out += ",\"frames\":" + std::to_string(a.frames);
  out += ",\"zdravie_start\":" + std::to_string(a.zdravie_start);
  out += ",\"zdravie\":" + std::to_string(a.zdravie);
  out += ",\"policy\":" + json_string(a.policy);
  out += ",\"replay\":" + std::string(a.replay ? "true" : "false");
  out += ",\"peniaze_before\":" + std::to_string(a.peniaze_before);
  out += ",\"peniaze_after\":" + std::to_string(a.peniaze_after);
  out += ",\"bought\":[";
  for (size_t i = 0; i < a.bought.size(); ++i) out += (i ? "," : "") + json_string(a.bought[i]);
  out += "],\"enemies\":{";
  bool first = true;
  for (const auto& [tag, n] : a.enemies) {
    out += (first ? "" : ",") + json_string(tag) + ":" + std::to_string(n);
    first = false;
  }
  return out + "}}";
}

CampaignBot::CampaignBot(const CampaignOptions& options, const base::game_state* watch)
    : options_(options), gs_(watch) {}

bool CampaignBot::press(stage::Stage& stage, const stage::ObjectPtr& button) {
  if (!shown(button)) return false;
  const stage::Rect r = button->stage_bounds();
  const double x = r.x + r.w / 2, y = r.y + r.h / 2;
  if (x < 0 || y < 0 || x > stage::Stage::kWidth || y > stage::Stage::kHeight) return false;
  // Only what a finger would reach there: a shade or a panel over the button takes the press.
  if (!within(stage.hit_target(x, y), button.get())) return false;
  stage.pointer_move(x, y);
  stage.pointer_down(x, y);
  stage.pointer_up(x, y);
  cooldown_ = wait_frames();
  return true;
}

void CampaignBot::step(stage::Stage& stage) {
  if (finished_) return;
  if (auto day = stage.child("scene_game")) {
    day_step(stage, day);
    return;
  }
  in_day_ = false;
  if (cooldown_ > 0) {
    --cooldown_;
    return;
  }
  if (auto menu = stage.child("scene_level")) menu_step(stage, menu);
  // Any other screen (the intro) runs by itself.
}

void CampaignBot::day_step(stage::Stage& stage, const stage::ObjectPtr& scene) {
  if (!in_day_ || day_scene_.lock() != scene) {
    // A fresh day scene: a new attempt (after the shop, or a restart).
    in_day_ = true;
    day_scene_ = scene;
    attempt_done_ = enemies_taken_ = false;
    day_frames_ = 0;
    in_shop_ = false;
    played_ = 0;
    current_ = Attempt{};
    current_.day = gs_ ? gs_->levelka : 0;
    current_.policy = options_.policy;
    current_.replay = replaying_;
    const int money = gs_ ? gs_->peniaze : 0;
    current_.peniaze_before = visit_before_.value_or(money);
    current_.peniaze_after = visit_after_.value_or(money);
    current_.bought = visit_bought_;
    visit_before_.reset(), visit_after_.reset(), visit_bought_.clear();
    const Pace* pace = pace_named(options_.pace);
    player_ = std::make_unique<Autoplay>(pace ? *pace : *pace_named(""),
                                         options_.seed * 1000003u + attempts_.size());
  }
  if (stage.frame_rate() > 0 && !attempt_done_) ++day_frames_;
  if (gs_ && !enemies_taken_) {
    std::map<std::string, int> enemies;
    for (const auto& [tag, n] : base::count_tags(*gs_))
      if (starts_with(tag, "vojak") || starts_with(tag, "auto")) enemies[tag] = n;
    if (!enemies.empty()) {
      current_.enemies = enemies, enemies_taken_ = true;
      current_.zdravie_start = gs_->zdravie;
    }
  }
  // The health as the day goes: a victory mends the house at once, a defeat refills it for
  // the restart, so the figure is taken before the outcome.
  if (gs_ && !attempt_done_ && day::outcome(*gs_) == "running") health_ = gs_->zdravie;
  player_->step(stage);
  if (!player_->done()) return;
  const auto well_done = scene->child("well_done");
  const bool won = well_done && well_done->visible();
  if (!attempt_done_) {
    attempt_done_ = true;
    end_attempt(won);
    cooldown_ = wait_frames() * 3;  // a look at the panel
    if (finished_) return;
  }
  if (cooldown_ > 0) {
    --cooldown_;
    return;
  }
  // The panel's button answers once its animation has attached it; until then, try again.
  if (won)
    press(stage, kid(well_done, "well_done_nevid"));
  else if (to_shop_)
    press(stage, kid(scene->child("re"), "shop"));
  else
    press(stage, kid(scene->child("re"), "restartuj_ma"));
  cooldown_ = std::max(cooldown_, 6);
}

void CampaignBot::end_attempt(bool won) {
  current_.outcome = won ? "won" : "lost";
  current_.frames = day_frames_;
  current_.zdravie = won ? std::max(0, health_) : 0;
  attempts_.push_back(current_);
  if (on_attempt) on_attempt(current_);
  to_shop_ = false;
  if (replaying_) {
    // Back to the day being climbed, through the shop (its chooser) whatever the outcome.
    replaying_ = false;
    to_shop_ = !won;
    return;
  }
  if (won) {
    lost_in_a_row_ = 0;
    ++days_won_;
    frontier_ = current_.day + 1;
    if (current_.day >= options_.last_day) {
      finished_ = true;
      why_ = "day " + std::to_string(current_.day) + " won";
    }
    return;
  }
  frontier_ = current_.day;
  lost_in_a_row_ = current_.day == stuck_day_ ? lost_in_a_row_ + 1 : 1;
  stuck_day_ = current_.day;
  if (lost_in_a_row_ >= options_.give_up) {
    finished_ = true;
    why_ = "day " + std::to_string(current_.day) + " lost " + std::to_string(lost_in_a_row_) +
           " times in a row";
    return;
  }
  // Stuck: the day before once more, for its pay, then this one again.
  if (lost_in_a_row_ % 2 == 0 && current_.day > 1) want_replay_ = to_shop_ = true;
}

void CampaignBot::menu_step(stage::Stage& stage, const stage::ObjectPtr& scene) {
  auto shop = scene->child("vyber");
  const bool shop_open = shop && shown(shop) && std::abs(shop->x()) < 2 && std::abs(shop->y()) < 2;
  if (shop_open) {
    shop_step(stage, *shop);
    return;
  }
  // The main menu: its play button (the shop, or straight into the day on a plain menu).
  press(stage, scene->child("play_nev"));
}

void CampaignBot::shop_step(stage::Stage& stage, stage::DisplayObject& shop) {
  const std::string money_text = text_of(shop.child("dolar"));
  if (played_ > 0) {
    // Play was pressed: the visit is over (a base intro may still show the shop a moment).
    // Should the shop stay for good, the press went astray: press again.
    if (++played_ > 150) played_ = 0;
    return;
  }
  if (!in_shop_) {
    in_shop_ = true;
    visit_before_ = number_of(money_text, gs_ ? gs_->peniaze : 0);
    visit_bought_.clear();
    refused_.clear();
    last_action_.clear();
    cooldown_ = wait_frames();  // a look around first
    return;
  }
  // The last press: bought when the money went down, refused otherwise (never tried again).
  if (!last_action_.empty()) {
    if (money_text != money_text_) {
      visit_bought_.push_back(last_action_);
    } else {
      refused_.push_back(last_action_);
    }
    last_action_.clear();
  }
  if (options_.buys && shop_buy(stage, shop)) return;
  if (choose_day(stage, shop)) return;
  visit_after_ = number_of(money_text, gs_ ? gs_->peniaze : 0);
  if (press(stage, shop.child("playko"))) {
    played_ = 1;
    replaying_ = want_replay_;
    want_replay_ = false;
  }
}

bool CampaignBot::choose_day(stage::Stage& stage, stage::DisplayObject& shop) {
  const int shown_day = number_of(text_of(shop.child("lvl")), 0);
  if (shown_day <= 0) return false;
  if (frontier_ <= 0) frontier_ = gs_ ? gs_->levelka : shown_day;
  const int want = std::clamp(want_replay_ ? frontier_ - 1 : frontier_, 1, 40);
  if (shown_day == want) return false;
  // An arrow that does not answer (no day beyond it): the day shown is played.
  return press(stage, shop.child(shown_day > want ? "lvl_prev" : "lvl_next"));
}

bool CampaignBot::shop_buy(stage::Stage& stage, stage::DisplayObject& shop) {
  const std::string money_text = text_of(shop.child("dolar"));
  const int money = number_of(money_text, 0);
  auto refused = [&](const std::string& what) {
    return std::find(refused_.begin(), refused_.end(), what) != refused_.end();
  };
  // A tab's page, when its tab shows.
  auto page = [&](const char* tab) -> stage::ObjectPtr {
    auto p = shop.child(tab);
    return shown(kid(p, "btn")) ? p : nullptr;
  };
  // Presses `button` as the action `what` (an item's name, or "medic"), its page brought in
  // front first as the pointer over its tab does.
  auto act = [&](const stage::ObjectPtr& button, const std::string& what) {
    for (const stage::DisplayObject* p = button ? button->parent() : nullptr; p; p = p->parent())
      if (p->parent() == &shop) {
        if (auto tab = shop.child(p->name()); tab && shown(kid(tab, "btn"))) {
          const stage::Rect r = tab->child("btn")->stage_bounds();
          stage.pointer_move(r.x + r.w / 2, r.y + r.h / 2);
        }
        break;
      }
    if (!press(stage, button)) return false;
    money_text_ = money_text;
    last_action_ = what;
    return true;
  };
  struct Offer {
    int price;
    stage::ObjectPtr button;
    std::string name;
  };
  // The cheapest offer on a page, pressed; false when there is none.
  auto cheapest = [&](std::vector<Offer> offers) {
    std::stable_sort(offers.begin(), offers.end(),
                     [](const Offer& a, const Offer& b) { return a.price < b.price; });
    for (const Offer& o : offers)
      if (o.price < money && !refused(o.name) && act(o.button, o.name)) return true;
    return false;
  };

  // The house first: a repair while it is badly hurt and the fee is shown.
  auto medic = shop.child("medic");
  auto bar = kid(medic, "maska");
  if (bar && bar->scale_y() < kRepairBelow && shown(kid(medic, "dolar")) &&
      number_of(text_of(kid(medic, "dolar")), 0) <= kRepairFeeAtMost && !refused("medic") &&
      act(shop.child("medic_btn"), "medic"))
    return true;

  auto price_of = [](const stage::ObjectPtr& item) {
    return number_of(text_of(kid(item, "dolar")), std::numeric_limits<int>::max());
  };
  // Saving for one item: bought once it is within reach; until then nothing else is (false).
  auto save_for = [&](const stage::ObjectPtr& item, const std::string& button,
                      const std::string& name) {
    return price_of(item) < money && !refused(name) && act(kid(item, button), name);
  };
  auto walls = page("walls");
  auto weapons = page("weapons");
  auto extras = page("extras");
  auto item = [](const stage::ObjectPtr& tab, char letter, int n) {
    return kid(tab, std::string(1, letter) + std::to_string(n));
  };
  // What is owned: the best gun, the highest sandbag level, and the first post left to fill
  // (every post's first defender, then the second level, then the third).
  int best_gun = 1;
  for (int w = 2; w <= 5; ++w)
    if (shown(kid(item(weapons, 'w', w), "btn"))) best_gun = w;
  int best_wall = 0;
  for (int d = 1; d <= 6; ++d)
    if (shown(kid(item(walls, 'l', d), "btn"))) best_wall = d;
  int post_level = 0, post_slot = 0;
  for (int d = 7; d <= 9 && !post_level; ++d)
    for (int slot = 1; slot <= 3 && !post_level; ++slot)
      if (walls && !shown(kid(item(walls, 'l', d), "ok" + std::to_string(slot))))
        post_level = d, post_slot = slot;

  // A few extras, the cheapest first: `keep` of each of the first `kinds` kinds.
  auto buy_extras = [&](int keep, int kinds) {
    std::vector<Offer> offers;
    for (int e = 1; e <= kinds; ++e) {
      auto it = item(extras, 'e', e);
      if (number_of(text_of(kid(it, "kusy")), 0) < keep && shown(kid(it, "buy")))
        offers.push_back({price_of(it), kid(it, "buy"), "e" + std::to_string(e)});
    }
    return cheapest(offers);
  };

  if (options_.policy == "weapons" && weapons && best_gun < 5)
    return save_for(item(weapons, 'w', best_gun + 1), "buy", "w" + std::to_string(best_gun + 1));
  if (options_.policy == "defenders" && walls && post_level)
    return save_for(item(walls, 'l', post_level), "buy" + std::to_string(post_slot),
                    "l" + std::to_string(post_level) + "_" + std::to_string(post_slot));
  // Saving for walls leaves room for one grenade and one mine at a time.
  if (options_.policy == "walls" && walls && best_wall < 6)
    return save_for(item(walls, 'l', best_wall + 1), "buy", "l" + std::to_string(best_wall + 1)) ||
           buy_extras(1, 2);

  // Cheapest first. Walls: a sandbag level above the best owned, or a defender for a post.
  if (walls) {
    std::vector<Offer> offers;
    for (int d = best_wall + 1; d <= 6; ++d)
      if (auto it = item(walls, 'l', d); shown(kid(it, "buy")))
        offers.push_back({price_of(it), kid(it, "buy"), "l" + std::to_string(d)});
    for (int d = 7; d <= 9; ++d)
      for (int slot = 1; slot <= 3; ++slot)
        if (auto b = kid(item(walls, 'l', d), "buy" + std::to_string(slot)); shown(b))
          offers.push_back({price_of(item(walls, 'l', d)), b,
                            "l" + std::to_string(d) + "_" + std::to_string(slot)});
    if (cheapest(offers)) return true;
  }
  // Weapons: one stronger than the best owned.
  if (weapons) {
    std::vector<Offer> offers;
    for (int w = best_gun + 1; w <= 5; ++w)
      if (auto it = item(weapons, 'w', w); shown(kid(it, "buy")))
        offers.push_back({price_of(it), kid(it, "buy"), "w" + std::to_string(w)});
    if (cheapest(offers)) return true;
    // Upgrades of the weapon in use.
    offers.clear();
    int in_use = 1;
    for (int w = 1; w <= 5; ++w)
      if (shown(kid(item(weapons, 'w', w), "ok"))) in_use = w;
    for (const char* q : {"ammo", "accuracy", "reload"}) {
      const std::string n = q;
      const int price =
          number_of(text_of(kid(weapons, n + "_dolar")), std::numeric_limits<int>::max());
      offers.push_back({price, kid(weapons, n + "_btn"), n + std::to_string(in_use)});
    }
    if (cheapest(offers)) return true;
  }
  return extras && buy_extras(kKeepExtras, 4);
}

}  // namespace app

#include "app/autoplay_campaign.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "base/world_object.h"
#include "day/day_runner.h"
#include "stage/text_field.h"

namespace app {

namespace {

constexpr int kKeepExtras = 2;  // extras are bought until the bot holds this many of a kind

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

std::string text_of(const stage::ObjectPtr& o) {
  if (!o) return {};
  if (auto* t = o->as_text()) return t->text();
  return {};
}

// The whole number a text shows ("$1200", "1200"), or `fallback`.
int number_of(const std::string& s, int fallback) {
  std::string digits;
  for (char c : s)
    if (c >= '0' && c <= '9') digits += c;
  if (digits.empty() || digits.size() > 9) return fallback;
  return std::atoi(digits.c_str());
}

bool within(const stage::DisplayObject* t, const stage::DisplayObject* button) {
  for (; t; t = t->parent())
    if (t == button) return true;
  return false;
}

}  // namespace

std::string attempt_json(const Attempt& a) {
  std::string out = "{\"day\":" + std::to_string(a.day);
  out += ",\"outcome\":" + json_string(a.outcome);
  out += ",\"frames\":" + std::to_string(a.frames);
  out += ",\"zdravie\":" + std::to_string(a.zdravie);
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
    const int money = gs_ ? gs_->peniaze : 0;
    current_.peniaze_before = visit_before_.value_or(money);
    current_.peniaze_after = visit_after_.value_or(money);
    current_.bought = visit_bought_;
    visit_before_.reset(), visit_after_.reset(), visit_bought_.clear();
    player_ =
        std::make_unique<Autoplay>(options_.human, options_.seed * 1000003u + attempts_.size());
  }
  if (stage.frame_rate() > 0 && !attempt_done_) ++day_frames_;
  if (gs_ && !enemies_taken_) {
    std::map<std::string, int> enemies;
    for (const auto& [tag, n] : base::count_tags(*gs_))
      if (starts_with(tag, "vojak") || starts_with(tag, "auto")) enemies[tag] = n;
    if (!enemies.empty()) current_.enemies = enemies, enemies_taken_ = true;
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
  if (won) {
    lost_in_a_row_ = 0;
    ++days_won_;
    if (current_.day >= options_.last_day) {
      finished_ = true;
      why_ = "day " + std::to_string(current_.day) + " won";
    }
  } else if (++lost_in_a_row_ >= options_.give_up) {
    finished_ = true;
    why_ = "day " + std::to_string(current_.day) + " lost " + std::to_string(lost_in_a_row_) +
           " times in a row";
  }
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
  visit_after_ = number_of(money_text, gs_ ? gs_->peniaze : 0);
  if (press(stage, shop.child("playko"))) played_ = 1;
}

bool CampaignBot::shop_buy(stage::Stage& stage, stage::DisplayObject& shop) {
  const std::string money_text = text_of(shop.child("dolar"));
  const int money = number_of(money_text, 0);
  auto refused = [&](const std::string& what) {
    return std::find(refused_.begin(), refused_.end(), what) != refused_.end();
  };
  // Presses `button` as the action `what` (an item's name, or "medic").
  auto act = [&](const stage::ObjectPtr& button, const std::string& what) {
    if (!press(stage, button)) return false;
    money_text_ = money_text;
    last_action_ = what;
    return true;
  };
  // Brings a tab's page in front, as the pointer over its tab does.
  auto page = [&](const char* tab) -> stage::ObjectPtr {
    auto p = shop.child(tab);
    auto b = kid(p, "btn");
    if (!shown(b)) return nullptr;
    const stage::Rect r = b->stage_bounds();
    stage.pointer_move(r.x + r.w / 2, r.y + r.h / 2);
    return p;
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

  // The house first: a repair while it is below 800 and the fee is shown.
  auto medic = shop.child("medic");
  auto bar = kid(medic, "maska");
  if (bar && bar->scale_y() < 0.8 && shown(kid(medic, "dolar")) && !refused("medic") &&
      act(shop.child("medic_btn"), "medic"))
    return true;

  // Walls: a sandbag level above the one in use, or a defender for a post.
  if (auto walls = page("walls")) {
    int in_use = 0;
    for (int d = 1; d <= 6; ++d)
      if (shown(kid(kid(walls, "l" + std::to_string(d)), "ok"))) in_use = d;
    for (int d = 7; d <= 9; ++d)
      for (int s = 1; s <= 3; ++s)
        if (shown(kid(kid(walls, "l" + std::to_string(d)), "ok" + std::to_string(s))))
          in_use = std::max(in_use, d);
    std::vector<Offer> offers;
    for (int d = 1; d <= 9; ++d) {
      auto item = kid(walls, "l" + std::to_string(d));
      const int price = number_of(text_of(kid(item, "dolar")), std::numeric_limits<int>::max());
      if (d <= 6 && d > in_use && shown(kid(item, "buy")))
        offers.push_back({price, kid(item, "buy"), "l" + std::to_string(d)});
      if (d >= 7 && d >= in_use)
        for (int s = 1; s <= 3; ++s)
          if (auto b = kid(item, "buy" + std::to_string(s)); shown(b))
            offers.push_back({price, b, "l" + std::to_string(d) + "_" + std::to_string(s)});
    }
    if (cheapest(offers)) return true;
  }
  // Weapons: one stronger than the best owned.
  if (auto weapons = page("weapons")) {
    int best = 1;
    for (int w = 2; w <= 5; ++w)
      if (shown(kid(kid(weapons, "w" + std::to_string(w)), "btn"))) best = w;
    std::vector<Offer> offers;
    for (int w = best + 1; w <= 5; ++w) {
      auto item = kid(weapons, "w" + std::to_string(w));
      const int price = number_of(text_of(kid(item, "dolar")), std::numeric_limits<int>::max());
      if (shown(kid(item, "buy")))
        offers.push_back({price, kid(item, "buy"), "w" + std::to_string(w)});
    }
    if (cheapest(offers)) return true;
    // Upgrades of the weapon in use.
    offers.clear();
    int in_use = 1;
    for (int w = 1; w <= 5; ++w)
      if (shown(kid(kid(weapons, "w" + std::to_string(w)), "ok"))) in_use = w;
    for (const char* q : {"ammo", "accuracy", "reload"}) {
      const std::string n = q;
      const int price =
          number_of(text_of(kid(weapons, n + "_dolar")), std::numeric_limits<int>::max());
      offers.push_back({price, kid(weapons, n + "_btn"), n + std::to_string(in_use)});
    }
    if (cheapest(offers)) return true;
  }
  // Extras, a couple of each.
  if (auto extras = page("extras")) {
    std::vector<Offer> offers;
    for (int e = 1; e <= 4; ++e) {
      auto item = kid(extras, "e" + std::to_string(e));
      const int price = number_of(text_of(kid(item, "dolar")), std::numeric_limits<int>::max());
      if (number_of(text_of(kid(item, "kusy")), 0) < kKeepExtras && shown(kid(item, "buy")))
        offers.push_back({price, kid(item, "buy"), "e" + std::to_string(e)});
    }
    if (cheapest(offers)) return true;
  }
  return false;
}

}  // namespace app

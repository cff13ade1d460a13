// The two moments a day asks the advertising service for an interstitial: a preload 8 s after
// the day's buttons work, and a show when the victory panel's continue button is pressed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "day/day_runner.h"
#include "meta/day_entry.h"

namespace {

struct Ads : hudtest::Hud {
  std::vector<std::string> calls;
  Ads() {
    gs->nacitaj_reklamu = [this] { calls.push_back("load"); };
    gs->ukaz_reklamu = [this] { calls.push_back(gs->scene ? "show in day" : "show after day"); };
  }
};

TEST(Interstitial, PreloadedNineAndAHalfSecondsAfterEverySetUpRestartsIncluded) {
  Ads a;
  enter_day(a, 3, std::string(daytest::kBasicDay) + "obj_vojak01 100 180 0 10 10\n");
  a.gs->pocet_vojakov = 1;
  a.frames(227);  // 9.46 s at 24 frames/s
  EXPECT_TRUE(a.calls.empty());
  a.frames(2);
  EXPECT_EQ(a.calls, std::vector<std::string>{"load"});
  // A restart shows nothing and preloads again; the preload still comes when the day has
  // been left for the shop before it was due.
  a.click(a.hud("rest1")->child("rest"));
  a.gs->pocet_vojakov = 1;
  a.frames(40);
  a.click(a.hud("re")->child("shop"));  // not on screen, but its handler is set
  EXPECT_EQ(a.gs->scene, nullptr);
  a.frames(300);  // the menu scene runs at 30 frames/s
  EXPECT_EQ(a.calls, (std::vector<std::string>{"load", "load"}));
}

TEST(Interstitial, ContinueShowsThePreloadedOneBeforeLeavingForTheShop) {
  Ads a;
  enter_day(a, 2);
  a.frames(50);  // won in the first frame; the continue button is armed
  EXPECT_TRUE(a.calls.empty());
  a.click(a.gs->well_done->child("well_done_nevid"));
  EXPECT_EQ(a.calls, std::vector<std::string>{"show in day"});
  a.frames(30);
  EXPECT_EQ(a.gs->scene, nullptr);
  EXPECT_EQ(a.gs->menucko, 2);
}

TEST(Interstitial, NoServiceNoCalls) {
  hudtest::Hud h;
  enter_day(h, 2);
  h.frames(250);
  h.click(h.gs->well_done->child("well_done_nevid"));
  h.frames(30);
  EXPECT_EQ(h.gs->menucko, 2);
}

}  // namespace

// A day whose layout is missing is an error the player sees, with the ways out, not an empty
// field with the HUD over it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "art/library.h"
#include "day/day_runner.h"
#include "meta/scene_flow.h"
#include "stage/text_field.h"

namespace {

TEST(MissingDay, APanelNamesTheFileAndLeadsToTheMenuOrTheShop) {
  namespace fs = std::filesystem;
  for (const char* way : {"main_menu_nev", "shop_nev"}) {
    SCOPED_TRACE(way);
    const fs::path dir = fs::temp_directory_path() / ("holdout_missing_" + std::string(way));
    fs::create_directories(dir);
    auto st = stage::Stage::create();
    stage::Library lib;
    art::build_library(lib);
    day::DayOptions opt;
    opt.day = 1;  // the day that shows the aiming hint
    opt.days_dir = dir.string();
    opt.log = [](const std::string&) {};
    opt.prepare = [](base::game_state& g) { meta::follow_day(g); };
    auto gs = day::start_day(*st, lib, opt);
    for (int i = 0; i < 5; ++i) st->advance_frame();

    auto panel = base::scene_child(*gs, "day_error");
    ASSERT_TRUE(panel);
    auto text = panel->child("text");
    ASSERT_TRUE(text && text->as_text());
    EXPECT_NE(text->as_text()->text().find("day1.txt"), std::string::npos)
        << text->as_text()->text();
    EXPECT_TRUE(st->system_pointer_visible());
    // Nothing of the day over it: no cross-hair, gun or "DRAG TO AIM".
    for (const char* hidden : {"kurzor", "puska", "text_bonus"})
      EXPECT_FALSE(base::scene_child(*gs, hidden)->visible()) << hidden;

    auto b = panel->child(way);
    ASSERT_TRUE(b);
    stage::Rect r = b->stage_bounds();
    st->pointer_move(r.x + r.w / 2, r.y + r.h / 2);
    st->pointer_down(r.x + r.w / 2, r.y + r.h / 2);
    st->pointer_up(r.x + r.w / 2, r.y + r.h / 2);
    EXPECT_EQ(gs->scene, nullptr) << "the day is left";
    EXPECT_EQ(gs->scene_name, "scene_level");
    EXPECT_EQ(gs->menucko, std::string(way) == "shop_nev" ? 2 : 1);
    day::leave_day(*gs);
    fs::remove_all(dir);
  }
}

}  // namespace

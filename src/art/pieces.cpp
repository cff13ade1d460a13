// The lesser layout pieces: boxes, balls, appliances, triangles, posts, barriers, poles,
// mines, wheels, stars, joint and chain-point markers. Each is authored at the size its
// factory scales it from (a 10 x 10 box for the pieces scaled by 20 x the half size).
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "art/library.h"
#include "art/world_paint.h"
#include "stage/clip.h"

namespace art {

using namespace art::world;

namespace {

using Paint = std::function<void(cairo_t*)>;

// A stopped symbol with one drawing per frame.
void framed(stage::Library& lib, const std::string& name, Rect box,
            const std::vector<Paint>& looks) {
  // The symbol has as many frames as there are looks, and it starts stopped, so the frame number
  // serves as a selector for the look and not as animation.
  auto& s = lib.define(name, int(looks.size()));
  s.starts_stopped = true;
  // Frames count from 1, so looks[2] is shown on frame 3 alone. An empty entry adds no drawing:
  // its frame stays blank, and the looks after it keep their numbers.
  for (size_t i = 0; i < looks.size(); ++i)
    if (looks[i])
      s.add_drawing("",
                    stage::make_drawing("w/" + name + "/" + std::to_string(i + 1), box, looks[i]),
                    int(i + 1), int(i + 1));
}

// `fill` colours the body and `grain` the pattern lines over it. A pattern value outside 1 to 4
// draws no grain at all.
struct Finish {
  Rgb fill;
  Rgb grain;
  int pattern;  // 0 plain, 1 planks, 2 stone joints, 3 rivets, 4 straw
};

void finish_box(cairo_t* cr, Finish m) {
  rounded_rect(cr, -5, -5, 10, 10, 0.6);
  fill_stroke(cr, m.fill, pal::ink, 0.5);
  set(cr, m.grain, 0.8);
  // Colour and width are set once here for whichever case follows; a new pattern that changes them
  // affects only itself.
  cairo_set_line_width(cr, 0.3);
  switch (m.pattern) {
    case 1:
      // Lines at y = -2.5, 0 and 2.5 cut the box into four equal planks.
      for (int i = 1; i < 4; ++i)
        cairo_move_to(cr, -5, -5 + i * 2.5), cairo_line_to(cr, 5, -5 + i * 2.5);
      cairo_stroke(cr);
      break;
    case 2:
      // One joint in the upper course at x = 0 and two in the lower at -2.5 and 2.5, so the joints
      // are staggered as in masonry.
      cairo_move_to(cr, -5, 0), cairo_line_to(cr, 5, 0);
      cairo_move_to(cr, 0, -5), cairo_line_to(cr, 0, 0);
      cairo_move_to(cr, -2.5, 0), cairo_line_to(cr, -2.5, 5);
      cairo_move_to(cr, 2.5, 0), cairo_line_to(cr, 2.5, 5);
      cairo_stroke(cr);
      break;
    case 3:
      // Each rivet is filled by itself. The fill empties the path, so the square that follows is
      // stroked without outlining the rivets too.
      for (double x : {-3.8, 3.8})
        for (double y : {-3.8, 3.8}) ellipse(cr, x, y, 0.45, 0.45), cairo_fill(cr);
      cairo_rectangle(cr, -3, -3, 6, 6);
      cairo_stroke(cr);
      break;
    case 4:
      // Seven stalks 1.5 apart, each leaning half a unit to the right: the first runs from x =
      // -4.5 to -4, the last from 4.5 to 5.
      for (int i = 0; i < 7; ++i)
        cairo_move_to(cr, -4.5 + i * 1.5, -4), cairo_line_to(cr, -4 + i * 1.5, 4);
      cairo_stroke(cr);
      break;
    default:
      break;
  }
  // Top light.
  cairo_rectangle(cr, -4.7, -4.7, 9.4, 1.2);
  set(cr, hex(0xffffff), 0.18);
  cairo_fill(cr);
}

// The pattern goes between the filled disc and the highlight, so the highlight lies over seams,
// stripes and holes alike. Pattern 0, or any value not tested below, gives a plain ball.
void ball(cairo_t* cr, Rgb c, int pattern) {
  ellipse(cr, 0, 0, 5, 5);
  fill_stroke(cr, c, pal::ink, 0.5);
  set(cr, shade(c, 0.7), 0.9);
  // The shaded colour set just above serves both the seams and the finger holes; the stripes
  // replace it with their own.
  cairo_set_line_width(cr, 0.4);
  if (pattern == 1) {  // seams of a ball
    // The arc's centre lies on the ball's left edge, so it bulges inwards to x = 0 and ends near
    // (-1.9, ±3.9), inside the outline. The second arc mirrors it and the two touch at the middle.
    cairo_arc(cr, -5, 0, 5, -0.9, 0.9);
    // Stroking here empties the path. Otherwise cairo_arc would join the second seam to the end of
    // the first with a straight line.
    cairo_stroke(cr);
    cairo_arc(cr, 5, 0, 5, M_PI - 0.9, M_PI + 0.9);
    cairo_stroke(cr);
  } else if (pattern == 2) {  // stripes
    // Bands centred on y = -3, 0 and 3, the middle one in a different colour from the outer two.
    for (int i = -1; i <= 1; ++i) {
      cairo_rectangle(cr, -5, i * 3 - 0.7, 10, 1.4);
      set(cr, i == 0 ? hex(0xf2d24a) : hex(0x3f7fc1));
      cairo_fill(cr);
    }
    // The stripes were painted over the outline drawn at the start, so the circle is stroked
    // again.
    ellipse(cr, 0, 0, 5, 5);
    set(cr, pal::ink);
    cairo_set_line_width(cr, 0.5);
    cairo_stroke(cr);
  } else if (pattern == 3) {  // finger holes
    for (auto p : {Point{-1, -2}, Point{1, -2.2}, Point{0, -0.5}})
      ellipse(cr, p.x, p.y, 0.6, 0.6), cairo_fill(cr);
  }
  ellipse(cr, -1.6, -1.8, 1.6, 1.1);
  set(cr, hex(0xffffff), 0.35);
  cairo_fill(cr);
}

// With `left` the right angle sits at the bottom left corner (-5, 5) and the slope falls to the
// right; otherwise the apex is centred at the top. Both fill the same 10 x 10 square, and a
// smaller triangle inside gives the face its second tone.
void triangle(cairo_t* cr, bool left, Rgb c) {
  if (left)
    poly(cr, {{-5, -5}, {5, 5}, {-5, 5}});
  else
    poly(cr, {{0, -5}, {5, 5}, {-5, 5}});
  fill_stroke(cr, c, pal::ink, 0.5);
  if (left)
    poly(cr, {{-4.2, -2.6}, {-4.2, 4.2}, {2.6, 4.2}});
  else
    poly(cr, {{0, -3}, {3.6, 4.2}, {-3.6, 4.2}});
  set(cr, shade(c, 1.15), 0.6);
  cairo_fill(cr);
}

// Kinds 1 to 5 have their own case and everything else becomes the barrel, which is how
// define_pieces gets it with kind 6.
void appliance(cairo_t* cr, int kind) {
  const Rgb white = hex(0xeef0ee), grey = hex(0x9aa0a4);
  switch (kind) {
    case 1:  // fridge
      rounded_rect(cr, -4, -5, 8, 10, 0.8);
      fill_stroke(cr, white, pal::ink, 0.5);
      // The line at y = -1.5 parts the two doors; the handles below stop short of it on either
      // side, at -2 and -0.5.
      cairo_move_to(cr, -4, -1.5), cairo_line_to(cr, 4, -1.5);
      set(cr, pal::ink), cairo_set_line_width(cr, 0.4), cairo_stroke(cr);
      cairo_rectangle(cr, 2.5, -4, 0.6, 2), cairo_rectangle(cr, 2.5, -0.5, 0.6, 3);
      set(cr, grey), cairo_fill(cr);
      break;
    case 2:  // washing machine
      rounded_rect(cr, -5, -5, 10, 10, 0.8);
      fill_stroke(cr, white, pal::ink, 0.5);
      ellipse(cr, 0, 0.8, 3, 3);
      fill_stroke(cr, hex(0x7fa9c9), pal::ink, 0.5);
      cairo_rectangle(cr, -4, -4.2, 3, 1), set(cr, grey), cairo_fill(cr);
      break;
    case 3:  // television
      // The cabinet ends at y = 3.5 so that the splayed legs can bring the whole set down to y =
      // 5, level with the foot of the other tall appliances.
      rounded_rect(cr, -5, -4.5, 10, 8, 1);
      fill_stroke(cr, hex(0x6b4a32), pal::ink, 0.5);
      rounded_rect(cr, -4.2, -3.7, 6.5, 6.4, 1.2);
      fill_stroke(cr, hex(0x3a4a52), pal::ink, 0.4);
      ellipse(cr, 3.6, -2, 0.5, 0.5), ellipse(cr, 3.6, 0, 0.5, 0.5);
      set(cr, hex(0xd6c79a)), cairo_fill(cr);
      cairo_move_to(cr, -2, 3.5), cairo_line_to(cr, -3, 5), cairo_move_to(cr, 2, 3.5),
          cairo_line_to(cr, 3, 5);
      set(cr, pal::ink), cairo_set_line_width(cr, 0.5), cairo_stroke(cr);
      break;
    case 4:  // stove
      rounded_rect(cr, -5, -5, 10, 10, 0.6);
      fill_stroke(cr, hex(0xd9d2c3), pal::ink, 0.5);
      rounded_rect(cr, -3.8, -1.5, 7.6, 5.5, 0.6);
      fill_stroke(cr, hex(0x2c2f33), pal::ink, 0.4);
      for (double x : {-3.0, -1.0, 1.0, 3.0})
        ellipse(cr, x, -3.5, 0.6, 0.6), set(cr, pal::ink), cairo_fill(cr);
      break;
    case 5:  // radio
      rounded_rect(cr, -5, -3.5, 10, 7, 1.5);
      fill_stroke(cr, hex(0xa0522d), pal::ink, 0.5);
      rounded_rect(cr, -4, -2.5, 5, 5, 1);
      fill_stroke(cr, hex(0xe0c79a), pal::ink, 0.4);
      ellipse(cr, 3, -1, 0.9, 0.9), ellipse(cr, 3, 1.6, 0.9, 0.9);
      fill_stroke(cr, hex(0x3b2a1c), pal::ink, 0.3);
      break;
    default:  // barrel
      rounded_rect(cr, -4, -5, 8, 10, 1.5);
      fill_stroke(cr, hex(0x3f6f9c), pal::ink, 0.5);
      cairo_rectangle(cr, -4, -2, 8, 0.7), cairo_rectangle(cr, -4, 1.5, 8, 0.7);
      set(cr, hex(0x2c4f70)), cairo_fill(cr);
      break;
  }
}

// The arrow points down, with its tip at y = -37, one unit above the radius 36 of the star body it
// is placed with. Resizing the star means moving the arrow and its box as well.
stage::DrawingPtr arrow_drawing() {
  return stage::make_drawing("w/hviezda/sipka", {-14, -60, 28, 24}, [](cairo_t* cr) {
    poly(cr, {{-5, -58}, {5, -58}, {5, -48}, {12, -48}, {0, -37}, {-12, -48}, {-5, -48}});
    fill_stroke(cr, pal::hud_accent, pal::ink, 1.6);
  });
}

}  // namespace

// Fills `lib` with one symbol per kind of piece. In the lists below the position of an entry is
// its frame number less one, so inserting a look in the middle renumbers those after it; append
// new ones at the end.
void define_pieces(stage::Library& lib) {
  // Half a unit wider on each side than the 10 x 10 art, as an outline is centred on its path and
  // spills outwards by half its width.
  const Rect box10{-5.5, -5.5, 11, 11};
  // Row i gives the look of frame i + 1, so the count of rows must match the loop below.
  const Finish mats[] = {{hex(0xa8a8a2), hex(0x6f6f6a), 0}, {hex(0x9c9486), hex(0x5f584d), 2},
                         {hex(0x7b868c), hex(0x3d464b), 3}, {hex(0xc08a50), hex(0x7d5630), 1},
                         {hex(0xa9733f), hex(0x6a4524), 1}, {hex(0xc9a66e), hex(0x8c6c3e), 0},
                         {hex(0xd9c08a), hex(0x9c8457), 4}, {hex(0xdccb66), hex(0xa68f35), 4},
                         {hex(0x6f7b4a), hex(0x424a2b), 3}, {hex(0xa4533b), hex(0x6a3122), 2}};
  std::vector<Paint> boxes;
  for (int i = 0; i < 10; ++i) {
    Finish m = mats[i];
    if (i == 6)  // type 7: a static sensor zone, shown as a faint dashed frame
      boxes.push_back([](cairo_t* cr) {
        // Drawn slightly inside the usual 10 x 10 edge. The fill keeps the path so that the same
        // outline can then be dashed.
        rounded_rect(cr, -4.6, -4.6, 9.2, 9.2, 0.6);
        set(cr, hex(0xffffff), 0.12);
        cairo_fill_preserve(cr);
        double dash[] = {1.2, 0.8};
        cairo_set_dash(cr, dash, 2, 0);
        set(cr, hex(0xffffff), 0.5);
        cairo_set_line_width(cr, 0.4);
        cairo_stroke(cr);
      });
    else
      boxes.push_back([m](cairo_t* cr) { finish_box(cr, m); });
  }
  framed(lib, "Symbol1_exp", box10, boxes);

  // Balls: frame 1 the hidden static one, then stone, wood, football, iron, beach ball;
  // frames 7 and 8 carry a face `hlava` (its frame 1 calm, 2 frightened).
  {
    // Drawn about the same origin as the balls, so it needs no offset to sit in the middle of one.
    framed(lib, "hlava_kruh_mc", box10,
           {[](cairo_t* cr) {
              ellipse(cr, -1.7, -1, 0.7, 0.9), ellipse(cr, 1.7, -1, 0.7, 0.9);
              set(cr, pal::ink), cairo_fill(cr);
              // Angles grow clockwise on screen because y points down, so going from 0.3 to just
              // under pi passes through the bottom, at y = 2.8, and makes a smile.
              cairo_arc(cr, 0, 0.8, 2, 0.3, M_PI - 0.3);
              cairo_set_line_width(cr, 0.5), cairo_stroke(cr);
            },
            [](cairo_t* cr) {
              // The path is kept after the white fill so the ink line can go round the same eyes;
              // pupils and open mouth are then filled with that ink.
              ellipse(cr, -1.7, -1.2, 1, 1.2), ellipse(cr, 1.7, -1.2, 1, 1.2);
              set(cr, hex(0xffffff)), cairo_fill_preserve(cr), set(cr, pal::ink);
              cairo_set_line_width(cr, 0.3), cairo_stroke(cr);
              ellipse(cr, -1.7, -1, 0.4, 0.4), ellipse(cr, 1.7, -1, 0.4, 0.4), cairo_fill(cr);
              ellipse(cr, 0, 2, 1, 1.2), cairo_fill(cr);
            }});
    std::vector<Paint> balls = {[](cairo_t* cr) { ball(cr, hex(0x8d8f93), 0); },
                                [](cairo_t* cr) { ball(cr, hex(0x9c9486), 0); },
                                [](cairo_t* cr) { ball(cr, hex(0xb9864c), 1); },
                                [](cairo_t* cr) { ball(cr, hex(0xf2efe6), 1); },
                                [](cairo_t* cr) { ball(cr, hex(0x34383d), 3); },
                                [](cairo_t* cr) { ball(cr, hex(0xe25a4a), 2); },
                                [](cairo_t* cr) { ball(cr, pal::skin, 0); },
                                [](cairo_t* cr) { ball(cr, hex(0xc98e6a), 0); }};
    // Built here and not through framed, which returns nothing, because the symbol must also
    // receive the face as a child.
    auto& s = lib.define("Symbol2_exp", int(balls.size()));
    s.starts_stopped = true;
    for (size_t i = 0; i < balls.size(); ++i)
      s.add_drawing("",
                    stage::make_drawing("w/Symbol2_exp/" + std::to_string(i + 1), box10, balls[i]),
                    int(i + 1), int(i + 1));
    // The span matches entries 6 and 7 of the list. Putting another ball before them means
    // shifting this span too.
    s.add_symbol("hlava", "hlava_kruh_mc", 7, 8);
  }

  std::vector<Paint> appliances;
  // `k` is captured by value, so every painter keeps its own kind and frame k shows appliance k.
  for (int k = 1; k <= 6; ++k) appliances.push_back([k](cairo_t* cr) { appliance(cr, k); });
  framed(lib, "spotrebic_mc", box10, appliances);

  // Both triangle symbols are built from this one list, so a given frame has the same colour in
  // either shape.
  const Rgb tri[] = {hex(0xb07f4a), hex(0x9c9486), hex(0x7b868c), hex(0xdccb66)};
  std::vector<Paint> t1, t2;
  for (Rgb c : tri) {
    t1.push_back([c](cairo_t* cr) { triangle(cr, false, c); });
    t2.push_back([c](cairo_t* cr) { triangle(cr, true, c); });
  }
  framed(lib, "trojuholnik_exp", box10, t1);
  framed(lib, "trojuholnik_lavy_exp", box10, t2);

  // Post: drawn 5 wide and 20 tall (the factory's post is twice the placed height).
  framed(lib, "ciel_mc", {-3, -10.5, 6, 21},
         {[](cairo_t* cr) {
            cairo_rectangle(cr, -0.6, -10, 1.2, 20);
            fill_stroke(cr, pal::wood, pal::ink, 0.3);
          },
          [](cairo_t* cr) {
            // Same shaft as frame 1, so changing frame alters the look and not the size. The box
            // is wider than the shaft to make room for the pennant, which reaches x = 2.8.
            cairo_rectangle(cr, -0.6, -10, 1.2, 20);
            fill_stroke(cr, hex(0xf2efe6), pal::ink, 0.3);
            // Bands start at y = -10, -6, -2, 2 and 6 and are 2 tall, leaving equal pale gaps, the
            // last at the foot. They are collected in one path and filled together.
            for (int i = 0; i < 5; ++i) cairo_rectangle(cr, -0.6, -10 + i * 4, 1.2, 2);
            set(cr, pal::hud_red), cairo_fill(cr);
            poly(cr, {{0.6, -10}, {2.8, -9}, {0.6, -8}});
            fill_stroke(cr, pal::hud_accent, pal::ink, 0.2);
          }});

  // Barrier: frame 1 a plain trestle, frame 2 a striped road barrier.
  framed(lib, "zabrana_mc", box10,
         {[](cairo_t* cr) {
            // The same colours and planks as frame 5 of Symbol1_exp.
            finish_box(cr, {hex(0xa9733f), hex(0x6a4524), 1});
          },
          [](cairo_t* cr) {
            for (double x : {-4.0, 4.0}) {
              // The legs go first because their tops at y = -1 must vanish behind the board, which
              // covers y = -4 to -0.5.
              poly(cr, {{x - 1.2, 5}, {x, -1}, {x + 1.2, 5}}, false);
              set(cr, pal::wood), cairo_set_line_width(cr, 0.8), cairo_stroke(cr);
            }
            rounded_rect(cr, -5, -4, 10, 3.5, 0.5);
            set(cr, hex(0xf2efe6)), cairo_fill_preserve(cr);
            cairo_save(cr);
            // Clipping consumes the path kept by the fill and confines the stripes to the board. A
            // clip can only shrink, so the save and restore around it are what remove it again.
            cairo_clip(cr);
            // Each stripe is 1.3 wide and they repeat every 2.6, so red and pale are equal. The
            // first starts at x = -5.8 and the last ends past 5; the clip trims both.
            for (int i = 0; i < 5; ++i)
              poly(cr, {{-4.5 + i * 2.6, -4},
                        {-3.2 + i * 2.6, -4},
                        {-4.5 + i * 2.6, -0.5},
                        {-5.8 + i * 2.6, -0.5}});
            set(cr, pal::hud_red), cairo_fill(cr);
            cairo_restore(cr);
            // The clip used up the board's path, so it is built anew. Stroked after the restore,
            // the outline keeps its full width and covers the stripe ends.
            rounded_rect(cr, -5, -4, 10, 3.5, 0.5);
            set(cr, pal::ink), cairo_set_line_width(cr, 0.4), cairo_stroke(cr);
          }});

  // Pole: drawn 10 x 25 and squashed flat by its factory into a plank.
  framed(lib, "tycka_exp", {-5.5, -13, 11, 26}, {[](cairo_t* cr) {
           rounded_rect(cr, -5, -12.5, 10, 25, 2);
           fill_stroke(cr, hex(0xb88a55), pal::ink, 0.5);
           cairo_rectangle(cr, -5, -12.5, 10, 6);
           set(cr, hex(0xffffff), 0.15), cairo_fill(cr);
         }});

  framed(lib, "mina_exp", box10, {[](cairo_t* cr) {
           ellipse(cr, 0, 0, 5, 5);
           fill_stroke(cr, hex(0x4b5238), pal::ink, 0.5);
           ellipse(cr, 0, 0, 2.4, 2.4);
           fill_stroke(cr, hex(0x6d7452), pal::ink, 0.4);
           ellipse(cr, 0, 0, 0.8, 0.8);
           set(cr, pal::hud_red), cairo_fill(cr);
         }});

  // Wheel piece: radius 50 (scaled by 2 x r); frames 1..5 tyres, 6..8 other wheels.
  {
    std::vector<Paint> wheels;
    const Rgb rims[5] = {hex(0xb9bec2), hex(0xd8402f), hex(0xe8c34a), hex(0x3f6f9c), hex(0x56616b)};
    for (int i = 0; i < 5; ++i)
      wheels.push_back([rim = rims[i], i](cairo_t* cr) {
        ellipse(cr, 0, 0, 49, 49);
        fill_stroke(cr, hex(0x2a2b2f), pal::ink, 3);
        // Treads number 14, 16, 18, 20 and 22 over the five tyres, so they differ in more than rim
        // colour.
        int n = 14 + i * 2;
        for (int k = 0; k < n; ++k) {
          cairo_save(cr);
          // Each block is drawn at the same place, radius 40 to 49, and turned into position; the
          // save and restore stop the turns from adding up. Even with 22 blocks they sit about
          // 11.4 apart at radius 40, so blocks 6 wide stay separate.
          cairo_rotate(cr, 2 * M_PI * k / n);
          cairo_rectangle(cr, 40, -3, 9, 6);
          set(cr, hex(0x17181b)), cairo_fill(cr);
          cairo_restore(cr);
        }
        ellipse(cr, 0, 0, 28, 28);
        fill_stroke(cr, rim, pal::ink, 2);
        for (int k = 0; k < 5; ++k) {
          double a = 2 * M_PI * k / 5;
          // The dots cover radius 13 to 19, clear of both the hub and the edge of the rim.
          ellipse(cr, std::cos(a) * 16, std::sin(a) * 16, 3, 3);
          set(cr, shade(rim, 0.6)), cairo_fill(cr);
        }
        ellipse(cr, 0, 0, 8, 8);
        fill_stroke(cr, shade(rim, 0.75), pal::ink, 1.5);
      });
    wheels.push_back([](cairo_t* cr) {  // wooden cart wheel
      ellipse(cr, 0, 0, 48, 48);
      fill_stroke(cr, hex(0x8d6236), pal::ink, 3);
      ellipse(cr, 0, 0, 40, 40);
      set(cr, hex(0xcdb48a)), cairo_fill(cr);
      // Each spoke is a half spoke from the centre outwards, turned by 45 degrees per step. Its
      // length of 41 runs one unit into the outer ring, which begins at 40, so no gap shows; the
      // hub drawn last hides the inner ends.
      for (int k = 0; k < 8; ++k) {
        cairo_save(cr);
        cairo_rotate(cr, M_PI * k / 4);
        cairo_rectangle(cr, -3, 0, 6, 41);
        fill_stroke(cr, hex(0xa9733f), pal::ink, 1.2);
        cairo_restore(cr);
      }
      ellipse(cr, 0, 0, 10, 10);
      fill_stroke(cr, hex(0x6b4a32), pal::ink, 1.5);
    });
    wheels.push_back([](cairo_t* cr) {  // steel disc
      ellipse(cr, 0, 0, 48, 48);
      fill_stroke(cr, hex(0x7b868c), pal::ink, 3);
      for (int k = 0; k < 6; ++k) {
        double a = 2 * M_PI * k / 6;
        ellipse(cr, std::cos(a) * 28, std::sin(a) * 28, 7, 7);
        set(cr, hex(0x3d464b)), cairo_fill(cr);
      }
      ellipse(cr, 0, 0, 12, 12);
      fill_stroke(cr, hex(0xb9bec2), pal::ink, 1.5);
    });
    wheels.push_back([](cairo_t* cr) {  // cog
      // Twelve shallow points between radius 40 and 49 read as teeth.
      star(cr, 0, 0, 49, 40, 12, 0);
      fill_stroke(cr, hex(0xa88f4a), pal::ink, 3);
      ellipse(cr, 0, 0, 16, 16);
      fill_stroke(cr, hex(0x6f5e30), pal::ink, 2);
    });
    framed(lib, "kolo1_mc", {-52, -52, 104, 104}, wheels);
  }

  // Star: frame 5 is the one used; `mc` twinkles (36 frames), `sipka` points at it when the
  // star has a strength.
  {
    auto& tw = lib.define("hviezda_ligot_mc", 36);
    // The glow fades to nothing at radius 42, so its circle shows no edge.
    auto glow = stage::make_drawing("w/hviezda/glow", {-44, -44, 88, 88}, [](cairo_t* cr) {
      cairo_arc(cr, 0, 0, 42, 0, 2 * M_PI);
      fill_radial(cr, 0, 0, 42, hex(0xfff3b0), 0.7, hex(0xffd24a), 0);
    });
    auto body = stage::make_drawing("w/hviezda/star", {-40, -40, 80, 80}, [](cairo_t* cr) {
      star(cr, 0, 0, 36, 15, 5);
      fill_stroke(cr, hex(0xf6c431), pal::ink, 2.4);
      star(cr, -2, -3, 24, 10, 5);
      set(cr, hex(0xffe68a), 0.8), cairo_fill(cr);
    });
    // (fill each track's keys before adding the next: adding may move the tracks)
    auto& g = tw.add_drawing("", glow, 1, 36);
    // Emptied so that only the 36 keys pushed below drive the track.
    g.keys.clear();
    for (int f = 1; f <= 36; ++f) {
      // One full sine over the loop: 0 at frame 1, its peak at frame 10, its low at frame 28.
      // Frame 36 is one step short of the start, so the wrap to frame 1 neither jumps nor repeats.
      double k = std::sin(2 * M_PI * (f - 1) / 36);
      // The scale swings between 0.65 and 1.15 and the opacity between 0.2 and 1.
      g.keys.push_back(at_frame(f, 0, 0, 0.9 + 0.25 * k, 0.9 + 0.25 * k, 0, 0.6 + 0.4 * k));
    }
    auto& b = tw.add_drawing("", body, 1, 36);
    b.keys.clear();
    for (int f = 1; f <= 36; ++f) {
      // Same phase as the glow, so both swell together, but the body only ranges from 0.92 to 1.08
      // while rocking up to 8 each way.
      double k = std::sin(2 * M_PI * (f - 1) / 36);
      b.keys.push_back(at_frame(f, 0, 0, 1 + 0.08 * k, 1 + 0.08 * k, 8 * k));
    }
    auto& s = lib.define("hviezda_mc", 5);
    s.starts_stopped = true;
    s.add_symbol("mc", "hviezda_ligot_mc");
    stage::Key hidden;
    hidden.visible = false;
    // The arrow is present on all five frames but starts invisible; its name is the handle for
    // showing it.
    s.add_drawing("sipka", arrow_drawing(), 1, 5, hidden);
  }

  // Joint marker: a bolt head (drawn small by its factory).
  framed(lib, "joint_mc", {-12, -12, 24, 24}, {[](cairo_t* cr) {
           ellipse(cr, 0, 0, 11, 11);
           fill_stroke(cr, hex(0xb9bec2), pal::ink, 2.5);
           // The inner radius 5.2 is nearly 6 x cos 30 degrees (5.196), so the notches fall on the
           // straight lines between the points and the star comes out as a hexagon.
           star(cr, 0, 0, 6, 5.2, 6, 0);
           set(cr, hex(0x7b868c)), cairo_fill(cr);
         }});

  // Chain point marker: hidden from its first frame.
  {
    auto& s = lib.define("bod1_exp", 1);
    s.add_drawing("", stage::make_drawing("w/bod1", {-3, -3, 6, 6}, [](cairo_t* cr) {
                    ellipse(cr, 0, 0, 2.5, 2.5);
                    set(cr, pal::hud_accent), cairo_fill(cr);
                  }));
    // Hides the clip itself and leaves the drawing's track alone.
    s.script(1, [](stage::Clip& c) { c.set_visible(false); });
  }
}

}  // namespace art

#pragma once
// Terrain and static pieces of the day layouts, and the hinge maker of the ragdolls. All
// arguments are world units (angles in radians).
#include <box2d/box2d.h>

#include <string>

#include "base/game_state.h"

namespace world {

// The scenery picture for a frame of the day scene (day n is frame n + 1).
std::string scenery_for_frame(int frame);

void kopce(base::game_state& gs, double x, double y, double hw, double hh);
void kocka(base::game_state& gs, double x, double y, double hw, double hh, double angle, int type);
void achievement(base::game_state& gs, double x, double y, double hw, double hh, double angle,
                 const std::string& text);
void spotrebic(base::game_state& gs, double x, double y, double hw, double hh, double angle,
               int type);
void ciel(base::game_state& gs, double x, double y, double hw, double hh, int kind, double angle);
void zabrana(base::game_state& gs, double x, double y, double hw, double hh, double angle);
void voda(base::game_state& gs, double x, double y, double hw, double hh, double angle);
void tycka(base::game_state& gs, double x, double y, double hw, double hh, double angle,
           bool with_picture);
void trojuholnik(base::game_state& gs, double x, double y, double hw, double hh, double angle,
                 int frame);
void trojuholnik_lavy(base::game_state& gs, double x, double y, double hw, double hh, double angle,
                      int frame);
void mina(base::game_state& gs, double x, double y, double hw, double hh, double angle);
void kruh(base::game_state& gs, double x, double y, double r, int type, int head);
void kolo(base::game_state& gs, double x, double y, double r, int type);
void hviezda(base::game_state& gs, double x, double y, double hw, double angle, double strength);

// The horizontal push of a fresh ragdoll's throw, from the drawn value random * -150 + 30.
double throw_dx(double drawn, bool luft, bool vlastny_vojak);

// Joins bodies a and b with a limited hinge at the marker picture (inside a ragdoll part).
// When b is the ragdoll's lower right leg the fresh ragdoll is thrown.
b2Joint* klbik(base::game_state& gs, b2Body* a, b2Body* b, const stage::DisplayObject& marker,
               double lower, double upper);

}  // namespace world

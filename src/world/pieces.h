#pragma once
// Terrain and static pieces of the day layouts, and the hinge maker of the ragdolls. All
// arguments are world units (angles in radians).
#include <box2d/box2d.h>

#include <string>

#include "day/game_state.h"

namespace world {

// The scenery picture for a frame of the day scene (day n is frame n + 1).
std::string scenery_for_frame(int frame);

void kopce(day::game_state& gs, double x, double y, double hw, double hh);
void kocka(day::game_state& gs, double x, double y, double hw, double hh, double angle, int type);
void achievement(day::game_state& gs, double x, double y, double hw, double hh, double angle,
                 const std::string& text);
void spotrebic(day::game_state& gs, double x, double y, double hw, double hh, double angle,
               int type);
void ciel(day::game_state& gs, double x, double y, double hw, double hh, int kind, double angle);
void zabrana(day::game_state& gs, double x, double y, double hw, double hh, double angle);
void voda(day::game_state& gs, double x, double y, double hw, double hh, double angle);
void tycka(day::game_state& gs, double x, double y, double hw, double hh, double angle,
           bool with_picture);
void trojuholnik(day::game_state& gs, double x, double y, double hw, double hh, double angle,
                 int frame);
void trojuholnik_lavy(day::game_state& gs, double x, double y, double hw, double hh, double angle,
                      int frame);
void mina(day::game_state& gs, double x, double y, double hw, double hh, double angle);
void kruh(day::game_state& gs, double x, double y, double r, int type, int head);
void kolo(day::game_state& gs, double x, double y, double r, int type);
void hviezda(day::game_state& gs, double x, double y, double hw, double angle, double strength);

// The horizontal push of a fresh ragdoll's throw, from the drawn value random * -150 + 30.
double throw_dx(double drawn, bool luft, bool vlastny_vojak);

// Joins bodies a and b with a limited hinge at the marker picture (inside a ragdoll part).
// When b is the ragdoll's lower right leg the fresh ragdoll is thrown.
b2Joint* klbik(day::game_state& gs, b2Body* a, b2Body* b, const stage::DisplayObject& marker,
               double lower, double upper);

}  // namespace world

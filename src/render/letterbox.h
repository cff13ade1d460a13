#pragma once
// Fitting the 800 x 480 stage into an output of any size: uniform scale, centred, bars on the
// two sides that do not fit.
#include <algorithm>
#include <cmath>

#include "stage/geometry.h"

namespace render {

struct Letterbox {
  int out_w = 800, out_h = 480;
  double scale = 1;       // device pixels per stage pixel
  double ox = 0, oy = 0;  // device position of the stage's top-left corner
  double stage_w = 800, stage_h = 480;

  static Letterbox fit(int out_w, int out_h, double stage_w = 800, double stage_h = 480) {
    Letterbox lb;
    lb.out_w = out_w, lb.out_h = out_h, lb.stage_w = stage_w, lb.stage_h = stage_h;
    if (out_w <= 0 || out_h <= 0) return lb;
    lb.scale = std::min(out_w / stage_w, out_h / stage_h);
    // Whole-pixel offsets keep unscaled art on the device pixel grid.
    lb.ox = std::floor((out_w - stage_w * lb.scale) / 2);
    lb.oy = std::floor((out_h - stage_h * lb.scale) / 2);
    return lb;
  }
  stage::Point to_stage(double px, double py) const {
    return {(px - ox) / scale, (py - oy) / scale};
  }
  stage::Point to_device(stage::Point p) const { return {ox + p.x * scale, oy + p.y * scale}; }
  stage::Matrix matrix() const { return {scale, 0, 0, scale, ox, oy}; }
  // The stage's area on the device, in whole pixels.
  int view_x() const { return int(std::lround(ox)); }
  int view_y() const { return int(std::lround(oy)); }
  int view_w() const { return int(std::lround(stage_w * scale)); }
  int view_h() const { return int(std::lround(stage_h * scale)); }
};

}  // namespace render

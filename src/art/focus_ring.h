#pragma once
// The ring a gamepad's focus draws round the button it is on: a warm glow and a bright rim
// hugging the button, with small corner brackets outside it, so that it reads on the dusk
// menu, on the shop's pale cards and on the day's panels alike.
#include "stage/drawing.h"

namespace art {

// The ring round a w x h button; its local origin is the button's top-left corner.
stage::DrawingPtr focus_ring(double w, double h);

}  // namespace art

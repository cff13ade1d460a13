#pragma once
// The keys of a day: R reloads (once per press), space holds the scope view. The handlers
// (day::key_pressed, day::key_released) are declared in day/pending_steps.h.
namespace day {

constexpr int kKeyReload = 82;  // R
constexpr int kKeyScope = 32;   // space

}  // namespace day

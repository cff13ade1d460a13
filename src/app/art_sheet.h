#pragma once
// A contact sheet of the art library: every symbol drawn in a labelled cell, animated symbols
// as a strip of frames, for checking the art by eye.
#include <string>

#include "stage/symbol.h"

namespace app {

bool write_art_sheet(const stage::Library& lib, const std::string& path, std::string* error);

}  // namespace app

#pragma once
// A line of bold notice text the screens put up over what they show: the store's word on a
// save it had to mend, the campaign complete on the menu.
#include <cstdint>
#include <memory>
#include <string>

#include "stage/display_object.h"
#include "stage/text_field.h"

namespace meta {

struct NoticeLine {
  std::string name;  // a second line of the same name takes the first one's place
  std::string text;
  uint32_t color = 0;
  double box_w = 0, box_h = 0;
  double x = 0, y = 0;
};

// Puts the line on `parent` (13 px, bold, not a pointer target) and gives it back.
std::shared_ptr<stage::TextField> put_notice_line(stage::DisplayObject& parent,
                                                  const NoticeLine& line);

}  // namespace meta

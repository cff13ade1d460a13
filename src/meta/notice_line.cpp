/*
 * Builds a fresh text field and puts it in place of the parent's child of that name, so repeated
 * calls do not stack.
 */
#include "meta/notice_line.h"

namespace meta {

std::shared_ptr<stage::TextField> put_notice_line(stage::DisplayObject& parent,
                                                  const NoticeLine& line) {
  // Done before add_child, while the name can only find the old line.
  if (auto old = parent.child(line.name)) old->remove_from_parent();
  stage::TextStyle style;
  style.text = line.text;
  style.size = 13;
  style.color = line.color;
  style.bold = true;
  style.box_w = line.box_w;
  style.box_h = line.box_h;
  auto field = std::make_shared<stage::TextField>(style);
  field->set_name(line.name);
  field->set_position(line.x, line.y);
  field->set_interactive(false);
  parent.add_child(field);
  return field;
}

}  // namespace meta

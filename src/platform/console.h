#pragma once
// The debug console: `log(text)` appends one line. Off by default (the shell switches it on
// with --console); while off, a message shows nowhere. Whether on or off, the last lines are
// kept in memory (history()) so that tests can read what the services reported.
//
// When on, the first message makes the field "log_txt": text of size 14, white, on a black
// background, alpha 0.8, sized to its text from the top left, put on top of the stage; a
// click on it empties it. Every message moves it to (0, 0), brings it to the top and appends.
// Messages are also echoed to stderr while the console is on.
#include <deque>
#include <memory>
#include <string>

#include "platform/log.h"

namespace stage {
class Stage;
class DisplayObject;
class TextField;
}  // namespace stage

namespace platform {

class Console {
 public:
  explicit Console(bool on = false) : on_(on) {}

  bool on() const { return on_; }
  void set_on(bool on) { on_ = on; }
  // The stage the field is shown on (may be set later; messages before that are kept).
  void attach(std::shared_ptr<stage::Stage> stage) { stage_ = std::move(stage); }

  void log(const std::string& text);
  // The click handler's work: the field becomes empty.
  void clear();

  // A Log that writes here (valid while this console lives).
  Log sink() {
    return [this](const std::string& s) { log(s); };
  }

  const std::deque<std::string>& history() const { return history_; }
  bool has_logged(const std::string& fragment) const;
  // The field, once made (null before the first message while on).
  std::shared_ptr<stage::DisplayObject> field() const { return field_; }
  std::string text() const;

  static constexpr size_t kHistory = 200;    // lines kept in memory
  static constexpr size_t kShownLines = 60;  // lines the field keeps; older ones scroll away

 private:
  void make_field();
  void layout();

  bool on_ = false;
  std::shared_ptr<stage::Stage> stage_;
  std::deque<std::string> history_;
  std::deque<std::string> shown_;
  std::shared_ptr<stage::DisplayObject> field_;
  std::shared_ptr<stage::TextField> text_;
  std::shared_ptr<stage::DisplayObject> background_;
  uint64_t revision_ = 0;
};

}  // namespace platform

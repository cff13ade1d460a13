/*
 * Checks how events reach their listeners, using lambdas that write to local strings and counters.
 * Listeners are keyed by event and name, and changes made during a raise count only from the next
 * one.
 */
#include "base/flow_events.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using base::FlowEvent;

TEST(FlowEvents, ListenersRunInOrderOnceEachAndOnlyForTheirEvent) {
  base::FlowEvents f;
  std::string heard;
  f.raise(FlowEvent::day_won);  // nobody listens: nothing happens
  f.listen(FlowEvent::day_won, "a", [&] { heard += "a"; });
  f.listen(FlowEvent::day_won, "b", [&] { heard += "b"; });
  f.listen(FlowEvent::day_won, "a", [&] { heard += "A"; });  // the same name: no effect
  f.listen(FlowEvent::day_lost, "c", [&] { heard += "c"; });
  f.raise(FlowEvent::day_won);
  EXPECT_EQ(heard, "ab");
  f.stop_listening(FlowEvent::day_won, "a");
  // Only "b" is left, so "ab" grows to "abb".
  f.raise(FlowEvent::day_won);
  EXPECT_EQ(heard, "abb");
  // True although day_lost was never raised: it tells whether anyone listens, not whether the
  // event happened.
  EXPECT_TRUE(f.heard(FlowEvent::day_lost));
  EXPECT_FALSE(f.heard(FlowEvent::pause_asked));
}

TEST(FlowEvents, AListenerThatChangesTheListenersCountsFromTheNextRaise) {
  base::FlowEvents f;
  int first = 0, late = 0;
  f.listen(FlowEvent::leave_for_shop, "first", [&] {
    ++first;
    f.stop_listening(FlowEvent::leave_for_shop, "first");
    f.listen(FlowEvent::leave_for_shop, "late", [&] { ++late; });
  });
  // The callback removes itself and adds "late" while this raise is still running.
  f.raise(FlowEvent::leave_for_shop);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(late, 0);
  f.raise(FlowEvent::leave_for_shop);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(late, 1);
}

}  // namespace

#pragma once

#include <chrono>
#include <functional>

namespace media_test {

using namespace std::chrono_literals;

// Runs the event loop until `condition` holds. The limit only keeps a fault from hanging
// the suite; it is far beyond what any test needs.
bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit = 30s);
// Runs the event loop for a while, to show that nothing happens during it.
void runEventLoopFor(std::chrono::milliseconds duration);
// Delivers the events posted so far: a notice posted before the device changed its mode
// is handled by the time this returns.
void deliverPostedEvents();

}  // namespace media_test

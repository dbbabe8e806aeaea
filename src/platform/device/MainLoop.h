#pragma once

#include <cstdint>
#include <functional>

namespace rt {

// Work that runs on the main thread between frames: timer ticks, HTTP
// polling, sound completions, text-file completions. Services register a
// poller once; the host calls `runBetweenFrames()` before every frame tick.
// Other threads (the audio callback) hand work over with `postToMain`.
namespace mainloop {

using PollerId = uint64_t;

PollerId addPoller(std::function<void()> fn);
void removePoller(PollerId id);

// Thread-safe: queues fn to run on the main thread at the next drain.
void postToMain(std::function<void()> fn);

// Runs posted work, then every poller, in registration order. Pollers added
// while running start on the next call.
void runBetweenFrames();

// The frame number being prepared (1 for the first frame); set by the host.
uint64_t frameNumber();
void setFrameNumber(uint64_t n);

}  // namespace mainloop
}  // namespace rt

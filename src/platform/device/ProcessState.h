#pragma once

// One owner for the state that lives for the whole process: the installed clock, settings and
// device, the random numbers, the URL opener, the exit request, the server host, the store
// folder and open stores, the game's process flags, ... Each service that keeps such state
// registers, beside that state, how to put it back as a new process has it; one call then
// resets them all. Tests reset before and after every test (and between two launches of the
// app inside one test); the game itself never calls it.
//
//   namespace { const rt::ProcessReset kReset("clock", rt::ResetOrder::Device,
//                                             [] { rt::installClock(nullptr); }); }
//   rt::resetProcessState();
//
// Resets run game state first, then the services it uses, then the device services, so a
// store is closed before its folder goes; within one order they run as registered. Loaded
// content (the symbol library, sound and raster caches) is not process state: it stays; nor
// are the native extensions, which belong to the device a test builds (a test that registers
// one unregisters it), nor the log sink, which a LogCapture holds for its own scope.

#include <functional>
#include <string>
#include <vector>

namespace rt {

enum class ResetOrder { Game = 0, Services = 1, Device = 2 };

// Registers one reset for the life of the process; usually a namespace-scope constant in the
// service's own source file, so it is registered whenever the service is linked in.
class ProcessReset {
 public:
  ProcessReset(std::string name, ResetOrder order, std::function<void()> reset);
  ProcessReset(const ProcessReset&) = delete;
  ProcessReset& operator=(const ProcessReset&) = delete;
};

// Runs every registered reset.
void resetProcessState();
// The registered names, in the order resetProcessState runs them.
std::vector<std::string> processResetNames();

}  // namespace rt

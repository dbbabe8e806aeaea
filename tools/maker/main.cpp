// verdalis-maker: the maker's servers on a loopback port, for playing the ad layer by hand.
//   verdalis-maker [--port N]
// Prints every request it answers; point the game at it with the printed command.

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "MakerServer.h"

namespace {
volatile std::sig_atomic_t stop = 0;
void onSignal(int) {
  stop = 1;
}
}  // namespace

int main(int argc, char** argv) {
  int port = 0;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--port") == 0 && i + 1 < argc) {
      port = std::atoi(argv[++i]);
    } else {
      std::fputs("usage: verdalis-maker [--port N]\n", stderr);
      return 2;
    }
  }
  try {
    maker::MakerServer server(port);
    server.onRequest([](const maker::LoggedRequest& r) {
      std::printf("%d GET %s\n", r.status, r.target.c_str());
      std::fflush(stdout);
    });
    std::printf("verdalis-maker: serving on %s\n  build/verdalis --maker-host %s\n",
                server.host().c_str(), server.host().c_str());
    std::fflush(stdout);
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    while (!stop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "verdalis-maker: %s\n", e.what());
    return 1;
  }
  return 0;
}

#pragma once

// rt::FakeVideoNetwork: a recording, scriptable video network for tests (and for any run that
// wants a network without one). It records the connection's app identifiers, every
// availability question and every play with its options; the test says what it answers and
// which events it reports, and when:
//   report*()            the event at the next between-frame drain
//   afterPlay = {...}    events each later play reports by itself, each `drains` drains after
//                        the play (0: the first drain after it), in the order listed
// so "started, viewed, finished" or "started, finished, viewed" can land in the same gap
// between two frames or in different ones.
//   install()            installs a factory that connects to this one fake; uninstall() removes
//                        it.

#include <memory>
#include <string>
#include <vector>

#include "platform/device/MainLoop.h"
#include "platform/video/VideoNetwork.h"

namespace rt {

class FakeVideoNetwork : public VideoNetwork {
 public:
  enum class Kind { Playable, Started, Finished, Viewed };
  struct Report {
    Kind kind = Kind::Started;
    int drains = 0;             // between-frame drains after the play
    bool callToAction = false;  // Finished
    double watched = 0;         // Viewed
    double length = 0;          // Viewed
  };
  static Report started(int drains = 0) { return {Kind::Started, drains}; }
  static Report finished(int drains = 0, bool cta = false) { return {Kind::Finished, drains, cta}; }
  static Report viewed(int drains = 0, double watched = 30, double length = 30) {
    return {Kind::Viewed, drains, false, watched, length};
  }

  FakeVideoNetwork();
  ~FakeVideoNetwork() override;

  bool isAvailable() override;
  void play(const VideoPlayOptions& options) override;

  void reportPlayable() { postPlayable(); }
  void reportStarted() { postStarted(); }
  void reportFinished(bool callToAction = false) { postFinished(callToAction); }
  void reportViewed(double watched, double length) { postViewed(watched, length); }

  // Installs a factory that connects to `fake` (recording the identifiers it is given).
  static void install(const std::shared_ptr<FakeVideoNetwork>& fake);
  static void uninstall();

  // What it answers.
  bool available = true;
  bool refusePlay = false;  // play raises VideoError
  std::vector<Report> afterPlay;

  // What it was asked.
  std::vector<std::string> appIds;  // iOS then Android, once per connection
  int connections = 0;
  int availabilityQueries = 0;
  std::vector<VideoPlayOptions> plays;

 private:
  void drain();
  struct Pending {
    Report report;
    int left;
  };
  std::vector<Pending> pending_;
  mainloop::PollerId poller_ = 0;
};

}  // namespace rt

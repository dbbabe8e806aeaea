/*
 * Sends the install report over real HTTP to a server inside the test process and checks when it
 * goes out and when it counts as done. A launch with install at 0 sends the report; a 200 answer
 * sets install to 1 and silences later launches on the same folder, while a 500 leaves it at 0 for
 * another try. The server answers on its own threads while the test steps the host, so waiting is
 * done by polling with a limit. Both tests launch twice on one DataDir and forget the process
 * state in between.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "ads/MyDB.h"
#include "frame/Main.h"
#include "game/Screens.h"
#include "main_fixture.h"
#include "platform/host/HeadlessHost.h"
#include "state/MyFileObject.h"

namespace {

// The maker's install page on a loopback port.
class InstallServer {
 public:
  explicit InstallServer(int status) {
    // One request per connection, so stop() never waits on an idle keep-alive.
    server_.set_keep_alive_max_count(1);
    server_.Get("/install/mirvo_install.php",
                [this, status](const httplib::Request& req, httplib::Response& res) {
                  // Runs on a server thread. The strings are written before the atomic hits_ goes
                  // up, so a test that has seen the hit can read them.
                  os_ = req.get_param_value("os");
                  ram_ = req.get_param_value("ram");
                  ++hits_;
                  res.status = status;
                  res.set_content("ok", "text/plain");
                });
    // The system picks a free port. Binding before the thread starts makes host() valid as soon as
    // the constructor returns.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~InstallServer() {
    // stop() makes the listening call return; joining first would wait forever.
    server_.stop();
    thread_.join();
  }
  std::string host() const { return "127.0.0.1:" + std::to_string(port_); }
  int hits() const { return hits_; }
  std::string os() const { return os_; }
  std::string ram() const { return ram_; }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::atomic<int> hits_{0};
  std::string os_, ram_;
};

// Launches as AppRun does, but with a server host in the settings. Nothing cleans up afterwards,
// so each test destroys the host and then forgets the process state itself.
std::unique_ptr<rt::HeadlessHost> launchWithHost(const std::string& dataDir,
                                                 const std::string& host,
                                                 const std::string& profile) {
  maintest::loadAppAssets();
  maintest::AppRun::forgetProcessState();
  rt::HostOptions o;
  o.settings.dataDir = dataDir;
  o.settings.serverHost = host;
  o.settings.profile = profile;
  return std::make_unique<rt::HeadlessHost>([](rt::Stage& s) { Screens::launch(s); }, o);
}

// Frames (with real time for the wire) until the request has been answered.
void runUntil(rt::HeadlessHost& host, const std::function<bool()>& done) {
  // Gives up silently after 400 rounds, at least two seconds, so callers must assert the result
  // themselves.
  for (int i = 0; i < 400 && !done(); ++i) {
    host.step();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

}  // namespace

TEST(MainInstall, ReportSucceedsOnceAndIsNotSentAgain) {
  maintest::DataDir dir;
  InstallServer server(200);
  {
    auto host = launchWithHost(dir.path(), server.host(), "ios");
    auto m = Main::getInstance();
    EXPECT_TRUE(m->myDB->sent());
    // Waits for install and not for the hit, because the server counts a hit before the client has
    // handled the answer.
    runUntil(*host, [&] { return m->so->data.get("install").asInt() == 1; });
    EXPECT_EQ(m->so->data.get("install").asInt(), 1);
    EXPECT_EQ(server.hits(), 1);
    // The os parameter is 1 for the ios profile and 2 for android.
    EXPECT_EQ(server.os(), "1");
    int ram = std::stoi(server.ram());
    EXPECT_GE(ram, 1);
    EXPECT_LE(ram, 99999);
  }
  maintest::AppRun::forgetProcessState();
  auto host = launchWithHost(dir.path(), server.host(), "ios");
  EXPECT_FALSE(Main::getInstance()->myDB->sent()) << "install is 1: no second report";
  host.reset();
  maintest::AppRun::forgetProcessState();
}

TEST(MainInstall, FailedReportLeavesInstallZeroForTheNextStart) {
  maintest::DataDir dir;
  InstallServer server(500);
  {
    auto host = launchWithHost(dir.path(), server.host(), "android");
    runUntil(*host, [&] { return server.hits() > 0; });
    // The hit is counted before the 500 travels back, so more frames give the client a chance to
    // handle it before install is checked.
    host->step(20);
    EXPECT_EQ(server.os(), "2");
    EXPECT_EQ(Main::getInstance()->so->data.get("install").asInt(), 0);
  }
  maintest::AppRun::forgetProcessState();
  auto host = launchWithHost(dir.path(), server.host(), "android");
  EXPECT_TRUE(Main::getInstance()->myDB->sent());
  host.reset();
  maintest::AppRun::forgetProcessState();
}

/*
 * Feeds rt::Settings with files, text in memory and key=value overrides, then checks the fields or
 * the error text. A refused input has to give both a false result and a message in err, so the
 * failure tests look at the two together. Files go through writeTemp() into one folder, where a
 * later write under the same name replaces the earlier one.
 */
#include "platform/device/Settings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "temp_dir.h"

namespace {

// One folder for this run of the tests, so that runs side by side never share a file.
const std::string& tempRoot() {
  static const testutil::TempDir dir("settings-test");
  return dir.path();
}

std::string writeTemp(const std::string& name, const std::string& text) {
  std::string path = tempRoot() + "/" + name;
  // The stream is a temporary that ends with this statement, so the file is flushed and closed
  // before a test loads it.
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

TEST(Settings, DefaultsContactNoNetwork) {
  rt::Settings s;
  EXPECT_EQ(s.serverHost, "");
  EXPECT_EQ(s.pushHost, "");
  EXPECT_EQ(s.appWallUrl, "");
  EXPECT_EQ(s.profile, "linux");
  EXPECT_EQ(s.windowPresent, "auto");
}

TEST(Settings, FileThenOverridesWin) {
  std::string path = writeTemp("settings_ok.json", R"({
    "server_host": "127.0.0.1:8080", "push_host": "push.example",
    "video_app_id_ios": "ios-id", "video_app_id_android": "and-id",
    "app_wall_url": "https://wall.example/x", "data_dir": "/tmp/v", "profile": "ios",
    "window_present": "accelerated"})");
  std::string err;
  auto s = rt::Settings::loadFile(path, &err);
  ASSERT_TRUE(s) << err;
  EXPECT_EQ(s->serverHost, "127.0.0.1:8080");
  EXPECT_EQ(s->pushHost, "push.example");
  EXPECT_EQ(s->videoAppIdIos, "ios-id");
  EXPECT_EQ(s->videoAppIdAndroid, "and-id");
  EXPECT_EQ(s->appWallUrl, "https://wall.example/x");
  EXPECT_EQ(s->dataDir, "/tmp/v");
  EXPECT_EQ(s->profile, "ios");
  EXPECT_EQ(s->windowPresent, "accelerated");
  ASSERT_TRUE(s->applyOverride("window_present=software", &err)) << err;
  EXPECT_EQ(s->windowPresent, "software");
  ASSERT_TRUE(s->applyOverride("profile=android", &err)) << err;
  // An empty value is accepted and clears the field, while push_host keeps what the file gave it.
  ASSERT_TRUE(s->applyOverride("server_host=", &err)) << err;  // network off again
  EXPECT_EQ(s->profile, "android");
  EXPECT_EQ(s->serverHost, "");
  EXPECT_EQ(s->pushHost, "push.example");
}

struct BadCase {
  const char* json;
  // A piece of the message that has to appear, not the whole text.
  const char* mustMention;
};

TEST(Settings, BadFilesAreErrorsThatNameTheProblem) {
  // The row with "servr_host": 5 has two faults and expects the unknown name to be reported, not
  // the wrong type. Port 99999 is above 65535, the highest TCP port. The javascript row needs the
  // R"j( delimiter because its text contains )" itself.
  const BadCase cases[] = {
      {"{", "not valid JSON"},
      {"[1,2]", "one JSON object"},
      {R"({"server_host": 5})", "server_host"},
      {R"({"servr_host": "a"})", "servr_host"},
      {R"({"servr_host": 5})", "unknown setting \"servr_host\""},
      {R"({"profile": "amiga"})", "unknown device profile"},
      {R"({"server_host": "http://a.example"})", "server_host"},
      {R"({"server_host": "a.example:99999"})", "port"},
      {R"({"server_host": "a b"})", "server_host"},
      {R"j({"app_wall_url": "javascript:alert(1)"})j", "app_wall_url"},
      {R"({"data_dir": "a\u0001b"})", "control"},
      {R"({"window_present": "opengl"})", "one of auto, software, accelerated"},
  };
  for (const auto& c : cases) {
    std::string path = writeTemp("settings_bad.json", c.json);
    std::string err;
    EXPECT_FALSE(rt::Settings::loadFile(path, &err)) << c.json;
    EXPECT_NE(err.find(c.mustMention), std::string::npos) << c.json << " -> " << err;
    // The message also has to name the file, so the user can tell which one to mend.
    EXPECT_NE(err.find(path), std::string::npos) << err;
  }
}

TEST(Settings, NothingMayFollowTheObject) {
  std::string err;
  // The length 8 is given because a string built from the bare literal would stop at the NUL. The
  // bytes are {, }, NUL and five more, which puts the NUL at offset 2.
  EXPECT_FALSE(rt::Settings::parse(std::string("{}\0{\"x\":", 8), "s.json", &err));
  EXPECT_NE(err.find("NUL byte at offset 2"), std::string::npos) << err;
  EXPECT_FALSE(rt::Settings::parse("{} x", "s.json", &err));
}

TEST(Settings, MissingFileIsAnError) {
  std::string err;
  EXPECT_FALSE(rt::Settings::loadFile(::testing::TempDir() + "no/such/settings.json", &err));
  EXPECT_NE(err.find("cannot read"), std::string::npos);
}

TEST(Settings, BadOverrideLeavesSettingsAsTheyWere) {
  rt::Settings s;
  std::string err;
  // In order: no equals sign, an empty key, an unknown key, and two real keys with refused values.
  // The last two could have overwritten a field, so those fields are read again below.
  for (const char* bad : {"profile", "=x", "nokey=1", "profile=beos", "push_host=a/b"}) {
    EXPECT_FALSE(s.applyOverride(bad, &err)) << bad;
    EXPECT_FALSE(err.empty());
  }
  EXPECT_EQ(s.profile, "linux");
  EXPECT_EQ(s.pushHost, "");
}

}  // namespace

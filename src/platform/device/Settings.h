#pragma once

#include <optional>
#include <string>
#include <vector>

namespace rt {

// Run configuration: one JSON file plus command-line overrides. Every host
// left empty means "no network": a fresh checkout never contacts a server.
struct Settings {
  std::string serverHost;         // maker's server, "host" or "host:port"
  std::string pushHost;           // push-registration server
  std::string videoAppIdIos;      // video network's app identifier for iOS
  std::string videoAppIdAndroid;  // and for Android
  std::string appWallUrl;         // app wall address (http or https)
  std::string adNetworkHost;      // host fragment of the outside ad network the own ads link to
  std::string dataDir;            // app-private directory; empty: the store's default
  std::string profile = "linux";  // device profile, see DeviceInfo
  std::string assetsDir;          // asset library; empty: the packaged one
  // How the window shows frames: "auto" (the window's own surface on Linux, an accelerated
  // renderer elsewhere), "software" or "accelerated" (the software way when it cannot be had).
  std::string windowPresent = "auto";

  // Keys as they appear in the file and after --set.
  static const std::vector<std::string>& keys();

  // Sets one key from text. On an unknown key or a value that does not fit
  // the key, returns false, leaves the settings as they were and says why.
  bool set(const std::string& key, const std::string& value, std::string* error);
  // "KEY=VALUE", as given on the command line.
  bool applyOverride(const std::string& assignment, std::string* error);

  // Reads a settings file over the defaults. Unknown keys, values of the
  // wrong type and malformed JSON are errors naming the file and the key.
  static std::optional<Settings> loadFile(const std::string& path, std::string* error);
  static std::optional<Settings> parse(const std::string& jsonText, const std::string& origin,
                                       std::string* error);
};

// The settings of the run, installed by the host before the application is
// built; defaults until then.
const Settings& settings();
void installSettings(const Settings& s);

}  // namespace rt

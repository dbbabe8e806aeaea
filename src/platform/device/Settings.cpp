/*
 * Turns configuration text into a checked Settings object and holds the one copy the process uses.
 * A table ties each key to its field and to the kind of value it takes, and lookups, checks and
 * error texts all work from that table. File text goes from loadFile to parse and then to set for
 * each key, while an override joins at set, so both meet the same checks. Nothing read here takes
 * effect for the process until installSettings copies it in.
 */
#include "platform/device/Settings.h"

#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/device/DeviceInfo.h"
#include "platform/device/ProcessState.h"
#include "platform/device/UrlOpener.h"

namespace rt {

namespace {

// Bytes are taken as unsigned, so UTF-8 bytes from 0x80 up pass; as signed chars they would be
// negative and count as below 0x20.
bool hasControlChars(const std::string& s) {
  for (unsigned char c : s)
    if (c < 0x20 || c == 0x7F) return true;
  return false;
}

// "host" or "host:port": no scheme, no path, nothing a request line could be
// smuggled through.
bool validHost(const std::string& v, std::string* why) {
  // Empty is accepted because it means no network.
  if (v.empty()) return true;
  if (v.find("://") != std::string::npos) {
    *why = "give a host name (\"example.com\" or \"example.com:8080\"), not an address";
    return false;
  }
  std::string host = v, port;
  // The split is at the last colon: "a:b:80" gives host "a:b" and port "80", and the remaining
  // colon is then refused by the character check below.
  if (auto colon = v.rfind(':'); colon != std::string::npos) {
    host = v.substr(0, colon);
    port = v.substr(colon + 1);
    // The length and digit tests must come before std::stoi, which throws on text without digits
    // or out of range; five digits give at most 99999.
    if (port.empty() || port.size() > 5 ||
        port.find_first_not_of("0123456789") != std::string::npos || std::stoi(port) < 1 ||
        std::stoi(port) > 65535) {
      *why = "the port must be a number from 1 to 65535";
      return false;
    }
  }
  // Reached by ":8080", where the port is good but nothing stands before the colon.
  if (host.empty()) {
    *why = "the host name is empty";
    return false;
  }
  for (unsigned char c : host) {
    if (!(std::isalnum(c) || c == '.' || c == '-' || c == '_')) {
      *why = "a host name holds only letters, digits, '.', '-' and '_'";
      return false;
    }
  }
  return true;
}

enum class Kind { Host, Url, Text, Path, Profile, Present };

// The member pointer lets set() write any field through one line of code.
struct KeyDef {
  const char* name;
  std::string Settings::*field;
  Kind kind;
};

// A row here is all it takes for a key to be settable, listed by keys() and named in the
// unknown-key message; the row order is the order shown.
const KeyDef kKeys[] = {
    {"server_host", &Settings::serverHost, Kind::Host},
    {"push_host", &Settings::pushHost, Kind::Host},
    {"video_app_id_ios", &Settings::videoAppIdIos, Kind::Text},
    {"video_app_id_android", &Settings::videoAppIdAndroid, Kind::Text},
    {"app_wall_url", &Settings::appWallUrl, Kind::Url},
    {"ad_network_host", &Settings::adNetworkHost, Kind::Text},
    {"data_dir", &Settings::dataDir, Kind::Path},
    {"profile", &Settings::profile, Kind::Profile},
    {"assets_dir", &Settings::assetsDir, Kind::Path},
    {"window_present", &Settings::windowPresent, Kind::Present},
};

bool checkValue(Kind kind, const std::string& v, std::string* why) {
  if (hasControlChars(v)) {
    *why = "control characters are not allowed";
    return false;
  }
  switch (kind) {
    case Kind::Host:
      return validHost(v, why);
    case Kind::Url:
      if (!v.empty() && !isOpenableUrl(v)) {
        *why = "only http:// and https:// addresses without spaces are accepted";
        return false;
      }
      return true;
    case Kind::Profile:
      // Unlike a host or URL, an empty profile gets no exemption and must pass the lookup too.
      if (!DeviceInfo::forProfile(v)) {
        std::string names;
        for (const auto& p : DeviceInfo::profiles()) names += (names.empty() ? "" : ", ") + p;
        *why = "unknown device profile (known: " + names + ")";
        return false;
      }
      return true;
    case Kind::Present:
      if (v != "auto" && v != "software" && v != "accelerated") {
        *why = "one of auto, software, accelerated";
        return false;
      }
      return true;
    case Kind::Text:
    case Kind::Path:
      return true;
  }
  return true;
}

// Callers may pass a null error when they only need the result.
void fail(std::string* error, const std::string& msg) {
  if (error) *error = msg;
}

bool knownSetting(const std::string& key) {
  for (const auto& d : kKeys) {
    if (key == d.name) return true;
  }
  return false;
}

std::string unknownSetting(const std::string& key) {
  std::string names;
  for (const auto& d : kKeys) names += std::string(names.empty() ? "" : ", ") + d.name;
  return "unknown setting \"" + key + "\" (known: " + names + ")";
}

Settings& installed() {
  static Settings s;
  return s;
}

}  // namespace

const std::vector<std::string>& Settings::keys() {
  static const std::vector<std::string> k = [] {
    std::vector<std::string> v;
    for (const auto& d : kKeys) v.emplace_back(d.name);
    return v;
  }();
  return k;
}

bool Settings::set(const std::string& key, const std::string& value, std::string* error) {
  for (const auto& d : kKeys) {
    if (key != d.name) continue;
    std::string why;
    if (!checkValue(d.kind, value, &why)) {
      fail(error, "setting \"" + key + "\": " + why);
      return false;
    }
    // Written only after the check has passed, so a refused value leaves the old one in place.
    this->*d.field = value;
    return true;
  }
  fail(error, unknownSetting(key));
  return false;
}

bool Settings::applyOverride(const std::string& assignment, std::string* error) {
  auto eq = assignment.find('=');
  if (eq == std::string::npos || eq == 0) {
    fail(error, "expected KEY=VALUE, got \"" + assignment + "\"");
    return false;
  }
  return set(assignment.substr(0, eq), assignment.substr(eq + 1), error);
}

std::optional<Settings> Settings::parse(const std::string& jsonText, const std::string& origin,
                                        std::string* error) {
  // The JSON reader takes a NUL byte for the end of the text and would ignore what follows.
  if (auto nul = jsonText.find('\0'); nul != std::string::npos) {
    fail(error, origin + ": a NUL byte at offset " + std::to_string(nul) +
                    " (nothing may follow "
                    "the settings object)");
    return std::nullopt;
  }
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(jsonText);
  } catch (const nlohmann::json::parse_error& e) {
    fail(error, origin + ": not valid JSON: " + e.what());
    return std::nullopt;
  }
  if (!j.is_object()) {
    fail(error, origin + ": the settings must be one JSON object");
    return std::nullopt;
  }
  // Starts from the defaults, not from the installed settings, so keys absent from the text get
  // default values; any error discards the whole object.
  Settings s;
  for (const auto& [key, value] : j.items()) {
    if (!knownSetting(key)) {
      fail(error, origin + ": " + unknownSetting(key));
      return std::nullopt;
    }
    if (!value.is_string()) {
      fail(error, origin + ": setting \"" + key + "\" must be a string");
      return std::nullopt;
    }
    std::string why;
    if (!s.set(key, value.get<std::string>(), &why)) {
      fail(error, origin + ": " + why);
      return std::nullopt;
    }
  }
  return s;
}

std::optional<Settings> Settings::loadFile(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    fail(error, path + ": cannot read the settings file");
    return std::nullopt;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) {
    fail(error, path + ": cannot read the settings file");
    return std::nullopt;
  }
  return parse(ss.str(), path, error);
}

const Settings& settings() {
  return installed();
}
void installSettings(const Settings& s) {
  // Assigns into the existing object, so references obtained earlier from settings() stay valid
  // and see the new values.
  installed() = s;
}

namespace {
const ProcessReset kProcessReset("settings", ResetOrder::Device,
                                 [] { installSettings(Settings{}); });
}  // namespace

}  // namespace rt

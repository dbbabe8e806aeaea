/*
 * Reads typed values out of parsed JSON and throws a FieldError with the dotted path when a value
 * is missing or of the wrong kind. A reader is a pointer into the document plus its path, so the
 * document must outlive it. Going down to a member or an element makes a new reader with a longer
 * path, and the as... methods then report that path through failHere. Overloads with a fallback
 * use it only when the key is absent and otherwise apply the same checks as the required form.
 */
#include "platform/assets/JsonReader.h"

#include <cmath>
#include <limits>

namespace rt::assets_detail {

using nlohmann::json;

// The phrases carry their own article because they are placed after "found" in messages. The
// default case takes the library's remaining types, such as binary.
std::string typeName(const nlohmann::json& j) {
  switch (j.type()) {
    case json::value_t::null:
      return "null";
    case json::value_t::boolean:
      return "a boolean";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    case json::value_t::number_float:
      return "a number";
    case json::value_t::string:
      return "a string";
    case json::value_t::array:
      return "an array";
    case json::value_t::object:
      return "an object";
    default:
      return "an unsupported value";
  }
}

namespace {

// Art coordinates, sizes and frame numbers all fit well inside this; anything beyond is a
// typing mistake that would only make trouble further down.
constexpr double kMaxMagnitude = 1e6;

// is_number comes first because get<double> throws on strings, arrays and objects. The limit
// itself is allowed, so 1000000 passes and 1000001 does not.
bool finite(const nlohmann::json& v) {
  return v.is_number() && std::isfinite(v.get<double>()) &&
         std::abs(v.get<double>()) <= kMaxMagnitude;
}

// A value that is a number can only have failed on its range, so it is printed itself; for
// anything else the type is named.
std::string notANumber(const nlohmann::json& v, const char* what) {
  if (v.is_number())
    return std::string("expected ") + what + " from -1000000 to 1000000, found " + v.dump();
  return std::string("expected ") + what + ", found " + typeName(v);
}

// Accepts "#rgb" and "#rrggbb" in either letter case. out is written only on success.
bool parseHexColor(const std::string& s, uint32_t* out) {
  if (s.size() != 4 && s.size() != 7) return false;
  if (s[0] != '#') return false;
  uint32_t v = 0;
  for (size_t i = 1; i < s.size(); ++i) {
    char c = s[i];
    int d;
    if (c >= '0' && c <= '9')
      d = c - '0';
    else if (c >= 'a' && c <= 'f')
      d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
      d = c - 'A' + 10;
    else
      return false;
    v = (v << 4) | static_cast<uint32_t>(d);
    // The short form doubles each digit, so "#f80" builds 0xff, then 0xff88, then 0xff8800.
    if (s.size() == 4) v = (v << 4) | static_cast<uint32_t>(d);
  }
  *out = v;
  return true;
}

}  // namespace

// A value that is not an object is reported at this reader's own path, a missing key at the path
// of that key.
const nlohmann::json& JsonReader::member(const std::string& key) const {
  if (!j_->is_object()) failHere("expected an object, found " + typeName(*j_));
  auto it = j_->find(key);
  if (it == j_->end()) fail(key, "missing field");
  return *it;
}

JsonReader JsonReader::child(const std::string& key) const {
  return JsonReader(member(key), pathOf(key));
}

// A key holding null counts as present, so this returns a reader on the null, and the getters with
// a fallback report a wrong type for it.
std::optional<JsonReader> JsonReader::optChild(const std::string& key) const {
  if (!has(key)) return std::nullopt;
  return child(key);
}

// An absent optional array is the same as an empty one to the caller; a present value that is not
// an array is still an error.
std::vector<JsonReader> JsonReader::array(const std::string& key, bool required) const {
  if (!has(key)) {
    if (required) fail(key, "missing field");
    return {};
  }
  return child(key).elements();
}

std::vector<JsonReader> JsonReader::elements() const {
  if (!j_->is_array()) failHere("expected an array, found " + typeName(*j_));
  std::vector<JsonReader> out;
  out.reserve(j_->size());
  for (size_t i = 0; i < j_->size(); ++i) {
    // The index is part of the path, so an error inside the second element of "layers" starts with
    // "layers[1]".
    out.emplace_back((*j_)[i], path_ + "[" + std::to_string(i) + "]");
  }
  return out;
}

double JsonReader::number(const std::string& key) const {
  const nlohmann::json& v = member(key);
  if (!finite(v)) fail(key, notANumber(v, "a number"));
  return v.get<double>();
}

double JsonReader::number(const std::string& key, double fallback) const {
  return has(key) ? number(key) : fallback;
}

// Going through child puts the key into the path that asInteger reports.
int JsonReader::integer(const std::string& key) const {
  return child(key).asInteger();
}

int JsonReader::asInteger() const {
  const nlohmann::json& v = *j_;
  if (!finite(v)) failHere(notANumber(v, "an integer"));
  double d = v.get<double>();
  // Whole numbers written as decimals are accepted: 3.0 gives 3, while 3.5 is refused.
  if (d != std::floor(d) || d < std::numeric_limits<int>::min() ||
      d > std::numeric_limits<int>::max()) {
    failHere("expected an integer, found " + v.dump());
  }
  return static_cast<int>(d);
}

int JsonReader::integer(const std::string& key, int fallback) const {
  return has(key) ? integer(key) : fallback;
}

// There is no conversion, so 0, 1 and "true" are errors and not booleans.
bool JsonReader::boolean(const std::string& key, bool fallback) const {
  if (!has(key)) return fallback;
  const nlohmann::json& v = member(key);
  if (!v.is_boolean()) fail(key, "expected a boolean, found " + typeName(v));
  return v.get<bool>();
}

std::string JsonReader::string(const std::string& key) const {
  const nlohmann::json& v = member(key);
  if (!v.is_string()) fail(key, "expected a string, found " + typeName(v));
  return v.get<std::string>();
}

std::string JsonReader::string(const std::string& key, const std::string& fallback) const {
  return has(key) ? string(key) : fallback;
}

uint32_t JsonReader::color(const std::string& key) const {
  return child(key).asColor();
}

// A string must be a hex colour and is never read as a decimal number. A plain integer is taken as
// 0xrrggbb, so 255 is pure blue. Integers out of range and decimals such as 255.0 fall through to
// the last error.
uint32_t JsonReader::asColor() const {
  const nlohmann::json& v = *j_;
  if (v.is_string()) {
    uint32_t c;
    if (parseHexColor(v.get<std::string>(), &c)) return c;
    failHere("expected a colour \"#rrggbb\", found \"" + v.get<std::string>() + "\"");
  }
  if (v.is_number_integer() || v.is_number_unsigned()) {
    long long c = v.get<long long>();
    if (c >= 0 && c <= 0xffffff) return static_cast<uint32_t>(c);
  }
  failHere("expected a colour \"#rrggbb\", found " + typeName(v));
}

uint32_t JsonReader::color(const std::string& key, uint32_t fallback) const {
  return has(key) ? color(key) : fallback;
}

std::vector<double> JsonReader::numbers(const std::string& key, size_t minCount,
                                        size_t maxCount) const {
  const nlohmann::json& v = member(key);
  // bad never returns, because fail throws; the code after each call relies on that. The error
  // names the whole field and the expected count, even when a single element is wrong.
  auto bad = [&] {
    std::string n = minCount == maxCount
                        ? std::to_string(minCount)
                        : std::to_string(minCount) + " to " + std::to_string(maxCount);
    fail(key, "expected an array of " + n + " numbers");
  };
  if (!v.is_array() || v.size() < minCount || v.size() > maxCount) bad();
  std::vector<double> out;
  for (const nlohmann::json& e : v) {
    if (!finite(e)) bad();
    out.push_back(e.get<double>());
  }
  return out;
}

double JsonReader::asNumber() const {
  if (!finite(*j_)) failHere(notANumber(*j_, "a number"));
  return j_->get<double>();
}

std::string JsonReader::asString() const {
  if (!j_->is_string()) failHere("expected a string, found " + typeName(*j_));
  return j_->get<std::string>();
}

// Stops at the first unknown key. The list must hold every key the caller accepts, including
// "comment" where that is allowed.
void JsonReader::onlyKeys(std::initializer_list<const char*> known) const {
  if (!j_->is_object()) failHere("expected an object, found " + typeName(*j_));
  for (auto it = j_->begin(); it != j_->end(); ++it) {
    bool ok = false;
    for (const char* k : known) ok = ok || it.key() == k;
    if (!ok) fail(it.key(), "unknown field");
  }
}

}  // namespace rt::assets_detail

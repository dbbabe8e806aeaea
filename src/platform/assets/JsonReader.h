#pragma once
// Private to the asset loader: typed access to one symbol's JSON that reports
// the dotted path of the field at fault.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace rt::assets_detail {

// Thrown inside the loader only; the loader turns it into an AssetError.
struct FieldError {
  std::string field;
  std::string message;
};

class JsonReader {
 public:
  JsonReader(const nlohmann::json& j, std::string path) : j_(&j), path_(std::move(path)) {}

  const nlohmann::json& json() const { return *j_; }
  const std::string& path() const { return path_; }
  std::string pathOf(const std::string& key) const {
    return path_.empty() ? key : path_ + "." + key;
  }

  bool isObject() const { return j_->is_object(); }
  bool has(const std::string& key) const { return j_->is_object() && j_->contains(key); }

  [[noreturn]] void fail(const std::string& key, const std::string& message) const {
    throw FieldError{key.empty() ? path_ : pathOf(key), message};
  }
  [[noreturn]] void failHere(const std::string& message) const { throw FieldError{path_, message}; }

  // Object members; a missing required one is an error naming it.
  JsonReader child(const std::string& key) const;
  std::optional<JsonReader> optChild(const std::string& key) const;
  // Array elements (path "key[3]"); `key` must be an array when present.
  std::vector<JsonReader> array(const std::string& key, bool required = false) const;
  std::vector<JsonReader> elements() const;  // this value as an array

  double number(const std::string& key) const;
  double number(const std::string& key, double fallback) const;
  int integer(const std::string& key) const;
  int integer(const std::string& key, int fallback) const;
  bool boolean(const std::string& key, bool fallback) const;
  std::string string(const std::string& key) const;
  std::string string(const std::string& key, const std::string& fallback) const;
  // "#rrggbb", "#rgb" or an integer 0..0xffffff.
  uint32_t color(const std::string& key) const;
  uint32_t color(const std::string& key, uint32_t fallback) const;
  // A fixed-length array of numbers, e.g. a box [x, y, w, h].
  std::vector<double> numbers(const std::string& key, size_t minCount, size_t maxCount) const;

  // The value itself, for arrays of plain values.
  double asNumber() const;
  int asInteger() const;
  std::string asString() const;
  uint32_t asColor() const;

  // Rejects members not in `known`: a typing mistake in a field name would
  // otherwise silently give a default.
  void onlyKeys(std::initializer_list<const char*> known) const;

 private:
  const nlohmann::json& member(const std::string& key) const;
  const nlohmann::json* j_;
  std::string path_;
};

std::string typeName(const nlohmann::json& j);

}  // namespace rt::assets_detail

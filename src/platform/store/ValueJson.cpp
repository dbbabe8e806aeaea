/*
 * Parses the text into a JSON tree, then walks it recursively to build a Value: Reader::value()
 * handles scalars and plain lists, and hands each JSON object to object(), which picks the kind
 * from its '$' tags and calls value() again for the parts. A map from "$id" numbers to containers
 * is kept for the whole walk, so a later "$ref" yields the same shared container instead of a
 * copy. The walk must follow the order of the text, because a reference can only name a container
 * already met. Reader reports bad input by throwing JsonError, which valueFromJson() turns into an
 * empty result and a message.
 */
#include "platform/store/ValueJson.h"

#include <cmath>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/store/Amf3.h"

namespace rt {

namespace {

// Members keep the order they are written in.
using json = nlohmann::ordered_json;

// Not derived from std::exception, so it needs its own catch clause in valueFromJson().
struct JsonError {
  std::string message;
};

// One Reader serves one document: its ids_ would otherwise carry over and make a repeated "$id"
// look like a duplicate.
class Reader {
 public:
  Value value(const json& j, int depth) {
    switch (j.type()) {
      case json::value_t::null:
        return Value::null();
      case json::value_t::boolean:
        return Value(j.get<bool>());
      case json::value_t::number_integer:
        // The Value constructor picks the kind by range: 7 stays an int, while 5000000000 does not
        // fit int32 and becomes a double.
        return Value(j.get<int64_t>());
      case json::value_t::number_unsigned:
        return Value(j.get<uint64_t>());
      case json::value_t::number_float:
        return Value(j.get<double>());
      case json::value_t::string:
        return Value(j.get<std::string>());
      case json::value_t::array: {
        enter(depth);
        Value a = Value::array();
        for (const json& e : j) a.arrayData()->dense.push_back(value(e, depth + 1));
        return a;
      }
      case json::value_t::object:
        enter(depth);
        return object(j, depth);
      default:
        throw JsonError{"unsupported JSON value"};
    }
  }

 private:
  static void enter(int depth) {
    // The root has depth 0, so depths 0 to kMaxDepth - 1 pass. The check runs before any part is
    // read, which also bounds the recursion of value() and object().
    if (depth >= amf3::kMaxDepth) {
      throw JsonError{"nested deeper than " + std::to_string(amf3::kMaxDepth) + " levels"};
    }
  }

  // Takes a plain number, whole ones included, or the {"$double":"..."} form for the three
  // non-finite values. `what` only names the culprit in the message.
  static double number(const json& j, const char* what) {
    if (j.is_number()) return j.get<double>();
    if (j.is_object() && j.size() == 1 && j.contains("$double") && j["$double"].is_string()) {
      const std::string s = j["$double"].get<std::string>();
      if (s == "NaN") return std::numeric_limits<double>::quiet_NaN();
      if (s == "Infinity") return std::numeric_limits<double>::infinity();
      if (s == "-Infinity") return -std::numeric_limits<double>::infinity();
    }
    throw JsonError{std::string(what) + " must be a number"};
  }

  static bool fixedFlag(const json& j) {
    // The presence test must come first, since indexing a const json object with an absent key is
    // undefined behaviour. list() has no such test, so its callers check for the tag beforehand.
    if (!j.contains("$fixed")) return false;
    if (!j["$fixed"].is_boolean()) throw JsonError{"\"$fixed\" must be true or false"};
    return j["$fixed"].get<bool>();
  }

  static const json& list(const json& j, const char* tag) {
    const json& l = j[tag];
    if (!l.is_array()) throw JsonError{std::string("\"") + tag + "\" must be a list"};
    return l;
  }

  template <typename T>
  static std::vector<T> integers(const json& l, const char* tag) {
    std::vector<T> out;
    out.reserve(l.size());
    for (const json& e : l) {
      // A float such as 2.0 is refused even though it is whole. The limits are compared as int64,
      // so for uint32_t 4294967295 passes while -1 falls below the minimum.
      if (!e.is_number_integer() || e.get<int64_t>() < std::numeric_limits<T>::min() ||
          e.get<int64_t>() > static_cast<int64_t>(std::numeric_limits<T>::max())) {
        throw JsonError{std::string("\"") + tag + "\" holds " + e.dump() +
                        ", not a whole number in its range"};
      }
      out.push_back(static_cast<T>(e.get<int64_t>()));
    }
    return out;
  }

  static std::vector<uint8_t> hexBytes(const json& j) {
    if (!j.is_string()) throw JsonError{"\"$bytes\" must be a hex string"};
    const std::string s = j.get<std::string>();
    // The loop below takes digits in pairs, so an odd count would leave the last one without a
    // partner. An empty string gives an empty byte array.
    if (s.size() % 2) throw JsonError{"\"$bytes\" must have an even number of hex digits"};
    auto digit = [](char c) -> int {
      if (c >= '0' && c <= '9') return c - '0';
      if (c >= 'a' && c <= 'f') return c - 'a' + 10;
      if (c >= 'A' && c <= 'F') return c - 'A' + 10;
      throw JsonError{"\"$bytes\" holds a character that is not a hex digit"};
    };
    std::vector<uint8_t> out;
    for (size_t i = 0; i < s.size(); i += 2) {
      // The first digit is the high half: "4a" gives 4 << 4 | 10 = 74.
      out.push_back(static_cast<uint8_t>(digit(s[i]) << 4 | digit(s[i + 1])));
    }
    return out;
  }

  // The tags a kind may carry besides its own.
  static void onlyTags(const json& j, std::initializer_list<const char*> allowed) {
    for (const auto& [k, v] : j.items()) {
      // Names without a leading '$', the empty name included, are ordinary members and not judged
      // here.
      if (k.empty() || k[0] != '$') continue;
      bool ok = false;
      for (const char* a : allowed) ok = ok || k == a;
      if (!ok) throw JsonError{"unexpected member \"" + k + "\""};
    }
  }

  // The order of the tests matters: "$ref" returns at once, "$id" is read before any container is
  // made, and an object with no kind tag ends up as an anonymous or typed object. As each branch
  // lists the tags it accepts, two kind tags in one object are an error.
  Value object(const json& j, int depth) {
    if (j.contains("$ref")) {
      // The parser stores non-negative whole numbers as unsigned, so -1 and 1.0 both fail here.
      if (!j["$ref"].is_number_unsigned()) throw JsonError{"\"$ref\" must be a number"};
      auto it = ids_.find(j["$ref"].get<uint64_t>());
      if (it == ids_.end()) throw JsonError{"\"$ref\" names no container written before it"};
      // An entry is open while its parts are still being read. In {"$id":1,"x":{"$ref":1}} the
      // reference finds 1 open and is refused; in [{"$id":1},{"$ref":1}] it is closed, and both
      // elements share one object.
      if (j.contains("$cycle") || it->second.open) {
        throw JsonError{"a container that holds itself cannot be saved"};
      }
      return it->second.value;
    }
    Value out;
    uint64_t id = 0;
    if (j.contains("$id")) {
      // Zero is kept to mean "no id" in the two helpers below.
      if (!j["$id"].is_number_unsigned() || j["$id"].get<uint64_t>() == 0) {
        throw JsonError{"\"$id\" must be a positive number"};
      }
      id = j["$id"].get<uint64_t>();
      if (ids_.count(id)) throw JsonError{"\"$id\" " + std::to_string(id) + " given twice"};
    }
    // Registers the container before its parts, so that references inside it are cycles.
    auto remember = [&](Value v) {
      // The copy in the map shares the container, so parts added later through the returned value
      // show up for references too.
      if (id) ids_[id] = {v, true};
      return v;
    };
    auto done = [&](Value v) {
      if (id) ids_[id].open = false;
      return v;
    };
    if (j.contains("$undefined")) {
      onlyTags(j, {"$undefined"});
      return Value();
    }
    if (j.contains("$date")) {
      onlyTags(j, {"$date"});
      // Going through number() lets a date hold {"$double":"NaN"} as its time.
      return Value::date(number(j["$date"], "\"$date\""));
    }
    if (j.contains("$double")) {
      onlyTags(j, {"$double"});
      return Value(number(j, "\"$double\""));
    }
    if (j.contains("$vector.int")) {
      onlyTags(j, {"$vector.int", "$fixed", "$id"});
      // Numbers cannot refer back to the vector, so it can be filled first, then registered and
      // closed in one go.
      return done(remember(Value::intVector(
          integers<int32_t>(list(j, "$vector.int"), "$vector.int"), fixedFlag(j))));
    }
    if (j.contains("$vector.uint")) {
      onlyTags(j, {"$vector.uint", "$fixed", "$id"});
      return done(remember(Value::uintVector(
          integers<uint32_t>(list(j, "$vector.uint"), "$vector.uint"), fixedFlag(j))));
    }
    if (j.contains("$vector.double")) {
      onlyTags(j, {"$vector.double", "$fixed", "$id"});
      std::vector<double> items;
      for (const json& e : list(j, "$vector.double")) items.push_back(number(e, "an element"));
      return done(remember(Value::doubleVector(std::move(items), fixedFlag(j))));
    }
    if (j.contains("$vector.object")) {
      onlyTags(j, {"$vector.object", "$type", "$fixed", "$id"});
      std::string type;
      if (j.contains("$type")) {
        if (!j["$type"].is_string()) throw JsonError{"\"$type\" must be a string"};
        type = j["$type"].get<std::string>();
      }
      Value v = remember(Value::objectVector(type, {}, fixedFlag(j)));
      for (const json& e : list(j, "$vector.object")) {
        // Appends to the items directly because Value::push() has no effect on a fixed vector. The
        // list is walked here and not through value(), so tag object and list together count as
        // one level of depth.
        v.objectVectorData()->items.push_back(value(e, depth + 1));
      }
      return done(v);
    }
    if (j.contains("$bytes")) {
      onlyTags(j, {"$bytes", "$id"});
      return done(remember(Value::byteArray(hexBytes(j["$bytes"]))));
    }
    if (j.contains("$array")) {
      onlyTags(j, {"$array", "$assoc", "$id"});
      Value a = remember(Value::array());
      for (const json& e : list(j, "$array")) a.arrayData()->dense.push_back(value(e, depth + 1));
      if (j.contains("$assoc")) {
        if (!j["$assoc"].is_object()) throw JsonError{"\"$assoc\" must be an object"};
        for (const auto& [k, e] : j["$assoc"].items()) {
          // These names are data, not tags, so one starting with '$' is kept. Writing to assoc
          // directly also keeps a key such as "3" out of the dense part, where Value::set() would
          // take it for an index.
          a.arrayData()->assoc.set(k, value(e, depth + 1));
        }
      }
      return done(a);
    }
    onlyTags(j, {"$class", "$id"});
    if (j.contains("$class")) {
      if (!j["$class"].is_string()) throw JsonError{"\"$class\" must be a string"};
      out = Value::typedObject(j["$class"].get<std::string>(), {}, false);
    } else {
      out = Value::object();
    }
    // The result can be dropped, as `out` already shares the registered container.
    remember(out);
    ObjectData* o = out.objectData();
    for (const auto& [k, e] : j.items()) {
      if (!k.empty() && k[0] == '$') continue;
      o->members.set(k, value(e, depth + 1));
    }
    // A typed object's members are its sealed ones, as the dump shows them.
    if (!o->className.empty()) o->sealedCount = o->members.size();
    return done(out);
  }

  // `value` shares the container being built; `open` stays true from remember() until done().
  struct Known {
    Value value;
    bool open = false;
  };
  std::map<uint64_t, Known> ids_;
};

}  // namespace

// `error` may be null, and is left untouched on success.
std::optional<Value> valueFromJson(std::string_view text, std::string* error) {
  // The JSON reader takes a NUL byte for the end of the text and would ignore what follows.
  if (auto nul = text.find('\0'); nul != std::string_view::npos) {
    if (error) *error = "a NUL byte at offset " + std::to_string(nul);
    return std::nullopt;
  }
  json j;
  try {
    j = json::parse(text);
  } catch (const json::parse_error& e) {
    if (error) *error = std::string("not valid JSON: ") + e.what();
    return std::nullopt;
  }
  try {
    return Reader().value(j, 0);
  } catch (const JsonError& e) {
    if (error) *error = e.message;
  } catch (const json::exception& e) {
    if (error) *error = e.what();
  }
  return std::nullopt;
}

}  // namespace rt

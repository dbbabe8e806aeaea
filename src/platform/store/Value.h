#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace rt {

struct ArrayData;
struct ObjectData;
struct IntVector;
struct UintVector;
struct DoubleVector;
struct ObjectVector;
struct ByteArray;

// The runtime's dynamic value. Scalars (undefined, null, bool, int, double,
// string, date) are held by value. Arrays, objects, typed vectors and byte
// arrays are held by reference, as the runtime does: copying a Value shares
// the container, so `Value list = data["list"]; list.push(1);` changes the
// record. deepCopy() gives an independent copy (shared and cyclic parts keep
// their shape). A graph made cyclic by code is not freed automatically; the
// AMF3 decoder never builds one.
//
// Reading never throws: a missing member or a wrong kind reads as undefined,
// and the as*() conversions follow the runtime's rules.
class Value {
 public:
  enum class Kind : uint8_t {
    Undefined,
    Null,
    Bool,
    Int,
    Double,
    String,
    Date,
    Array,
    Object,
    IntVector,
    UintVector,
    DoubleVector,
    ObjectVector,
    ByteArray,
  };
  class Ref;

  Value() = default;  // undefined
  Value(std::nullptr_t) : v_(Null{}) {}
  Value(bool b) : v_(b) {}
  // Integers that do not fit int32 become doubles, as the runtime's Number.
  template <std::integral T>
  requires(!std::same_as<T, bool>) Value(T n) {
    if (std::in_range<int32_t>(n)) {
      v_ = static_cast<int32_t>(n);
    } else {
      v_ = static_cast<double>(n);
    }
  }
  template <std::floating_point T>
  Value(T d) : v_(static_cast<double>(d)) {}
  Value(const char* s) : v_(std::string(s ? s : "")) {}
  Value(std::string s) : v_(std::move(s)) {}
  Value(std::string_view s) : v_(std::string(s)) {}

  static Value undefined() { return Value(); }
  static Value null() { return Value(nullptr); }
  static Value date(double msSinceEpoch);
  static Value array(std::vector<Value> dense = {});
  static Value object();  // anonymous, dynamic
  // A typed object: the first members are the sealed ones, in order.
  static Value typedObject(std::string className,
                           std::vector<std::pair<std::string, Value>> sealed = {},
                           bool dynamic = false);
  static Value intVector(std::vector<int32_t> items = {}, bool fixed = false);
  static Value uintVector(std::vector<uint32_t> items = {}, bool fixed = false);
  static Value doubleVector(std::vector<double> items = {}, bool fixed = false);
  // typeName is the element class name ("" for Object, or e.g.
  // "__AS3__.vec::Vector.<int>" for a vector of int vectors).
  static Value objectVector(std::string typeName, std::vector<Value> items = {},
                            bool fixed = false);
  static Value byteArray(std::vector<uint8_t> bytes = {});

  Kind kind() const { return static_cast<Kind>(v_.index()); }
  static const char* kindName(Kind k);

  bool isUndefined() const { return kind() == Kind::Undefined; }
  bool isNull() const { return kind() == Kind::Null; }
  bool isNullish() const { return isUndefined() || isNull(); }
  bool isBool() const { return kind() == Kind::Bool; }
  bool isInt() const { return kind() == Kind::Int; }
  bool isDouble() const { return kind() == Kind::Double; }
  bool isNumber() const { return isInt() || isDouble(); }
  bool isString() const { return kind() == Kind::String; }
  bool isDate() const { return kind() == Kind::Date; }
  bool isArray() const { return kind() == Kind::Array; }
  bool isObject() const { return kind() == Kind::Object; }
  bool isVector() const;  // any of the four typed vectors
  bool isByteArray() const { return kind() == Kind::ByteArray; }
  bool isContainer() const { return kind() >= Kind::Array; }

  // Conversions, never throwing:
  // asNumber: int/double as is, bool 0/1, null 0, undefined NaN, string parsed
  //   (blank -> 0, malformed -> NaN), date its ms (NaN when out of range),
  //   anything else NaN.
  // asInt: asNumber truncated toward zero and wrapped to 32 bits like the
  //   runtime's int(); NaN and infinities give 0.
  // asBool: false for undefined, null, false, 0, NaN and ""; true otherwise.
  // asString: the runtime's String(): "undefined", "null", "true", "12",
  //   "1.5", arrays and vectors joined by ",", objects "[object Object]".
  double asNumber() const;
  int32_t asInt() const;
  uint32_t asUint() const;
  bool asBool() const;
  std::string asString() const;
  double dateMs() const;  // NaN when not a date

  // Members of objects, and of arrays (an index key such as "3" names a dense
  // element, any other key the associative part). Other kinds have none.
  Value get(std::string_view key) const;
  void set(std::string_view key, Value v);  // no effect on kinds without members
  bool has(std::string_view key) const;
  bool remove(std::string_view key);
  std::vector<std::string> keys() const;  // in order; arrays: indices then keys
  Ref operator[](std::string_view key);
  Value operator[](std::string_view key) const { return get(key); }

  // Elements of arrays (dense part), typed vectors and byte arrays.
  size_t length() const;
  Value at(size_t i) const;       // undefined when out of range
  void setAt(size_t i, Value v);  // grows unless fixed; converts to the element type
  void push(Value v);             // no effect on fixed vectors
  Ref operator[](size_t i);
  Value operator[](size_t i) const { return at(i); }

  // Direct access to containers: null when the kind differs. The pointer is
  // valid while some Value holds the container.
  const std::string* stringData() const { return std::get_if<std::string>(&v_); }
  ArrayData* arrayData() const;
  ObjectData* objectData() const;
  IntVector* intVectorData() const;
  UintVector* uintVectorData() const;
  DoubleVector* doubleVectorData() const;
  ObjectVector* objectVectorData() const;
  ByteArray* byteArrayData() const;
  // Identity of the shared container (null for scalars).
  const void* identity() const;

  Value deepCopy() const;
  // Same container, or equal scalars.
  bool sameAs(const Value& other) const;
  // Deep structural equality (kinds must match: int 1 != double 1.0; NaN
  // equals NaN so that round trips compare equal).
  friend bool operator==(const Value& a, const Value& b);

  // JSON for people reading save data. Kinds JSON lacks are tagged:
  // {"$undefined":true}, {"$date":ms}, {"$vector.int":[...]}, {"$vector.uint":[...]},
  // {"$vector.double":[...]}, {"$vector.object":[...],"$type":"..."}, "$fixed":true,
  // {"$bytes":"hex"}, {"$class":"name",...} for typed objects, {"$array":[...],"$assoc":{...}}
  // for arrays with an associative part, {"$double":"NaN"} for non-finite numbers,
  // and doubles always carry a fraction or exponent ("2.0"). A container reached more than once
  // is written once, carrying "$id":n (a plain list then takes the {"$array":[...]} form), and
  // every later path to it prints {"$ref":n}; a path back into itself (a cycle) prints
  // {"$cycle":true,"$ref":n}. The text grows with the graph, not with the paths through it.
  // indent < 0 gives one line.
  std::string toJson(int indent = 2) const;

 private:
  struct Null {};
  struct Date {
    double ms;
  };
  std::variant<std::monostate, Null, bool, int32_t, double, std::string, Date,
               std::shared_ptr<ArrayData>, std::shared_ptr<ObjectData>, std::shared_ptr<IntVector>,
               std::shared_ptr<UintVector>, std::shared_ptr<DoubleVector>,
               std::shared_ptr<ObjectVector>, std::shared_ptr<ByteArray>>
      v_;
};

// A member or element slot: reads as the value it holds, and assigning to it
// writes through to the container. Reading a missing member creates nothing;
// writing below a missing one (`data["none"]["x"] = 1`) changes nothing.
class Value::Ref : public Value {
 public:
  Ref(Value owner, std::string key);
  Ref(Value owner, size_t index);
  Ref(const Ref&) = default;
  Ref& operator=(const Ref& other) { return *this = static_cast<const Value&>(other); }
  Ref& operator=(const Value& v);

 private:
  Value owner_;
  std::string key_;
  size_t index_ = 0;
  bool byIndex_ = false;
};

// Ordered members with lookup by name.
class Members {
 public:
  using Item = std::pair<std::string, Value>;

  size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  const Value* find(std::string_view key) const;
  Value* find(std::string_view key);
  long indexOf(std::string_view key) const;  // -1 when absent
  // Replaces in place, or appends a new member.
  Value& set(std::string_view key, Value v);
  // Appends a new member; false (and no change) when the name is taken.
  bool add(std::string_view key, Value v);
  bool remove(std::string_view key);
  void clear();
  void reserve(size_t n) { items_.reserve(n); }

  const Item& operator[](size_t i) const { return items_[i]; }
  Item& operator[](size_t i) { return items_[i]; }
  std::vector<Item>::const_iterator begin() const { return items_.begin(); }
  std::vector<Item>::const_iterator end() const { return items_.end(); }
  std::vector<Item>::iterator begin() { return items_.begin(); }
  std::vector<Item>::iterator end() { return items_.end(); }

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  void rebuildIndex() const;

  std::vector<Item> items_;
  // Built once there are enough members for a linear scan to cost more.
  mutable std::unordered_map<std::string, size_t, Hash, std::equal_to<>> index_;
  mutable bool indexed_ = false;
};

struct ArrayData {
  std::vector<Value> dense;
  Members assoc;
};

struct ObjectData {
  std::string className;  // "" for anonymous objects
  bool dynamic = true;
  size_t sealedCount = 0;  // the first sealedCount members are the sealed ones
  Members members;
};

struct IntVector {
  bool fixed = false;
  std::vector<int32_t> items;
};

struct UintVector {
  bool fixed = false;
  std::vector<uint32_t> items;
};

struct DoubleVector {
  bool fixed = false;
  std::vector<double> items;
};

struct ObjectVector {
  std::string typeName;
  bool fixed = false;
  std::vector<Value> items;
};

struct ByteArray {
  std::vector<uint8_t> bytes;
};

// The runtime's Number(text): surrounding white space ignored, empty text 0,
// unsigned hexadecimal with 0x, "Infinity", anything else that is not a plain
// decimal number NaN.
double stringToNumber(std::string_view text);

}  // namespace rt

/*
 * Implements a dynamic value, held as a variant of plain scalars and shared pointers to container
 * data, with its conversions, member access, deep copy, equality and JSON text. Copying a
 * container value shares its data, so container identity is the address of that data, and the
 * copy, compare and JSON helpers use that address to cope with sharing and cycles. Named members
 * sit in an insertion-ordered list that gains a hash index once it outgrows a short scan. Text,
 * number and integer conversions go through the free functions at the top, while JSON takes two
 * passes over the graph: one counts how often each container is reached, the next writes. Element
 * references keep a handle on their owner and write back through it.
 */
#include "platform/store/Value.h"

#include <charconv>
#include <cmath>
#include <ctime>
#include <unordered_map>
#include <unordered_set>

namespace rt {

namespace {

// Up to this many members a lookup scans the list; the hash index is built only for longer ones.
constexpr size_t kIndexThreshold = 8;

// Dates reach 100 million days either side of the epoch, as the runtime's do.
constexpr double kMaxDateMs = 8.64e15;

// Below this the runtime recurses too; the guard only stops cyclic graphs.
constexpr int kTextDepth = 64;

// Drops the fraction, then wraps d modulo `modulus` into the range that ends just below `upper`.
// The caller must rule out NaN and infinities. With modulus 2^32 and upper 2^31, 3000000000
// becomes -1294967296. With both at 2^32, -1 becomes 4294967295 and the second adjustment does not
// fire.
double toInt32Range(double d, double modulus, double upper) {
  double t = std::trunc(d);
  double m = std::fmod(t, modulus);
  // fmod keeps the sign of its first argument, so a negative remainder is lifted into 0..modulus
  // before the upper bound is tested.
  if (m < 0) m += modulus;
  if (m >= upper) m -= modulus;
  return m;
}

// An array index written canonically ("0", "17", never "017" or "+1").
bool parseIndex(std::string_view key, size_t& out) {
  // Ten digits are enough for any 32-bit index, and the limit also keeps n far from overflowing
  // its 64 bits.
  if (key.empty() || key.size() > 10) return false;
  // "0" itself passes, but "017" stays an ordinary name, so two spellings cannot reach the same
  // slot.
  if (key.size() > 1 && key[0] == '0') return false;
  uint64_t n = 0;
  for (char c : key) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + static_cast<uint64_t>(c - '0');
  }
  // The largest index is 4294967294; "4294967295" is treated as a name. `out` is written only on
  // success, so callers must test the result before using it.
  if (n >= 0xFFFFFFFFull) return false;
  out = static_cast<size_t>(n);
  return true;
}

// The runtime's Number to String: shortest round-trip digits, fixed notation
// from 1e-6 up to 1e21, exponent notation outside.
std::string formatNumber(double d) {
  if (std::isnan(d)) return "NaN";
  if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
  // Negative zero compares equal to 0 as well, so it prints without a sign.
  if (d == 0) return "0";
  char buf[64];
  // Scientific form without a precision yields the shortest digits that read back to the same
  // double, such as "1.2345e+03" for 1234.5. The code below takes digits and exponent apart and
  // lays them out again.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific);
  (void)ec;
  std::string_view sci(buf, static_cast<size_t>(end - buf));
  std::string out;
  if (sci[0] == '-') {
    out = "-";
    sci.remove_prefix(1);
  }
  size_t e = sci.find('e');
  std::string digits;
  for (char c : sci.substr(0, e)) {
    if (c != '.') digits += c;
  }
  int exp10 = 0;
  // from_chars does not accept a leading '+', so it has to be stepped over, while a '-' is left
  // for it to read.
  std::from_chars(sci.data() + e + 1 + (sci[e + 1] == '+' ? 1 : 0), sci.data() + sci.size(), exp10);
  int k = static_cast<int>(digits.size());
  // n is where the decimal point falls, counted from the start of the digits. For 1234.5 the
  // digits are "12345", so k is 5, exp10 is 3 and n is 4, which gives "1234.5".
  int n = exp10 + 1;
  // Whole numbers get zeros up to the point: 1e20 has k 1 and n 21, so 20 zeros follow the "1".
  // 1e21 has n 22 and falls through to exponent notation.
  if (k <= n && n <= 21) {
    out += digits;
    out.append(static_cast<size_t>(n - k), '0');
  } else if (0 < n && n <= 21) {
    out += digits.substr(0, static_cast<size_t>(n));
    out += '.';
    out += digits.substr(static_cast<size_t>(n));
  } else if (-6 < n && n <= 0) {
    out += "0.";
    // Small fractions need -n zeros after the point: 1e-6 has n -5 and prints "0.000001", while
    // 1e-7 has n -6 and prints "1e-7".
    out.append(static_cast<size_t>(-n), '0');
    out += digits;
  } else {
    out += digits[0];
    // A single digit takes no point, giving "1e+21" and not "1.e+21".
    if (k > 1) {
      out += '.';
      out += digits.substr(1);
    }
    out += 'e';
    out += (n - 1 >= 0) ? '+' : '-';
    out += std::to_string(std::abs(n - 1));
  }
  return out;
}

std::string formatDate(double ms) {
  // Written as a negated comparison so that NaN, which fails every comparison, is rejected too. It
  // also keeps the cast to time_t below within range.
  if (!(std::fabs(ms) <= kMaxDateMs)) return "Invalid Date";
  // floor, not truncation, so times before the epoch land in the right second: -1 ms becomes
  // second -1, which is 23:59:59 on 31 December 1969.
  std::time_t t = static_cast<std::time_t>(std::floor(ms / 1000.0));
  std::tm tm{};
  if (!gmtime_r(&t, &tm)) return "Invalid Date";
  char head[16], tail[32];
  std::strftime(head, sizeof head, "%a %b ", &tm);
  std::strftime(tail, sizeof tail, " %H:%M:%S GMT+0000 %Y", &tm);
  // The day of the month is inserted by hand because it carries no padding here; strftime's %d
  // would write "05" where this writes "5".
  return head + std::to_string(tm.tm_mday) + tail;
}

// Cuts at the last "::" if there is one, otherwise at the last dot, so "a.b::C" and "a.b.C" both
// give "C". A name with neither is returned whole.
std::string shortClassName(const std::string& name) {
  size_t p = name.rfind("::");
  if (p != std::string::npos) return name.substr(p + 2);
  p = name.rfind('.');
  if (p != std::string::npos) return name.substr(p + 1);
  return name;
}

// Declared ahead because elementText and toText call each other for nested lists.
std::string toText(const Value& v, int depth);

template <typename Items, typename Fn>
std::string join(const Items& items, int depth, Fn each) {
  // A list that contains itself would recurse forever; past the depth limit it contributes empty
  // text. Depth grows by one for each nested list, through elementText.
  if (depth > kTextDepth) return "";
  std::string out;
  bool first = true;
  for (const auto& item : items) {
    if (!first) out += ',';
    first = false;
    out += each(item);
  }
  return out;
}

// Null and undefined elements become empty text inside a list, so an array of 1, null, 2 reads
// "1,,2". On their own, toText still prints them as words.
std::string elementText(const Value& v, int depth) {
  return v.isNullish() ? std::string() : toText(v, depth + 1);
}

// Gives the text form of any kind. Objects print only their short class name and are not descended
// into, so only arrays and object vectors pass the depth on. Byte arrays turn into a string byte
// for byte, with no check that they hold valid text.
std::string toText(const Value& v, int depth) {
  switch (v.kind()) {
    case Value::Kind::Undefined:
      return "undefined";
    case Value::Kind::Null:
      return "null";
    case Value::Kind::Bool:
      return v.asBool() ? "true" : "false";
    case Value::Kind::Int:
      return std::to_string(v.asInt());
    case Value::Kind::Double:
      return formatNumber(v.asNumber());
    case Value::Kind::String:
      return *v.stringData();
    case Value::Kind::Date:
      return formatDate(v.dateMs());
    case Value::Kind::Array:
      return join(v.arrayData()->dense, depth,
                  [&](const Value& e) { return elementText(e, depth); });
    case Value::Kind::Object: {
      const ObjectData* o = v.objectData();
      return "[object " +
             (o->className.empty() ? std::string("Object") : shortClassName(o->className)) + "]";
    }
    case Value::Kind::IntVector:
      return join(v.intVectorData()->items, depth, [](int32_t n) { return std::to_string(n); });
    case Value::Kind::UintVector:
      return join(v.uintVectorData()->items, depth, [](uint32_t n) { return std::to_string(n); });
    case Value::Kind::DoubleVector:
      return join(v.doubleVectorData()->items, depth, [](double d) { return formatNumber(d); });
    case Value::Kind::ObjectVector:
      return join(v.objectVectorData()->items, depth,
                  [&](const Value& e) { return elementText(e, depth); });
    case Value::Kind::ByteArray: {
      const auto& b = v.byteArrayData()->bytes;
      return std::string(b.begin(), b.end());
    }
  }
  return "";
}

// --- deep copy ---

class Copier {
 public:
  // Returns the copy that stands for v, making it on the first visit. done_ maps each source
  // container to its copy, so a container reached by two paths is still one shared container in
  // the result.
  Value copy(const Value& v) {
    const void* id = v.identity();
    // Values without an identity hold their content directly, so an ordinary copy is already
    // independent.
    if (!id) return v;
    auto it = done_.find(id);
    if (it != done_.end()) return it->second;
    switch (v.kind()) {
      case Value::Kind::Array: {
        Value out = Value::array();
        // Registered before the elements are copied: an array that contains itself then finds this
        // entry and links to the new array instead of recursing without end. The map's entry and
        // `out` share one container, so what is filled in below shows through both.
        done_.emplace(id, out);
        const ArrayData* src = v.arrayData();
        ArrayData* dst = out.arrayData();
        dst->dense.reserve(src->dense.size());
        for (const Value& e : src->dense) dst->dense.push_back(copy(e));
        dst->assoc.reserve(src->assoc.size());
        for (const auto& [k, e] : src->assoc) dst->assoc.set(k, copy(e));
        return out;
      }
      case Value::Kind::Object: {
        const ObjectData* src = v.objectData();
        Value out = Value::object();
        done_.emplace(id, out);
        ObjectData* dst = out.objectData();
        dst->className = src->className;
        dst->dynamic = src->dynamic;
        // Stays valid because members are copied in order, which leaves the sealed ones at the
        // front of the new list too.
        dst->sealedCount = src->sealedCount;
        dst->members.reserve(src->members.size());
        for (const auto& [k, e] : src->members) dst->members.set(k, copy(e));
        return out;
      }
      case Value::Kind::IntVector:
        return remember(id, Value::intVector(v.intVectorData()->items, v.intVectorData()->fixed));
      case Value::Kind::UintVector:
        return remember(id,
                        Value::uintVector(v.uintVectorData()->items, v.uintVectorData()->fixed));
      case Value::Kind::DoubleVector:
        return remember(
            id, Value::doubleVector(v.doubleVectorData()->items, v.doubleVectorData()->fixed));
      case Value::Kind::ObjectVector: {
        const ObjectVector* src = v.objectVectorData();
        // Starts empty and is filled after being registered, since its elements may lead back to
        // it.
        Value out = Value::objectVector(src->typeName, {}, src->fixed);
        done_.emplace(id, out);
        ObjectVector* dst = out.objectVectorData();
        dst->items.reserve(src->items.size());
        for (const Value& e : src->items) dst->items.push_back(copy(e));
        return out;
      }
      case Value::Kind::ByteArray:
        return remember(id, Value::byteArray(v.byteArrayData()->bytes));
      default:
        return v;
    }
  }

 private:
  // For containers that hold no other values. They cannot be part of a cycle, so building the copy
  // before registering it does no harm.
  Value remember(const void* id, Value out) {
    done_.emplace(id, out);
    return out;
  }
  std::unordered_map<const void*, Value> done_;
};

// --- equality ---

struct PairHash {
  // The standard library has no hash for std::pair. The multiplier makes the order count, since
  // comparing a with b and b with a are separate entries.
  size_t operator()(const std::pair<const void*, const void*>& p) const {
    return std::hash<const void*>{}(p.first) * 31 + std::hash<const void*>{}(p.second);
  }
};

// Structural equality of two value graphs. Use one instance per comparison, because the pairs it
// remembers are only meaningful within a single top-level call.
class Comparer {
 public:
  bool equal(const Value& a, const Value& b) {
    // Kinds are not converted: an Int 1 and a Double 1.0 are unequal here. This also lets the
    // cases below read b with the accessors that fit a.
    if (a.kind() != b.kind()) return false;
    switch (a.kind()) {
      case Value::Kind::Undefined:
      case Value::Kind::Null:
        return true;
      case Value::Kind::Bool:
        return a.asBool() == b.asBool();
      case Value::Kind::Int:
        return a.asInt() == b.asInt();
      case Value::Kind::Double:
      case Value::Kind::Date: {
        // Dates are compared by their raw stored milliseconds, so two different out-of-range dates
        // stay unequal even though both convert to NaN as numbers.
        double x = a.isDate() ? a.dateMs() : a.asNumber();
        double y = b.isDate() ? b.dateMs() : b.asNumber();
        // NaN counts as equal to NaN, unlike the built-in comparison, and 0.0 equals -0.0.
        return x == y || (std::isnan(x) && std::isnan(y));
      }
      case Value::Kind::String:
        return *a.stringData() == *b.stringData();
      default:
        break;
    }
    // The same container on both sides is equal without a walk. Only kinds with a non-null
    // identity get this far, since the scalars have all returned above.
    if (a.identity() == b.identity()) return true;
    // A pair already under comparison is assumed equal; any real difference
    // is found on the path that reaches it first.
    if (!inProgress_.emplace(a.identity(), b.identity()).second) return true;
    switch (a.kind()) {
      case Value::Kind::Array: {
        const ArrayData* x = a.arrayData();
        const ArrayData* y = b.arrayData();
        return equalList(x->dense, y->dense) && equalMembers(x->assoc, y->assoc);
      }
      case Value::Kind::Object: {
        const ObjectData* x = a.objectData();
        const ObjectData* y = b.objectData();
        // Class name, dynamic flag and sealed count are part of equality, so two objects with
        // identical members can still differ.
        return x->className == y->className && x->dynamic == y->dynamic &&
               x->sealedCount == y->sealedCount && equalMembers(x->members, y->members);
      }
      case Value::Kind::IntVector:
        return a.intVectorData()->fixed == b.intVectorData()->fixed &&
               a.intVectorData()->items == b.intVectorData()->items;
      case Value::Kind::UintVector:
        return a.uintVectorData()->fixed == b.uintVectorData()->fixed &&
               a.uintVectorData()->items == b.uintVectorData()->items;
      case Value::Kind::DoubleVector: {
        const DoubleVector* x = a.doubleVectorData();
        const DoubleVector* y = b.doubleVectorData();
        // The items are compared one by one because the vector's own == would make any NaN entry
        // unequal to itself.
        if (x->fixed != y->fixed || x->items.size() != y->items.size()) return false;
        for (size_t i = 0; i < x->items.size(); ++i) {
          double p = x->items[i], q = y->items[i];
          if (!(p == q || (std::isnan(p) && std::isnan(q)))) return false;
        }
        return true;
      }
      case Value::Kind::ObjectVector: {
        const ObjectVector* x = a.objectVectorData();
        const ObjectVector* y = b.objectVectorData();
        return x->typeName == y->typeName && x->fixed == y->fixed && equalList(x->items, y->items);
      }
      case Value::Kind::ByteArray:
        return a.byteArrayData()->bytes == b.byteArrayData()->bytes;
      default:
        return false;
    }
  }

 private:
  bool equalList(const std::vector<Value>& x, const std::vector<Value>& y) {
    if (x.size() != y.size()) return false;
    for (size_t i = 0; i < x.size(); ++i) {
      if (!equal(x[i], y[i])) return false;
    }
    return true;
  }
  // Position matters as well as content: the same names and values added in a different order
  // compare unequal.
  bool equalMembers(const Members& x, const Members& y) {
    if (x.size() != y.size()) return false;
    for (size_t i = 0; i < x.size(); ++i) {
      if (x[i].first != y[i].first || !equal(x[i].second, y[i].second)) return false;
    }
    return true;
  }
  // Pairs stay here after they have been compared, so shared parts are walked once. An entry for a
  // pair that turned out different cannot mislead, since the first difference ends the whole
  // comparison with false.
  std::unordered_set<std::pair<const void*, const void*>, PairHash> inProgress_;
};

// --- JSON ---

void appendJsonString(std::string& out, std::string_view s) {
  static const char* hex = "0123456789abcdef";
  out += '"';
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
      ++i;
    } else if (c == '\n') {
      out += "\\n";
      ++i;
    } else if (c == '\r') {
      out += "\\r";
      ++i;
    } else if (c == '\t') {
      out += "\\t";
      ++i;
    } else if (c < 0x20 || c == 0x7F) {
      out += "\\u00";
      out += hex[c >> 4];
      out += hex[c & 15];
      ++i;
    } else if (c < 0x80) {
      out += static_cast<char>(c);
      ++i;
    } else {
      // Pass valid UTF-8 through; a broken sequence shows as U+FFFD.
      size_t len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
      // The length test has to precede the loop, which would otherwise read past the end when a
      // sequence is cut short.
      bool valid = len > 0 && c < 0xF5 && i + len <= s.size();
      for (size_t k = 1; valid && k < len; ++k) {
        valid = (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
      }
      // Three-byte sequences can have well-formed bytes and still be invalid: E0 followed by less
      // than A0 is an overlong form, and ED followed by A0 or more encodes a surrogate.
      if (valid && len == 3) {
        unsigned char c1 = static_cast<unsigned char>(s[i + 1]);
        valid = !(c == 0xE0 && c1 < 0xA0) && !(c == 0xED && c1 >= 0xA0);
      }
      // Likewise F0 followed by less than 90 is overlong, and F4 followed by 90 or more lies above
      // U+10FFFF.
      if (valid && len == 4) {
        unsigned char c1 = static_cast<unsigned char>(s[i + 1]);
        valid = !(c == 0xF0 && c1 < 0x90) && !(c == 0xF4 && c1 >= 0x90);
      }
      if (valid) {
        out.append(s.substr(i, len));
        i += len;
      } else {
        out += "\\ufffd";
        // Only one byte is skipped, so a valid character right after a broken lead byte survives.
        // Leftover continuation bytes each get their own replacement.
        ++i;
      }
    }
  }
  out += '"';
}

std::string jsonDouble(double d) {
  // JSON has no literal for NaN or the infinities, so they are wrapped, as in {"$double":"NaN"}.
  if (!std::isfinite(d)) return std::string("{\"$double\":\"") + formatNumber(d) + "\"}";
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d);
  (void)ec;
  std::string s(buf, end);
  // Keeps doubles apart from integers in the text: 3.0 comes out of to_chars as "3" and is written
  // "3.0", while an Int 3 stays "3". Forms such as "1e+20" are already distinct.
  if (s.find_first_of(".eEn") == std::string::npos) s += ".0";
  return s;
}

// Writes a value graph as JSON, with "$"-prefixed keys for what plain JSON cannot express.
// countReaches must run on the same root before write: without the counts no container gets an id,
// and a cycle would recurse without end.
class JsonWriter {
 public:
  explicit JsonWriter(int indent) : indent_(indent) {}

  void write(const Value& v, int level) {
    switch (v.kind()) {
      case Value::Kind::Undefined:
        out += "{\"$undefined\":true}";
        return;
      case Value::Kind::Null:
        out += "null";
        return;
      case Value::Kind::Bool:
        out += v.asBool() ? "true" : "false";
        return;
      case Value::Kind::Int:
        out += std::to_string(v.asInt());
        return;
      case Value::Kind::Double:
        out += jsonDouble(v.asNumber());
        return;
      case Value::Kind::String:
        appendJsonString(out, *v.stringData());
        return;
      case Value::Kind::Date:
        out += "{\"$date\":" + jsonDouble(v.dateMs()) + "}";
        return;
      default:
        break;
    }
    // This reference stays valid while nested containers add entries, because unordered_map keeps
    // its elements in place when it rehashes.
    Seen& seen = seen_[v.identity()];
    if (seen.id != 0) {
      // Written already, or being written (a cycle): name it instead of writing it again, so
      // that the text grows with the graph, not with the paths through it.
      out += seen.open ? "{\"$cycle\":true,\"$ref\":" : "{\"$ref\":";
      out += std::to_string(seen.id);
      out += '}';
      return;
    }
    // Containers reached once need no id and take the plainer form. In a cycle every entry point
    // is reached at least twice: once from outside and once from within.
    if (seen.reached < 2) return writeContainer(v, level, 0);
    seen.id = ++lastId_;
    // While this is set, a reference met further down points back to an ancestor and is marked
    // "$cycle". Once cleared, later references are plain "$ref".
    seen.open = true;
    writeContainer(v, level, seen.id);
    seen.open = false;
  }

  // Counts how often each container is reached, so that only shared ones carry "$id".
  void countReaches(const Value& v) {
    if (!v.isContainer()) return;
    // Every arrival is counted, but only the first descends, which ends cycles and keeps the work
    // proportional to the size of the graph.
    if (seen_[v.identity()].reached++ > 0) return;
    auto each = [this](const std::vector<Value>& items) {
      for (const Value& e : items) countReaches(e);
    };
    switch (v.kind()) {
      case Value::Kind::Array:
        each(v.arrayData()->dense);
        for (const auto& [k, e] : v.arrayData()->assoc) countReaches(e);
        break;
      case Value::Kind::Object:
        for (const auto& [k, e] : v.objectData()->members) countReaches(e);
        break;
      case Value::Kind::ObjectVector:
        each(v.objectVectorData()->items);
        break;
      // The remaining containers hold only numbers or bytes, so there is nothing below them to
      // count.
      default:
        break;
    }
  }

  std::string out;

 private:
  void newline(int level) {
    // A negative indent selects compact text on one line. An indent of 0 still breaks lines, with
    // no leading spaces.
    if (indent_ < 0) return;
    out += '\n';
    out.append(static_cast<size_t>(level * indent_), ' ');
  }
  // Writes `"key":` with the separator that precedes it.
  void key(std::string_view k, bool& first, int level) {
    if (!first) out += ',';
    first = false;
    newline(level);
    appendJsonString(out, k);
    out += indent_ < 0 ? ":" : ": ";
  }
  // Numbers of typed vectors go on one line; they are long and flat.
  template <typename Items, typename Fn>
  void list(const Items& items, int level, Fn each, bool oneLine = false) {
    out += '[';
    // An empty list is "[]" in both layouts, with no line break between the brackets.
    if (items.empty()) {
      out += ']';
      return;
    }
    bool first = true;
    for (const auto& item : items) {
      if (!first) out += (oneLine && indent_ >= 0) ? ", " : ",";
      first = false;
      if (!oneLine) newline(level + 1);
      each(item);
    }
    if (!oneLine) newline(level);
    out += ']';
  }
  // Takes the caller's `first`, so that members written after "$id" or "$class" are preceded by a
  // comma.
  void members(const Members& m, bool& first, int level) {
    for (const auto& [k, e] : m) {
      key(k, first, level + 1);
      write(e, level + 1);
    }
  }
  void closeObject(bool first, int level) {
    // When nothing was written between the braces the object closes at once, as "{}".
    if (!first) newline(level);
    out += '}';
  }
  void values(const std::vector<Value>& items, int level) {
    list(items, level, [&](const Value& e) { write(e, level + 1); });
  }

  // Opens the JSON object of a container, with its "$id" when it is shared.
  void open(uint32_t id, bool& first, int level) {
    out += '{';
    // An id of 0 means the container is not shared. `first` then stays true, and the next key
    // starts without a comma.
    if (id == 0) return;
    key("$id", first, level + 1);
    out += std::to_string(id);
  }

  void writeContainer(const Value& v, int level, uint32_t id) {
    bool first = true;
    switch (v.kind()) {
      case Value::Kind::Array: {
        const ArrayData* a = v.arrayData();
        // A bare JSON array has no room for an id or named members, so it is used only when there
        // are neither. A shared array holding 1 is written compactly as {"$id":1,"$array":[1]}.
        if (a->assoc.empty() && id == 0) {
          values(a->dense, level);
          return;
        }
        open(id, first, level);
        key("$array", first, level + 1);
        values(a->dense, level + 1);
        if (!a->assoc.empty()) {
          key("$assoc", first, level + 1);
          out += '{';
          // The nested object tracks its own commas; reusing `first` would put one straight after
          // its opening brace.
          bool innerFirst = true;
          members(a->assoc, innerFirst, level + 1);
          closeObject(innerFirst, level + 1);
        }
        closeObject(first, level);
        return;
      }
      case Value::Kind::Object: {
        const ObjectData* o = v.objectData();
        open(id, first, level);
        if (!o->className.empty()) {
          key("$class", first, level + 1);
          appendJsonString(out, o->className);
        }
        members(o->members, first, level);
        closeObject(first, level);
        return;
      }
      case Value::Kind::IntVector:
        open(id, first, level);
        key("$vector.int", first, level + 1);
        list(
            v.intVectorData()->items, level + 1, [&](int32_t n) { out += std::to_string(n); },
            true);
        fixedFlag(v.intVectorData()->fixed, first, level);
        closeObject(first, level);
        return;
      case Value::Kind::UintVector:
        open(id, first, level);
        key("$vector.uint", first, level + 1);
        list(
            v.uintVectorData()->items, level + 1, [&](uint32_t n) { out += std::to_string(n); },
            true);
        fixedFlag(v.uintVectorData()->fixed, first, level);
        closeObject(first, level);
        return;
      case Value::Kind::DoubleVector:
        open(id, first, level);
        key("$vector.double", first, level + 1);
        list(
            v.doubleVectorData()->items, level + 1, [&](double d) { out += jsonDouble(d); }, true);
        fixedFlag(v.doubleVectorData()->fixed, first, level);
        closeObject(first, level);
        return;
      case Value::Kind::ObjectVector: {
        const ObjectVector* ov = v.objectVectorData();
        open(id, first, level);
        key("$vector.object", first, level + 1);
        values(ov->items, level + 1);
        key("$type", first, level + 1);
        appendJsonString(out, ov->typeName);
        fixedFlag(ov->fixed, first, level);
        closeObject(first, level);
        return;
      }
      case Value::Kind::ByteArray: {
        static const char* hex = "0123456789abcdef";
        open(id, first, level);
        key("$bytes", first, level + 1);
        out += '"';
        // Two lower-case hex digits per byte, high half first, with no separators: the bytes 10
        // and 255 give "0aff".
        for (uint8_t b : v.byteArrayData()->bytes) {
          out += hex[b >> 4];
          out += hex[b & 15];
        }
        out += '"';
        closeObject(first, level);
        return;
      }
      default:
        return;
    }
  }
  // The key is left out when false, so its absence means the vector can grow.
  void fixedFlag(bool fixed, bool& first, int level) {
    if (!fixed) return;
    key("$fixed", first, level + 1);
    out += "true";
  }

  // What is known about one container: `reached` is filled by the counting pass, the other two
  // fields by the writing pass.
  struct Seen {
    uint32_t reached = 0;
    uint32_t id = 0;  // shared ones: numbered in writing order once written
    bool open = false;
  };
  int indent_;
  std::unordered_map<const void*, Seen> seen_;
  // Ids start at 1, since 0 marks a container that has none.
  uint32_t lastId_ = 0;
};

}  // namespace

namespace {
// White space as the runtime's Number() trims it, including the no-break and
// ideographic spaces that hand-edited tables carry.
std::string_view trimNumberSpace(std::string_view s) {
  // An explicit list, as std::isspace depends on the locale and is undefined for negative char
  // values.
  auto ascii = [](char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
  };
  // Each turn strips one space from the front or the back, in any mix, until neither end has one.
  // The two multi-byte spaces are removed whole, so no stray bytes stay behind. Text made only of
  // spaces ends up empty.
  for (;;) {
    if (!s.empty() && ascii(s.front())) {
      s.remove_prefix(1);
    } else if (s.starts_with("\xC2\xA0")) {
      s.remove_prefix(2);
    } else if (s.starts_with("\xE3\x80\x80")) {
      s.remove_prefix(3);
    } else if (!s.empty() && ascii(s.back())) {
      s.remove_suffix(1);
    } else if (s.ends_with("\xC2\xA0")) {
      s.remove_suffix(2);
    } else if (s.ends_with("\xE3\x80\x80")) {
      s.remove_suffix(3);
    } else {
      return s;
    }
  }
}
}  // namespace

// Converts text the way Number() does: surrounding space is ignored and the rest must be a number
// in full, otherwise the result is NaN. A partial match such as "12px" is not accepted.
double stringToNumber(std::string_view text) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  std::string_view s = trimNumberSpace(text);
  // Empty or blank text is 0, not NaN.
  if (s.empty()) return 0.0;
  // Tested before the sign is removed, so hexadecimal takes no sign: "-0x10" later fails on the
  // 'x' and gives NaN. So does a bare "0x", which is too short to enter here.
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    double n = 0;
    for (char c : s.substr(2)) {
      int d;
      if (c >= '0' && c <= '9') {
        d = c - '0';
      } else if (c >= 'a' && c <= 'f') {
        d = c - 'a' + 10;
      } else if (c >= 'A' && c <= 'F') {
        d = c - 'A' + 10;
      } else {
        return kNaN;
      }
      // Accumulates in a double, so long inputs lose precision instead of overflowing an integer.
      // "0xFF" goes 15, then 15 * 16 + 15 = 255.
      n = n * 16 + d;
    }
    return n;
  }
  bool negative = false;
  // The sign is handled here because from_chars rejects '+'.
  if (s[0] == '+' || s[0] == '-') {
    negative = s[0] == '-';
    s.remove_prefix(1);
  }
  if (s == "Infinity") return negative ? -kInf : kInf;
  // Catches a lone sign and a doubled one. Without this test, "+-5" would reach from_chars as "-5"
  // and be read as a number.
  if (s.empty() || s[0] == '+' || s[0] == '-') return kNaN;
  // from_chars also reads "inf" and "nan"; the runtime reads only digits here.
  for (char c : s) {
    if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-')) {
      return kNaN;
    }
  }
  double d = 0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
  if (ec == std::errc::result_out_of_range) {
    // Overflow reads as infinity, underflow as zero.
    d = (s.find_first_of("eE") != std::string_view::npos &&
         s.find("e-") == std::string_view::npos && s.find("E-") == std::string_view::npos)
            ? kInf
            : 0.0;
  } else if (ec != std::errc() || ptr != s.data() + s.size()) {
    // The character filter lets through oddly arranged text such as "1.2.3" or "12-3"; from_chars
    // stops partway through it, and the unread rest makes the result NaN.
    return kNaN;
  }
  return negative ? -d : d;
}

// --- Members ---

void Members::rebuildIndex() const {
  // Refills the name-to-position map from the list. It is const because the index is only a cache
  // over items_, built during lookups.
  index_.clear();
  index_.reserve(items_.size());
  for (size_t i = 0; i < items_.size(); ++i) index_.emplace(items_[i].first, i);
  indexed_ = true;
}

// Returns the member's position or -1. Long lists use the hash index, which is built on the first
// such lookup and not while members are being added, so filling a list that is not searched costs
// nothing extra.
long Members::indexOf(std::string_view key) const {
  if (items_.size() <= kIndexThreshold) {
    for (size_t i = 0; i < items_.size(); ++i) {
      if (items_[i].first == key) return static_cast<long>(i);
    }
    return -1;
  }
  if (!indexed_) rebuildIndex();
  auto it = index_.find(key);
  return it == index_.end() ? -1 : static_cast<long>(it->second);
}

const Value* Members::find(std::string_view key) const {
  long i = indexOf(key);
  return i < 0 ? nullptr : &items_[static_cast<size_t>(i)].second;
}

// The pointer refers into the item list, so adding or removing members can leave it dangling.
Value* Members::find(std::string_view key) {
  long i = indexOf(key);
  return i < 0 ? nullptr : &items_[static_cast<size_t>(i)].second;
}

// Replacing a value keeps the member's place in the order; a new name goes to the end. The
// returned reference holds only until the list next changes.
Value& Members::set(std::string_view key, Value v) {
  long i = indexOf(key);
  if (i >= 0) {
    Value& slot = items_[static_cast<size_t>(i)].second;
    slot = std::move(v);
    return slot;
  }
  items_.emplace_back(std::string(key), std::move(v));
  // An index that already exists must learn of the new member, or lookups would miss it. If there
  // is none, the next lookup that needs one builds it.
  if (indexed_) index_.emplace(items_.back().first, items_.size() - 1);
  return items_.back().second;
}

// Unlike set, leaves an existing member untouched and returns false.
bool Members::add(std::string_view key, Value v) {
  if (indexOf(key) >= 0) return false;
  items_.emplace_back(std::string(key), std::move(v));
  if (indexed_) index_.emplace(items_.back().first, items_.size() - 1);
  return true;
}

bool Members::remove(std::string_view key) {
  long i = indexOf(key);
  if (i < 0) return false;
  items_.erase(items_.begin() + i);
  // Erasing shifts every later member down by one, so the stored positions are wrong from here on.
  // The index is dropped and rebuilt when a lookup needs it.
  index_.clear();
  indexed_ = false;
  return true;
}

void Members::clear() {
  items_.clear();
  index_.clear();
  indexed_ = false;
}

// --- Value ---

Value Value::date(double msSinceEpoch) {
  Value v;
  // Stored without a range check; asNumber and the text form are what treat an out-of-range time
  // as invalid.
  v.v_ = Date{msSinceEpoch};
  return v;
}

Value Value::array(std::vector<Value> dense) {
  Value v;
  auto a = std::make_shared<ArrayData>();
  a->dense = std::move(dense);
  v.v_ = std::move(a);
  return v;
}

Value Value::object() {
  Value v;
  v.v_ = std::make_shared<ObjectData>();
  return v;
}

// Builds an object whose first sealedCount members are the class's own. Members added later go
// behind them, so position alone tells sealed from dynamic.
Value Value::typedObject(std::string className, std::vector<std::pair<std::string, Value>> sealed,
                         bool dynamic) {
  Value v;
  auto o = std::make_shared<ObjectData>();
  o->className = std::move(className);
  o->dynamic = dynamic;
  for (auto& [k, e] : sealed) {
    // Checked before the set below, so a repeated name is counted once: a, b, a leaves two
    // members, a sealedCount of 2 and the last value given for a.
    if (!o->members.find(k)) ++o->sealedCount;
    o->members.set(k, std::move(e));
  }
  v.v_ = std::move(o);
  return v;
}

Value Value::intVector(std::vector<int32_t> items, bool fixed) {
  Value v;
  v.v_ = std::make_shared<IntVector>(IntVector{fixed, std::move(items)});
  return v;
}

Value Value::uintVector(std::vector<uint32_t> items, bool fixed) {
  Value v;
  v.v_ = std::make_shared<UintVector>(UintVector{fixed, std::move(items)});
  return v;
}

Value Value::doubleVector(std::vector<double> items, bool fixed) {
  Value v;
  v.v_ = std::make_shared<DoubleVector>(DoubleVector{fixed, std::move(items)});
  return v;
}

Value Value::objectVector(std::string typeName, std::vector<Value> items, bool fixed) {
  Value v;
  // The braces fill the fields in declaration order: here the type name, then the flag, then the
  // items. Reordering the struct's fields would require changing this line.
  v.v_ = std::make_shared<ObjectVector>(ObjectVector{std::move(typeName), fixed, std::move(items)});
  return v;
}

Value Value::byteArray(std::vector<uint8_t> bytes) {
  Value v;
  v.v_ = std::make_shared<ByteArray>(ByteArray{std::move(bytes)});
  return v;
}

const char* Value::kindName(Kind k) {
  switch (k) {
    case Kind::Undefined:
      return "undefined";
    case Kind::Null:
      return "null";
    case Kind::Bool:
      return "bool";
    case Kind::Int:
      return "int";
    case Kind::Double:
      return "double";
    case Kind::String:
      return "string";
    case Kind::Date:
      return "date";
    case Kind::Array:
      return "array";
    case Kind::Object:
      return "object";
    case Kind::IntVector:
      return "vector.int";
    case Kind::UintVector:
      return "vector.uint";
    case Kind::DoubleVector:
      return "vector.double";
    case Kind::ObjectVector:
      return "vector.object";
    case Kind::ByteArray:
      return "bytes";
  }
  return "?";
}

bool Value::isVector() const {
  Kind k = kind();
  return k == Kind::IntVector || k == Kind::UintVector || k == Kind::DoubleVector ||
         k == Kind::ObjectVector;
}

// Converts scalars to a number; undefined and all containers give NaN. An invalid date gives NaN
// here too, whereas dateMs returns the stored figure.
double Value::asNumber() const {
  switch (kind()) {
    case Kind::Null:
      return 0.0;
    case Kind::Bool:
      return std::get<bool>(v_) ? 1.0 : 0.0;
    case Kind::Int:
      return std::get<int32_t>(v_);
    case Kind::Double:
      return std::get<double>(v_);
    case Kind::String:
      return stringToNumber(std::get<std::string>(v_));
    case Kind::Date: {
      // An out-of-range date is an invalid one, whose time is NaN.
      double ms = std::get<Date>(v_).ms;
      return std::fabs(ms) <= kMaxDateMs ? ms : std::nan("");
    }
    default:
      return std::nan("");
  }
}

// Non-integer kinds go through asNumber, lose their fraction and wrap around 2^32 rather than
// clamp, so 2147483648.0 gives -2147483648.
int32_t Value::asInt() const {
  if (isInt()) return std::get<int32_t>(v_);
  double d = asNumber();
  // Must come before the wrap: fmod of an infinity is NaN, and casting NaN to an integer is
  // undefined behaviour.
  if (!std::isfinite(d)) return 0;
  return static_cast<int32_t>(toInt32Range(d, 4294967296.0, 2147483648.0));
}

// Negative values wrap on both paths: an Int -1 and a Double -1.0 each give 4294967295.
uint32_t Value::asUint() const {
  if (isInt()) return static_cast<uint32_t>(std::get<int32_t>(v_));
  double d = asNumber();
  if (!std::isfinite(d)) return 0;
  return static_cast<uint32_t>(toInt32Range(d, 4294967296.0, 4294967296.0));
}

// Only emptiness makes a string false, so "0" and "false" are both true. Dates and containers are
// true whatever they hold, an empty array included.
bool Value::asBool() const {
  switch (kind()) {
    case Kind::Undefined:
    case Kind::Null:
      return false;
    case Kind::Bool:
      return std::get<bool>(v_);
    case Kind::Int:
      return std::get<int32_t>(v_) != 0;
    case Kind::Double: {
      double d = std::get<double>(v_);
      return d != 0 && !std::isnan(d);
    }
    case Kind::String:
      return !std::get<std::string>(v_).empty();
    default:
      return true;
  }
}

std::string Value::asString() const {
  return toText(*this, 0);
}

// The stored milliseconds as given, even when out of range; NaN when this is not a date.
double Value::dateMs() const {
  const Date* d = std::get_if<Date>(&v_);
  return d ? d->ms : std::nan("");
}

// Null unless the value is an array, so callers can use it as a kind test. It is const yet hands
// out a mutable pointer, because the container is shared and not part of the value itself. The
// accessors below work the same way.
ArrayData* Value::arrayData() const {
  auto p = std::get_if<std::shared_ptr<ArrayData>>(&v_);
  return p ? p->get() : nullptr;
}
ObjectData* Value::objectData() const {
  auto p = std::get_if<std::shared_ptr<ObjectData>>(&v_);
  return p ? p->get() : nullptr;
}
IntVector* Value::intVectorData() const {
  auto p = std::get_if<std::shared_ptr<IntVector>>(&v_);
  return p ? p->get() : nullptr;
}
UintVector* Value::uintVectorData() const {
  auto p = std::get_if<std::shared_ptr<UintVector>>(&v_);
  return p ? p->get() : nullptr;
}
DoubleVector* Value::doubleVectorData() const {
  auto p = std::get_if<std::shared_ptr<DoubleVector>>(&v_);
  return p ? p->get() : nullptr;
}
ObjectVector* Value::objectVectorData() const {
  auto p = std::get_if<std::shared_ptr<ObjectVector>>(&v_);
  return p ? p->get() : nullptr;
}
ByteArray* Value::byteArrayData() const {
  auto p = std::get_if<std::shared_ptr<ByteArray>>(&v_);
  return p ? p->get() : nullptr;
}

// The address of the shared container, or null for kinds that hold their content directly. Two
// values have the same non-null identity exactly when a change through one shows in the other.
const void* Value::identity() const {
  return std::visit(
      [](const auto& x) -> const void* {
        using T = std::decay_t<decltype(x)>;
        // Tells the shared_ptr alternatives apart by their get() member, so a new container kind
        // held that way is covered without an edit here.
        if constexpr (requires { x.get(); }) {
          return static_cast<const void*>(x.get());
        } else {
          (void)sizeof(T);
          return nullptr;
        }
      },
      v_);
}

Value Value::get(std::string_view key) const {
  if (const ObjectData* o = objectData()) {
    const Value* m = o->members.find(key);
    return m ? *m : Value();
  }
  if (const ArrayData* a = arrayData()) {
    size_t i;
    // Positions within the dense part win. An index beyond it, such as "7" in an array of three,
    // can still be found among the named entries.
    if (parseIndex(key, i) && i < a->dense.size()) return a->dense[i];
    const Value* m = a->assoc.find(key);
    return m ? *m : Value();
  }
  return Value();
}

// Changes the shared container, so other values holding it see the new member. Kinds other than
// objects and arrays ignore the call.
void Value::set(std::string_view key, Value v) {
  if (ObjectData* o = objectData()) {
    // A member beyond a sealed object's own makes it dynamic: that is how it is written, and
    // how it then reads back.
    if (!o->dynamic && !o->members.find(key)) o->dynamic = true;
    o->members.set(key, std::move(v));
    return;
  }
  if (ArrayData* a = arrayData()) {
    size_t i;
    // The dense part accepts an overwrite or an append, but no gap: in an array of two, "2"
    // appends while "5" becomes a named entry. If the name already exists there, it is updated in
    // place, so this call does not create a second entry in the dense part.
    if (parseIndex(key, i) && i <= a->dense.size() && !a->assoc.find(key)) {
      if (i == a->dense.size()) {
        a->dense.push_back(std::move(v));
      } else {
        a->dense[i] = std::move(v);
      }
      return;
    }
    a->assoc.set(key, std::move(v));
  }
}

// A hole left by remove still counts as present, because only the length of the dense part is
// checked.
bool Value::has(std::string_view key) const {
  if (const ObjectData* o = objectData()) return o->members.find(key) != nullptr;
  if (const ArrayData* a = arrayData()) {
    size_t i;
    if (parseIndex(key, i) && i < a->dense.size()) return true;
    return a->assoc.find(key) != nullptr;
  }
  return false;
}

bool Value::remove(std::string_view key) {
  if (ObjectData* o = objectData()) {
    long i = o->members.indexOf(key);
    if (i < 0) return false;
    // The sealed members are the first sealedCount in the list, so removing one must shrink that
    // count, or the first dynamic member would be taken for a sealed one.
    if (static_cast<size_t>(i) < o->sealedCount) --o->sealedCount;
    o->members.remove(key);
    return true;
  }
  if (ArrayData* a = arrayData()) {
    size_t i;
    // The runtime leaves a hole; the dense part keeps its length.
    if (parseIndex(key, i) && i < a->dense.size()) {
      a->dense[i] = Value();
      return true;
    }
    return a->assoc.remove(key);
  }
  return false;
}

// Names in insertion order; for arrays, the dense positions come first, holes included. Vectors
// and byte arrays return an empty list although they have a length.
std::vector<std::string> Value::keys() const {
  std::vector<std::string> out;
  if (const ObjectData* o = objectData()) {
    out.reserve(o->members.size());
    for (const auto& m : o->members) out.push_back(m.first);
  } else if (const ArrayData* a = arrayData()) {
    out.reserve(a->dense.size() + a->assoc.size());
    for (size_t i = 0; i < a->dense.size(); ++i) out.push_back(std::to_string(i));
    for (const auto& m : a->assoc) out.push_back(m.first);
  }
  return out;
}

// The reference takes its own handle on the container and its own copy of the key, so it does not
// depend on the caller's string. It holds the member's value as read now and does not follow later
// changes made elsewhere.
Value::Ref Value::operator[](std::string_view key) {
  return Ref(*this, std::string(key));
}

Value::Ref Value::operator[](size_t i) {
  return Ref(*this, i);
}

// Counts elements of list-like kinds. Strings and objects give 0, and an array's named entries are
// not counted.
size_t Value::length() const {
  switch (kind()) {
    case Kind::Array:
      return arrayData()->dense.size();
    case Kind::IntVector:
      return intVectorData()->items.size();
    case Kind::UintVector:
      return uintVectorData()->items.size();
    case Kind::DoubleVector:
      return doubleVectorData()->items.size();
    case Kind::ObjectVector:
      return objectVectorData()->items.size();
    case Kind::ByteArray:
      return byteArrayData()->bytes.size();
    default:
      return 0;
  }
}

Value Value::at(size_t i) const {
  // length() is 0 for kinds without elements, so this one test covers those as well as every index
  // out of range.
  if (i >= length()) return Value();
  switch (kind()) {
    case Kind::Array:
      return arrayData()->dense[i];
    case Kind::IntVector:
      return intVectorData()->items[i];
    case Kind::UintVector:
      return uintVectorData()->items[i];
    case Kind::DoubleVector:
      return doubleVectorData()->items[i];
    case Kind::ObjectVector:
      return objectVectorData()->items[i];
    case Kind::ByteArray:
      return static_cast<int32_t>(byteArrayData()->bytes[i]);
    default:
      return Value();
  }
}

namespace {
// Writes slot i of a typed list: in range, or one past the end when it may grow.
template <typename T, typename Convert>
void setItem(std::vector<T>& items, bool fixed, size_t i, const Value& v, Convert convert) {
  // Any other index, such as one leaving a gap or one past the end of a fixed vector, is dropped
  // without a sign to the caller.
  if (i < items.size()) {
    items[i] = convert(v);
  } else if (i == items.size() && !fixed) {
    items.push_back(convert(v));
  }
}
}  // namespace

// Stores by position, converting to the element type of typed lists. Arrays and byte arrays grow
// to reach i, while vectors grow by at most one slot and only when not fixed.
void Value::setAt(size_t i, Value v) {
  switch (kind()) {
    case Kind::Array: {
      auto& dense = arrayData()->dense;
      // Skipped slots get default values: writing index 5 in an array of two makes its length 6,
      // with 2 to 4 as fillers.
      if (i >= dense.size()) dense.resize(i + 1);
      dense[i] = std::move(v);
      return;
    }
    case Kind::IntVector:
      setItem(intVectorData()->items, intVectorData()->fixed, i, v,
              [](const Value& x) { return x.asInt(); });
      return;
    case Kind::UintVector:
      setItem(uintVectorData()->items, uintVectorData()->fixed, i, v,
              [](const Value& x) { return x.asUint(); });
      return;
    case Kind::DoubleVector:
      setItem(doubleVectorData()->items, doubleVectorData()->fixed, i, v,
              [](const Value& x) { return x.asNumber(); });
      return;
    case Kind::ObjectVector:
      setItem(objectVectorData()->items, objectVectorData()->fixed, i, v,
              [](const Value& x) { return x; });
      return;
    case Kind::ByteArray: {
      auto& bytes = byteArrayData()->bytes;
      if (i >= bytes.size()) bytes.resize(i + 1);
      // Keeps the low eight bits, so 300 is stored as 44 and -1 as 255. Skipped bytes are zero.
      bytes[i] = static_cast<uint8_t>(v.asInt() & 0xFF);
      return;
    }
    default:
      return;
  }
}

// Appends by writing one past the end, so a fixed vector stays unchanged, as do objects and
// scalars.
void Value::push(Value v) {
  size_t n = length();
  if (isArray() || isVector() || isByteArray()) setAt(n, std::move(v));
}

Value Value::deepCopy() const {
  return Copier().copy(*this);
}

// Containers must be the very same one; equal content is not enough. Other kinds fall back to ==,
// so NaN is the same as NaN, and Int 1 differs from Double 1.0.
bool Value::sameAs(const Value& other) const {
  if (isContainer() || other.isContainer()) return identity() == other.identity();
  return *this == other;
}

bool operator==(const Value& a, const Value& b) {
  return Comparer().equal(a, b);
}

std::string Value::toJson(int indent) const {
  JsonWriter w(indent);
  // Has to precede write, which relies on these counts to decide what gets an id.
  w.countReaches(*this);
  w.write(*this, 0);
  return std::move(w.out);
}

// --- Ref ---

Value::Ref::Ref(Value owner, std::string key)
    : Value(owner.get(key)), owner_(std::move(owner)), key_(std::move(key)) {}

// The base class is initialised before the members, so the element is read from `owner` before it
// is moved into owner_.
Value::Ref::Ref(Value owner, size_t index)
    : Value(owner.at(index)), owner_(std::move(owner)), index_(index), byIndex_(true) {}

// Writes through to the owner, then reads the slot back, so this reference shows what was really
// stored. Assigning 1.9 to an int vector's element leaves 1 here, and a write the owner ignored
// leaves the old content.
Value::Ref& Value::Ref::operator=(const Value& v) {
  if (byIndex_) {
    owner_.setAt(index_, v);
    // The cast selects the base class's assignment; assigning to *this directly would call this
    // operator again without end.
    static_cast<Value&>(*this) = owner_.at(index_);
  } else {
    owner_.set(key_, v);
    static_cast<Value&>(*this) = owner_.get(key_);
  }
  return *this;
}

}  // namespace rt

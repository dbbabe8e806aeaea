/*
 * Turns AMF3 bytes into a Value tree by recursive descent. decode() runs one Decoder, whose
 * value() reads a marker and hands containers to methods that call value() again for their parts.
 * Strings, objects and traits each have a table, filled in input order, that later references
 * index, so every item must be registered at the right moment. Each step returns false on failure
 * and the first error recorded is the one reported. Two running totals, string bytes spent and
 * values reached, limit what a short input can expand to.
 */
#include <algorithm>
#include <bit>
#include <cstdio>
#include <new>
#include <string_view>

#include "platform/store/Amf3.h"
#include "platform/store/Amf3Markers.h"

namespace rt::amf3 {

namespace {

// Counts are only trusted as far as the input holds one byte per item, and a
// Value is much larger than a byte, so lists grow as items actually arrive.
constexpr size_t kMaxReserve = 1024;

// The views point into the input, so copying or moving a Traits leaves them valid.
struct Traits {
  std::string_view className;
  bool dynamic = false;
  std::vector<std::string_view> names;
};

class Decoder {
 public:
  // The reserves are only guesses from the input size, capped at 256; the tables still grow as
  // needed.
  explicit Decoder(std::span<const uint8_t> in) : in_(in) {
    strings_.reserve(std::min<size_t>(in.size() / 8, 256));
    objects_.reserve(std::min<size_t>(in.size() / 16, 256));
    slots_.reserve(objects_.capacity());
  }

  // Reads one value at pos_ and leaves in reach_ how many values it reaches. The count starts at 1
  // for scalars, and the object-table methods overwrite it, so a caller must use it before reading
  // another value.
  bool value(Value& out) {
    reach_ = 1;
    size_t start = pos_;
    uint8_t marker = 0;
    if (!byte(marker, "value marker")) return false;
    switch (marker) {
      case kUndefined:
        out = Value();
        return true;
      case kNull:
        out = Value(nullptr);
        return true;
      case kFalse:
        out = Value(false);
        return true;
      case kTrue:
        out = Value(true);
        return true;
      // The wire holds 29 bits with no sign. Shifting left by 3 puts bit 28 in the sign position
      // and shifting back spreads it: 0x1FFFFFFF becomes -1, while 0x0FFFFFFF stays 268435455.
      case kInteger: {
        uint32_t u;
        if (!u29(u)) return false;
        // Sign-extend from 29 bits.
        int32_t n = static_cast<int32_t>(u << 3) >> 3;
        out = Value(n);
        return true;
      }
      case kDouble: {
        double d;
        if (!number(d)) return false;
        out = Value(d);
        return true;
      }
      case kString: {
        std::string_view s;
        if (!string(s)) return false;
        return materialise(s, out);
      }
      case kXmlDoc:
      case kXml:
        return xml(out);
      case kDate:
        return date(out);
      case kArray:
      case kObject:
      case kByteArray:
      case kVectorInt:
      case kVectorUint:
      case kVectorDouble:
      case kVectorObject:
        return container(marker, start, out);
      case kDictionary:
        return fail(DecodeErrc::Unsupported, start, "dictionaries are not supported");
      default: {
        char msg[48];
        std::snprintf(msg, sizeof msg, "unknown value marker 0x%02x", marker);
        return fail(DecodeErrc::Malformed, start, msg);
      }
    }
  }

  size_t pos() const { return pos_; }
  const DecodeError& error() const { return error_; }

 private:
  // Keeps only the first error, so the innermost cause survives while callers unwind. It returns
  // false so that a caller can report and leave in one statement.
  bool fail(DecodeErrc kind, size_t offset, std::string message) {
    if (!failed_) {
      failed_ = true;
      error_.kind = kind;
      error_.offset = offset;
      error_.message = std::move(message);
    }
    return false;
  }

  size_t remaining() const { return in_.size() - pos_; }

  // Comparing with what is left, rather than adding n to pos_, cannot overflow. pos_ never passes
  // the end of the input, so remaining() does not wrap either.
  bool need(size_t n, const char* what) {
    if (n <= remaining()) return true;
    return fail(DecodeErrc::Truncated, pos_,
                std::string("truncated ") + what + ": " + std::to_string(n) + " bytes needed, " +
                    std::to_string(remaining()) + " left");
  }

  bool byte(uint8_t& b, const char* what) {
    if (pos_ < in_.size()) [[likely]] {
      b = in_[pos_++];
      return true;
    }
    // Nothing is left here, so this call fails and records the truncation.
    return need(1, what);
  }

  // Reads a variable-length integer, high bits first. The first three bytes give 7 bits each and
  // use their top bit to say that more follows; a fourth gives all 8, for 29 in total. The bytes
  // 81 00 give (1 << 7) | 0 = 128.
  bool u29(uint32_t& out) {
    if (pos_ < in_.size() && in_[pos_] < 0x80) [[likely]] {
      out = in_[pos_++];
      return true;
    }
    uint32_t n = 0;
    for (int i = 0; i < 4; ++i) {
      uint8_t b = 0;
      if (!byte(b, "integer")) return false;
      if (i == 3) {
        out = (n << 8) | b;
        return true;
      }
      n = (n << 7) | (b & 0x7F);
      if (!(b & 0x80)) {
        out = n;
        return true;
      }
    }
    return false;
  }

  // Callers have checked that the bytes are there.
  uint32_t rawBe32() {
    uint32_t n = static_cast<uint32_t>(in_[pos_]) << 24 |
                 static_cast<uint32_t>(in_[pos_ + 1]) << 16 |
                 static_cast<uint32_t>(in_[pos_ + 2]) << 8 | in_[pos_ + 3];
    pos_ += 4;
    return n;
  }
  double rawNumber() {
    // Separate statements fix the order of the reads: the high word comes first in the input.
    uint64_t hi = rawBe32();
    uint64_t lo = rawBe32();
    return std::bit_cast<double>(hi << 32 | lo);
  }

  bool number(double& out) {
    if (!need(8, "double")) return false;
    out = rawNumber();
    return true;
  }

  // The budget is charged before the copy is made, so a refused string allocates nothing.
  bool materialise(std::string_view s, Value& out) {
    if (!spend(s.size())) return false;
    out = Value(s);
    return true;
  }

  // Strings are copied out of the string table each time they are referenced, so a short
  // input could otherwise ask for unbounded memory.
  bool spend(size_t n) {
    // Checked before subtracting, since the unsigned budget would otherwise wrap to a huge value.
    if (n > stringBudget_) {
      return fail(DecodeErrc::TooLarge, pos_,
                  "decoded strings exceed the memory budget of " + std::to_string(kStringBudget) +
                      " bytes");
    }
    stringBudget_ -= n;
    return true;
  }

  // A UTF-8-vr: an inline string (added to the table unless empty) or a reference.
  bool string(std::string_view& out) {
    // The result is a view into the input, not a copy; callers charge the budget when they keep
    // it. The low bit of the header tells the forms apart: 0x0B is an inline string of 5 bytes,
    // 0x02 refers to table entry 1.
    size_t start = pos_;
    uint32_t u;
    if (!u29(u)) return false;
    uint32_t n = u >> 1;
    if (!(u & 1)) {
      if (n >= strings_.size()) {
        return fail(DecodeErrc::Malformed, start,
                    "string reference " + std::to_string(n) + " out of range (" +
                        std::to_string(strings_.size()) + " strings)");
      }
      out = strings_[n];
      return true;
    }
    if (!need(n, "string")) return false;
    out = std::string_view(reinterpret_cast<const char*>(in_.data() + pos_), n);
    pos_ += n;
    // An empty string takes no number; adding it would shift every later reference by one.
    if (n > 0) strings_.push_back(out);
    return true;
  }

  // Reads the U29 header of an object-table item. Returns true with `ref`
  // set when the item is a reference (resolved into `out`).
  bool header(size_t start, uint32_t& u, bool& ref, Value& out) {
    if (!u29(u)) return false;
    ref = !(u & 1);
    if (!ref) return true;
    uint32_t i = u >> 1;
    if (i >= objects_.size()) {
      return fail(DecodeErrc::Malformed, start,
                  "object reference " + std::to_string(i) + " out of range (" +
                      std::to_string(objects_.size()) + " objects)");
    }
    // An incomplete entry belongs to a container that encloses this reference, such as an array
    // listing itself as an element. Accepting it would make a cycle, and its reach is not known
    // yet.
    if (!slots_[i].complete) {
      return fail(DecodeErrc::Malformed, start, "reference to an object that is still being read");
    }
    out = objects_[i];
    // A reference counts as much as the whole item it names, so sharing does not hide the size of
    // the tree.
    reach_ = slots_[i].reach;
    return true;
  }

  // A new entry of the object table; one whose parts are still to be read is completed by
  // finish() with the values it reaches.
  size_t addObject(const Value& v, bool complete, uint64_t reach = 1) {
    // objects_ and slots_ grow together, so one index serves both.
    objects_.push_back(v);
    slots_.push_back({complete, reach});
    reach_ = reach;
    return objects_.size() - 1;
  }
  void finish(size_t slot, uint64_t reach) {
    slots_[slot] = {true, reach};
    reach_ = reach;
  }

  // Adds what the value just read reaches to its container's count.
  bool reached(uint64_t& count) {
    // Sharing can double the count at each level. An array of two nulls reaches 3 values, one
    // holding that array inline and again by reference reaches 7, and so on; the nineteenth level
    // reaches 1048575 and passes, the twentieth is refused.
    count += reach_;
    if (count <= kReachBudget) return true;
    return fail(DecodeErrc::TooLarge, pos_,
                "the record reaches more than " + std::to_string(kReachBudget) +
                    " values through shared references");
  }

  bool xml(Value& out) {
    size_t start = pos_;
    uint32_t u;
    bool ref;
    if (!header(start, u, ref, out)) return false;
    // The text is a string value here, copied again at every reference (and written back as
    // a string).
    if (ref) return !out.isString() || spend(out.stringData()->size());
    uint32_t n = u >> 1;
    if (!need(n, "XML text")) return false;
    std::string_view s(reinterpret_cast<const char*>(in_.data() + pos_), n);
    pos_ += n;
    if (!materialise(s, out)) return false;
    addObject(out, true);
    return true;
  }

  // Only the low bit of the header matters for an inline date; the time follows as a double.
  bool date(Value& out) {
    size_t start = pos_;
    uint32_t u;
    bool ref;
    if (!header(start, u, ref, out)) return false;
    if (ref) return true;
    double ms;
    if (!number(ms)) return false;
    out = Value::date(ms);
    addObject(out, true);
    return true;
  }

  bool container(uint8_t marker, size_t start, Value& out) {
    // The outermost container enters at depth 0, so 256 nested ones are read and the next is
    // refused. This also bounds the recursion.
    if (depth_ >= kMaxDepth) {
      return fail(DecodeErrc::TooDeep, start,
                  "nesting deeper than " + std::to_string(kMaxDepth) + " levels");
    }
    ++depth_;
    bool ok = containerBody(marker, out);
    --depth_;
    return ok;
  }

  bool containerBody(uint8_t marker, Value& out) {
    size_t start = pos_;
    uint32_t u;
    bool ref;
    if (!header(start, u, ref, out)) return false;
    if (ref) return true;
    switch (marker) {
      case kArray:
        return array(u >> 1, out);
      case kObject:
        return object(start, u, out);
      case kByteArray: {
        uint32_t n = u >> 1;
        // Checked before the vector is built, so a false length cannot cause a large allocation.
        if (!need(n, "byte array")) return false;
        out = Value::byteArray(std::vector<uint8_t>(in_.begin() + static_cast<long>(pos_),
                                                    in_.begin() + static_cast<long>(pos_ + n)));
        pos_ += n;
        // Each byte counts as a value: 100 bytes reach 101, the array itself included.
        addObject(out, true, uint64_t{1} + n);
        return true;
      }
      case kVectorInt:
      case kVectorUint:
        return fixedVector(marker, u >> 1, 4, out);
      case kVectorDouble:
        return fixedVector(marker, u >> 1, 8, out);
      case kVectorObject:
        return objectVector(u >> 1, out);
      default:
        return fail(DecodeErrc::Malformed, start, "unexpected container marker");
    }
  }

  // Name-value pairs up to the empty name: an array's associative part, an object's dynamic
  // members.
  bool namedMembers(Members& m, uint64_t& count) {
    for (;;) {
      // Kept so that a repeated name is reported where the name starts, not after its value.
      const size_t at = pos_;
      std::string_view key;
      if (!string(key)) return false;
      if (key.empty()) return true;
      Value v;
      // The order matters: value() sets reach_ for the member just read, and reached() adds it at
      // once.
      if (!spend(key.size()) || !value(v) || !reached(count)) return false;
      if (!m.add(key, std::move(v))) return duplicate(at, key);
    }
  }

  bool duplicate(size_t at, std::string_view key) {
    // Cut to 64 bytes so that a long name from the input does not fill the message.
    std::string shown(key.substr(0, 64));
    return fail(DecodeErrc::DuplicateName, at, "member \"" + shown + "\" named twice");
  }

  bool array(uint32_t denseCount, Value& out) {
    out = Value::array();
    // Registered before its parts are read, because references number containers in the order they
    // begin, and so that a reference back to this array finds it incomplete. The table's copy is
    // taken while the array is still empty, so this relies on copies of a container Value sharing
    // their contents.
    size_t slot = addObject(out, false);
    ArrayData& a = *out.arrayData();
    uint64_t count = 1;
    // The named members come before the dense elements in the input, although the dense count was
    // already in the header.
    if (!namedMembers(a.assoc, count)) return false;
    // Every element takes at least one byte, so what remains bounds the count.
    if (denseCount > remaining()) return need(denseCount, "array elements");
    a.dense.reserve(std::min<size_t>(denseCount, kMaxReserve));
    for (uint32_t i = 0; i < denseCount; ++i) {
      Value v;
      if (!value(v) || !reached(count)) return false;
      a.dense.push_back(std::move(v));
    }
    finish(slot, count);
    return true;
  }

  // Finds or reads the class description; the result is an index because traits_ may move its
  // items. Above the inline bit, bit 1 marks new traits, bit 2 an externalizable class, bit 3
  // dynamic members, and the rest counts sealed names. So 0x23 announces two sealed names and no
  // dynamic members, while 0x01 refers to traits 0.
  bool traits(size_t start, uint32_t u, size_t& out) {
    if (!(u & 2)) {
      uint32_t i = u >> 2;
      if (i >= traits_.size()) {
        return fail(DecodeErrc::Malformed, start,
                    "traits reference " + std::to_string(i) + " out of range (" +
                        std::to_string(traits_.size()) + " traits)");
      }
      out = i;
      return true;
    }
    Traits t;
    bool externalizable = u & 4;
    t.dynamic = u & 8;
    uint32_t count = u >> 4;
    if (!string(t.className)) return false;
    if (externalizable) {
      return fail(DecodeErrc::Unsupported, start,
                  "externalizable class '" + std::string(t.className) + "' cannot be read");
    }
    if (count > remaining()) return need(count, "sealed member names");
    t.names.reserve(std::min<size_t>(count, kMaxReserve));
    for (uint32_t i = 0; i < count; ++i) {
      std::string_view name;
      if (!string(name)) return false;
      t.names.push_back(name);
    }
    // Added only once all its names are read, so a traits reference cannot meet a half-read entry.
    traits_.push_back(std::move(t));
    out = traits_.size() - 1;
    return true;
  }

  bool object(size_t start, uint32_t u, Value& out) {
    size_t ti = 0;
    // Traits hold strings but no objects, so reading them before addObject() does not disturb the
    // object numbering.
    if (!traits(start, u, ti)) return false;
    out = Value::object();
    size_t slot = addObject(out, false);
    ObjectData& o = *out.objectData();
    // By index: reading members may grow the traits table and move its items.
    const size_t sealed = traits_[ti].names.size();
    o.dynamic = traits_[ti].dynamic;
    std::string_view className = traits_[ti].className;
    // Charged for each object, even when its traits are a reference, because each one stores its
    // own copy of the class name.
    if (!spend(className.size())) return false;
    o.className = std::string(className);
    if (sealed > remaining()) return need(sealed, "sealed member values");
    o.members.reserve(std::min(sealed, kMaxReserve));
    uint64_t count = 1;
    for (size_t i = 0; i < sealed; ++i) {
      std::string_view name = traits_[ti].names[i];
      // Sealed names were read with the traits, so a duplicate is reported at the position of its
      // value.
      const size_t at = pos_;
      Value v;
      if (!spend(name.size()) || !value(v) || !reached(count)) return false;
      if (!o.members.add(name, std::move(v))) return duplicate(at, name);
    }
    // Taken before the dynamic members join the same list, so it marks where the sealed ones end.
    o.sealedCount = o.members.size();
    if (o.dynamic) {
      // Most dynamic objects are small records; one allocation instead of four.
      if (sealed == 0) o.members.reserve(std::min<size_t>(8, remaining() / 2));
      // Sealed and dynamic members share one list, so a dynamic name that repeats a sealed one is
      // refused too.
      if (!namedMembers(o.members, count)) return false;
    }
    finish(slot, count);
    return true;
  }

  bool fixedVector(uint8_t marker, uint32_t count, size_t width, Value& out) {
    uint8_t fixed = 0;
    if (!byte(fixed, "vector flag")) return false;
    // One check covers all the items, which lets the loops below use the raw readers and size
    // their vectors at once.
    if (!need(size_t{count} * width, "vector items")) return false;
    if (marker == kVectorDouble) {
      std::vector<double> items(count);
      for (double& d : items) d = rawNumber();
      out = Value::doubleVector(std::move(items), fixed != 0);
    } else if (marker == kVectorInt) {
      std::vector<int32_t> items(count);
      for (int32_t& n : items) n = static_cast<int32_t>(rawBe32());
      out = Value::intVector(std::move(items), fixed != 0);
    } else {
      std::vector<uint32_t> items(count);
      for (uint32_t& n : items) n = rawBe32();
      out = Value::uintVector(std::move(items), fixed != 0);
    }
    addObject(out, true, uint64_t{1} + count);
    return true;
  }

  bool objectVector(uint32_t count, Value& out) {
    uint8_t fixed = 0;
    if (!byte(fixed, "vector flag")) return false;
    std::string_view typeName;
    if (!string(typeName) || !spend(typeName.size())) return false;
    out = Value::objectVector(std::string(typeName), {}, fixed != 0);
    // Registered ahead of its items for the same reasons as an array.
    size_t slot = addObject(out, false);
    // Each item takes at least its marker byte, so a count above the bytes left cannot be met.
    if (count > remaining()) return need(count, "vector items");
    auto& items = out.objectVectorData()->items;
    items.reserve(std::min<size_t>(count, kMaxReserve));
    uint64_t reach = 1;
    for (uint32_t i = 0; i < count; ++i) {
      Value v;
      if (!value(v) || !reached(reach)) return false;
      items.push_back(std::move(v));
    }
    finish(slot, reach);
    return true;
  }

  std::span<const uint8_t> in_;
  size_t pos_ = 0;
  int depth_ = 0;
  // Shared by the whole decode and never refunded, so it limits the total and not a single string.
  uint64_t stringBudget_ = kStringBudget;
  // Views into the input, which must therefore stay alive while the decoder runs.
  std::vector<std::string_view> strings_;
  struct Slot {
    bool complete = false;
    uint64_t reach = 1;  // values reached through this entry, itself included
  };
  std::vector<Value> objects_;
  std::vector<Slot> slots_;
  // What the value read last reaches (1 for a scalar).
  uint64_t reach_ = 1;
  std::vector<Traits> traits_;
  bool failed_ = false;
  DecodeError error_;
};

}  // namespace

const char* decodeErrcName(DecodeErrc kind) {
  switch (kind) {
    case DecodeErrc::None:
      return "none";
    case DecodeErrc::Truncated:
      return "truncated";
    case DecodeErrc::Malformed:
      return "malformed";
    case DecodeErrc::Unsupported:
      return "unsupported";
    case DecodeErrc::TooDeep:
      return "too deep";
    case DecodeErrc::TooLarge:
      return "too large";
    case DecodeErrc::DuplicateName:
      return "duplicate name";
    case DecodeErrc::TrailingBytes:
      return "trailing bytes";
    case DecodeErrc::OutOfMemory:
      return "out of memory";
  }
  return "?";
}

DecodeResult decode(std::span<const uint8_t> bytes) {
  DecodeResult r;
  Decoder d(bytes);
  Value v;
  bool ok = false;
  try {
    ok = d.value(v);
  } catch (const std::bad_alloc&) {
    // The decoder lives outside the try block, so the position it had reached can still be
    // reported.
    r.error = {DecodeErrc::OutOfMemory, d.pos(), "out of memory"};
    return r;
  }
  if (ok) {
    r.ok = true;
    r.value = std::move(v);
    r.consumed = d.pos();
  } else {
    r.error = d.error();
    if (r.error.message.empty()) r.error.message = "malformed input";
    if (r.error.kind == DecodeErrc::None) r.error.kind = DecodeErrc::Malformed;
  }
  return r;
}

DecodeResult decodeWhole(std::span<const uint8_t> bytes) {
  // A shared-object file starts with 00 BF and a header; read as AMF3 it would be one
  // undefined followed by the whole file.
  if (bytes.size() >= 2 && bytes[0] == 0x00 && bytes[1] == 0xBF) {
    DecodeResult r;
    r.error = {DecodeErrc::Unsupported, 0,
               "a shared-object file header (00 bf), not one AMF3 value"};
    return r;
  }
  DecodeResult r = decode(bytes);
  if (r.ok && r.consumed != bytes.size()) {
    const size_t at = r.consumed;
    // Drops the decoded value, so a failed result carries none. If 3 of 5 bytes were consumed, the
    // error gives offset 3 and says that 2 bytes follow.
    r = DecodeResult{};
    r.error = {DecodeErrc::TrailingBytes, at,
               std::to_string(bytes.size() - at) + " bytes follow the value"};
  }
  return r;
}

}  // namespace rt::amf3

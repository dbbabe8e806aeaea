/*
 * Writes a Value tree as AMF3 bytes, the reverse of the decoder. encode() runs one Encoder, whose
 * value() writes scalars itself and passes the rest to container(), which calls back into value()
 * for nested items. Strings, containers and traits get running numbers when first written, and a
 * repeat becomes a reference to its number. The counters must advance exactly when the reader adds
 * to its tables, or later references would name the wrong entry. On failure encode() returns an
 * empty vector instead of partial bytes.
 */
#include <bit>
#include <cstdint>
#include <cstring>
#include <new>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/store/Amf3.h"
#include "platform/store/Amf3Markers.h"

namespace rt::amf3 {

namespace {

// Open-addressing table from a key to its reference index. The writer looks
// up every string and container it meets; node-based maps spent most of
// their time allocating.
template <typename Key, typename Hash>
class RefTable {
 public:
  // The index already given to key, or -1 after recording `index` for it.
  int64_t findOrAdd(Key key, uint32_t index) {
    // Keeps the table at most half full, so a probe always meets a free slot and ends. With 64
    // slots the 33rd key gives (32 + 1) * 2 = 66, and the table doubles.
    if ((size_ + 1) * 2 > slots_.size()) grow();
    // The slot count is 64 or a doubling of it, so size - 1 works as a bit mask in place of a
    // modulo.
    size_t mask = slots_.size() - 1;
    for (size_t i = Hash{}(key)&mask;; i = (i + 1) & mask) {
      Slot& s = slots_[i];
      if (!s.used) {
        s = {key, index, true};
        ++size_;
        return -1;
      }
      if (s.key == key) return s.index;
    }
  }

 private:
  struct Slot {
    Key key{};
    uint32_t index = 0;
    // Needed because a default-built key cannot be told from a real key of the same value.
    bool used = false;
  };
  void grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
    // findOrAdd() counts the entries again while re-inserting them. It does not call grow() in
    // turn, since the new table is at most a quarter full.
    size_ = 0;
    for (const Slot& s : old) {
      if (s.used) findOrAdd(s.key, s.index);
    }
  }
  std::vector<Slot> slots_;
  size_t size_ = 0;
};

// Addresses that are multiples of 16, masked to 64 slots, would land on just 4 of them. The
// multiplication carries low bits upward, and the shift after it folds high bits back into the
// positions the mask keeps.
struct PointerHash {
  size_t operator()(const void* p) const {
    // Containers are aligned, so mix the address before masking it.
    uint64_t x = reinterpret_cast<uintptr_t>(p);
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdull;
    x ^= x >> 33;
    return static_cast<size_t>(x);
  }
};

// Good for one value: the tables and counters are not reset, so a second value could refer to
// entries of the first.
class Encoder {
 public:
  bool value(const Value& v) {
    switch (v.kind()) {
      case Value::Kind::Undefined:
        byte(kUndefined);
        return true;
      case Value::Kind::Null:
        byte(kNull);
        return true;
      case Value::Kind::Bool:
        byte(v.asBool() ? kTrue : kFalse);
        return true;
      case Value::Kind::Int: {
        int32_t n = v.asInt();
        // Integers outside the signed 29-bit range go out as doubles, which hold any int32_t
        // exactly; 268435456 is the first such positive one. The mask drops the upper sign bits:
        // -1 becomes 0x1FFFFFFF, written as FF FF FF FF.
        if (n >= kIntMin && n <= kIntMax) {
          byte(kInteger);
          u29(static_cast<uint32_t>(n) & 0x1FFFFFFF);
        } else {
          byte(kDouble);
          number(n);
        }
        return true;
      }
      case Value::Kind::Double:
        byte(kDouble);
        number(v.asNumber());
        return true;
      case Value::Kind::String:
        byte(kString);
        return string(*v.stringData());
      case Value::Kind::Date:
        // Dates are values here, so each one is written out, but it still
        // takes a slot in the reader's object table.
        byte(kDate);
        // The 1 is the inline flag with no length behind it.
        u29(1);
        ++objectCount_;
        number(v.dateMs());
        return true;
      default:
        return container(v);
    }
  }

  std::vector<uint8_t> out;

 private:
  void byte(uint8_t b) { out.push_back(b); }

  // Writes the shortest form of an n below 2^29. 128 becomes 81 00. From 0x200000 on, the fourth
  // byte carries 8 bits instead of 7, so the shifts change to 22, 15 and 8: 0x200000 becomes 80 C0
  // 80 00.
  void u29(uint32_t n) {
    if (n < 0x80) {
      byte(static_cast<uint8_t>(n));
    } else if (n < 0x4000) {
      byte(static_cast<uint8_t>((n >> 7) | 0x80));
      byte(static_cast<uint8_t>(n & 0x7F));
    } else if (n < 0x200000) {
      byte(static_cast<uint8_t>((n >> 14) | 0x80));
      byte(static_cast<uint8_t>(((n >> 7) & 0x7F) | 0x80));
      byte(static_cast<uint8_t>(n & 0x7F));
    } else {
      byte(static_cast<uint8_t>(((n >> 22) & 0x7F) | 0x80));
      byte(static_cast<uint8_t>(((n >> 15) & 0x7F) | 0x80));
      byte(static_cast<uint8_t>(((n >> 8) & 0x7F) | 0x80));
      byte(static_cast<uint8_t>(n & 0xFF));
    }
  }

  void be32(uint32_t n) {
    byte(static_cast<uint8_t>(n >> 24));
    byte(static_cast<uint8_t>(n >> 16));
    byte(static_cast<uint8_t>(n >> 8));
    byte(static_cast<uint8_t>(n));
  }

  void number(double d) {
    uint64_t bits = std::bit_cast<uint64_t>(d);
    be32(static_cast<uint32_t>(bits >> 32));
    be32(static_cast<uint32_t>(bits));
  }

  // A count or length with the inline flag; U29 leaves 28 bits for it.
  bool inlineLength(size_t n) {
    // A length of 3 is written as 07. The largest length shifted by one, with the flag added, is
    // 0x1FFFFFFF, which just fills 29 bits.
    if (n > kMaxInlineLength) return false;
    u29(static_cast<uint32_t>(n << 1 | 1));
    return true;
  }

  bool string(std::string_view s) {
    if (s.empty()) {
      // Inline flag with length zero. It takes no number, as the reader does not store empty
      // strings.
      byte(0x01);
      return true;
    }
    if (s.size() > kMaxInlineLength) return false;
    // For a new string this also records stringCount_ as its number, so the counter has to go up
    // before the next string is met.
    int64_t ref = strings_.findOrAdd(s, stringCount_);
    if (ref >= 0) {
      u29(static_cast<uint32_t>(ref) << 1);
      return true;
    }
    ++stringCount_;
    // The result can be ignored, since the size was checked before the string was recorded.
    inlineLength(s.size());
    out.insert(out.end(), s.begin(), s.end());
    return true;
  }

  // Writes the reference and returns true when the container was written before.
  bool reference(const Value& v) {
    // Containers are matched by identity(), not by content, so equal but separate arrays are
    // written in full twice. The number is given out before the contents are written, so nested
    // containers get higher ones, as in the reader.
    int64_t ref = objects_.findOrAdd(v.identity(), objectCount_);
    if (ref >= 0) {
      u29(static_cast<uint32_t>(ref) << 1);
      return true;
    }
    ++objectCount_;
    return false;
  }

  bool container(const Value& v) {
    // The decoder applies the same limit, so nesting it would refuse is not written.
    if (depth_ >= kMaxDepth) return false;
    ++depth_;
    bool ok = containerBody(v);
    --depth_;
    return ok;
  }

  // The marker is written even for a reference, because the reader picks its branch by the marker
  // before it looks at the header.
  bool containerBody(const Value& v) {
    switch (v.kind()) {
      case Value::Kind::Array:
        byte(kArray);
        return reference(v) || array(*v.arrayData());
      case Value::Kind::Object:
        byte(kObject);
        return reference(v) || object(*v.objectData());
      case Value::Kind::IntVector: {
        byte(kVectorInt);
        if (reference(v)) return true;
        const IntVector& iv = *v.intVectorData();
        if (!inlineLength(iv.items.size())) return false;
        byte(iv.fixed ? 1 : 0);
        for (int32_t n : iv.items) be32(static_cast<uint32_t>(n));
        return true;
      }
      case Value::Kind::UintVector: {
        byte(kVectorUint);
        if (reference(v)) return true;
        const UintVector& uv = *v.uintVectorData();
        if (!inlineLength(uv.items.size())) return false;
        byte(uv.fixed ? 1 : 0);
        for (uint32_t n : uv.items) be32(n);
        return true;
      }
      case Value::Kind::DoubleVector: {
        byte(kVectorDouble);
        if (reference(v)) return true;
        const DoubleVector& dv = *v.doubleVectorData();
        if (!inlineLength(dv.items.size())) return false;
        byte(dv.fixed ? 1 : 0);
        for (double d : dv.items) number(d);
        return true;
      }
      case Value::Kind::ObjectVector: {
        byte(kVectorObject);
        if (reference(v)) return true;
        const ObjectVector& ov = *v.objectVectorData();
        // Count, flag, type name, then items: the order in which the decoder's objectVector()
        // reads them.
        if (!inlineLength(ov.items.size())) return false;
        byte(ov.fixed ? 1 : 0);
        if (!string(ov.typeName)) return false;
        for (const Value& e : ov.items) {
          if (!value(e)) return false;
        }
        return true;
      }
      case Value::Kind::ByteArray: {
        byte(kByteArray);
        if (reference(v)) return true;
        const auto& bytes = v.byteArrayData()->bytes;
        if (!inlineLength(bytes.size())) return false;
        out.insert(out.end(), bytes.begin(), bytes.end());
        return true;
      }
      default:
        return false;
    }
  }

  bool array(const ArrayData& a) {
    if (!inlineLength(a.dense.size())) return false;
    for (const auto& [k, e] : a.assoc) {
      // The empty name ends the list on the wire, so it cannot be a key.
      if (k.empty()) continue;
      if (!string(k) || !value(e)) return false;
    }
    // Ends the named pairs. It is written even when there are none, since the reader expects it
    // before the dense elements.
    byte(0x01);
    for (const Value& e : a.dense) {
      if (!value(e)) return false;
    }
    return true;
  }

  bool object(const ObjectData& o) {
    // A sealedCount above the number of members is cut down, which keeps the loops below within
    // the list.
    size_t sealed = std::min(o.sealedCount, o.members.size());
    // Members beyond the sealed ones are kept even on a class declared sealed.
    bool dynamic = o.dynamic || o.members.size() > sealed;
    // The common anonymous dynamic object needs no key.
    if (dynamic && sealed == 0 && o.className.empty()) {
      // The first anonymous object writes its traits and later ones refer to them; with traits
      // number 0 the whole header is 0 << 2 | 1 = 01. The number comes from the same counter as
      // for named classes.
      if (anonymousTraits_ >= 0) {
        u29(static_cast<uint32_t>(anonymousTraits_) << 2 | 1);
      } else {
        anonymousTraits_ = static_cast<int64_t>(traitCount_++);
        // Binary 1011: inline object, inline traits, dynamic, no sealed names. The next byte is
        // the empty class name.
        byte(0x0B);
        byte(0x01);
      }
      return dynamicMembers(o, 0);
    }
    // Length-prefixed parts so that no two different traits share a key.
    std::string key(1, dynamic ? 'd' : 's');
    // Class "ab" with member "c" gives 2:ab1:c, and class "a" with member "bc" gives 1:a2:bc.
    // Without the lengths both would read abc and share traits.
    auto part = [&key](const std::string& s) {
      key += std::to_string(s.size());
      key += ':';
      key += s;
    };
    part(o.className);
    for (size_t i = 0; i < sealed; ++i) part(o.members[i].first);
    auto it = traits_.find(key);
    if (it != traits_.end()) {
      u29(it->second << 2 | 1);
    } else {
      // The count sits above four flag bits, which leaves it 25 of the 29: 0x0FFFFFFF >> 3 =
      // 0x01FFFFFF.
      if (sealed > (kMaxInlineLength >> 3)) return false;
      traits_.emplace(std::move(key), traitCount_++);
      // Two sealed names on a dynamic class give 32 | 8 | 3 = 2B.
      u29(static_cast<uint32_t>(sealed << 4 | (dynamic ? 0x08 : 0) | 0x03));
      if (!string(o.className)) return false;
      for (size_t i = 0; i < sealed; ++i) {
        if (!string(o.members[i].first)) return false;
      }
    }
    // The values follow the order of the names in the traits; the key contains the names in that
    // order, so a reference fits too.
    for (size_t i = 0; i < sealed; ++i) {
      if (!value(o.members[i].second)) return false;
    }
    return !dynamic || dynamicMembers(o, sealed);
  }

  // Starts at from because the sealed members are already written. An empty name is skipped, as it
  // would end the list early for the reader.
  bool dynamicMembers(const ObjectData& o, size_t from) {
    for (size_t i = from; i < o.members.size(); ++i) {
      const auto& [k, e] = o.members[i];
      if (k.empty()) continue;
      if (!string(k) || !value(e)) return false;
    }
    byte(0x01);
    return true;
  }

  // Keys view strings owned by the value being written, which outlives the encoder.
  RefTable<std::string_view, std::hash<std::string_view>> strings_;
  RefTable<const void*, PointerHash> objects_;
  std::unordered_map<std::string, uint32_t> traits_;
  uint32_t stringCount_ = 0;
  uint32_t objectCount_ = 0;
  uint32_t traitCount_ = 0;
  int64_t anonymousTraits_ = -1;
  int depth_ = 0;
};

}  // namespace

// A success holds at least the marker byte, so an empty vector always means failure.
std::vector<uint8_t> encode(const Value& v) {
  try {
    Encoder e;
    e.out.reserve(4096);
    if (!e.value(v)) return {};
    // out is a member, so a plain return would copy it.
    return std::move(e.out);
  } catch (const std::bad_alloc&) {
    return {};
  }
}

}  // namespace rt::amf3

/*
 * Holds the AMF3 codec to exact bytes, then to what it must refuse. One table pairs values with
 * their encoding and is run in both directions; a second pairs malformed input with the offset,
 * message and kind of the error. The other tests cover what a table shows badly: identity of
 * shared containers, cycles, nesting depth, copy budgets, truncation and seeded random damage.
 * Reference numbers in the byte strings count from 0 in reading order, separately for strings,
 * objects and traits.
 */
#include "platform/store/Amf3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "platform/store/amf3_record.h"
#include "platform/store/value_print.h"

namespace {

using rt::Value;
namespace amf3 = rt::amf3;

// Turns text such as "04 7F" into the bytes 0x04, 0x7F. Only digits and capital A to F count;
// other characters, lowercase letters included, are skipped like spaces. An odd last digit yields
// no byte.
std::vector<uint8_t> hex(std::string_view s) {
  std::vector<uint8_t> out;
  int nibble = -1;
  for (char c : s) {
    int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
    if (d < 0) continue;
    if (nibble < 0) {
      nibble = d;
    } else {
      out.push_back(static_cast<uint8_t>(nibble << 4 | d));
      nibble = -1;
    }
  }
  return out;
}

// Uses EXPECT because ASSERT cannot leave a function that returns a value, so after a failed
// decode the caller still goes on with r.value. Comparing consumed with the size catches a reader
// that stops early.
Value roundTrip(const Value& v) {
  auto bytes = amf3::encode(v);
  EXPECT_FALSE(bytes.empty());
  auto r = amf3::decode(bytes);
  EXPECT_TRUE(r.ok) << r.error.offset << ": " << r.error.message;
  EXPECT_EQ(r.consumed, bytes.size());
  return r.value;
}

struct Golden {
  const char* name;
  Value value;
  const char* bytes;
  // Undefined here means "same as value". Integers outside 29 bits need the field: 0x10000000 is
  // written as a double and reads back as 268435456.0.
  Value decoded = Value();  // when reading gives another kind
};
// Keeps test names stable: the default printer dumps the struct's bytes.
void PrintTo(const Golden& g, std::ostream* os) {
  *os << g.name;
}

Value anonymous(std::vector<std::pair<std::string, Value>> members) {
  Value o = Value::object();
  for (auto& [k, v] : members) o[k] = v;
  return o;
}

Value sameObjectTwice() {
  Value o = Value::object();
  // Both elements share one object, so the second is written as a reference. The array is object 0
  // and o is object 1, giving 0A 02: 1 << 1 with the low bit clear.
  return Value::array({o, o});
}

class Amf3Golden : public ::testing::TestWithParam<Golden> {};

// Decodes the table's bytes, not the encoder's output, so a mistake made alike by writer and
// reader cannot cancel out.
TEST_P(Amf3Golden, EncodesByteExactAndDecodesBack) {
  const Golden& g = GetParam();
  auto expected = hex(g.bytes);
  EXPECT_EQ(amf3::encode(g.value), expected);
  auto r = amf3::decode(expected);
  ASSERT_TRUE(r.ok) << r.error.offset << ": " << r.error.message;
  EXPECT_EQ(r.value, g.decoded.isUndefined() ? g.value : g.decoded);
  EXPECT_EQ(r.consumed, expected.size());
}

// Integers carry seven bits a byte, high bits first, with 0x80 set while more follow; a fourth
// byte carries eight. So 0x80 becomes 81 00 and 0x200000 becomes 80 C0 80 00. Lengths are shifted
// left by one, with the low bit set for inline data: three bytes of text give 07. An object header
// with inline traits is the sealed count << 4, plus 3, plus 8 if dynamic: two sealed members give
// 23, one sealed and dynamic gives 1B.
INSTANTIATE_TEST_SUITE_P(
    Table, Amf3Golden,
    ::testing::Values(
        Golden{"undefined", Value(), "00"}, Golden{"null", Value(nullptr), "01"},
        Golden{"false", Value(false), "02"}, Golden{"true", Value(true), "03"},
        Golden{"zero", Value(0), "04 00"}, Golden{"u29_7F", Value(0x7F), "04 7F"},
        Golden{"u29_80", Value(0x80), "04 81 00"},
        Golden{"u29_3FFF", Value(0x3FFF), "04 FF 7F"},
        Golden{"u29_4000", Value(0x4000), "04 81 80 00"},
        Golden{"u29_1FFFFF", Value(0x1FFFFF), "04 FF FF 7F"},
        Golden{"u29_200000", Value(0x200000), "04 80 C0 80 00"},
        Golden{"u29_0FFFFFFF", Value(0x0FFFFFFF), "04 BF FF FF FF"},
        Golden{"minusOne", Value(-1), "04 FF FF FF FF"},
        Golden{"minInt29", Value(-0x10000000), "04 C0 80 80 00"},
        Golden{"int29Overflow", Value(0x10000000), "05 41 B0 00 00 00 00 00 00",
               Value(268435456.0)},
        Golden{"belowInt29", Value(-0x10000001), "05 C1 B0 00 00 01 00 00 00",
               Value(-268435457.0)},
        Golden{"double", Value(1.5), "05 3F F8 00 00 00 00 00 00"},
        Golden{"emptyString", Value(""), "06 01"},
        Golden{"string", Value("abc"), "06 07 61 62 63"},
        Golden{"utf8String", Value("\xE8\x8A\xB1"), "06 07 E8 8A B1"},
        Golden{"keyAndValueShareOneString", anonymous({{"a", "a"}}), "0A 0B 01 03 61 06 00 01"},
        Golden{"stringReference", Value::array({"ab", "ab", ""}),
               "09 07 01 06 05 61 62 06 00 06 01"},
        Golden{"emptyStringNeverReferenced", Value::array({"", "x", ""}),
               "09 07 01 06 01 06 03 78 06 01"},
        Golden{"objectReference", sameObjectTwice(), "09 05 01 0A 0B 01 01 0A 02"},
        Golden{"traitReference", Value::array({anonymous({{"x", 1}}), anonymous({{"x", 2}})}),
               "09 05 01 0A 0B 01 03 78 04 01 01 0A 01 00 04 02 01"},
        Golden{"sealedTraits", Value::typedObject("Pt", {{"x", 1}, {"y", 2}}),
               "0A 23 05 50 74 03 78 03 79 04 01 04 02"},
        Golden{"sealedTraitReference",
               Value::array({Value::typedObject("P", {{"x", 1}}),
                             Value::typedObject("P", {{"x", 2}})}),
               "09 05 01 0A 13 03 50 03 78 04 01 0A 01 04 02"},
        Golden{"dynamicTyped", Value::typedObject("P", {{"x", 1}}, true),
               "0A 1B 03 50 03 78 04 01 01"},
        Golden{"date", Value::date(0), "08 01 00 00 00 00 00 00 00 00"},
        Golden{"arrayAssoc", [] {
                 Value a = Value::array({true});
                 // Named members lie between the count and the dense elements: 03 is one dense
                 // element, 03 6B 01 is "k" with null, 01 is the empty name ending them, and the
                 // last 03 is true.
                 a["k"] = nullptr;
                 return a;
               }(),
               "09 03 03 6B 01 01 03"},
        Golden{"intVector", Value::intVector({1, -1}), "0D 05 00 00 00 00 01 FF FF FF FF"},
        Golden{"uintVectorFixed", Value::uintVector({0xFFFFFFFFu}, true),
               "0E 03 01 FF FF FF FF"},
        Golden{"doubleVector", Value::doubleVector({0.5}),
               "0F 03 00 3F E0 00 00 00 00 00 00"},
        Golden{"objectVector", Value::objectVector("", {Value(nullptr)}), "10 03 00 01 01"},
        Golden{"typedObjectVector", Value::objectVector("T", {}, true), "10 01 01 03 54"},
        Golden{"byteArray", Value::byteArray({1, 2}), "0C 05 01 02"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Amf3, DatesTakeObjectTableSlots) {
  // The second object is reference 2: the date took slot 1.
  Value o = Value::object();
  // The array is object 0, the date 1 and o 2. A writer and reader that both forgot to count the
  // date would still agree here; the hand-written bytes below would expose them.
  Value v = Value::array({Value::date(1), o, o});
  auto r = amf3::decode(amf3::encode(v));
  ASSERT_TRUE(r.ok);
  EXPECT_TRUE(r.value[1].sameAs(r.value[2]));
  // A hand-written reference to a date resolves to the date.
  auto bytes = hex("09 05 01 08 01 3F F0 00 00 00 00 00 00 08 02");
  auto d = amf3::decode(bytes);
  ASSERT_TRUE(d.ok) << d.error.message;
  EXPECT_EQ(d.value[1].dateMs(), 1.0);
}

TEST(Amf3, EveryKindRoundTrips) {
  Value record = makeGameRecord();
  record["bytes"] = Value::byteArray({0, 255, 7});
  record["uints"] = Value::uintVector({0, 1, 0xFFFFFFFFu}, true);
  record["typed"] = Value::typedObject("game::Slot", {{"kind", 1}, {"no", 2}}, true);
  record["typed"]["extra"] = "dynamic";
  record["inf"] = std::numeric_limits<double>::infinity();
  record["nan"] = std::numeric_limits<double>::quiet_NaN();
  record["negZero"] = -0.0;
  // Vector items take four full bytes, so these stay integers, while as plain values they would
  // turn into doubles.
  record["extremes"] = Value::intVector({INT32_MIN, INT32_MAX}, false);
  Value back = roundTrip(record);
  // Covers "nan" as well, so Value's equality has to take two NaNs as equal, unlike plain doubles.
  EXPECT_EQ(back, record);
  EXPECT_TRUE(std::signbit(back["negZero"].asNumber()));
  EXPECT_EQ(back["typed"].objectData()->sealedCount, 2u);
}

TEST(Amf3, IntegersBeyond29BitsComeBackAsEqualDoubles) {
  Value back = roundTrip(Value::array({INT32_MAX, INT32_MIN, 0x10000000}));
  EXPECT_EQ(back, Value::array({2147483647.0, -2147483648.0, 268435456.0}));
  EXPECT_EQ(back[0].asInt(), INT32_MAX);
  EXPECT_EQ(back[1].asInt(), INT32_MIN);
}

TEST(Amf3, SharedContainersStayShared) {
  Value list = Value::intVector({1, 2});
  Value o = Value::object();
  o["a"] = list;
  o["b"] = list;
  Value back = roundTrip(o);
  // Equal contents are not enough: sameAs asks whether both members are one container.
  EXPECT_TRUE(back["a"].sameAs(back["b"]));
}

TEST(Amf3, CyclesAreWrittenButRefusedOnRead) {
  Value o = Value::object();
  o["self"] = o;
  // The object has its slot before its members are written, so "self" becomes the reference 0A 00
  // and the writing ends instead of recursing.
  auto bytes = amf3::encode(o);
  EXPECT_EQ(bytes, hex("0A 0B 01 09 73 65 6C 66 0A 00 01"));
  auto r = amf3::decode(bytes);
  EXPECT_FALSE(r.ok);
  // Offset 9 is the reference header. Before it lie marker and traits (2), the empty class name
  // (1), the name "self" with its length (5) and the marker 0A (1).
  EXPECT_EQ(r.error.offset, 9u);
  EXPECT_NE(r.error.message.find("still being read"), std::string::npos);
  o.remove("self");
}

TEST(Amf3, TrailingBytesAreIgnored) {
  auto bytes = hex("04 05 FF FF 12");
  auto r = amf3::decode(bytes);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.value, Value(5));
  EXPECT_EQ(r.consumed, 2u);
}

TEST(Amf3, DepthIsBounded) {
  Value deep = Value::array();
  // cur shares its array with deep, so pushing through cur grows the nest from the inside. The
  // loop leaves kMaxDepth arrays in all.
  Value cur = deep;
  for (int i = 1; i < amf3::kMaxDepth; ++i) {
    Value next = Value::array();
    cur.push(next);
    cur = next;
  }
  auto bytes = amf3::encode(deep);
  ASSERT_FALSE(bytes.empty());
  EXPECT_TRUE(amf3::decode(bytes).ok);
  cur.push(Value::array());
  EXPECT_TRUE(amf3::encode(deep).empty());

  std::vector<uint8_t> hostile;
  for (int i = 0; i < 100000; ++i) {
    hostile.insert(hostile.end(), {0x09, 0x03, 0x01});
  }
  auto r = amf3::decode(hostile);
  EXPECT_FALSE(r.ok);
  // Levels 0 to kMaxDepth - 1 are accepted at three bytes apiece; the error points at the marker
  // of the first array beyond them.
  EXPECT_EQ(r.error.offset, size_t{3} * amf3::kMaxDepth);
  EXPECT_NE(r.error.message.find("nesting"), std::string::npos);
}

using K = amf3::DecodeErrc;

struct Bad {
  const char* name;
  const char* bytes;
  // Where the failing read stands: the header for a bad reference, the missing byte for a cut
  // integer, the start of the data for a cut double or text.
  size_t offset;
  const char* message;  // a part of it
  K kind;
};
void PrintTo(const Bad& b, std::ostream* os) {
  *os << b.name;
}

class Amf3Bad : public ::testing::TestWithParam<Bad> {};

TEST_P(Amf3Bad, FailsWithOffsetAndMessage) {
  const Bad& b = GetParam();
  auto r = amf3::decode(hex(b.bytes));
  ASSERT_FALSE(r.ok);
  EXPECT_TRUE(r.value.isUndefined());
  EXPECT_EQ(r.error.offset, b.offset) << r.error.message;
  EXPECT_NE(r.error.message.find(b.message), std::string::npos) << r.error.message;
  EXPECT_EQ(r.error.kind, b.kind) << amf3::decodeErrcName(r.error.kind);
}

// Rows with huge counts fail at the start of the items: BF FF FF FF announces 0x07FFFFFF of them
// with one or two bytes left. A repeated dynamic or associative name is reported at its second
// header. A repeated sealed name is reported at the second value, offset 8, since the names of a
// class come together before the values.
INSTANTIATE_TEST_SUITE_P(
    Table, Amf3Bad,
    ::testing::Values(
        Bad{"empty", "", 0, "truncated value marker", K::Truncated},
        Bad{"unknownMarker", "12", 0, "unknown value marker 0x12", K::Malformed},
        Bad{"dictionary", "11 03 00", 0, "dictionaries", K::Unsupported},
        Bad{"truncatedU29", "04 FF FF FF", 4, "truncated integer", K::Truncated},
        Bad{"truncatedDouble", "05 3F F0 00", 1, "truncated double", K::Truncated},
        Bad{"stringLongerThanInput", "06 09 61", 2, "truncated string", K::Truncated},
        Bad{"stringReferenceOutOfRange", "06 00", 1, "string reference 0 out of range",
            K::Malformed},
        Bad{"objectReferenceOutOfRange", "0A 02", 1, "object reference 1 out of range",
            K::Malformed},
        Bad{"traitReferenceOutOfRange", "0A 01", 1, "traits reference 0 out of range",
            K::Malformed},
        Bad{"externalizable", "0A 07 07 66 6F 6F", 1, "externalizable class 'foo'", K::Unsupported},
        Bad{"selfReference", "09 03 01 09 00", 4, "still being read", K::Malformed},
        Bad{"hugeDenseCount", "09 BF FF FF FF 01 01", 6, "truncated array elements", K::Truncated},
        Bad{"hugeVector", "0D BF FF FF FF 00 00 00", 6, "truncated vector items", K::Truncated},
        Bad{"hugeDoubleVector", "0F 05 00 00 00 00 00 00 00 00 00", 3, "truncated vector items",
            K::Truncated},
        Bad{"hugeObjectVector", "10 BF FF FF FF 00 01 01", 7, "truncated vector items",
            K::Truncated},
        Bad{"hugeByteArray", "0C BF FF FF FF 00", 5, "truncated byte array", K::Truncated},
        Bad{"hugeSealedCount", "0A FF FF FF F3 01 01", 6, "truncated sealed member names",
            K::Truncated},
        Bad{"missingVectorFlag", "0D 03", 2, "truncated vector flag", K::Truncated},
        Bad{"unterminatedDynamic", "0A 0B 01 03 61 04 01", 7, "truncated integer", K::Truncated},
        Bad{"badNestedMarker", "09 03 01 20", 3, "unknown value marker 0x20", K::Malformed},
        // Names given twice: the later value would hide the earlier, which a reference can
        // still reach, and what is read could no longer be written back.
        Bad{"dynamicNameTwice", "0A 0B 01 03 61 04 01 03 61 04 02 01", 7, "\"a\" named twice",
            K::DuplicateName},
        Bad{"dynamicNameTwiceByReference", "0A 0B 01 03 61 04 01 00 04 02 01", 7,
            "\"a\" named twice", K::DuplicateName},
        Bad{"sealedNameTwice", "0A 23 01 03 61 00 04 01 04 02", 8, "\"a\" named twice",
            K::DuplicateName},
        Bad{"sealedNameAgainAsDynamic", "0A 1B 01 03 61 04 01 00 04 02 01", 7, "\"a\" named twice",
            K::DuplicateName},
        Bad{"assocNameTwice", "09 01 03 6B 04 01 00 04 02 01", 6, "\"k\" named twice",
            K::DuplicateName}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Amf3, EveryStrictPrefixOfARecordFails) {
  auto bytes = amf3::encode(makeGameRecord(3));
  ASSERT_GT(bytes.size(), 100u);
  for (size_t n = 0; n < bytes.size(); ++n) {
    // The buffer goes on past n, so a reader that looked beyond its span would find the right
    // bytes and decode, which the next line catches.
    auto r = amf3::decode(std::span<const uint8_t>(bytes.data(), n));
    ASSERT_FALSE(r.ok) << "prefix of " << n << " bytes decoded";
    EXPECT_LE(r.error.offset, n);
    EXPECT_FALSE(r.error.message.empty());
  }
  EXPECT_TRUE(amf3::decode(bytes).ok);
}

TEST(Amf3, StringReferencesCannotAmplifyWithoutBound) {
  // One 1 MiB string referenced a million times would be a terabyte of copies.
  std::vector<uint8_t> bytes = hex("09 FA 89 01 01 06 80 C0 80 01");
  // The array header FA 89 01 is 2000001, a million elements. The string header 80 C0 80 01 is
  // 0x200001, a length of 0x100000, which this fills in.
  bytes.resize(bytes.size() + (1u << 20), 'x');
  // 06 00 refers to string 0, so the input stays near 3 MB however much it asks for.
  for (int i = 0; i < 1000000 - 1; ++i) bytes.insert(bytes.end(), {0x06, 0x00});
  auto r = amf3::decode(bytes);
  ASSERT_FALSE(r.ok);
  EXPECT_NE(r.error.message.find("budget"), std::string::npos);
}

TEST(Amf3, XmlReferencesCountTheirCopies) {
  // One 1 MiB XML text referenced 30 times: each reference is another copy of the text, and is
  // written back as a string reference, which counts as one.
  std::vector<uint8_t> bytes = hex("09 3F 01 0B 80 C0 80 01");
  bytes.resize(bytes.size() + (1u << 20), 'x');
  // Header 3F announces 31 elements, the inline text and these 30. The text took object slot 1
  // after the array, so its reference is 02.
  for (int i = 0; i < 30; ++i) bytes.insert(bytes.end(), {0x0B, 0x02});
  auto r = amf3::decode(bytes);
  ASSERT_FALSE(r.ok);
  EXPECT_EQ(r.error.kind, K::TooLarge);
  EXPECT_NE(r.error.message.find("budget"), std::string::npos);
}

// A stored record may be a sealed typed object; the store then adds its own keys to it. The
// object, now with members beyond its sealed ones, is written as dynamic and must read back as
// the value it was.
TEST(Amf3, ASealedObjectGivenAnotherMemberReadsBackAsItWas) {
  auto r = amf3::decodeWhole(amf3::encode(Value::typedObject("Pt", {{"x", 1}, {"y", 2}})));
  ASSERT_TRUE(r.ok);
  Value v = r.value;
  v.set("added", 3);
  v.set("x", 4);  // a sealed member keeps its place
  auto again = amf3::decodeWhole(amf3::encode(v));
  ASSERT_TRUE(again.ok) << again.error.message;
  EXPECT_EQ(again.value, v);
}

TEST(Amf3, SeededMutationsNeverCrash) {
  const auto original = amf3::encode(makeGameRecord(2));
  // The standard fixes the sequence of mt19937, so with a constant seed a failing round fails
  // again on the next run.
  std::mt19937 rng(20240601);
  int decoded = 0;
  for (int round = 0; round < 3000; ++round) {
    auto bytes = original;
    int edits = 1 + static_cast<int>(rng() % 4);
    // Erasing can empty the buffer, and rng() % 0 is undefined.
    for (int e = 0; e < edits && !bytes.empty(); ++e) {
      size_t at = rng() % bytes.size();
      switch (rng() % 4) {
        case 0:
          bytes[at] = static_cast<uint8_t>(rng());
          break;
        case 1:
          bytes[at] ^= static_cast<uint8_t>(1u << (rng() % 8));
          break;
        case 2:
          bytes.erase(bytes.begin() + static_cast<long>(at));
          break;
        default:
          bytes.insert(bytes.begin() + static_cast<long>(at), static_cast<uint8_t>(rng()));
          break;
      }
    }
    auto r = amf3::decode(bytes);
    if (!r.ok) {
      EXPECT_LE(r.error.offset, bytes.size());
      continue;
    }
    ++decoded;
    // Whatever decodes is a value the writer can write and read back alike.
    auto again = amf3::encode(r.value);
    // An empty result means the writer refused the value, so the limits of reader and writer have
    // to agree.
    ASSERT_FALSE(again.empty());
    auto r2 = amf3::decode(again);
    ASSERT_TRUE(r2.ok) << r2.error.message;
    EXPECT_EQ(r2.value, r.value);
  }
  // Without one surviving input the write-and-read-back checks would not have run at all.
  EXPECT_GT(decoded, 0);
}

}  // namespace

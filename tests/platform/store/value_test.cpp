/*
 * Pins down how a dynamically typed value converts, stores members, shares containers, copies,
 * compares and prints. A table checks the conversions, one row per input; the tests after it build
 * small graphs and look at them through indexing. Assigning a container to another variable shares
 * its contents, so several tests write through one handle and read through another, while deepCopy
 * gives contents of its own.
 */
#include "platform/store/Value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/store/value_print.h"

namespace {

using rt::Value;

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

struct Conversion {
  const char* name;
  Value v;
  int32_t asInt;
  double asNumber;  // NaN compares as NaN
  bool asBool;
  const char* asString;
};
// googletest finds this by argument-dependent lookup and shows the row's name in a failure instead
// of its raw bytes.
void PrintTo(const Conversion& c, std::ostream* os) {
  *os << c.name;
}

class ValueConversion : public ::testing::TestWithParam<Conversion> {};

TEST_P(ValueConversion, ReadsLikeTheRuntime) {
  const Conversion& c = GetParam();
  EXPECT_EQ(c.v.asInt(), c.asInt);
  // NaN is unequal to itself, so EXPECT_EQ could not match it.
  if (std::isnan(c.asNumber)) {
    EXPECT_TRUE(std::isnan(c.v.asNumber()));
  } else {
    EXPECT_EQ(c.v.asNumber(), c.asNumber);
  }
  EXPECT_EQ(c.v.asBool(), c.asBool);
  // Number text follows the ECMAScript form: 0.000001 stays decimal, while 1e-7 and 1e21 take an
  // exponent. An array joins its items with commas and leaves undefined and null blank, so {1,
  // undefined, "x", null} reads "1,,x,". A typed object shows its class name without the package.
  EXPECT_EQ(c.v.asString(), c.asString);
}

// Conversion to int drops the fraction toward zero, then wraps modulo 2^32 into the signed range:
// 4294967297 is 2^32 + 1 and gives 1, and 3000000000 - 4294967296 gives -1294967296. NaN and
// infinity give 0. Text has to be a number as a whole, apart from blanks around it, so "12px" is
// NaN, and so is "inf", because the accepted word is "Infinity".
INSTANTIATE_TEST_SUITE_P(
    Table, ValueConversion,
    ::testing::Values(
        Conversion{"undefined", Value(), 0, kNaN, false, "undefined"},
        Conversion{"null", Value(nullptr), 0, 0, false, "null"},
        Conversion{"true", Value(true), 1, 1, true, "true"},
        Conversion{"false", Value(false), 0, 0, false, "false"},
        Conversion{"int", Value(-7), -7, -7, true, "-7"},
        Conversion{"zero", Value(0), 0, 0, false, "0"},
        Conversion{"positiveFraction", Value(2.9), 2, 2.9, true, "2.9"},
        Conversion{"negativeFraction", Value(-2.9), -2, -2.9, true, "-2.9"},
        Conversion{"integralDouble", Value(5.0), 5, 5, true, "5"},
        Conversion{"nan", Value(kNaN), 0, kNaN, false, "NaN"},
        Conversion{"infinity", Value(kInf), 0, kInf, true, "Infinity"},
        Conversion{"wraps", Value(4294967297.0), 1, 4294967297.0, true, "4294967297"},
        Conversion{"int64", Value(int64_t{3000000000}), -1294967296, 3e9, true, "3000000000"},
        Conversion{"small", Value(0.000001), 0, 0.000001, true, "0.000001"},
        Conversion{"tiny", Value(1e-7), 0, 1e-7, true, "1e-7"},
        Conversion{"huge", Value(1e21), -559939584, 1e21, true, "1e+21"},
        Conversion{"numericString", Value(" 12.5 "), 12, 12.5, true, " 12.5 "},
        Conversion{"hexString", Value("0x1F"), 31, 31, true, "0x1F"},
        Conversion{"blankString", Value(""), 0, 0, false, ""},
        Conversion{"wordString", Value("abc"), 0, kNaN, true, "abc"},
        Conversion{"trailingGarbage", Value("12px"), 0, kNaN, true, "12px"},
        Conversion{"infWord", Value("inf"), 0, kNaN, true, "inf"},
        Conversion{"infinityWord", Value("-Infinity"), 0, -kInf, true, "-Infinity"},
        Conversion{"date", Value::date(1000), 1000, 1000, true, "Thu Jan 1 00:00:01 GMT+0000 1970"},
        Conversion{"dateOutOfRange", Value::date(-1.4e19), 0, kNaN, true, "Invalid Date"},
        Conversion{"array", Value::array({1, Value(), "x", Value(nullptr)}), 0, kNaN, true,
                   "1,,x,"},
        Conversion{"object", Value::object(), 0, kNaN, true, "[object Object]"},
        Conversion{"typedObject", Value::typedObject("game.data::Slot"), 0, kNaN, true,
                   "[object Slot]"},
        Conversion{"intVector", Value::intVector({1, -2}), 0, kNaN, true, "1,-2"},
        Conversion{"doubleVector", Value::doubleVector({0.5, 2}), 0, kNaN, true, "0.5,2"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Value, MissingMembersReadAsUndefinedWithoutBeingCreated) {
  Value data = Value::object();
  // Reading a missing name must not add it, or the has and keys checks below would fail.
  EXPECT_TRUE(data["nothing"].isUndefined());
  EXPECT_EQ(data["nothing"].asInt(), 0);
  // An undefined slot can be indexed again, so a deep path needs no check at each level.
  EXPECT_TRUE(data["a"]["b"]["c"].isUndefined());
  EXPECT_FALSE(data.has("nothing"));
  EXPECT_TRUE(data.keys().empty());
  // Members of scalars do not exist and writing them is harmless.
  Value n = 3;
  n["x"] = 1;
  EXPECT_TRUE(n["x"].isUndefined());
  EXPECT_EQ(n.length(), 0u);
}

TEST(Value, MembersWriteThroughInOrder) {
  Value data = Value::object();
  data["b"] = 1;
  data["a"] = "two";
  data["c"] = Value::object();
  data["c"]["inner"] = 3.5;
  data["b"] = data["b"].asInt() + 1;  // replaced in place, keeps its position
  EXPECT_EQ(data.keys(), (std::vector<std::string>{"b", "a", "c"}));
  EXPECT_EQ(data["b"].asInt(), 2);
  EXPECT_TRUE(data["b"].isInt());
  EXPECT_EQ(data["c"]["inner"].asNumber(), 3.5);
  data["copy"] = data["b"];  // a slot assigned from a slot copies the value
  data["b"] = 5;
  EXPECT_EQ(data["copy"].asInt(), 2);
  data.remove("copy");
  // The result tells whether the member was there, so removing it a second time gives false.
  EXPECT_TRUE(data.remove("a"));
  EXPECT_FALSE(data.remove("a"));
  EXPECT_EQ(data.keys(), (std::vector<std::string>{"b", "c"}));
}

TEST(Value, ManyMembersStayFindableAfterRemovals) {
  Value o = Value::object();
  for (int i = 0; i < 100; ++i) o["k" + std::to_string(i)] = i;
  // Takes out k0, k3 and so on up to k99, 34 of the 100. Lookup must still find the members that
  // stood behind a removed one.
  for (int i = 0; i < 100; i += 3) o.remove("k" + std::to_string(i));
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(o.has("k" + std::to_string(i)), i % 3 != 0) << i;
    if (i % 3) {
      EXPECT_EQ(o["k" + std::to_string(i)].asInt(), i);
    }
  }
  // A removed name that is written again goes to the end, not back to its old first place.
  o["k0"] = "back";
  EXPECT_EQ(o.keys().back(), "k0");
}

TEST(Value, ContainersAreSharedByReference) {
  Value data = Value::object();
  data["list"] = Value::array();
  // A second handle to the array inside data, so what is pushed through it must show up there.
  Value list = data["list"];
  list.push(1);
  list.push("two");
  EXPECT_EQ(data["list"].length(), 2u);
  EXPECT_TRUE(data["list"].sameAs(list));
  Value copy = data;
  copy["added"] = true;
  EXPECT_TRUE(data.has("added"));
}

TEST(Value, ArraysHaveDenseAndAssociativeParts) {
  Value a = Value::array({10, 20});
  a["name"] = "x";
  a["2"] = 30;  // the next index extends the dense part
  a["9"] = 90;  // far beyond it stays associative
  a[0] = 11;
  EXPECT_EQ(a.length(), 3u);
  EXPECT_EQ(a.at(2).asInt(), 30);
  EXPECT_EQ(a["0"].asInt(), 11);
  EXPECT_EQ(a["9"].asInt(), 90);
  EXPECT_TRUE(a.at(7).isUndefined());
  // Dense indices come first, then the named members in the order they were added. "name" was
  // written before "2" but follows it, because "2" joined the dense part.
  EXPECT_EQ(a.keys(), (std::vector<std::string>{"0", "1", "2", "name", "9"}));
  // Unlike the string key "9", setAt stretches the dense part: index 5 on a length of 3 gives
  // length 6, and the gap reads as undefined.
  a.setAt(5, 55);
  EXPECT_EQ(a.length(), 6u);
  EXPECT_TRUE(a.at(4).isUndefined());
}

TEST(Value, TypedVectorsConvertAndRespectFixed) {
  Value iv = Value::intVector({1, 2}, false);
  // Items are converted to the element type: 3.9 is stored as 3 and the text "7" as 7.
  iv.push(3.9);
  iv[0] = "7";
  iv.setAt(10, 1);  // beyond the end: refused, as the runtime does
  EXPECT_EQ(iv.length(), 3u);
  EXPECT_EQ(iv.intVectorData()->items, (std::vector<int32_t>{7, 2, 3}));

  Value fixed = Value::doubleVector({0.5}, true);
  // A fixed vector ignores push but still takes writes to the items it has; the int 2 written
  // below is stored as the double 2.0.
  fixed.push(1.0);
  fixed[0] = 2;
  EXPECT_EQ(fixed.length(), 1u);
  EXPECT_TRUE(fixed.at(0).isDouble());
  EXPECT_EQ(fixed.at(0).asNumber(), 2.0);

  Value uv = Value::uintVector({});
  // An unsigned item wraps, so -1 becomes 2^32 - 1.
  uv.push(-1);
  EXPECT_EQ(uv.at(0).asNumber(), 4294967295.0);

  Value ov = Value::objectVector("", {});
  ov.push(Value::object());
  ov[0]["x"] = 1;
  EXPECT_EQ(ov.at(0)["x"].asInt(), 1);
}

TEST(Value, DeepCopyIsIndependentAndKeepsSharing) {
  Value shared = Value::intVector({1, 2, 3});
  Value data = Value::object();
  // Both members hold the same vector. The copy must hold one new vector under both names, not two
  // equal ones.
  data["a"] = shared;
  data["b"] = shared;
  data["nested"] = Value::object();
  data["nested"]["list"] = Value::array({Value::object()});
  data["bytes"] = Value::byteArray({1, 2});

  Value copy = data.deepCopy();
  EXPECT_EQ(copy, data);
  EXPECT_FALSE(copy.sameAs(data));
  EXPECT_TRUE(copy["a"].sameAs(copy["b"]));
  EXPECT_FALSE(copy["a"].sameAs(shared));

  // Writes to the copy at several depths: a vector item, an object inside a nested list, a byte
  // and a new member. None of them may show in the original.
  copy["a"][0] = 99;
  copy["nested"]["list"][0]["x"] = 1;
  copy["bytes"][0] = 7;
  copy["new"] = 1;
  EXPECT_EQ(shared.at(0).asInt(), 1);
  EXPECT_FALSE(data["nested"]["list"][0].has("x"));
  EXPECT_EQ(data["bytes"].at(0).asInt(), 1);
  EXPECT_FALSE(data.has("new"));
  EXPECT_NE(copy, data);
}

TEST(Value, DeepCopyAndEqualityHandleCycles) {
  Value a = Value::object();
  // The object holds itself directly and again through a list. Copying and comparing must keep
  // track of what they have already met, or they would never end.
  a["self"] = a;
  a["list"] = Value::array({a});
  Value c = a.deepCopy();
  EXPECT_TRUE(c["self"].sameAs(c));
  EXPECT_TRUE(c["list"][0].sameAs(c));
  EXPECT_EQ(a, c);
  // JSON text cannot loop, so the dump puts a marker where a container turns up inside itself.
  EXPECT_NE(a.toJson().find("\"$cycle\":true"), std::string::npos);
  // Break the cycles so the graphs are freed.
  a.remove("self");
  a.remove("list");
  c.remove("self");
  c.remove("list");
}

// The kind is compared before the number, so int 1 differs from double 1.0. NaN equals NaN here,
// unlike with the C++ operator, so that a record holding NaN can equal its copy. The fixed flag,
// the element type and the class name count as well.
TEST(Value, EqualityIsByKindAndStructure) {
  EXPECT_NE(Value(1), Value(1.0));
  EXPECT_EQ(Value(kNaN), Value(kNaN));
  EXPECT_NE(Value(), Value(nullptr));
  EXPECT_EQ(Value::intVector({1}), Value::intVector({1}));
  EXPECT_NE(Value::intVector({1}), Value::intVector({1}, true));
  EXPECT_NE(Value::intVector({1}), Value::uintVector({1}));
  Value a = Value::object(), b = Value::object();
  a["x"] = 1;
  a["y"] = 2;
  b["y"] = 2;
  b["x"] = 1;
  EXPECT_NE(a, b);  // member order is part of the record
  EXPECT_NE(Value::typedObject("A", {{"x", 1}}), Value::typedObject("B", {{"x", 1}}));
}

// 2^31 is one past INT32_MAX, so it does not fit the int kind although it fits a uint32_t.
TEST(Value, LargeIntegersBecomeDoubles) {
  EXPECT_TRUE(Value(int64_t{1} << 40).isDouble());
  EXPECT_TRUE(Value(uint32_t{0x80000000u}).isDouble());
  EXPECT_TRUE(Value(uint32_t{5}).isInt());
}

TEST(Value, JsonShowsKinds) {
  Value v = Value::object();
  v["i"] = 1;
  // Written as 2.0, so that a reader can tell it from the int 2.
  v["d"] = 2.0;
  // A lone 0xFF byte is not valid UTF-8 and is written as the replacement character U+FFFD.
  v["s"] = "a\"b\n\xff";
  v["u"] = Value();
  v["n"] = nullptr;
  v["iv"] = Value::intVector({1, -1}, true);
  v["uv"] = Value::uintVector({7});
  v["dv"] = Value::doubleVector({0.5, kNaN});
  v["ov"] = Value::objectVector("Slot", {Value(nullptr)});
  v["bytes"] = Value::byteArray({0xAB, 0x01});
  v["date"] = Value::date(5);
  Value arr = Value::array({1});
  arr["k"] = true;
  v["arr"] = arr;
  v["typed"] = Value::typedObject("Pt", {{"x", 1}});
  // Kinds that JSON lacks are wrapped in an object whose "$" member names the kind; the NaN inside
  // the double vector gets such a wrapper of its own.
  EXPECT_EQ(v.toJson(-1),
            "{\"i\":1,\"d\":2.0,\"s\":\"a\\\"b\\n\\ufffd\",\"u\":{\"$undefined\":true},"
            "\"n\":null,\"iv\":{\"$vector.int\":[1,-1],\"$fixed\":true},"
            "\"uv\":{\"$vector.uint\":[7]},"
            "\"dv\":{\"$vector.double\":[0.5,{\"$double\":\"NaN\"}]},"
            "\"ov\":{\"$vector.object\":[null],\"$type\":\"Slot\"},\"bytes\":{\"$bytes\":\"ab01\"},"
            "\"date\":{\"$date\":5.0},\"arr\":{\"$array\":[1],\"$assoc\":{\"k\":true}},"
            "\"typed\":{\"$class\":\"Pt\",\"x\":1}}");
  EXPECT_EQ(Value::array({1, Value::object()}).toJson(2), "[\n  1,\n  {}\n]");
}

TEST(Value, JsonWritesASharedContainerOnceAndNamesItAfterwards) {
  Value list = Value::array({1});
  Value vec = Value::intVector({2});
  Value o = Value::object();
  o["a"] = list;
  o["b"] = list;
  o["v"] = vec;
  o["w"] = Value::array({vec});
  // Only a container met more than once gets an "$id", numbered in writing order: list is 1 and
  // vec is 2. The array under "w" occurs once and gets none.
  EXPECT_EQ(o.toJson(-1),
            "{\"a\":{\"$id\":1,\"$array\":[1]},\"b\":{\"$ref\":1},"
            "\"v\":{\"$id\":2,\"$vector.int\":[2]},\"w\":[{\"$ref\":2}]}");

  // 64 levels of lists holding the next one twice: 2^64 paths, a few bytes per level.
  Value bomb = Value::array();
  for (int i = 0; i < 64; ++i) bomb = Value::array({bomb, bomb});
  const std::string text = bomb.toJson(-1);
  // Allows 50 bytes a level, 3200 in all, which a dump that wrote each path out would pass long
  // before the end.
  EXPECT_LT(text.size(), 64u * 50u);
  EXPECT_NE(text.find("{\"$ref\":"), std::string::npos) << text.substr(0, 200);
}

}  // namespace

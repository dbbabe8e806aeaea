/*
 * Checks that the JSON text a value dumps reads back as an equal value, and that text which
 * describes no value is refused with a reason. The round trip runs over an object built from many
 * kinds and a game record, both compact and indented. The other tests cover containers reached
 * twice, a table of malformed inputs, text after the value, and nesting depth.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/store/ValueJson.h"
#include "platform/store/amf3_record.h"
#include "platform/store/value_print.h"

namespace {

using rt::Value;

// Holds the edges that a dump could lose: INT32_MIN and UINT32_MAX, 2^32 as a double, 2.0 which
// must not come back as the int 2, and NaN and infinity, for which JSON has no number.
Value everyKind() {
  Value v = Value::object();
  v["i"] = 1;
  v["big"] = 4294967296.0;
  v["d"] = 2.0;
  v["s"] = "文字\"\n";
  v["u"] = Value();
  v["n"] = nullptr;
  v["t"] = true;
  v["iv"] = Value::intVector({1, -1, INT32_MIN}, true);
  v["uv"] = Value::uintVector({7, UINT32_MAX});
  v["dv"] = Value::doubleVector({0.5, NAN, -INFINITY});
  v["ov"] = Value::objectVector("__AS3__.vec::Vector.<int>", {Value::intVector({3})}, true);
  v["bytes"] = Value::byteArray({0xAB, 0x01});
  v["date"] = Value::date(5);
  Value arr = Value::array({1, Value::array({2})});
  arr["k"] = true;
  v["arr"] = arr;
  v["typed"] = Value::typedObject("Pt", {{"x", 1}, {"y", 2.5}});
  v["nan"] = NAN;
  return v;
}

TEST(ValueJson, ReadsBackWhatTheDumpWrites) {
  for (const Value& v : {everyKind(), makeGameRecord(3)}) {
    for (int indent : {-1, 2}) {
      std::string error;
      auto back = rt::valueFromJson(v.toJson(indent), &error);
      ASSERT_TRUE(back) << error;
      // Equality tells int from double and takes NaN as equal to NaN, so kinds are checked too.
      EXPECT_EQ(*back, v) << back->toJson(-1);
    }
  }
}

TEST(ValueJson, SharedContainersComeBackShared) {
  Value list = Value::array({1});
  Value o = Value::object();
  o["a"] = list;
  o["b"] = Value::array({list});
  std::string error;
  auto back = rt::valueFromJson(o.toJson(-1), &error);
  ASSERT_TRUE(back) << error;
  // Tests identity, since two equal copies would pass a plain comparison.
  EXPECT_TRUE((*back)["a"].sameAs((*back)["b"][0]));
}

struct BadJson {
  const char* name;
  const char* text;
  const char* message;  // a part of it
};
void PrintTo(const BadJson& b, std::ostream* os) {
  *os << b.name;
}

class ValueJsonBad : public ::testing::TestWithParam<BadJson> {};

TEST_P(ValueJsonBad, IsRefusedWithAReason) {
  std::string error;
  EXPECT_FALSE(rt::valueFromJson(GetParam().text, &error));
  EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

// 2147483648 is INT32_MAX + 1, the first number too large for an int vector.
INSTANTIATE_TEST_SUITE_P(
    Table, ValueJsonBad,
    ::testing::Values(BadJson{"notJson", "{", "not valid JSON"},
                      BadJson{"unknownTag", "{\"$vectr.int\":[1]}", "unexpected member"},
                      BadJson{"intOutOfRange", "{\"$vector.int\":[2147483648]}", "range"},
                      BadJson{"uintNegative", "{\"$vector.uint\":[-1]}", "range"},
                      BadJson{"oddHex", "{\"$bytes\":\"abc\"}", "even"},
                      BadJson{"refBeforeId", "[{\"$ref\":1}]", "names no container"},
                      BadJson{"cycle", "{\"$id\":1,\"$array\":[{\"$ref\":1}]}", "holds itself"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ValueJson, NothingMayFollowTheValue) {
  std::string error;
  // The length of 3 keeps the zero byte and the x in the view; a plain literal would end after the
  // 5.
  EXPECT_FALSE(rt::valueFromJson(std::string_view("5\0x", 3), &error));
  EXPECT_NE(error.find("NUL"), std::string::npos) << error;
  EXPECT_FALSE(rt::valueFromJson("5 x", &error));
}

TEST(ValueJson, NestingBeyondTheSaveFormatIsRefused) {
  // The brackets balance, so only the depth of 300 can be refused.
  std::string text(300, '[');
  text += std::string(300, ']');
  std::string error;
  EXPECT_FALSE(rt::valueFromJson(text, &error));
  EXPECT_NE(error.find("deeper"), std::string::npos) << error;
}

}  // namespace

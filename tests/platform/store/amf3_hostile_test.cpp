#include <gtest/gtest.h>

#include "platform/store/Amf3.h"
#include "platform/store/hostile_records.h"
#include "platform/store/value_print.h"

// Records that share containers, name members twice or carry bytes after the value: what the
// reader takes, the writer can write back, and what it refuses it refuses by kind.
namespace {

using rt::Value;
namespace amf3 = rt::amf3;
using K = amf3::DecodeErrc;

TEST(Amf3Hostile, SharingWithinTheBudgetDecodesAndStaysShared) {
  auto bytes = hostile::sharedArrays(10);
  auto r = amf3::decode(bytes);
  ASSERT_TRUE(r.ok) << r.error.message;
  Value level = r.value["bomb"];
  for (int i = 0; i < 10; ++i) {
    ASSERT_EQ(level.length(), 2u);
    ASSERT_TRUE(level[0].sameAs(level[1])) << "level " << i;
    level = level[0];
  }
  // Written back with references, as small as it was read.
  auto again = amf3::encode(r.value);
  EXPECT_EQ(again.size(), bytes.size());
}

class Amf3SharedArrays : public ::testing::TestWithParam<int> {};

// Each level doubles the paths through the record: the reader stops at its budget instead of
// handing out a record that tree walks (text, comparisons, the game's loops) cannot finish.
TEST_P(Amf3SharedArrays, MoreReachableValuesThanTheBudgetAllowsAreRefused) {
  auto bytes = hostile::sharedArrays(GetParam());
  EXPECT_LT(bytes.size(), 400u);
  auto r = amf3::decode(bytes);
  ASSERT_FALSE(r.ok);
  EXPECT_EQ(r.error.kind, K::TooLarge) << r.error.message;
  EXPECT_NE(r.error.message.find("shared references"), std::string::npos) << r.error.message;
  EXPECT_LE(r.error.offset, bytes.size());
}

INSTANTIATE_TEST_SUITE_P(Levels, Amf3SharedArrays, ::testing::Values(22, 28, 64),
                         [](const auto& info) { return std::to_string(info.param); });

TEST(Amf3Hostile, ManyReferencesToOneListStayWithinTheBudget) {
  // A sound record may hold one list under many keys: a thousand references to a list of 50.
  Value list = Value::intVector(std::vector<int32_t>(50, 7));
  Value o = Value::object();
  for (int i = 0; i < 1000; ++i) o["k" + std::to_string(i)] = list;
  auto r = amf3::decode(amf3::encode(o));
  ASSERT_TRUE(r.ok) << r.error.message;
  EXPECT_TRUE(r.value["k0"].sameAs(r.value["k999"]));
}

// The writer writes repeated strings as references, so a record may come back far shorter than
// it was read; what the reader takes it must take again in that form.
TEST(Amf3Hostile, ARecordWrittenBackShorterThanItWasReadDecodesAgain) {
  auto bytes = hostile::inlineRepeats();
  ASSERT_GT(bytes.size(), 21000u);
  auto r = amf3::decode(bytes);
  ASSERT_TRUE(r.ok) << r.error.message;
  ASSERT_EQ(r.value["garden"].length(), 300u);
  auto again = amf3::encode(r.value);
  EXPECT_LT(again.size() * 7, bytes.size()) << "written with string references";
  auto r2 = amf3::decode(again);
  ASSERT_TRUE(r2.ok) << r2.error.message;
  EXPECT_EQ(r2.value, r.value);
  EXPECT_TRUE(r2.value["garden"][0].sameAs(r2.value["garden"][299]));
}

TEST(Amf3Hostile, ARepeatedNameIsRefusedSoThatWhatIsReadCanBeWrittenBack) {
  auto r = amf3::decode(hostile::duplicateName());
  ASSERT_FALSE(r.ok);
  EXPECT_EQ(r.error.kind, K::DuplicateName);
  EXPECT_NE(r.error.message.find("\"a\" named twice"), std::string::npos) << r.error.message;

  // The same shape with two names is sound: the reference reaches arrays written earlier.
  auto sound = amf3::decode(hostile::duplicateName(9999, "c"));
  ASSERT_TRUE(sound.ok) << sound.error.message;
  EXPECT_TRUE(sound.value["c"] == Value(1));
  auto again = amf3::encode(sound.value);
  ASSERT_FALSE(again.empty());
  EXPECT_EQ(amf3::decode(again).value, sound.value);
}

struct Whole {
  const char* name;
  std::vector<uint8_t> bytes;
  K kind;  // None: decodes
};
void PrintTo(const Whole& w, std::ostream* os) {
  *os << w.name;
}

class Amf3Whole : public ::testing::TestWithParam<Whole> {};

TEST_P(Amf3Whole, TakesExactlyOneValue) {
  const Whole& w = GetParam();
  auto r = amf3::decodeWhole(w.bytes);
  if (w.kind == K::None) {
    ASSERT_TRUE(r.ok) << r.error.message;
    EXPECT_EQ(r.consumed, w.bytes.size());
    return;
  }
  ASSERT_FALSE(r.ok);
  EXPECT_EQ(r.error.kind, w.kind) << r.error.message;
  EXPECT_FALSE(r.error.message.empty());
}

std::vector<uint8_t> withTail(std::vector<uint8_t> b, std::vector<uint8_t> tail) {
  b.insert(b.end(), tail.begin(), tail.end());
  return b;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Amf3Whole,
    ::testing::Values(Whole{"record", amf3::encode(Value::object()), K::None},
                      Whole{"integer", {0x04, 0x05}, K::None},
                      Whole{"threeBytesAfterARecord",
                            withTail(amf3::encode(Value::object()), {1, 2, 3}), K::TrailingBytes},
                      Whole{"zeroFilled", std::vector<uint8_t>(64, 0), K::TrailingBytes},
                      Whole{"sharedObjectHeader",
                            {0x00, 0xBF, 0x00, 0x00, 0x00, 0x20, 0x54, 0x43, 0x53, 0x4F},
                            K::Unsupported},
                      Whole{"empty", {}, K::Truncated}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

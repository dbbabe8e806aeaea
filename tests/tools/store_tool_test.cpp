// verdalis-store run as a tester runs it: its verdicts on damaged copies are the game's own, its
// output grows with the file, and `set` writes a store the game then opens as written.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/device/Log.h"
#include "platform/store/Amf3.h"
#include "platform/store/AppDirectory.h"
#include "platform/store/LocalStore.h"
#include "platform/store/hostile_records.h"
#include "state/MyFileObject.h"
#include "state/SaveDataKeys.h"
#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;
using rt::Value;
using testutil::slurp;
using testutil::spit;

// Runs the store tool through the shell on files laid out in a temporary folder, then checks its
// exit code, JSON and messages. In the verdict table and the `set` round trip the same bytes are
// also opened in-process through MyFileObject, so the tool and the game are held to one answer.
// The tool works on the data folder itself, and gameOpens() on a fresh copy taken when it is
// called, so it sees what earlier tool runs wrote. The in-process side keeps process-wide state,
// which forget() clears before each open and after each test.
struct ToolRun {
  int exit = -1;
  std::string out, err;
};

// Inside single quotes the shell expands nothing, so JSON arguments holding `$` and double quotes
// arrive intact. A single quote closes the string, adds an escaped quote and reopens it: a'b
// becomes 'a'\''b'.
std::string quoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

ToolRun runTool(const std::vector<std::string>& args, const std::string& scratch) {
  std::string cmd = quoted(VERDALIS_STORE_TOOL);
  for (const auto& a : args) cmd += " " + quoted(a);
  const std::string out = scratch + "/tool.out", err = scratch + "/tool.err";
  // The two file names are fixed, so each run in a folder replaces the output of the run before;
  // runTool copies both into the result before it returns.
  cmd += " >" + quoted(out) + " 2>" + quoted(err);
  ToolRun r;
  const int status = std::system(cmd.c_str());
  // The wait status is not the exit code itself. -1 marks a run that did not end normally and
  // cannot match an expected code of 0, 1 or 2.
  r.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  auto o = slurp(out), e = slurp(err);
  r.out.assign(o.begin(), o.end());
  r.err.assign(e.begin(), e.end());
  return r;
}

// The counter is what the choice between two sound copies turns on; the mark tells afterwards
// which copy was taken.
std::vector<uint8_t> record(int counter, const std::string& mark) {
  Value r = Value::object();
  r.set("savelastIterator", counter);
  r.set("mark", mark);
  return rt::amf3::encode(r);
}

// The record itself stays well formed, so only the check that nothing follows the value can reject
// the result.
std::vector<uint8_t> withTail(std::vector<uint8_t> b) {
  b.insert(b.end(), {1, 2, 3});
  return b;
}

class StoreToolTest : public ::testing::Test {
 protected:
  // Runs before the fixture's members are destroyed, so the installed directory is dropped while
  // its folder still exists.
  void TearDown() override { forget(); }
  static void forget() {
    MyFileObject::resetProcessState();
    rt::LocalStore::forgetAll();
    rt::AppDirectory::install(nullptr);
  }
  std::string data() const { return dir.path() + "/data"; }
  // An empty vector means that the copy does not exist, not that it is an empty file. The master
  // file is the same in every case, so rows differ only in their two copies.
  void writeStore(const std::vector<uint8_t>& prim, const std::vector<uint8_t>& seco) const {
    fs::create_directories(data() + "/" + rt::LocalStore::kFolder);
    spit(data() + "/mirvo_master", {0, 0, 0, 1});
    if (!prim.empty()) spit(data() + "/mirvo_prim", prim);
    if (!seco.empty()) {
      // The secondary lies in LocalStore's own folder under the name LocalStore gives it, while
      // the primary sits directly in the data folder.
      spit(data() + "/" + rt::LocalStore::kFolder + "/" + rt::LocalStore::fileName("mirvo_seco"),
           seco);
    }
  }
  // What the game's open makes of a copy of the data folder (the open may write).
  std::shared_ptr<MyFileObject> gameOpens() const {
    const std::string copy = dir.path() + "/game";
    // A second call in one test would otherwise meet the files of the first, which a plain
    // recursive copy refuses to overwrite.
    fs::remove_all(copy);
    fs::copy(data(), copy, fs::copy_options::recursive);
    // Must come before the install, since forget() also uninstalls the current directory.
    forget();
    rt::AppDirectory::install(std::make_shared<rt::AppDirectory>(copy));
    return MyFileObject::getLocal("mirvo");
  }
  ToolRun tool(std::vector<std::string> args) const { return runTool(args, dir.path()); }

  testutil::TempDir dir{"verdalis-tool"};
  rt::LogCapture log;  // the in-process opens' warnings
};

struct StoreCase {
  const char* name;
  // Called in the test body: the rows with their own lambda build their record only then, while
  // those using bytes() carry one built at registration.
  std::function<std::vector<uint8_t>()> prim, seco;
  const char* primStatus;
  const char* secoStatus;
  // Either "prim" or "seco", which is also the mark inside that copy, or other text when the store
  // is refused.
  const char* takes;
  int exit;
};
// googletest finds this by argument lookup and prints the row's name instead of the raw bytes of
// the struct.
void PrintTo(const StoreCase& c, std::ostream* os) {
  *os << c.name;
}

class DumpStoreVerdict : public StoreToolTest, public ::testing::WithParamInterface<StoreCase> {};

TEST_P(DumpStoreVerdict, JudgesTheCopiesAsTheGameDoes) {
  const StoreCase& c = GetParam();
  writeStore(c.prim(), c.seco());
  ToolRun r = tool({"--compact", "dump-store", data(), "mirvo"});
  EXPECT_EQ(r.exit, c.exit) << r.err;
  // With exceptions off, bad JSON gives a discarded value, so the next assertion can show the raw
  // output.
  auto j = nlohmann::json::parse(r.out, nullptr, false);
  ASSERT_FALSE(j.is_discarded()) << r.out;
  EXPECT_EQ(j["prim"]["status"], c.primStatus) << r.out;
  EXPECT_EQ(j["seco"]["status"], c.secoStatus) << r.out;
  EXPECT_EQ(j["open"]["takes"], c.takes) << r.out;
  EXPECT_FALSE(j["open"]["why"].get<std::string>().empty());
  // The 28-level shared list is the row this limit is for: written out path by path it would have
  // 2^29 - 1 entries.
  EXPECT_LT(r.out.size(), 2048u) << "the output grows with the files, not with their paths";

  // The game's open on the same files.
  auto so = gameOpens();
  const std::string takes = c.takes;
  if (takes == "prim" || takes == "seco") {
    EXPECT_EQ(so->data.get("mark"), Value(takes)) << "the game takes the same copy";
    EXPECT_EQ(so->DENY_FLG, 0);
  } else {
    EXPECT_EQ(so->DENY_FLG, 1) << "the game refuses the store and shows the reset dialog";
    EXPECT_EQ(MyFileObject::flags().ERROR_FLG, 1);
  }
}

// The lambda owns its vector and hands out a new copy on each call.
auto bytes(std::vector<uint8_t> b) {
  return [b] { return b; };
}

// The higher counter wins (7 against 5 takes prim) and a tie goes to seco. Damage outweighs the
// counter: a primary at 9 with trailing bytes loses to a secondary at 5. The exit code is 1 as
// soon as one copy is damaged, even if the other opens, but a missing copy still gives 0.
INSTANTIATE_TEST_SUITE_P(
    Table, DumpStoreVerdict,
    ::testing::Values(StoreCase{"Sound", bytes(record(7, "prim")), bytes(record(5, "seco")), "ok",
                                "ok", "prim", 0},
                      StoreCase{"TieGoesToTheSecondary", bytes(record(5, "prim")),
                                bytes(record(5, "seco")), "ok", "ok", "seco", 0},
                      StoreCase{"ZeroFilledPrimary", bytes(std::vector<uint8_t>(64, 0)),
                                bytes(record(5, "seco")), "damaged", "ok", "seco", 1},
                      StoreCase{"IntegerPrimary", bytes({0x04, 0x05}), bytes(record(5, "seco")),
                                "damaged", "ok", "seco", 1},
                      StoreCase{"SharedObjectHeaderPrimary",
                                bytes({0x00, 0xBF, 0x00, 0x00, 0x00, 0x20, 0x54, 0x43, 0x53, 0x4F}),
                                bytes(record(5, "seco")), "damaged", "ok", "seco", 1},
                      StoreCase{"BothZeroFilled", bytes(std::vector<uint8_t>(64, 0)),
                                bytes(std::vector<uint8_t>(64, 0)), "damaged", "damaged",
                                "new, refusing writes", 1},
                      StoreCase{"TrailingBytesOnThePrimary", bytes(withTail(record(9, "prim"))),
                                bytes(record(5, "seco")), "damaged", "ok", "seco", 1},
                      StoreCase{"TrailingBytesOnTheSecondary", bytes(record(5, "prim")),
                                bytes(withTail(record(9, "seco"))), "ok", "damaged", "prim", 1},
                      StoreCase{"SharedArraysPrimary", [] { return hostile::sharedArrays(28); },
                                bytes(record(5, "seco")), "damaged", "ok", "seco", 1},
                      StoreCase{"NameGivenTwicePrimary", [] { return hostile::duplicateName(); },
                                bytes(record(5, "seco")), "damaged", "ok", "seco", 1},
                      StoreCase{"MissingSecondary", bytes(record(3, "prim")), bytes({}), "ok",
                                "missing", "prim", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreToolTest, DumpRefusesWhatIsNotExactlyOneValue) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* message;
  };
  // In AMF3 a 00 byte is a complete undefined value, so 32 zeros are one value with 31 bytes after
  // it. The shared-object header starts with 00 too, yet must get its own message rather than the
  // one for trailing bytes.
  const Case cases[] = {
      {"header", {0x00, 0xBF, 0x00, 0x00, 0x00, 0x20}, "shared-object"},
      {"trailing", withTail(record(1, "x")), "bytes follow"},
      {"zeros", std::vector<uint8_t>(32, 0), "bytes follow"},
      {"truncated", {0x0A, 0x0B}, "truncated"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string f = dir.path() + "/" + c.name + ".amf";
    spit(f, c.bytes);
    ToolRun r = tool({"dump", f});
    EXPECT_EQ(r.exit, 1);
    EXPECT_TRUE(r.out.empty()) << r.out;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
}

TEST_F(StoreToolTest, SharedContainersPrintOnceSoTheOutputGrowsWithTheFile) {
  // Twelve levels of lists holding the next one twice: 8191 paths, within what the reader takes.
  const std::string f = dir.path() + "/shared.amf";
  spit(f, hostile::sharedArrays(12));
  ToolRun r = tool({"--compact", "dump", f});
  ASSERT_EQ(r.exit, 0) << r.err;
  // The limit is 580 bytes, 40 for each level plus 100, far too little for 8191 written-out paths.
  EXPECT_LT(r.out.size(), 12u * 40u + 100u) << r.out;
  EXPECT_NE(r.out.find("{\"$ref\":"), std::string::npos);
  // Beyond it, the file is refused at once with the reason.
  for (int levels : {28, 64}) {
    spit(f, hostile::sharedArrays(levels));
    r = tool({"dump", f});
    EXPECT_EQ(r.exit, 1);
    EXPECT_NE(r.err.find("shared references"), std::string::npos) << r.err;
  }
}

TEST_F(StoreToolTest, SetWritesBothCopiesAndTheGameOpensWhatWasSet) {
  writeStore(record(3, "prim"), record(3, "seco"));
  for (auto kv : std::vector<std::pair<std::string, std::string>>{
           {"order_no", "37"},
           {"order_lv", "4"},
           {"ticket_cnt", "2"},
           {"real", "2.0"},
           {"vec", "{\"$vector.int\":[0,1],\"$fixed\":true}"}}) {
    // Each key is set by a separate process, so a later run has to read back what the earlier ones
    // saved.
    ToolRun r = tool({"set", data(), "mirvo", kv.first, kv.second});
    ASSERT_EQ(r.exit, 0) << kv.first << ": " << r.err;
  }
  ToolRun r = tool({"--compact", "dump-store", data(), "mirvo"});
  ASSERT_EQ(r.exit, 0) << r.err;
  auto j = nlohmann::json::parse(r.out);
  // Both copies start at 3 and each of the five runs adds one, giving 8.
  EXPECT_EQ(j["prim"]["savelastIterator"], 8);
  EXPECT_EQ(j["seco"]["savelastIterator"], 8) << "both copies hold one counter";
  EXPECT_EQ(j["prim"]["data"], j["seco"]["data"]);

  auto so = gameOpens();
  EXPECT_EQ(savekeys::orderNo(so->data), 37);
  EXPECT_EQ(savekeys::orderLv(so->data), 4);
  EXPECT_EQ(so->data.get("ticket_cnt"), Value(2));
  // "2.0" has to stay a double although its value is whole; the plain "2" above is compared with
  // an integer.
  EXPECT_TRUE(so->data.get("real").isDouble());
  EXPECT_EQ(so->data.get("vec"), Value::intVector({0, 1}, true));
  // Both copies started at counter 3, so the tie made the secondary the base of the first `set`,
  // and its mark is carried into both.
  EXPECT_EQ(so->data.get("mark"), Value("seco")) << "the other keys are kept";
}

TEST_F(StoreToolTest, SetWritesNothingIntoAStoreTheGameWouldRefuse) {
  writeStore(std::vector<uint8_t>(16, 0), std::vector<uint8_t>(16, 0));
  const auto prim = slurp(data() + "/mirvo_prim");
  ToolRun r = tool({"set", data(), "mirvo", "order_no", "37"});
  EXPECT_EQ(r.exit, 1);
  EXPECT_NE(r.err.find("not written"), std::string::npos) << r.err;
  EXPECT_EQ(slurp(data() + "/mirvo_prim"), prim);
  // The refusal may not leave an error log in the tester's folder either.
  EXPECT_FALSE(fs::exists(data() + "/mirvo_errorlog"));

  for (auto bad : std::vector<std::vector<std::string>>{
           {"set", data(), "mirvo", "order_no", "{"},
           {"set", data(), "mirvo", "savelastIterator", "9"},
           {"set", data(), "mirvo", "x", "{\"$vectr.int\":[1]}"}}) {
    // The store is still damaged here and would give 1, so 2 shows that the arguments are judged
    // first: unfinished JSON, the counter key that `set` advances itself, and an unknown `$` tag.
    EXPECT_EQ(tool(bad).exit, 2) << bad[3] << " " << bad[4];
  }
}

}  // namespace

/*
 * Follows text files from raw bytes to the text the game reads. TextManager::addFile() notes at
 * once whether a file exists, a later between-frames pass delivers the contents, and normalize()
 * turns line ends into single CRs. A file must therefore be written before it is added, and its
 * text read after frame(). The fixture points the loader's root at a temporary folder for each
 * test; the packaged tables are tested without it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "frame/Main.h"
#include "frame/TextManager.h"
#include "platform/device/MainLoop.h"
#include "platform/net/TextLoader.h"

namespace {

namespace fs = std::filesystem;

// A data root of its own with a textfile/ folder; loads complete between frames.
class TextManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            ("verdalis-textmanager-" +
             std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an aborted run may have left under the same name, since a leftover file would
    // make an absent one count as present.
    fs::remove_all(root_);
    fs::create_directories(root_ / "textfile");
    rt::TextLoader::setRoot(root_.string());
  }
  void TearDown() override {
    // The root is shared by the whole process, so it is moved off this folder before the folder is
    // deleted.
    rt::TextLoader::setRoot("");
    fs::remove_all(root_);
  }
  void write(const std::string& name, const std::string& bytes) {
    // Binary mode keeps CR and LF on disk exactly as given, which the line-end tests depend on.
    // The unnamed stream closes at the end of the statement, so the bytes are written before the
    // next addFile().
    std::ofstream(root_ / "textfile" / name, std::ios::binary) << bytes;
  }
  static void frame() { rt::mainloop::runBetweenFrames(); }

  fs::path root_;
};

TEST(TextLoaderNormalize, LineEndsAndEdges) {
  struct Case {
    const char* raw;
    const char* text;
  } cases[] = {
      {"a\tb\r\nc\td\r\n", "a\tb\rc\td"},
      {"a\tb\nc\td\n", "a\tb\rc\td"},
      {"a\tb\rc\td\r", "a\tb\rc\td"},
      {"a\r\n\r\nb", "a\r\rb"},            // inner blank line kept
      {"a\n\r\nb", "a\r\rb"},              // LF then CR LF: two breaks
      {"  \r\n\n a b \n\n\r\n  ", "a b"},  // spaces and blank lines at the ends go
      {"\tx\t\r\ny\t\n\n", "\tx\t\ry\t"},  // tabs at the ends stay
      {"", ""},
      {" \r\n ", ""},
      {"\xE8\x8A\xB1\t1\r\n", "\xE8\x8A\xB1\t1"},
  };
  // In the case with tabs at the ends, the inner CR LF becomes one CR and the two last LFs go, but
  // the tab after y stays. Tabs part the columns, so trimming one could drop an empty last column.
  for (const Case& c : cases) EXPECT_EQ(TextLoader::normalize(c.raw), c.text) << c.raw;
}

TEST_F(TextManagerTest, AllLineEndsGiveTheSameTextOnALaterFrame) {
  write("crlf.txt", "1\tA\t\r\n2\tB\t\r\n\r\n");
  write("lf.txt", "1\tA\t\n2\tB\t\n\n");
  write("cr.txt", "1\tA\t\r2\tB\t\r\r");
  TextManager tm;
  for (const char* n : {"crlf.txt", "lf.txt", "cr.txt"}) tm.addFile(n);

  // Nothing before the between-frames pass.
  EXPECT_FALSE(tm.isComplete());
  // The loaders exist as soon as the files are added, but they are empty with loadFlg 0. One pass
  // then delivers all three.
  EXPECT_EQ(tm.pendingCount(), 3u);
  EXPECT_EQ(tm.getLoadText("lf.txt"), "");
  EXPECT_EQ(tm.loader("lf.txt")->loadFlg, 0);

  frame();
  EXPECT_TRUE(tm.isComplete());
  for (const char* n : {"crlf.txt", "lf.txt", "cr.txt"}) {
    EXPECT_EQ(tm.getLoadText(n), "1\tA\t\r2\tB\t") << n;
    EXPECT_EQ(tm.loader(n)->loadFlg, 1);
  }
}

TEST_F(TextManagerTest, MissingFileNeverCompletesAndIsNotWaitedFor) {
  write("here.txt", "x\ty\n");
  TextManager tm;
  int completions = 0;
  tm.setOnComplete([&] { ++completions; });
  tm.addFile("here.txt");
  tm.addFile("absent.txt");

  EXPECT_TRUE(tm.isAbsent("absent.txt"));
  EXPECT_FALSE(tm.isAbsent("here.txt"));
  EXPECT_EQ(tm.pendingCount(), 1u);  // only the file that can arrive is waited for

  // Further passes must not report completion again, hence the count of exactly one.
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_TRUE(tm.isComplete());
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(tm.isLoaded("here.txt"));
  EXPECT_FALSE(tm.isLoaded("absent.txt"));
  EXPECT_EQ(tm.loader("absent.txt")->loadFlg, 0);
  EXPECT_EQ(tm.getLoadText("absent.txt"), "");

  // A file that appears later does not complete the old request.
  write("absent.txt", "late\n");
  // Absence is settled when the file is added and is not looked at again, so picking up a late
  // file takes another addFile().
  frame();
  EXPECT_FALSE(tm.isLoaded("absent.txt"));
}

TEST_F(TextManagerTest, ClearAllTextEmptiesEveryLoaderButKeepsThem) {
  write("a.txt", "a\n");
  write("b.txt", "b\n");
  TextManager tm;
  tm.addFile("a.txt");
  tm.addFile("b.txt");
  frame();
  ASSERT_EQ(tm.getLoadText("a.txt"), "a");
  tm.clearAllText();
  EXPECT_EQ(tm.getLoadText("a.txt"), "");
  EXPECT_EQ(tm.getLoadText("b.txt"), "");
  // Clearing drops the text but not the loaded mark, so isLoaded() alone does not promise that
  // there is text to read.
  EXPECT_TRUE(tm.isLoaded("a.txt"));
  EXPECT_TRUE(tm.isComplete());
}

TEST_F(TextManagerTest, NameAddedTwiceKeepsTheLaterLoader) {
  write("t.txt", "first\n");
  TextManager tm;
  tm.addFile("t.txt");
  write("t.txt", "second\n");
  tm.addFile("t.txt");
  frame();
  // Both requests share one name, and the lookup finds the loader added last. A name that was not
  // added gives an empty text but a null loader, so loader() must be checked before use.
  EXPECT_EQ(tm.getLoadText("t.txt"), "second");
  EXPECT_EQ(tm.getLoadText("never-added.txt"), "");
  EXPECT_EQ(tm.loader("never-added.txt"), nullptr);
}

TEST_F(TextManagerTest, ManagerDestroyedBeforeTheFrameIsSafe) {
  write("t.txt", "x\n");
  bool called = false;
  {
    // The manager dies with its load still queued. The next pass must neither reach into it nor
    // run its callback; called lives outside the block so that it can be checked afterwards.
    TextManager tm;
    tm.setOnComplete([&] { called = true; });
    tm.addFile("t.txt");
  }
  frame();
  EXPECT_FALSE(called);
}

// The packaged tables: start-up requests 27, twenty ship, and the other seven must never hold
// the start back.
TEST(TextManagerPackaged, TwentyShippedTablesArriveAndSevenAbsentOnesAreNotAwaited) {
  const std::vector<std::string>& requested = Main::tableFiles();
  ASSERT_EQ(requested.size(), 27u);
  const std::string absent[] = {
      "plant_kaihou.txt",     "plant_get_point.txt",        "wood_kaihou.txt",
      "kirifuki_kaisu.txt",   "kirifuki_seichou_kaisu.txt", "plant_seicho_kaisu.txt",
      "wood_seicho_kaisu.txt"};
  TextManager tm;
  int completions = 0;
  tm.setOnComplete([&] { ++completions; });
  for (const std::string& n : requested) tm.addFile(n);
  // The seven absent tables are already left out before any pass has run: 27 - 7 = 20.
  EXPECT_EQ(tm.pendingCount(), 20u);
  rt::mainloop::runBetweenFrames();
  ASSERT_TRUE(tm.isComplete());
  EXPECT_EQ(completions, 1);
  int loaded = 0;
  for (const std::string& n : requested) {
    bool isAbsent = std::find(std::begin(absent), std::end(absent), n) != std::end(absent);
    EXPECT_EQ(tm.isAbsent(n), isAbsent) << n;
    if (tm.isLoaded(n)) {
      ++loaded;
      EXPECT_FALSE(tm.getLoadText(n).empty()) << n;
      // Normalized text parts its lines with CR, so an LF here would mean that a table skipped
      // that step.
      EXPECT_EQ(tm.getLoadText(n).find('\n'), std::string::npos) << n;
    }
  }
  EXPECT_EQ(loaded, 20);
}

}  // namespace

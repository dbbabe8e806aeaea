/*
 * Exercises asynchronous loading of text files below a root directory, using real files in a
 * temporary directory. A load only delivers its data and COMPLETE event when the between-frames
 * work runs, so the tests call load(), pump passes by hand and count completions. The root is
 * static state of the loader: the fixture sets it before each test and clears it afterwards.
 * Failed loads are silent, so they are recognised by the absence of any completion.
 */
#include "platform/net/TextLoader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/device/MainLoop.h"

namespace fs = std::filesystem;
using rt::TextLoader;

namespace {

class TextLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "verdalis-text-XXXXXX").string();
    // mkdtemp overwrites the X characters in place, so the real directory name can be read from
    // `tmpl` only after this call.
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    base = tmpl;
    // The root sits one level below the temporary directory, which leaves room for files that
    // exist but lie outside the root.
    root = base + "/pkg";
    fs::create_directories(root + "/textfile");
    TextLoader::setRoot(root);
  }
  void TearDown() override {
    TextLoader::setRoot("");
    // The error_code overload keeps a failed removal from throwing out of the teardown.
    std::error_code ec;
    fs::remove_all(base, ec);
  }
  void put(const std::string& rel, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // a test calls load(). Binary mode keeps line ends as given.
    std::ofstream(root + "/" + rel, std::ios::binary) << bytes;
  }
  // Counts completions of a loader.
  static rt::ListenerHandle count(TextLoader& l, int& n) {
    // The listener stays attached even when the caller drops the returned handle. It holds `n` by
    // reference, so the counter must outlive the loader.
    return l.addEventListener(rt::Event::COMPLETE, [&n](rt::Event&) { ++n; });
  }
  static void passes(int n) {
    for (int i = 0; i < n; ++i) rt::mainloop::runBetweenFrames();
  }

  std::string base, root;
};

}  // namespace

TEST_F(TextLoaderTest, CompletesOnALaterFrameNeverInsideLoad) {
  put("textfile/flower.txt", "1\tbud\r\n2\tleaf");
  TextLoader l;
  int done = 0;
  count(l, done);
  l.load("textfile/flower.txt");
  EXPECT_EQ(done, 0);
  EXPECT_FALSE(l.complete());
  EXPECT_TRUE(l.data.empty());
  rt::mainloop::runBetweenFrames();
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(l.complete());
  EXPECT_EQ(l.data, "1\tbud\r\n2\tleaf");
  passes(3);
  EXPECT_EQ(done, 1) << "one completion per load";
}

TEST_F(TextLoaderTest, LoadStartedBetweenFramesCompletesAtTheNextPass) {
  put("textfile/a.txt", "a");
  put("textfile/b.txt", "b");
  TextLoader a, b;
  int bDone = 0;
  count(b, bDone);
  // Loader b is started from inside a's completion, in the middle of a pass. That pass must not
  // pick it up, or a chain of loads could run to its end within one frame.
  rt::ScopedListener chain =
      a.addEventListener(rt::Event::COMPLETE, [&](rt::Event&) { b.load("textfile/b.txt"); });
  a.load("textfile/a.txt");
  rt::mainloop::runBetweenFrames();
  EXPECT_TRUE(a.complete());
  EXPECT_EQ(bDone, 0) << "started during this pass";
  rt::mainloop::runBetweenFrames();
  EXPECT_EQ(bDone, 1);
  EXPECT_EQ(b.data, "b");
}

// The last row is an empty file: it still completes, with empty data. So complete(), not the data,
// tells an empty file from a failed load.
TEST_F(TextLoaderTest, LineEndsAndBytesAreKept) {
  const std::string cases[] = {
      "a\r\nb\r\n",
      "a\nb\n",
      "a\rb\r",
      "\xEF\xBB\xBF\xE8\x8A\xB1\t\r\n\r\n  ",
      std::string("nul\0inside", 10),
      "",
  };
  for (const auto& text : cases) {
    SCOPED_TRACE(testing::PrintToString(text));
    put("textfile/t.txt", text);
    TextLoader l;
    int done = 0;
    count(l, done);
    l.load("textfile/t.txt");
    rt::mainloop::runBetweenFrames();
    ASSERT_EQ(done, 1);
    EXPECT_EQ(l.data, text);
  }
}

TEST_F(TextLoaderTest, MissingBadOrEscapingPathsNeverComplete) {
  put("textfile/ok.txt", "ok");
  // This file does exist, so a path that reached it would complete and fail the test. The link
  // made next has a harmless-looking path inside the root but leads here.
  std::ofstream(base + "/secret.txt") << "outside";
  fs::create_symlink(base + "/secret.txt", root + "/textfile/link.txt");
  fs::create_directories(root + "/textfile/folder.txt");
  const char* paths[] = {
      "textfile/missing.txt",
      "../secret.txt",
      "textfile/../../secret.txt",
      "/etc/hostname",
      "textfile//ok.txt",
      "textfile/./ok.txt",
      "",
      "textfile\\ok.txt",
      "textfile/link.txt",
      "textfile/folder.txt",
  };
  for (const char* p : paths) {
    SCOPED_TRACE(p);
    TextLoader l;
    int done = 0, errors = 0;
    count(l, done);
    // Counting this event as well shows that a failed load reports nothing at all, neither a
    // completion nor an error.
    rt::ScopedListener e = l.addEventListener("ioError", [&](rt::Event&) { ++errors; });
    l.load(p);
    passes(5);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(errors, 0);
    EXPECT_FALSE(l.complete());
    EXPECT_TRUE(l.data.empty());
  }
  EXPECT_FALSE(TextLoader::isValidPath("textfile/../x"));
  EXPECT_TRUE(TextLoader::isValidPath("textfile/order_bottle_1.txt"));
}

// Two ways to abandon a pending load: the first loader goes out of scope, the second is closed but
// stays alive. Both share one counter, which must remain 0.
TEST_F(TextLoaderTest, DestroyedOrClosedBeforeCompletionStaysQuiet) {
  put("textfile/a.txt", "a");
  int done = 0;
  {
    TextLoader l;
    count(l, done);
    l.load("textfile/a.txt");
  }
  TextLoader closed;
  count(closed, done);
  closed.load("textfile/a.txt");
  closed.close();
  passes(3);
  EXPECT_EQ(done, 0);
  EXPECT_FALSE(closed.complete());
}

TEST_F(TextLoaderTest, LoaderDestroyedInsideItsCompletion) {
  put("textfile/a.txt", "abc");
  auto l = std::make_unique<TextLoader>();
  std::string seen;
  l->addEventListener(rt::Event::COMPLETE, [&](rt::Event&) {
    // The data is copied first because reset() destroys the loader that owns it. The second pass
    // then shows that nothing still refers to the dead loader.
    seen = l->data;
    l.reset();
  });
  l->load("textfile/a.txt");
  passes(2);
  EXPECT_EQ(seen, "abc");
  EXPECT_EQ(l, nullptr);
}

// Both loads are started before any pass runs. The second takes the place of the first, so two
// load() calls give one completion, carrying the second file's text.
TEST_F(TextLoaderTest, ReloadReplacesAPendingLoad) {
  put("textfile/a.txt", "first");
  put("textfile/b.txt", "second");
  TextLoader l;
  int done = 0;
  count(l, done);
  l.load("textfile/a.txt");
  l.load("textfile/b.txt");
  passes(2);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(l.data, "second");
}

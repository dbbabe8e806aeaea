#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/book/BookCurl.h"
#include "platform/book/BookView.h"
#include "platform/device/Clock.h"
#include "platform/display/Display.h"
#include "platform/render/Renderer.h"

namespace {

using rt::BitmapData;
using rt::BookView;

constexpr double kW = 40, kH = 60;
constexpr double kFrameMs = 1000.0 / 24;

std::shared_ptr<BitmapData> solid(uint32_t argb) {
  return std::make_shared<BitmapData>(int(kW), int(kH), true, argb);
}

// A picture whose left half and right half differ, to see whether it reads mirrored.
std::shared_ptr<BitmapData> halves(uint32_t leftArgb, uint32_t rightArgb) {
  auto bd = std::make_shared<BitmapData>(int(kW), int(kH), true, leftArgb);
  bd->fillRect(rt::Rectangle(kW / 2, 0, kW / 2, kH), rightArgb);
  return bd;
}

uint32_t rgbAt(const BitmapData& bd, double x, double y) {
  return bd.getPixel32(int(x), int(y));
}

class BookViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::installRenderHooks();
    rt::installClock(&clock);
  }
  void TearDown() override { rt::installClock(nullptr); }

  // The catalog's book: covers, one pair, open at opening 1.
  std::shared_ptr<BookView> catalogBook(BookView::Binding binding = BookView::Binding::Left) {
    auto book = std::make_shared<BookView>(kW, kH, binding, 10);
    book->setPaper(solid(0xFFFFFFFF));
    book->setFoldShading(0.1);
    book->setCovers(solid(0xFF00FF00), solid(0xFF0000FF));
    book->appendPagePair(solid(0xFFFF0000), solid(0xFFFFFF00));
    book->jumpTo(1);
    return book;
  }

  // One frame of the virtual clock at the book screens' 24 fps.
  void frame() {
    clock.advance(kFrameMs);
    stage->tick();
  }

  std::shared_ptr<BitmapData> render(const BookView& book) {
    auto out = std::make_shared<BitmapData>(int(2 * kW), int(kH), true, 0);
    out->draw(book);
    return out;
  }

  rt::ManualClock clock;
  std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>();
};

// What the book screens rely on: no replacement, jump or turn while a turn runs; no jump or
// turn to the opening already shown; nothing outside the book.
TEST_F(BookViewTest, RefusesWhatTheBookScreensRelyOnBeingRefused) {
  struct Row {
    const char* name;
    bool turning;  // a turn from opening 1 to the back runs
    std::function<bool(BookView&)> op;
  };
  auto pic = solid(0xFF123456);
  const Row rows[] = {
      {"turn while turning", true, [](BookView& b) { return b.turnTo(0); }},
      {"jump while turning", true, [](BookView& b) { return b.jumpTo(0); }},
      {"replace while turning", true, [&](BookView& b) { return b.replacePagePair(0, pic, pic); }},
      {"turn to the shown side", false, [](BookView& b) { return b.turnTo(1); }},
      {"turn to the shown opening's other side", false, [](BookView& b) { return b.turnTo(2); }},
      {"jump to the shown opening", false, [](BookView& b) { return b.jumpTo(2); }},
      {"turn past the back cover", false, [](BookView& b) { return b.turnTo(4); }},
      {"jump before the front cover", false, [](BookView& b) { return b.jumpTo(-1); }},
      {"replace the pair past the end", false,
       [&](BookView& b) { return b.replacePagePair(3, pic, pic); }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    auto book = catalogBook();
    auto before2 = book->side(2);
    if (r.turning) {
      ASSERT_TRUE(book->turnTo(3));
    }
    const int target = book->turnTarget();
    EXPECT_FALSE(r.op(*book));
    EXPECT_EQ(book->turnTarget(), target);
    EXPECT_EQ(book->side(2), before2);
    EXPECT_EQ(book->isTurning(), r.turning);
  }
}

TEST_F(BookViewTest, AcceptsTheSameRequestsOnceNoTurnRuns) {
  auto book = catalogBook();
  auto pic = solid(0xFF123456);
  EXPECT_TRUE(book->replacePagePair(0, pic, pic));
  EXPECT_EQ(book->side(0), pic);
  EXPECT_EQ(book->side(1), pic);
  EXPECT_TRUE(book->jumpTo(3));
  EXPECT_EQ(book->opening(), 2);
  EXPECT_TRUE(book->turnTo(0));
  EXPECT_EQ(book->turnTarget(), 0);
}

// isTurning is true from the call until 0.5 s of the clock have passed, frame by frame at
// 24 fps, and the shown opening changes only when the turn has ended.
TEST_F(BookViewTest, TurnsForHalfASecondOfVirtualTime) {
  auto book = catalogBook();
  stage->addChild(book);
  ASSERT_TRUE(book->turnTo(3));
  EXPECT_TRUE(book->isTurning()) << "true from the call on";
  int frames = 0;
  double last = 0;
  while (book->isTurning() && frames < 100) {
    EXPECT_EQ(book->opening(), 1);
    frame();
    ++frames;
    if (book->isTurning()) {
      EXPECT_GT(book->turnProgress(), last) << "frame " << frames;
      last = book->turnProgress();
    }
  }
  EXPECT_EQ(frames, 12) << "500 ms at 24 fps";
  EXPECT_EQ(book->opening(), 2);
  EXPECT_TRUE(book->turnTo(0)) << "a new turn is accepted as soon as the last has ended";
}

TEST_F(BookViewTest, EasesOutOverTheTurn) {
  auto book = catalogBook();
  ASSERT_TRUE(book->turnTo(3));
  clock.advance(100);
  const double early = book->turnProgress();
  clock.advance(300);
  const double late = book->turnProgress();
  EXPECT_NEAR(early, 1 - std::pow(0.8, 3), 1e-9);
  EXPECT_NEAR(late, 1 - std::pow(0.2, 3), 1e-9);
  EXPECT_GT(early, 0.2 * 2) << "more than twice the linear progress at first";
}

// A hidden view, or one off the stage that gets no frames, still ends its turn on time.
TEST_F(BookViewTest, KeepsTurningWhileHiddenOrOffTheStage) {
  auto hidden = catalogBook();
  hidden->setVisible(false);
  stage->addChild(hidden);
  auto away = catalogBook();
  ASSERT_TRUE(hidden->turnTo(3));
  ASSERT_TRUE(away->turnTo(0));
  for (int i = 0; i < 11; ++i) frame();
  EXPECT_TRUE(hidden->isTurning());
  EXPECT_TRUE(away->isTurning());
  frame();
  EXPECT_FALSE(hidden->isTurning());
  EXPECT_FALSE(away->isTurning());
  EXPECT_EQ(hidden->opening(), 2);
  EXPECT_TRUE(away->jumpTo(3)) << "the ended turn left opening 0 shown";
}

TEST_F(BookViewTest, TakesNoTaps) {
  auto behind = std::make_shared<rt::Sprite>();
  behind->graphics().beginFill(0xFF0000);
  behind->graphics().drawRect(0, 0, 2 * kW, kH);
  behind->graphics().endFill();
  stage->addChild(behind);
  auto book = catalogBook();
  stage->addChild(book);
  EXPECT_EQ(stage->hitTarget(kW * 1.5, kH / 2), behind);
  ASSERT_TRUE(book->turnTo(0));
  frame();
  EXPECT_EQ(stage->hitTarget(kW * 0.5, kH / 2), behind);
}

// Closed at the front only the right page is drawn; closed at the back only the left one; the
// rest stays untouched.
TEST_F(BookViewTest, DrawsNothingWhereNoLeafLies) {
  auto book = catalogBook();
  ASSERT_TRUE(book->jumpTo(0));
  auto front = render(*book);
  EXPECT_EQ(rgbAt(*front, kW / 2, kH / 2) >> 24, 0u) << "no leaf left of a closed front";
  EXPECT_EQ(rgbAt(*front, kW * 1.5, kH / 2), 0xFF00FF00u) << "the front cover on the right";
  ASSERT_TRUE(book->jumpTo(3));
  auto back = render(*book);
  EXPECT_EQ(rgbAt(*back, kW / 2, kH / 2), 0xFF0000FFu) << "the back cover on the left";
  EXPECT_EQ(rgbAt(*back, kW * 1.5, kH / 2) >> 24, 0u);
  // A book whose left page lies off the screen clips at its spine.
  book->setClip(rt::Rectangle(kW, 0, kW, kH));
  auto clipped = render(*book);
  EXPECT_EQ(rgbAt(*clipped, kW / 2, kH / 2) >> 24, 0u) << "nothing left of the spine";
}

TEST_F(BookViewTest, ShowsTheOpeningsSidesOverThePaper) {
  auto book = std::make_shared<BookView>(kW, kH);
  book->setPaper(solid(0xFFFFFFFF));
  book->setCovers(nullptr, nullptr);
  auto half = std::make_shared<BitmapData>(int(kW), int(kH / 2), true, 0xFF800000);
  book->appendPagePair(half, nullptr);
  ASSERT_TRUE(book->jumpTo(1));
  auto out = render(*book);
  EXPECT_EQ(rgbAt(*out, kW / 2, 5), 0xFF800000u) << "side 1's picture";
  EXPECT_EQ(rgbAt(*out, kW / 2, kH - 5), 0xFFFFFFFFu) << "paper below a short picture";
  EXPECT_EQ(rgbAt(*out, kW * 1.5, 5), 0xFFFFFFFFu) << "side 2 without a picture shows paper";
}

// Mid-turn the turning leaf shows both faces: the flat rest of its front on the start page and
// its folded back over part of the other page; where it has lifted off and nothing lies
// below, nothing is drawn.
TEST_F(BookViewTest, DrawsTheTurningLeafWithItsFold) {
  auto book = catalogBook();
  book->setFoldShading(0);
  ASSERT_TRUE(book->turnTo(3));
  clock.advance(90);  // about half-way, eased
  book->update();
  auto out = render(*book);
  EXPECT_EQ(rgbAt(*out, kW * 1.05, 3), 0xFFFFFF00u) << "side 2: the flat front near the spine";
  EXPECT_EQ(rgbAt(*out, kW * 1.95, kH - 3) >> 24, 0u) << "lifted off: nothing below";
  EXPECT_EQ(rgbAt(*out, kW * 1.5, kH / 2), 0xFF0000FFu) << "side 3: the folded back face";
  EXPECT_EQ(rgbAt(*out, kW * 0.05, 3), 0xFFFF0000u) << "side 1: the left page not yet covered";
}

// At the end of every kind of turn the pictures read as they are, not mirrored: the landing
// face on its page, and the page below on the other.
TEST_F(BookViewTest, TurnedPicturesReadUnmirrored) {
  struct Row {
    const char* name;
    BookView::Binding binding;
    int from, to;
    double landingX;  // where the landing page lies
  };
  const Row rows[] = {
      {"left binding forward", BookView::Binding::Left, 1, 3, 0},
      {"left binding backward", BookView::Binding::Left, 1, 0, kW},
      {"right binding forward", BookView::Binding::Right, 1, 3, kW},
      {"right binding backward", BookView::Binding::Right, 1, 0, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    auto book = std::make_shared<BookView>(kW, kH, r.binding);
    book->setFoldShading(0);
    auto pic = halves(0xFFFF0000, 0xFF0000FF);
    book->setCovers(pic, pic);
    book->appendPagePair(pic, pic);
    ASSERT_TRUE(book->jumpTo(r.from));
    ASSERT_TRUE(book->turnTo(r.to));
    clock.advance(rt::BookView::kTurnMs - 1);
    book->update();
    auto late = render(*book);
    clock.advance(1);
    book->update();
    auto done = render(*book);
    for (const auto& out : {late, done}) {
      EXPECT_EQ(rgbAt(*out, r.landingX + kW * 0.25, kH / 2), 0xFFFF0000u);
      EXPECT_EQ(rgbAt(*out, r.landingX + kW * 0.75, kH / 2), 0xFF0000FFu);
    }
  }
}

// The leaf never tears: what lies flat and what is lifted make up the page, and the lifted
// part's corner stays within a page width of the spine's foot.
TEST(BookCurlTest, FoldKeepsTheLeafWhole) {
  for (double t : {0.0, 0.05, 0.3, 0.5, 0.7, 0.95, 1.0}) {
    SCOPED_TRACE(t);
    rt::book::Fold f = rt::book::foldAt(kW, kH, t);
    double flat = rt::book::area(f.flat), lifted = rt::book::area(f.lifted);
    EXPECT_NEAR(flat + lifted, kW * kH, 1e-6);
    EXPECT_NEAR(rt::book::area(f.flap), lifted, 1e-6);
    EXPECT_LE(rt::Point::distance(f.corner, {kW, kH}), kW + 1e-9);
    EXPECT_EQ(f.folded, t > 0);
  }
  rt::book::Fold end = rt::book::foldAt(kW, kH, 1);
  EXPECT_NEAR(rt::book::area(end.flat), 0, 1e-6);
  EXPECT_NEAR(end.corner.x, 0, 1e-9);
}

}  // namespace

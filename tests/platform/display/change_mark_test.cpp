/*
 * Checks the change marks that tell whether a display object looks different from before. Each
 * parameterized case builds a fresh Tree, notes the marks of a leaf, its parent and the root,
 * makes one change, and compares which marks moved with the bits it expects. An object's mark
 * covers its own content, while its position, alpha and visibility show up in its ancestors'
 * marks. The later tests cover drawings shared by instances, bitmaps that leave their pixels, and
 * an animation under a hidden bar on a ticking stage.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "fixtures.h"
#include "platform/display/Display.h"

namespace {

// root > parent > {shape, text, bitmap}, plus a spare sprite; each case changes one thing and
// says whose look it changed.
struct Tree {
  std::shared_ptr<rt::Sprite> root = std::make_shared<rt::Sprite>();
  std::shared_ptr<rt::Sprite> parent = std::make_shared<rt::Sprite>();
  std::shared_ptr<rt::Shape> shape = std::make_shared<rt::Shape>();
  std::shared_ptr<rt::TextField> text = std::make_shared<rt::TextField>();
  std::shared_ptr<rt::BitmapData> pixels = std::make_shared<rt::BitmapData>(4, 4);
  std::shared_ptr<rt::Bitmap> bitmap = std::make_shared<rt::Bitmap>(pixels);
  std::shared_ptr<rt::Sprite> spare = std::make_shared<rt::Sprite>();
  Tree() {
    root->addChild(parent);
    // This order gives shape index 0, text 1 and bitmap 2, which the reordering cases count on.
    parent->addChild(shape);
    parent->addChild(text);
    parent->addChild(bitmap);
    shape->graphics().beginFill(0xFF0000);
    shape->graphics().drawRect(0, 0, 10, 10);
    // The Same... cases set x 5, alpha 0.5 and the text's background 0x112233 a second time, so
    // these values and theirs have to stay equal.
    shape->setX(5);
    shape->setAlpha(0.5);
    text->setText("花");
    text->setBackgroundColor(0x112233);
  }
  // The marks a case compares against: taken before its change, or by the change itself once
  // it has set the scene up (mark).
  struct Marks {
    uint64_t leaf = 0, parent = 0, root = 0;
  } marks;
  // Borrowed from the tree itself, and set before the first mark(), which reads through it.
  const rt::DisplayObject* leaf = nullptr;  // the case's
};

// One bit for each object, so that a case can expect several marks to move.
enum Who { kNone = 0, kLeaf = 1, kParent = 2, kRoot = 4 };

struct Case {
  // Becomes part of the test's name, so it has to be unique and free of spaces and punctuation.
  const char* name;
  // A function and not a pointer, because the tree does not exist until the test runs.
  std::function<const rt::DisplayObject&(Tree&)> leaf;
  std::function<void(Tree&)> change;
  int marked;  // Who bits
};

class ChangeMarks : public ::testing::TestWithParam<Case> {};

// Takes the three marks as the new baseline. A change that needs some preparation calls it again,
// so that only what follows is judged.
void mark(Tree& t) {
  t.marks = {t.leaf->changeMark(), t.parent->changeMark(), t.root->changeMark()};
}

// Both directions are checked: a mark that moves without its bit fails just as one that stays put
// despite it.
TEST_P(ChangeMarks, OnlyRealChangesMarkAndTheyReachEveryShowingAncestor) {
  const Case& c = GetParam();
  Tree t;
  t.leaf = &c.leaf(t);
  mark(t);
  c.change(t);
  EXPECT_EQ(t.leaf->changeMark() != t.marks.leaf, (c.marked & kLeaf) != 0) << "leaf";
  EXPECT_EQ(t.parent->changeMark() != t.marks.parent, (c.marked & kParent) != 0) << "parent";
  EXPECT_EQ(t.root->changeMark() != t.marks.root, (c.marked & kRoot) != 0) << "root";
}

const rt::DisplayObject& shapeOf(Tree& t) {
  return *t.shape;
}
const rt::DisplayObject& textOf(Tree& t) {
  return *t.text;
}
const rt::DisplayObject& bitmapOf(Tree& t) {
  return *t.bitmap;
}
const rt::DisplayObject& parentOf(Tree& t) {
  return *t.parent;
}

// For changes in how a leaf is shown, such as its place or alpha: its own content stays the same,
// but the ancestors look different.
const int kUp = kParent | kRoot;
const int kAll = kLeaf | kParent | kRoot;

// Content changes expect kAll, placement changes kUp, and setting a value that already holds
// expects kNone. Cases on a hidden object differ, since its parent does not show it.
INSTANTIATE_TEST_SUITE_P(
    Setters, ChangeMarks,
    ::testing::Values(
        Case{"GraphicsEdit", shapeOf, [](Tree& t) { t.shape->graphics().lineTo(3, 3); }, kAll},
        Case{"GraphicsClearOfNothing", shapeOf,
             [](Tree& t) {
               // The first clear removes the rectangle and gives the marks this case expects. The
               // second finds nothing to remove and must not give another.
               t.shape->graphics().clear();
               uint64_t m = t.shape->changeMark();
               t.shape->graphics().clear();  // already empty
               EXPECT_EQ(t.shape->changeMark(), m);
             },
             kAll},
        Case{"GraphicsAssignedItsOwnMark", shapeOf,
             [](Tree& t) {
               // A copy carries the mark of its drawing, so assigning it back is known to be no
               // change.
               rt::Graphics copy = t.shape->graphics();
               t.shape->graphics() = copy;
             },
             kNone},
        Case{"GraphicsAssignedAnother", shapeOf,
             [](Tree& t) {
               rt::Graphics other;
               other.drawCircle(1, 1, 1);
               t.shape->graphics() = other;
             },
             kAll},
        Case{"SameX", shapeOf, [](Tree& t) { t.shape->setX(5); }, kNone},
        Case{"NewX", shapeOf, [](Tree& t) { t.shape->setX(6); }, kUp},
        Case{"SameAlpha", shapeOf, [](Tree& t) { t.shape->setAlpha(0.5); }, kNone},
        Case{"NewRotation", shapeOf, [](Tree& t) { t.shape->setRotation(30); }, kUp},
        Case{"NewWidth", shapeOf, [](Tree& t) { t.shape->setWidth(20); }, kUp},
        Case{"SameVisibility", shapeOf, [](Tree& t) { t.shape->setVisible(true); }, kNone},
        Case{"Hidden", shapeOf, [](Tree& t) { t.shape->setVisible(false); }, kUp},
        Case{"NewColorTransform", shapeOf,
             [](Tree& t) { t.shape->setColorTransform(rt::ColorTransform::lighten(0.5)); }, kUp},
        Case{"SameTimelineProperties", shapeOf,
             [](Tree& t) { t.shape->applyTimelineProperties(5, 0, 1, 1, 0, 0.5); }, kNone},
        Case{"TimelineTween", shapeOf,
             [](Tree& t) { t.shape->applyTimelineProperties(5.5, 0, 1, 1, 0, 0.5); }, kUp},
        Case{"Masked", shapeOf, [](Tree& t) { t.shape->setMask(t.spare); }, kUp},
        Case{"NewText", textOf, [](Tree& t) { t.text->setText("叶"); }, kAll},
        Case{"NewTextFormat", textOf,
             [](Tree& t) { t.text->setTextFormat(rt::TextFormat(std::nullopt, 30.0)); }, kAll},
        Case{"TextBoxWidth", textOf, [](Tree& t) { t.text->setWidth(50); }, kAll},
        Case{"SameBackgroundColor", textOf, [](Tree& t) { t.text->setBackgroundColor(0x112233); },
             kNone},
        Case{"BorderOn", textOf, [](Tree& t) { t.text->setBorder(true); }, kAll},
        Case{"PixelsOfTheBitmapData", bitmapOf,
             [](Tree& t) { t.pixels->setPixel32(1, 1, 0xFF00FF00); }, kAll},
        Case{"PixelsDrawnInto", bitmapOf,
             [](Tree& t) {
               t.pixels->fillRect({0, 0, 2, 2}, 0xFF0000FF);
             },
             kAll},
        Case{"OtherBitmapData", bitmapOf,
             [](Tree& t) { t.bitmap->setBitmapData(std::make_shared<rt::BitmapData>(2, 2)); },
             kAll},
        Case{"SameSmoothing", bitmapOf, [](Tree& t) { t.bitmap->setSmoothing(false); }, kNone},
        Case{"ChildAdded", parentOf, [](Tree& t) { t.parent->addChild(t.spare); }, kAll},
        Case{"ChildRemoved", parentOf, [](Tree& t) { t.parent->removeChild(t.text); }, kAll},
        Case{"ChildMovedToItsOwnIndex", parentOf,
             [](Tree& t) { t.parent->setChildIndex(t.text, 1); }, kNone},
        Case{"ChildReordered", parentOf, [](Tree& t) { t.parent->setChildIndex(t.text, 0); },
             kAll},
        // What is hidden shows nothing in its parent: its own look changes, no ancestor's.
        Case{"HiddenChildsDrawing", shapeOf,
             [](Tree& t) {
               // Hiding is itself a change for the ancestors, so the baseline is taken after it.
               t.shape->setVisible(false);
               mark(t);
               t.shape->graphics().lineTo(3, 3);
             },
             kLeaf},
        Case{"HiddenChildMoved", shapeOf,
             [](Tree& t) {
               // A position is not part of the shape's own look, and the parent does not show the
               // shape, so no mark is left to move.
               t.shape->setVisible(false);
               mark(t);
               t.shape->setX(40);
             },
             kNone},
        Case{"HiddenChildShownAgain", shapeOf,
             [](Tree& t) {
               t.shape->setVisible(false);
               // This edit comes before the baseline, so the leaf's own mark has already moved;
               // showing the shape then concerns the ancestors alone.
               t.shape->graphics().lineTo(3, 3);
               mark(t);
               t.shape->setVisible(true);
             },
             kUp},
        Case{"ChangeUnderAHiddenParent", textOf,
             [](Tree& t) {
               // The parent's own content changes with its text, but the root does not show the
               // parent, so the change stops there.
               t.parent->setVisible(false);
               mark(t);
               t.text->setText("叶");
             },
             kLeaf | kParent},
        Case{"HiddenMasksDrawing", shapeOf,
             [](Tree& t) {
               // The hidden shape still cuts out the visible bitmap, so its drawing reaches parent
               // and root by way of the bitmap.
               t.bitmap->setMask(t.shape);
               t.shape->setVisible(false);
               mark(t);
               t.shape->graphics().lineTo(3, 3);
             },
             kAll},
        Case{"MaskUnderAHiddenParent", shapeOf,
             [](Tree& t) {
               // Here the mask and the object it cuts sit in different branches. The shape's
               // change ends at the hidden parent on its own path, and gets to the root through
               // the visible spare.
               t.root->addChild(t.spare);
               t.spare->setMask(t.shape);
               t.parent->setVisible(false);
               mark(t);
               t.shape->graphics().lineTo(3, 3);
             },
             kAll}),
    [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

// One look, one mark: instances of a symbol share their drawing's mark, and an edit parts them.
TEST(ChangeMarksOfCopies, InstancesOfOneShapeShareTheirDrawingsMark) {
  rt::ShapeDefinition def;
  def.name = "MarkTestDot";
  def.graphics.beginFill(0x00FF00);
  def.graphics.drawCircle(0, 0, 4);
  rt::symbols().addShape(def);
  auto a = rt::symbols().instantiateAs<rt::Shape>("MarkTestDot");
  auto b = rt::symbols().instantiateAs<rt::Shape>("MarkTestDot");
  // Rules out that the two marks are equal merely because both are 0.
  EXPECT_NE(a->graphics().changeMark(), 0u);
  EXPECT_EQ(a->graphics().changeMark(), b->graphics().changeMark());
  // The edit must stay with b: if the instances shared one drawing, the marks would still agree.
  b->graphics().lineTo(1, 1);
  EXPECT_NE(a->graphics().changeMark(), b->graphics().changeMark());
}

// A Bitmap that ends, or moves to other pixels, no longer hears of its old pixels.
TEST(ChangeMarksOfCopies, BitmapsStopWatchingPixelsTheyNoLongerShow) {
  auto pixels = std::make_shared<rt::BitmapData>(2, 2);
  auto stays = std::make_shared<rt::Bitmap>(pixels);
  {
    auto goes = std::make_shared<rt::Bitmap>(pixels);
    auto moves = std::make_shared<rt::Bitmap>(pixels);
    // From here on this Bitmap shows other pixels, so the write below must leave its mark alone.
    moves->setBitmapData(std::make_shared<rt::BitmapData>(1, 1));
    uint64_t m = moves->changeMark();
    pixels->setPixel32(0, 0, 0xFF000000);
    EXPECT_EQ(moves->changeMark(), m);
  }
  // The inner block has ended one Bitmap on these pixels, and the next write has to reach the
  // remaining one without touching it.
  uint64_t m = stays->changeMark();
  pixels->setPixel32(1, 1, 0xFF000000);  // the ended Bitmap is not touched
  EXPECT_NE(stays->changeMark(), m);
}

// A bar with a blinking gauge, as screens hold them: while the bar is hidden its animation
// leaves the stage's mark alone, so a frame that shows nothing new can be known by its mark.
class StageMarks : public fixtures::LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    fixtures::addBox("Box");
    rt::ClipDefinition blink;
    blink.name = "Blink";
    blink.totalFrames = 2;
    rt::TimelineLayer l;
    // The two frames hold the same box under the same name but with 0 against 10, so each step of
    // the clip changes the picture.
    l.keyframes = {fixtures::kf(1, 1, "Box", "lit", 0), fixtures::kf(2, 1, "Box", "lit", 10)};
    blink.layers = {l};
    rt::symbols().addClip(blink);
    stage->addChild(bar);
    bar->addChild(rt::symbols().instantiateAs<rt::MovieClip>("Blink"));
    // One tick passes before a test starts measuring.
    stage->tick();
  }
  // Whether each of n ticks gave the stage a new mark.
  std::vector<bool> ticksMark(int n) {
    std::vector<bool> out;
    for (int i = 0; i < n; ++i) {
      // Read anew for each tick, so an entry tells about that tick alone and not about those
      // before it.
      uint64_t m = stage->changeMark();
      stage->tick();
      out.push_back(stage->changeMark() != m);
    }
    return out;
  }
  std::shared_ptr<rt::Sprite> bar = std::make_shared<rt::Sprite>();
};

TEST_F(StageMarks, AHiddenAnimatedChildDoesNotMarkItsStageAVisibleOneDoes) {
  EXPECT_EQ(ticksMark(3), std::vector<bool>(3, true));
  bar->setVisible(false);
  // Taken after hiding, since hiding the bar gives the stage a new mark of its own.
  uint64_t hidden = stage->changeMark();
  EXPECT_EQ(ticksMark(3), std::vector<bool>(3, false));
  EXPECT_EQ(stage->changeMark(), hidden);
  bar->setVisible(true);  // showing again is a change, whatever it missed meanwhile
  EXPECT_NE(stage->changeMark(), hidden);
  // The animation marks the stage again as soon as the bar shows, with no further call needed.
  EXPECT_EQ(ticksMark(2), std::vector<bool>(2, true));
}

}  // namespace

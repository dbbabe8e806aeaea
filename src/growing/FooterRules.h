#pragma once

// What a press of a footer screen button does, as a plain function.
namespace footerrules {

constexpr int SCENE_NO_MAIN = 1;
constexpr int SCENE_NO_COLLECTION = 4;
constexpr int SCENE_NO_FREE_BOTTLE = 5;

enum class Action {
  Nothing,       // the button of the growing screen, pressed on it
  Refuse,        // the catalog or the album before the first completed order
  SameScene,     // the button of the catalog or the album, pressed on it
  ToMain,        // change to the growing screen
  ToCatalog,     // change to the catalog
  ToFreeBottle,  // change to the album
};

// `sceneNo` is the screen number (3 growing, 12 catalog, 13 album and dress-up).
Action pressAction(int tutorialFlg, int sceneNo, int key);
// The screen number a change leads to; the current one for any other action.
int sceneAfter(Action a, int sceneNo);
// The lit button's key for a screen number (0: none lit).
int litKey(int sceneNo);

}  // namespace footerrules

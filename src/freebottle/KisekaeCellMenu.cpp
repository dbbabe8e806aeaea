/*
 * Starts hidden off stage with taps off, and later puts an item's name into its text field.
 */
#include "freebottle/KisekaeCellMenu.h"

#include "frame/Main.h"
#include "platform/display/TextField.h"
#include "state/Pro.h"

KisekaeCellMenu::KisekaeCellMenu() : rt::MovieClip(SYMBOL) {
  setName("cellMenu");
}

void KisekaeCellMenu::onConstruct() {
  setX(-3000);
  setY(-3000);
  setVisible(false);
  setMouseEnabled(false);
  setMouseChildren(false);
}

void KisekaeCellMenu::_set_stat(int, int kind, int no) {
  shownKind = kind;
  shownNo = no;
  std::string name;
  // Without the game object the name stays empty, so the label is cleared and doesn't keep the
  // previous item's name.
  if (auto m = Main::getInstance(); m && m->pro) name = m->pro->itemName(kind, no);
  if (auto holder =
          std::dynamic_pointer_cast<rt::DisplayObjectContainer>(getChildByName("nameText")))
    if (auto t = std::dynamic_pointer_cast<rt::TextField>(holder->getChildByName("nameText")))
      t->setText(name);
}

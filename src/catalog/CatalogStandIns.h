#pragma once

// Stand-ins for the catalog's dialogs that have not landed yet: the discard dialog, the reward
// dialog, the tutorial panels, the how-to and settings dialogs and the picture-book cards. Each
// keeps the names and operations the catalog calls, so the real piece replaces it by changing one
// alias in CatalogDeps.h. Their art is in assets/catalog/catalog_standins.json.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/PopUpBase.h"
#include "platform/display/MovieClip.h"

namespace catalog_standin {

// A dialog with a title, a text and an OK and a close button.
class Pop : public PopUpBase {
 public:
  Pop();
  void _set(std::function<void()> closeFunc) override;

 protected:
  void setTexts(const std::string& title, const std::string& body, const std::string& ok,
                bool withClose = true);
  virtual void onOk() { _startClose(okResult); }
  int okResult = 1;

 private:
  std::shared_ptr<rt::DisplayObjectContainer> inner() const;
};

class DiscardPop : public Pop {
 public:
  bool isGrow = false;
  void setWithGrow(bool isGrowing);

 protected:
  void onOk() override;
};

class RewardPop : public Pop {
 public:
  void _set_reward();

 protected:
  void onOk() override { _startClose(canUseCatalog_ ? 2 : 1); }

 private:
  bool canUseCatalog_ = false;
};

// One-button panels: the tutorial panels, the how-to and settings dialogs, the cards.
class PanelPop : public Pop {
 public:
  PanelPop(std::string title, std::string body, int result);
  void _set(std::function<void()> closeFunc) override;
  void _set2(int a, int b);

 private:
  std::string title_, body_;
};

}  // namespace catalog_standin

#pragma once

#include <memory>
#include <string>

#include "frame/PopUpBase.h"

// The three one-button panels that follow the first completed order, shown one after the other
// by the catalog: how to use the catalog, the summary of the growing screen, the milestones.
// Each opens without a sound and answers 1 on the frame its closing ends.
class TutorialPanelPop : public PopUpBase {
 public:
  explicit TutorialPanelPop(const std::string& symbol);

  void _set(std::function<void()> closeFunc) override;

  std::shared_ptr<rt::DisplayObject> closeButton() const { return toClose_; }

 protected:
  void onConstruct() override;
  void _toClose(rt::MouseEvent& e) override;

 private:
  std::shared_ptr<rt::DisplayObject> toClose_;
};

class UseCatalogPop : public TutorialPanelPop {
 public:
  static constexpr const char* SYMBOL = "UseCatalogPop";
  UseCatalogPop() : TutorialPanelPop(SYMBOL) {}
};

class ManualPSummaryPop : public TutorialPanelPop {
 public:
  static constexpr const char* SYMBOL = "ManualPSummaryPop";
  ManualPSummaryPop() : TutorialPanelPop(SYMBOL) {}
};

class MilestonePop : public TutorialPanelPop {
 public:
  static constexpr const char* SYMBOL = "MilestonePop";
  MilestonePop() : TutorialPanelPop(SYMBOL) {}
};

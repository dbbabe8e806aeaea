#pragma once

// What the index pages of the book screens share (the catalog's contents and series index pages,
// the album's contents and section index pages): a row of buttons, button i leading to element
// i of the page's page list. A tap keeps its target for the book's next poll (JUMP_PAGE once);
// the page's taps are dropped when it is paused or the screen ends.

#include <memory>
#include <string>
#include <vector>

#include "catalog/IFCatalogPage.h"
#include "platform/display/MovieClip.h"

class MyClickManager;

class IndexPageBase : public rt::MovieClip, public IFCatalogPage {
 public:
  int _play_loop() override;
  int _page_no() const override { return 1; }
  int _page_direction() const override { return pending_; }
  int _jump_page_no() const override { return jump_; }
  void _remove() override;
  void _pause() override;

 protected:
  IndexPageBase(const char* symbol, const char* name, int buttonCount);

  // A fill begins: no tap is pending.
  void forgetTap();
  // Button i (1..) answers taps as a whole and leads to element i of the page list.
  void armButton(const std::shared_ptr<rt::DisplayObject>& button, int i);
  // Element i of the page list; 0 outside it.
  int targetOf(int i) const;
  static std::string buttonName(int i) { return "button" + std::to_string(i); }
  // Whether a tap on button i leads anywhere at the latest fill (all of them by default).
  virtual bool leads(int /*i*/) const { return true; }

  std::weak_ptr<MyClickManager> clicks_;
  std::vector<int> pages_;

 private:
  void onButton(int key);
  int buttonCount_;
  int pending_ = 0;
  int jump_ = 0;
};

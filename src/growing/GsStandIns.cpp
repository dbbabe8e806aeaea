/*
 * Provides simple dialogs with a title, a body and an OK button, plus a label card for an item,
 * and registers them under their own symbol names. GsNotePop does the shared work: _set opens the
 * dialog and wires the OK, while setTexts fills the panel.
 */
#include "growing/GsStandIns.h"

#include "frame/Main.h"
#include "growing/ClipUtil.h"
#include "platform/assets/SymbolNeeds.h"
#include "platform/display/Symbol.h"
#include "state/Pro.h"

RT_SYMBOL_NEEDS(GameScene, {.symbol = "GsRankUpPop", .child = "_in.okButton"},
                {.symbol = "GsSummaryPop", .child = "_in.okButton"},
                {.symbol = "GsAsobiPop", .child = "_in.okButton"},
                {.symbol = "GsOptionPop", .child = "_in.okButton"},
                {.symbol = "GsGoReviewPop", .child = "_in.okButton"},
                {.symbol = "GsCellMenu", .child = "card.nameText"});

GsNotePop::GsNotePop(const std::string& symbol, int result, PopUpContext ctx)
    : PopUpBase(symbol, std::move(ctx)), result_(result) {}

std::shared_ptr<rt::DisplayObject> GsNotePop::okButton() const {
  return cliputil::childAt(*this, "_in.okButton");
}

void GsNotePop::_set(std::function<void()> closeFunc) {
  PopUpBase::_set(std::move(closeFunc));
  _startOpen();
  auto ok = okButton();
  cliputil::noChildTaps(ok);
  _addButton(ok, [this](rt::MouseEvent& e) { _toOk(e); });
}

void GsNotePop::setTexts(const std::string& title, const std::string& body) {
  cliputil::setText(*this, "_in.panel.title", title);
  cliputil::setText(*this, "_in.panel.body", body);
}

// Fills in the text for the rank passed in and does not read the saved one: r = 3 puts 3 into the
// sentence.
void GsRankUpPop::_set_rankup(int r) {
  initialize();
  rank = r;
  setTexts("升级了！", "瓶子里的植物长到了第 " + std::to_string(r) + " 级。");
}

GsCellMenu::GsCellMenu() : rt::MovieClip(SYMBOL) {}

void GsCellMenu::_set_stat(int s, int k, int n) {
  initialize();
  slot = s;
  kind = k;
  no = n;
  std::string name;
  // Without a Main or its Pro the name stays empty, and the kind and number are still shown.
  if (auto m = Main::getInstance(); m && m->pro) name = m->pro->itemName(k, n);
  // Kinds 1 and 2 have their own words and any other value takes the third. Kind 2 with number 7
  // reads "花 7".
  const char* kindName = k == 1 ? "树" : k == 2 ? "花" : "摆件";
  cliputil::setText(*this, "card.nameText", name);
  cliputil::setText(*this, "card.kindText", std::string(kindName) + " " + std::to_string(n));
}

void registerGrowingStandIns() {
  auto& lib = rt::symbols();
  lib.registerClass<GsRankUpPop>(GsRankUpPop::SYMBOL);
  lib.registerClass<GsSummaryPop>(GsSummaryPop::SYMBOL);
  // These three symbols share one class whose constructor needs the symbol name, so each gets a
  // factory that carries its own copy of the name.
  for (const char* name : {"GsAsobiPop", "GsOptionPop", "GsGoReviewPop"})
    lib.registerClass(name, [n = std::string(name)] { return std::make_shared<GsNotePop>(n, 0); });
  lib.registerClass<GsCellMenu>(GsCellMenu::SYMBOL);
}

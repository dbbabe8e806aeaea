/*
 * Opens a one-button dialog through PopUpBase and writes an amount into it as grouped digits.
 */
#include "growing/HouchiPop.h"

#include <cmath>
#include <limits>

#include "growing/ClipUtil.h"
#include "platform/assets/SymbolNeeds.h"

RT_SYMBOL_NEEDS(HouchiPop, {.symbol = "HouchiPop", .stop = 16}, {.symbol = "HouchiPop", .stop = 22},
                {.symbol = "HouchiPop", .child = "_in.toClose"},
                {.symbol = "HouchiPop", .child = "_in.kingaku"});

HouchiPop::HouchiPop(PopUpContext ctx) : PopUpBase(SYMBOL, std::move(ctx)) {
  setName("toHouchi");
  backdropPerOpening_ = true;
}

void HouchiPop::_set(std::function<void()> closeFunc) {
  PopUpBase::_set(std::move(closeFunc));
  _startOpen();
  auto close = cliputil::childAt(*this, "_in.toClose");
  cliputil::noChildTaps(close);
  _addButton(close, [this](rt::MouseEvent& e) { _toClose(e); });
}

void HouchiPop::_set_kingaku(double amount) {
  cliputil::setText(*this, "_in.kingaku", kingakuText(amount));
}

std::string HouchiPop::kingakuText(double amount) {
  if (!std::isfinite(amount)) return "0";
  constexpr double kLimit = static_cast<double>(std::numeric_limits<int64_t>::max());
  const double whole = std::trunc(std::fabs(amount));
  // Converting a double beyond the integer's range is undefined, so larger amounts stop at the
  // int64_t maximum.
  const uint64_t n = whole >= kLimit ? std::numeric_limits<int64_t>::max() : uint64_t(whole);
  std::string digits = std::to_string(n);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where the digits left are a multiple of three: 1234567 gets one with 6 left
    // and one with 3 left.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  // The sign starts at -1 because -0.5 truncates to 0 and would otherwise read "-0".
  return (amount <= -1 ? "-" : "") + out;
}

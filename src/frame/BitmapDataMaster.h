#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace rt {
class BitmapData;
class SymbolLibrary;
}  // namespace rt

// Every frame of the growing screen's gauges, rendered once at start-up so that a gauge
// changes by swapping in a ready bitmap; also the small digit bitmaps and a one-entry cache of
// the bottle background. Every bitmap handed out is shared: callers show it and never change it.
class BitmapDataMaster {
 public:
  using Frames = std::vector<std::shared_ptr<rt::BitmapData>>;

  static constexpr int SUIRYOU_LENGTH = 100;
  static constexpr int SEICHOU_MAX = 80;
  static constexpr int WET_GAUGE_MAX = 20;
  static constexpr int WET_COUNT_MAX = 4;

  // Draws from the application's symbol library unless another is given.
  explicit BitmapDataMaster(rt::SymbolLibrary* library = nullptr);
  BitmapDataMaster(const BitmapDataMaster&) = delete;
  BitmapDataMaster& operator=(const BitmapDataMaster&) = delete;

  const Frames& suiryouBitDataVec_cash() const { return suiryouBitDataVec_; }
  const Frames& seichouBitDataVec_cash() const { return seichouBitDataVec_; }
  // Levels 1 to 4; any other level gives an empty list.
  const Frames& wetBitDataVecs_cash(int wetLevel) const;
  const Frames& numMiniBitmapdata_cash();
  // The background of bottle kind `bottleNo` with skin `backNo`; null when the art has none
  // (the cache is then left as it was).
  std::shared_ptr<rt::BitmapData> getBackgroundBitmapdata_cash(int bottleNo, int backNo);

  // The gauge rule: step i of n shows the source's own pixels inside one part of it.
  enum class Part { Top, Left, Bottom };
  static std::shared_ptr<rt::BitmapData> gaugeFrame(const rt::BitmapData& src, Part part, int i,
                                                    int n);
  static std::string backgroundName(int bottleNo, int backNo);

 private:
  std::shared_ptr<rt::BitmapData> picture(const std::string& name);
  Frames renderGauge(const std::string& name, Part part, int n);

  rt::SymbolLibrary& lib_;
  Frames suiryouBitDataVec_;
  Frames seichouBitDataVec_;
  std::array<Frames, WET_COUNT_MAX + 1> wetBitDataVecs_;  // entry 0 stays empty
  Frames numMiniBitmapdata_;
  std::shared_ptr<rt::BitmapData> backBitmapData_;
  int backBottleNo_ = 0, backNo_ = 0;
};

/*
 * Keeps a progress value between its minimum and maximum and gives it as whole percent.
 */
#include "ui/gauge.h"

#include <algorithm>

namespace setup::ui {

Gauge::Gauge(Control& parent, std::string name)
    : Control(&parent, ControlKind::kGauge, std::move(name)) {}

void Gauge::SetMaxValue(int maxValue) {
  if (maxValue == maxValue_) return;
  // A maximum below the minimum is raised to it, and the progress is pulled into the new range.
  maxValue_ = std::max(maxValue, minValue_);
  progress_ = std::min(progress_, maxValue_);
  Changed(Change::kValue);
}

void Gauge::SetProgress(int progress) {
  progress = std::clamp(progress, minValue_, maxValue_);
  if (progress == progress_) return;
  progress_ = progress;
  Changed(Change::kValue);
}

int Gauge::Percent() const {
  const long long range = static_cast<long long>(maxValue_) - minValue_;
  if (range <= 0) return 0;
  // Division truncates: progress 2 of a range of 3 gives 200/3 = 66.
  return static_cast<int>((static_cast<long long>(progress_ - minValue_) * 100) / range);
}

}  // namespace setup::ui

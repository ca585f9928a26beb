// The progress of a search run on the screen. Its widgets get their texts and values for every
// file, but painting them costs more than reading and testing a file, so they are painted at
// most once a frame: before a file whose turn comes a frame or more after their last paint, and
// once more when the run stops. In between their updates are held.
#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

namespace velmora {

class RunPacer {
 public:
  static constexpr int FrameMilliseconds = 16;

  // beforePaint runs before every paint, to bring the widgets up to date.
  RunPacer(std::vector<QWidget*> widgets, int frameMilliseconds,
           std::function<void()> beforePaint = {});
  ~RunPacer();
  RunPacer(const RunPacer&) = delete;
  RunPacer& operator=(const RunPacer&) = delete;

  // Paints the widgets now, then holds their updates.
  void Begin();
  // Paints them when a frame has passed since their last paint; true when it did.
  bool Tick();
  // Paints them and lets them paint as usual again.
  void End();
  int Paints() const { return paints_; }

 private:
  void PaintNow();

  std::vector<QPointer<QWidget>> widgets_;
  int frameMilliseconds_;
  std::function<void()> beforePaint_;
  QElapsedTimer sinceLastPaint_;
  bool holding_ = false;
  int paints_ = 0;
};

}  // namespace velmora

/*
 * Limits repaints by switching the widgets' updates off between frames. Tick does nothing until
 * Begin has run, and End, which the destructor runs if still holding, switches updates back on.
 */
#include "ui/search/run_pacer.h"

namespace velmora {

RunPacer::RunPacer(std::vector<QWidget*> widgets, int frameMilliseconds,
                   std::function<void()> beforePaint)
    : frameMilliseconds_(frameMilliseconds), beforePaint_(std::move(beforePaint)) {
  for (QWidget* w : widgets) widgets_.emplace_back(w);
}

RunPacer::~RunPacer() {
  if (holding_) End();
}

void RunPacer::Begin() {
  holding_ = true;
  PaintNow();
}

bool RunPacer::Tick() {
  if (!holding_ || sinceLastPaint_.elapsed() < frameMilliseconds_) return false;
  PaintNow();
  return true;
}

void RunPacer::End() {
  // Cleared before PaintNow, which would otherwise switch updates off again.
  holding_ = false;
  for (QWidget* w : widgets_)
    if (w) w->setUpdatesEnabled(true);
  PaintNow();
}

void RunPacer::PaintNow() {
  if (beforePaint_) beforePaint_();
  for (QWidget* w : widgets_) {
    if (!w) continue;
    // repaint() does nothing while updates are disabled.
    w->setUpdatesEnabled(true);
    if (w->isVisible()) w->repaint();
    if (holding_) w->setUpdatesEnabled(false);
  }
  ++paints_;
  sinceLastPaint_.start();
}

}  // namespace velmora

// The scoring's marks on the board picture: dead stones erased as captured ones are, territory
// marks of half a stone's radius.
#pragma once

#include "core/scoring.h"

namespace velmora {

class BoardCanvas;
class BoardImage;

class ScoreCanvas final : public ScoreMarkPainter {
 public:
  ScoreCanvas(BoardCanvas& canvas, BoardImage& image) : canvas_(canvas), image_(image) {}
  void DrawScoreMark(const Record& record, const Position& position, Int16 x, Int16 y, Int16 kind,
                     Int16 colour) override;

 private:
  BoardCanvas& canvas_;
  BoardImage& image_;
};

}  // namespace velmora

// The board window as the search window sees it: the window that shows a hit, and that the
// search window hands the user back to.
#pragma once

#include <string>

#include "core/board.h"

namespace velmora {

class HitViewer {
 public:
  virtual ~HitViewer() = default;
  // ShowHit: shows game `game` (1 for the first) of record fileName with `moves` moves played,
  // in view symmetry. False when the hit was not shown (Cancel, a save that did not happen, a
  // file that cannot be opened, no such game): the board window, its picture and its record
  // stay exactly as they were.
  virtual bool ShowHit(const std::string& fileName, Int16 moves, Int16 symmetry, int game = 1) = 0;
  // The information window shows the board record's information again, after the hits the
  // search window showed put theirs there.
  virtual void ShowRecordInformation() = 0;
  // Shows the board window and brings it to the front.
  virtual void ShowInFront() = 0;
};

}  // namespace velmora

// What the tests of the pictures share: the toolkit's application (headless), and a corpus
// record read at a move.
#pragma once

#include <memory>
#include <string>

#include "core/position.h"
#include "core/record.h"
#include "records/game_tree.h"
#include "records/record_views.h"

namespace velmora::testing {

// The application the fonts and pictures need, made once.
void EnsureGuiApplication();

struct ReadGame {
  Record record;
  Position position;
  RecordViews views;
  GameTree tree;  // the file's game
};

// The record at path, at move (its last when move is beyond it); null when it cannot be read.
std::unique_ptr<ReadGame> ReadGameAt(const std::string& path, int move);

// A file of the corpus, or an empty string (with the test skipped by the caller) when the corpus
// is not there.
std::string CorpusFile(const std::string& name);

}  // namespace velmora::testing

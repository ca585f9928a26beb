// What the board window's game tree, as walked and edited, gives the other windows and the
// writer: the game information of its root, the record of its main line, and the save.
#pragma once

#include <string>

#include "core/record.h"
#include "records/game_tree.h"
#include "records/record_views.h"
#include "records/writer.h"

namespace velmora {

// The lines of the information window: the views' file name and header lines, then the game
// information of the tree's root (SZ, GN, GC, DT, PC, PB, BR, PW, WR, KM, RE) in the root's
// order. A record read from a form other than SGF shows only what its root holds in values
// that are not empty, and no SZ, as its header says it.
InformationLines GameInformationLines(const GameTree& tree, const RecordViews& views);

// The record of the tree's main line.
Record MainLineRecord(const GameTree& tree);

// The tree as an SGF game tree of its own, for a record that was not read from an SGF file
// (IG1, UGF, a new game): its root holds what the fixed SGF layout writes, every move a node.
GameTree TreeOfRecord(const Record& record, const RecordViews& views);

// Saves the tree to target. A tree never changed saves loaded (the record as it was read or last
// saved) as the writer writes it; an edited one its main line, with the whole tree in place of
// game `game` of the views' tree (or as the one game, for a record not read from SGF, unless the
// tree is a line the fixed SGF layout writes as it stands: then that line as the writer writes
// a record). The
// result's Tree is the tree the views hold from now on (also for a tree saved unchanged, when
// the writer gives one), none for an IG1 target.
SaveResult SaveGameTree(const std::string& target, const GameTree& tree, int game,
                        const Record& loaded, const RecordViews& views);

}  // namespace velmora

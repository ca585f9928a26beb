/*
 * Turns the game tree back into information lines, a plain record and a saved file. The
 * conversions hand SGF properties or text to the ordinary readers instead of interpreting nodes
 * here. A save of an edited tree starts from its main line's record; when the views hold no tree,
 * that record is turned into a tree again and compared with the edited one to choose how to write.
 */
#include "records/edited_record.h"

#include <memory>

#include "records/game_line.h"
#include "records/reader.h"
#include "records/sgf_tree.h"

namespace velmora {

InformationLines GameInformationLines(const GameTree& tree, const RecordViews& views) {
  InformationLines lines;
  for (const InformationLine line : views.InformationList)
    if (line.Kind == InformationKind::FileName || line.Kind == InformationKind::HeaderLine)
      lines.Add(line.Kind, line.Value);
  // The root's lines as the reader makes them, read from the root alone.
  const bool sgf = views.Form == RecordForm::SGF;
  SgfTree root;
  root.OpenTree();
  root.StartNode();
  const SgfTree& properties = tree.Nodes[RootNode].Properties;
  root.AppendTokens(properties, 0, properties.Size());
  root.CloseTree();
  InformationLines read;
  // ReadGameLine fills a record as well as the lines; this one is scratch and is dropped on
  // return.
  auto record = std::make_unique<Record>();
  ReadGameLine(root, 1, *record, {&read, nullptr});
  for (const InformationLine line : read) {
    if (line.Kind == InformationKind::C) continue;
    if (!sgf && (line.Kind == InformationKind::SZ || line.Value.empty())) continue;
    lines.Add(line.Kind, line.Value);
  }
  return lines;
}

Record MainLineRecord(const GameTree& tree) {
  auto record = std::make_unique<Record>();
  std::vector<int> moves;
  RecordOfLine(tree, LineThrough(tree, RootNode), *record, moves);
  return *record;
}

GameTree TreeOfRecord(const Record& record, const RecordViews& views) {
  SgfTree file;
  ParseSgfTree(SgfOutput(record, views), views.Charset, file);
  std::optional<GameTree> tree = ReadGameTree(file, 1);
  // The fallback is a tree of one empty root, so callers can still index RootNode.
  return tree ? std::move(*tree) : GameTree{{GameNode{}}, 0};
}

SaveResult SaveGameTree(const std::string& target, const GameTree& tree, int game,
                        const Record& loaded, const RecordViews& views) {
  if (tree.Changes == 0) return WriteRecordFile(target, loaded, views);
  auto mainLine = std::make_unique<Record>(MainLineRecord(tree));
  mainLine->HandicapCount = loaded.HandicapCount;
  if (!views.Tree) {
    // A line the fixed layout holds whole (moves played on a new game or an IG1 record) is
    // written in it, as before there was a tree.
    SgfTree asTree;
    SgfTree asLine;
    AppendGameTree(asTree, tree);
    AppendGameTree(asLine, TreeOfRecord(*mainLine, views));
    // Equal token streams mean the record loses nothing. A variation at move 3, say, is in asTree
    // but not in asLine, so the whole tree is written below.
    if (asTree == asLine) return WriteRecordFile(target, *mainLine, views);
  }
  RecordViews edited = views;
  SgfTree base;
  int written = 1;
  if (views.Tree) {
    base = views.Tree->Tree;
    written = game;
  } else {
    // The base here is the loaded record's own SGF output, whose first game is replaced, hence
    // written stays 1.
    ParseSgfTree(SgfOutput(loaded, views), views.Charset, base);
  }
  edited.Tree = RebindAfterSave(WithGameTree(base, written, tree), *mainLine, written);
  SaveResult result = WriteRecordFile(target, *mainLine, edited);
  // Moved out only now, because the write above reads the tree through edited.
  if (result.Written && !result.Tree && FormFromExtension(target) != RecordForm::IG1)
    result.Tree = std::move(edited.Tree);
  return result;
}

}  // namespace velmora

#include "records/edited_record.h"

#include <memory>

#include "records/reader.h"
#include "records/sgf_tree.h"

namespace velmora {
namespace {

struct RootLine {
  std::string_view Id;
  InformationKind Kind;
};
constexpr RootLine RootLines[] = {
    {"SZ", InformationKind::SZ}, {"GN", InformationKind::GN}, {"GC", InformationKind::GC},
    {"DT", InformationKind::DT}, {"PC", InformationKind::PC}, {"PB", InformationKind::PB},
    {"BR", InformationKind::BR}, {"PW", InformationKind::PW}, {"WR", InformationKind::WR},
    {"KM", InformationKind::KM}, {"RE", InformationKind::RE}};

std::string Trimmed(std::string_view value, InformationKind kind) {
  std::string out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    // Numbers are shown without their blanks; a text's CR LF and CR become LF.
    if ((kind == InformationKind::SZ || kind == InformationKind::KM) && IsSgfBlank(c)) continue;
    if (c == '\r') {
      if (i + 1 < value.size() && value[i + 1] == '\n') ++i;
      out += '\n';
      continue;
    }
    out += c;
  }
  return out;
}

}  // namespace

InformationLines GameInformationLines(const GameTree& tree, const RecordViews& views) {
  InformationLines lines;
  for (const InformationLine line : views.InformationList)
    if (line.Kind == InformationKind::FileName || line.Kind == InformationKind::HeaderLine)
      lines.Add(line.Kind, line.Value);
  const bool sgf = views.Form == RecordForm::SGF;
  const SgfTree& root = tree.Nodes[RootNode].Properties;
  for (std::size_t at = 0; at < root.Size();) {
    const SgfToken t = root.At(at);
    at = t.Next;
    if (t.Kind != SgfTokenKind::Identifier) continue;
    for (const RootLine& known : RootLines) {
      if (!IdentifierIs(t.Text, known.Id)) continue;
      if (!sgf && known.Kind == InformationKind::SZ) break;
      for (std::size_t v = at; v < root.Size();) {
        const SgfToken value = root.At(v);
        if (value.Kind != SgfTokenKind::Value) break;
        v = value.Next;
        const std::string text = Trimmed(value.Text, known.Kind);
        if (sgf || !text.empty()) lines.Add(known.Kind, text);
      }
      break;
    }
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
    if (asTree == asLine) return WriteRecordFile(target, *mainLine, views);
  }
  RecordViews edited = views;
  SgfTree base;
  int written = 1;
  if (views.Tree) {
    base = views.Tree->Tree;
    written = game;
  } else {
    ParseSgfTree(SgfOutput(loaded, views), views.Charset, base);
  }
  edited.Tree = RebindAfterSave(WithGameTree(base, written, tree), *mainLine, written);
  SaveResult result = WriteRecordFile(target, *mainLine, edited);
  if (result.Written && !result.Tree && FormFromExtension(target) != RecordForm::IG1)
    result.Tree = std::move(edited.Tree);
  return result;
}

}  // namespace velmora

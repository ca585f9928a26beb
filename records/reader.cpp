#include "records/reader.h"

#include <algorithm>
#include <cstring>

#include "base/paths.h"
#include "base/text.h"
#include "core/notation.h"
#include "records/game_line.h"
#include "records/sgf_tree.h"

namespace velmora {

namespace {

enum class Outcome { Ended, RanOut, Failed };

// The caller's record and where the read leaves its traces.
struct Target {
  const std::string& FileName;
  Record& Read;        // the caller's record
  RecordViews* Views;  // null: record nothing
  bool FillViews;      // Views given and no search run in progress
  LoadResult::Failure& Why;  // set with the first failure

  // A header line of an IG1 or UGF record goes into the header text and the information list,
  // which is the comment list too.
  void AddHeaderLine(std::string_view line) const {
    if (!FillViews) return;
    Views->HeaderText.emplace_back(line);
    Views->InformationList.Add(InformationKind::HeaderLine, line);
  }

  bool Fail(LoadResult::Failure why) const {
    if (Why == LoadResult::Failure::None) Why = why;
    return false;
  }

  // Stores the text of the next move; false when the record would exceed MaxMoves.
  bool AddMove(std::string_view text) const {
    if (Read.MoveCount >= MaxMoves) return Fail(LoadResult::Failure::TooManyMoves);
    ++Read.MoveCount;
    Read.MoveText[static_cast<std::size_t>(Read.MoveCount)].Assign(text);
    return true;
  }

  // Takes a board size from the file; outside 2..19 the read fails with 19 lines. Text that is
  // no number fails as notNumber says: an IG1 INT line out of shape is no record.
  bool SetBoardSize(std::string_view text,
                    LoadResult::Failure notNumber = LoadResult::Failure::BoardSize) const {
    Int16 size = 0;
    if (!ParseInt16(text, size)) return Fail(notNumber);
    if (!TakeBoardSize(text, Read.BoardSize)) return Fail(LoadResult::Failure::BoardSize);
    return true;
  }
};

// Reads header lines until the line that stop() accepts; the MaxHeaderLines-th line is taken
// as that line whatever it holds. False when the file ends first.
template <typename Stop>
bool ReadHeader(LineCursor& lines, const Target& t, std::string_view& stopLine, Stop stop) {
  std::string_view line;
  for (int looked = 1; lines.Next(line); ++looked) {
    if (stop(line) || looked == MaxHeaderLines) {
      stopLine = line;
      return true;
    }
    t.AddHeaderLine(line);
  }
  return false;
}

// "INT 19 0": the size stands between the first and the second space, the handicap count is
// the whole rest of the line.
bool ParseIntLine(std::string_view line, const Target& t) {
  const std::size_t first = line.find(' ');
  if (first == std::string_view::npos) return t.Fail(LoadResult::Failure::Malformed);
  const std::size_t second = line.find(' ', first + 1);
  if (second == std::string_view::npos) return t.Fail(LoadResult::Failure::Malformed);
  if (!t.SetBoardSize(line.substr(first + 1, second - first - 1), LoadResult::Failure::Malformed))
    return false;
  Int16 count = 0;
  if (!ParseInt16(line.substr(second + 1), count)) return t.Fail(LoadResult::Failure::Malformed);
  t.Read.HandicapCount = count;
  SetStandardHandicapStones(t.Read.HandicapStones, count, t.Read.BoardSize);
  return true;
}

Outcome ReadIg1(std::string_view bytes, const Target& t) {
  LineCursor lines(bytes);
  std::string_view intLine;
  if (!ReadHeader(lines, t, intLine, [](std::string_view l) { return l.substr(0, 3) == "INT"; })) {
    t.Fail(LoadResult::Failure::Malformed);
    return Outcome::Failed;
  }
  if (!ParseIntLine(intLine, t)) return Outcome::Failed;
  std::string_view line;
  lines.Next(line);  // the "MOV" line
  // Cells of four columns: a separator, then three text columns. A "-" in the first text
  // column ends the record; every cell before it is a move, even past the end of a short line.
  while (lines.Next(line)) {
    for (std::size_t cell = 0; cell < 19; ++cell) {
      const std::size_t text = 4 * cell + 1;
      if (text < line.size() && line[text] == '-') return Outcome::Ended;
      if (!t.AddMove(line.substr(std::min(text, line.size()), 3))) return Outcome::Failed;
    }
  }
  return Outcome::Ended;
}

// One game of an SGF collection, read through the collection's tree. The tree is kept in the
// views when the record is read to be shown.
Outcome ReadSgf(std::string_view bytes, const Target& t, const RecordCharset& charset, int game,
                bool keepTree, LoadResult& result) {
  SgfTree tree;
  const SgfParse parse = ParseSgfTree(bytes, charset, tree);
  result.GameCount = GameCount(tree);
  result.Game = game;
  GameTexts texts;
  if (t.FillViews) texts.Lines = &t.Views->InformationList;
  if (t.Views != nullptr) texts.Info = &t.Views->GameInfo;
  GameLine line = ReadGameLine(tree, game, t.Read, texts);
  if (result.GameCount == 0) return Outcome::RanOut;  // no game tree at all: no record
  if (!line.Found) {
    t.Fail(LoadResult::Failure::NoSuchGame);
    return Outcome::Failed;
  }
  if (line.TooManyMoves) {
    t.Fail(LoadResult::Failure::TooManyMoves);
    return Outcome::Failed;
  }
  if (line.TooManySetupStones) {
    t.Fail(LoadResult::Failure::TooManySetupStones);
    return Outcome::Failed;
  }
  if (line.BadBoardSize) {
    t.Fail(LoadResult::Failure::BoardSize);
    return Outcome::Failed;
  }
  if (keepTree) t.Views->Tree = BindGameLine(std::move(tree), t.Read, game, std::move(line));
  return parse.RanOut ? Outcome::RanOut : Outcome::Ended;
}

// A UGF record: header lines up to "[Data]", then a move a line ("QD,B1,1,0": the point, the
// colour with a number, the move number, the time) up to the next section ("[ReviewNode]",
// "[Figure]", ...), which holds no moves. A line without its colour field is a move of the
// colour after the last.
Outcome ReadUgf(std::string_view bytes, const Target& t, LoadResult& result) {
  LineCursor lines(bytes);
  std::string_view dataLine;
  if (!ReadHeader(lines, t, dataLine, [](std::string_view l) { return l == "[Data]"; }))
    return Outcome::Ended;
  std::string_view line;
  Int16 color = t.Read.HandicapStones.empty() ? Black : White;
  while (lines.Next(line)) {
    if (!line.empty() && line[0] == '[') {  // the next section: a review, comments, figures
      result.SkippedSection = line;
      break;
    }
    if (!t.AddMove(line.substr(0, 2))) return Outcome::Failed;
    const std::size_t comma = line.find(',');
    if (comma != std::string_view::npos && comma + 1 < line.size()) {
      const char c = line[comma + 1];
      if (c == 'B' || c == 'b') color = Black;
      if (c == 'W' || c == 'w') color = White;
    }
    t.Read.MoveColor[static_cast<std::size_t>(t.Read.MoveCount)] = static_cast<std::int8_t>(color);
    color = static_cast<Int16>(-color);
  }
  return Outcome::Ended;
}

struct StandardSet {
  Int16 Size;
  Int16 Count;
  std::string_view Stones;
};
constexpr StandardSet StandardSets[] = {
    {19, 2, "dppd"},         {19, 3, "dppdpp"},           {19, 4, "dppdppdd"},
    {19, 5, "dppdppddjj"},   {19, 6, "dppdppdddjpj"},     {19, 7, "dppdppdddjpjjj"},
    {19, 8, "dppdppdddjpjjdjp"}, {19, 9, "dppdppdddjpjjdjpjj"},
    {13, 2, "djjd"},         {13, 3, "djjdjj"},           {13, 4, "djjdjjdd"},
    {9, 2, "cggc"},          {9, 3, "cggcgg"},            {9, 4, "cggcggcc"}};

}  // namespace

RecordForm FormFromExtension(std::string_view fileName) {
  std::string ext(ExtensionOf(fileName));
  for (char& c : ext) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  if (ext == ".IG1") return RecordForm::IG1;
  if (ext == ".UGF") return RecordForm::UGF;
  return RecordForm::SGF;
}

bool TakeBoardSize(std::string_view text, Int16& boardSize) {
  Int16 size = 0;
  if (!ParseInt16(text, size)) return false;
  if (size < MinBoardSize || size > MaxBoardSize) {
    boardSize = MaxBoardSize;
    return false;
  }
  boardSize = size;
  return true;
}

bool IsRecordFileName(std::string_view fileName) {
  std::string ext(ExtensionOf(fileName));
  for (char& c : ext) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return ext == ".ig1" || ext == ".sgf" || ext == ".mgt" || ext == ".ugf" || ext == ".nkn";
}

void SetStandardHandicapStones(std::string& handicapStones, Int16 handicapCount, Int16 boardSize) {
  if (handicapCount == 0) {
    handicapStones.clear();
    return;
  }
  for (const StandardSet& set : StandardSets) {
    if (set.Size == boardSize && set.Count == handicapCount) {
      handicapStones.assign(set.Stones);
      return;
    }
  }
}

namespace {

// The views a read starts with: emptied lists, the record's charset and form; a board-mode read
// keeps nothing of an earlier record, not even its game information.
void StartViews(RecordViews& views, std::string_view bytes, RecordForm form, ReadMode mode,
                const RecordCharset& charset, bool fill) {
  views.HeaderText.clear();
  views.InformationList.clear();
  views.Charset = charset;
  views.Form = form;
  views.Tree.reset();
  if (mode == ReadMode::Board) views.GameInfo = {};
  // An SGF record gives at most a line per value: room for them at once, as a row of doublings
  // would hold the old and the new storage together.
  if (fill && form == RecordForm::SGF)
    views.InformationList.Reserve(
        static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '[')) + 1,
        bytes.size());
}

}  // namespace

LoadResult ReadRecordBytes(std::string_view bytes, RecordForm form, const std::string& fileName,
                           Record& record, ReadMode mode, const ReaderContext& context) {
  // A byte-order mark goes, and UTF-16 is read as UTF-8: every step below sees those bytes.
  std::string decoded;
  const RecordBytes in = DecodedRecordBytes(bytes, decoded);
  bytes = in.Bytes;
  RecordViews* views = context.Views;
  LoadResult result;
  const Target t{fileName, record, views, views != nullptr && !context.SearchActive, result.Why};
  RecordCharset charset;
  if (form == RecordForm::SGF) {
    charset = DetectSgfCharset(bytes, in.Mark);
  } else if (views != nullptr) {
    charset = DetectLineRecordCharset(bytes, in.Mark);
  }
  if (views != nullptr) StartViews(*views, bytes, form, mode, charset, t.FillViews);
  if (context.Hooks != nullptr) context.Hooks->ShowRecordList();
  record.BoardSize = MaxBoardSize;
  record.HandicapCount = 0;
  record.HandicapStones.clear();
  record.Setup.clear();
  record.FirstPlayer = Empty;
  record.MoveCount = 0;
  if (t.FillViews) views->InformationList.Add(InformationKind::FileName, fileName);

  Outcome outcome = Outcome::Failed;
  switch (form) {
    case RecordForm::IG1:
      outcome = ReadIg1(bytes, t);
      break;
    case RecordForm::UGF:
      outcome = ReadUgf(bytes, t, result);
      break;
    case RecordForm::SGF:
      outcome = ReadSgf(bytes, t, charset, context.Game, mode == ReadMode::Board && t.FillViews,
                        result);
      break;
  }
  if (in.Malformed) {  // UTF-16 that does not decode: no record, whatever the form
    t.Fail(LoadResult::Failure::Malformed);
    outcome = Outcome::Failed;
  }
  if (form != RecordForm::SGF && outcome != Outcome::Failed) {
    result.GameCount = 1;
    if (form == RecordForm::IG1) AlternateMoveColors(record);
  }
  // A move that DecodeMoves cannot read ends the record there: said, so that no caller takes
  // the moves before it for the whole record.
  if (outcome != Outcome::Failed) {
    if (const int k = FirstUnreadableMove(record); k != 0) {
      result.UnreadableMove = static_cast<Int16>(k);
      result.UnreadableText = record.MoveText[static_cast<std::size_t>(k)].View();
    }
  }

  switch (outcome) {
    case Outcome::Ended:
      if (context.Hooks != nullptr) context.Hooks->RecordEndedNormally(mode, FolderOf(fileName));
      break;
    case Outcome::RanOut:
      result.StreamRanOut = true;
      break;
    case Outcome::Failed:
      record.MoveCount = 0;  // an empty record: nothing set up on the way either
      record.Setup.clear();
      result.State = LoadResult::Status::Failed;
      break;
  }
  return result;
}

Unusable WhyUnusable(const LoadResult& result, const Record& record) {
  if (result.State == LoadResult::Status::Failed) {
    switch (result.Why) {
      case LoadResult::Failure::TooManyMoves:
        return Unusable::TooManyMoves;
      case LoadResult::Failure::BoardSize:
        return Unusable::BoardSize;
      case LoadResult::Failure::TooManySetupStones:
        return Unusable::TooManySetupStones;
      case LoadResult::Failure::NoSuchGame:
        return Unusable::NoSuchGame;
      case LoadResult::Failure::None:
      case LoadResult::Failure::Malformed:
        break;
    }
    return Unusable::NotARecord;
  }
  if (result.State == LoadResult::Status::Read && result.StreamRanOut && record.MoveCount == 0)
    return Unusable::NotARecord;
  return Unusable::None;
}

LoadResult ReadRecordFile(const std::string& fileName, Record& record, ReadMode mode,
                          const ReaderContext& context) {
  // Before the file is opened: a file that then fails to load is in the list too.
  if (mode == ReadMode::Board && context.Hooks != nullptr)
    context.Hooks->AddRecentRecordFile(fileName);
  std::string local;
  std::string& buffer = context.Buffer != nullptr ? *context.Buffer : local;
  LoadResult result;
  result.Error = ReadWholeFile(fileName, buffer);
  if (result.Error) {
    record.MoveCount = 0;
    result.State = LoadResult::Status::CannotOpen;
    return result;
  }
  return ReadRecordBytes(buffer, FormFromExtension(fileName), fileName, record, mode, context);
}

}  // namespace velmora

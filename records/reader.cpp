#include "records/reader.h"

#include <algorithm>
#include <cstring>

#include "base/paths.h"
#include "base/text.h"
#include "core/notation.h"
#include "records/sgf_stream.h"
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

Outcome ReadUgf(std::string_view bytes, const Target& t) {
  LineCursor lines(bytes);
  std::string_view dataLine;
  if (!ReadHeader(lines, t, dataLine, [](std::string_view l) { return l == "[Data]"; }))
    return Outcome::Ended;
  std::string_view line;
  while (lines.Next(line)) {
    if (!t.AddMove(line.substr(0, 2))) return Outcome::Failed;
  }
  return Outcome::Ended;
}

// The identifiers the reader acts on; Other is any identifier it ignores.
enum class Prop : std::uint8_t { None, B, W, SZ, GameInfo, RE, C, AB, Other };

struct PropName {
  char Name[2];
  Prop Id;
  int Info;  // index into GameInfo for Prop::GameInfo
};
constexpr PropName KnownProps[] = {
    {{'B', 0}, Prop::B, 0},     {{'W', 0}, Prop::W, 0},     {{'S', 'Z'}, Prop::SZ, 0},
    {{'R', 'E'}, Prop::RE, 0},  {{'C', 0}, Prop::C, 0},     {{'A', 'B'}, Prop::AB, 0},
    {{'G', 'N'}, Prop::GameInfo, GN}, {{'G', 'C'}, Prop::GameInfo, GC},
    {{'D', 'T'}, Prop::GameInfo, DT}, {{'P', 'C'}, Prop::GameInfo, PC},
    {{'P', 'B'}, Prop::GameInfo, PB}, {{'B', 'R'}, Prop::GameInfo, BR},
    {{'P', 'W'}, Prop::GameInfo, PW}, {{'W', 'R'}, Prop::GameInfo, WR},
    {{'K', 'M'}, Prop::GameInfo, KM}};

struct PropRef {
  Prop Id = Prop::None;
  int Info = 0;
};

PropRef Classify(const char* ident, int length) {
  if (length == 0) return {};
  if (length > 2) return {Prop::Other, 0};
  const char second = length == 2 ? ident[1] : '\0';
  for (const PropName& p : KnownProps) {
    if (p.Name[0] == ident[0] && p.Name[1] == second) return {p.Id, p.Info};
  }
  return {Prop::Other, 0};
}

// Texts keep their spaces: names, comments, places, events, results. Moves, the size, points
// and numbers drop them, which guards against padding.
bool IsText(const PropRef& prop) {
  return prop.Id == Prop::RE || prop.Id == Prop::C ||
         (prop.Id == Prop::GameInfo && prop.Info != KM);
}

// The property's lines in the information list.
InformationKind LineOf(const PropRef& prop) {
  switch (prop.Id) {
    case Prop::SZ:
      return InformationKind::SZ;
    case Prop::RE:
      return InformationKind::RE;
    case Prop::C:
      return InformationKind::C;
    default:
      break;
  }
  return static_cast<InformationKind>(static_cast<int>(InformationKind::GN) + prop.Info);
}

class SgfReader {
 public:
  SgfReader(std::string_view bytes, const Target& t, const RecordCharset& charset)
      : stream_(bytes), t_(t), charset_(charset),
        leadBytes_(charset.Kind == CharsetKind::ShiftJis || charset.Kind == CharsetKind::DoubleByte) {}

  Outcome Read() {
    PropRef last;
    for (;;) {
      // The identifier: everything up to "[", less "[", ";", "(", LF and the letters a..z.
      char ident[2] = {0, 0};
      int length = 0;
      char c;
      // A move as most files write it, ";B[" or ";W[" (after an optional line feed): the
      // identifier at once.
      if (FastMoveIdentifier(ident)) {
        length = 1;
      } else {
        for (;;) {
          if (!stream_.Next(c)) return Outcome::RanOut;
          if (c == ')') return Outcome::Ended;
          if (c == '[') break;
          if (c == ';' || c == '(' || c == '\n' || (c >= 'a' && c <= 'z')) continue;
          if (length < 2) ident[length] = c;
          if (length < 3) ++length;
        }
      }
      PropRef prop = Classify(ident, length);
      // A value right after a value belongs to the last identifier, when it is not empty.
      const PropRef& candidate = prop.Id == Prop::None ? last : prop;
      bool nonEmpty = false;
      if (!ReadValue(Wanted(candidate.Id), candidate, nonEmpty)) return Outcome::RanOut;
      if (prop.Id == Prop::None) {
        if (!nonEmpty) continue;
        prop = last;
      } else {
        last = prop;
      }
      if (!Act(prop)) return Outcome::Failed;
    }
  }

 private:
  bool FastMoveIdentifier(char ident[2]) {
    const char* p = stream_.Position();
    std::size_t left = stream_.Left();
    std::size_t skip = 0;
    if (left > 0 && *p == '\n') skip = 1;
    if (left < skip + 3 || p[skip] != ';' || (p[skip + 1] != 'B' && p[skip + 1] != 'W') ||
        p[skip + 2] != '[')
      return false;
    ident[0] = p[skip + 1];
    stream_.Skip(skip + 3);
    return true;
  }

  // Whether the value of a property is needed; with no views only the record variables count.
  bool Wanted(Prop id) const {
    switch (id) {
      case Prop::B:
      case Prop::W:
      case Prop::SZ:
      case Prop::AB:
        return true;
      case Prop::GameInfo:
        return t_.Views != nullptr;
      case Prop::RE:
      case Prop::C:
        return t_.FillViews;
      case Prop::None:
      case Prop::Other:
        break;
    }
    return false;
  }

  // Everything after "[" up to the "]" that ends the value, less the spaces unless the value is
  // a text (names, comments, places keep theirs; moves, sizes and points drop them). A "\"
  // makes the next character literal and is dropped; the lead byte of a double-byte character
  // takes the byte after it whole, so that byte is never "]" or "\".
  bool ReadValue(bool keep, const PropRef& prop, bool& nonEmpty) {
    value_.clear();
    read_ = {};
    // Most values (every move) hold no "\", CR, space or double-byte character: then the value
    // is the bytes up to the next "]", taken at once. A text may hold spaces.
    if (!leadBytes_) {
      const char* from = stream_.Position();
      const void* close = std::memchr(from, ']', stream_.Left());
      if (close != nullptr) {
        const char* to = static_cast<const char*>(close);
        const char* q = from;
        while (q != to && *q != '\\' && *q != '\r' && *q != ' ') ++q;
        if (q != to && *q == ' ' && IsText(prop)) {
          while (q != to && *q != '\\' && *q != '\r') ++q;
        }
        if (q == to) {
          nonEmpty = to != from;
          read_ = std::string_view(from, static_cast<std::size_t>(to - from));
          stream_.Skip(static_cast<std::size_t>(to - from) + 1);
          return true;
        }
      }
    }
    const bool text = IsText(prop);
    char c;
    for (;;) {
      if (!stream_.Next(c)) return false;
      if (c == ']') {
        read_ = value_;
        return true;
      }
      if (c == ' ' && !text) continue;
      if (c == '\\' && !stream_.Next(c)) return false;
      nonEmpty = true;
      if (keep) value_ += c;
      if (leadBytes_ && charset_.IsLeadByte(static_cast<unsigned char>(c))) {
        if (!stream_.Next(c)) return false;
        if (keep) value_ += c;
      }
    }
  }

  void AddInformationLine(const PropRef& prop) {
    if (t_.FillViews) t_.Views->InformationList.Add(LineOf(prop), read_);
  }

  bool Act(const PropRef& prop) {
    switch (prop.Id) {
      case Prop::B:
      case Prop::W:
        // An empty value is the usual way to write a pass.
        return t_.AddMove(read_.empty() ? std::string_view("tt") : std::string_view(read_));
      case Prop::SZ:
        AddInformationLine(prop);
        return read_.empty() || t_.SetBoardSize(read_);
      case Prop::GameInfo:
        AddInformationLine(prop);
        if (t_.Views != nullptr && !read_.empty()) t_.Views->GameInfo[prop.Info] = read_;
        return true;
      case Prop::RE:
        AddInformationLine(prop);
        return true;
      case Prop::C:  // the comment list is the C lines of the information list
        AddInformationLine(prop);
        return true;
      case Prop::AB:
        t_.Read.HandicapStones += read_;
        return true;
      case Prop::None:
      case Prop::Other:
        break;
    }
    return true;
  }

  SgfStream stream_;
  const Target& t_;
  const RecordCharset& charset_;
  bool leadBytes_;     // the charset has double-byte characters
  std::string value_;  // reused for every value of the record that must be rebuilt
  std::string_view read_;  // the value just read: in the bytes, or in value_
};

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

// The game tree of an SGF record read to be shown, bound to the moves just read.
void KeepGameTree(std::string_view bytes, const Record& record, RecordViews& views) {
  SgfTree tree;
  ParseSgfTree(bytes, views.Charset, tree);
  if (tree.Empty()) return;  // no game tree in the file at all
  views.Tree = BindRecordTree(std::move(tree), record);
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
  record.MoveCount = 0;
  if (t.FillViews) views->InformationList.Add(InformationKind::FileName, fileName);

  Outcome outcome = Outcome::Failed;
  switch (form) {
    case RecordForm::IG1:
      outcome = ReadIg1(bytes, t);
      break;
    case RecordForm::UGF:
      outcome = ReadUgf(bytes, t);
      break;
    case RecordForm::SGF:
      outcome = SgfReader(bytes, t, charset).Read();
      break;
  }
  if (in.Malformed) {  // UTF-16 that does not decode: no record, whatever the form
    t.Fail(LoadResult::Failure::Malformed);
    outcome = Outcome::Failed;
  }

  switch (outcome) {
    case Outcome::Ended:
      if (context.Hooks != nullptr) context.Hooks->RecordEndedNormally(mode, FolderOf(fileName));
      break;
    case Outcome::RanOut:
      result.StreamRanOut = true;
      break;
    case Outcome::Failed:
      record.MoveCount = 0;
      result.State = LoadResult::Status::Failed;
      break;
  }
  if (form == RecordForm::SGF && mode == ReadMode::Board && t.FillViews &&
      outcome != Outcome::Failed)
    KeepGameTree(bytes, record, *views);
  return result;
}

Unusable WhyUnusable(const LoadResult& result, const Record& record) {
  if (result.State == LoadResult::Status::Failed) {
    switch (result.Why) {
      case LoadResult::Failure::TooManyMoves:
        return Unusable::TooManyMoves;
      case LoadResult::Failure::BoardSize:
        return Unusable::BoardSize;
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

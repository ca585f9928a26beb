// The opening of a record's game as the whole reader gives it: read with every view, converted
// by DecodeMoves, the first non-empty RE line of the information list classified. The opening tests
// and the opening fuzz target hold the fast read against it; header-only, so that the fuzz
// build needs no test library.
#pragma once

#include <algorithm>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/notation.h"
#include "records/opening_reader.h"
#include "records/reader.h"
#include "records/text_decoding.h"

namespace velmora::testing {

// The result as the whole reader's views give it: the first RE value that is not empty once
// its spaces are dropped (not the second byte of a double-byte character, which is no space).
inline GameResult ReferenceResult(const RecordViews& views) {
  for (const InformationLine& line : views.InformationList) {
    if (line.Kind != InformationKind::RE) continue;
    std::string value;
    const std::string_view read = line.Value;
    for (std::size_t i = 0; i < read.size(); ++i) {
      if (views.Charset.IsLeadByte(static_cast<unsigned char>(read[i])) && i + 1 < read.size()) {
        value += read[i];
        value += read[++i];
      } else if (read[i] != ' ') {
        value += read[i];
      }
    }
    if (!value.empty()) return ClassifyResult(value, views.Charset.Kind);
  }
  return GameResult::Unknown;
}

// The game information that the information list shows: the last line of each kind whose value
// holds more than blanks (of RE the first), blanks at either end left out (of KM every one),
// decoded.
inline void ReferenceInformation(const RecordViews& views, GameInformation& info) {
  const auto trimmed = [](std::string_view v) {
    const auto blank = [](char c) {
      return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
    };
    while (!v.empty() && blank(v.front())) v.remove_prefix(1);
    while (!v.empty() && blank(v.back())) v.remove_suffix(1);
    return std::string(v);
  };
  bool resultSeen = false;
  for (const InformationLine& line : views.InformationList) {
    std::string value = trimmed(line.Value);
    if (line.Kind == InformationKind::KM) std::erase(value, ' ');
    if (value.empty()) continue;
    const std::string text = DecodedRecordText(value, views.Charset);
    switch (line.Kind) {
      case InformationKind::PB:
        info.Black = text;
        break;
      case InformationKind::BR:
        info.BlackRank = text;
        break;
      case InformationKind::PW:
        info.White = text;
        break;
      case InformationKind::WR:
        info.WhiteRank = text;
        break;
      case InformationKind::DT:
        info.Date = text;
        break;
      case InformationKind::PC:
        info.Place = text;
        break;
      case InformationKind::KM:
        info.Komi = text;
        break;
      case InformationKind::RE:
        if (!resultSeen && ReferenceResult(views) != GameResult::Unknown) info.Result = text;
        resultSeen = true;
        break;
      default:
        break;
    }
  }
}

// The opening of game (1 for the first) as the whole reader gives it; in file the games of the
// file and whether its stream ran out (which a failed read does not say), in endedNormally
// whether the read of the game ended as a record does.
inline RecordOpening ReferenceOpening(std::string_view bytes, RecordForm form, int keep,
                                      int game = 1, OpeningFile* file = nullptr,
                                      bool* endedNormally = nullptr) {
  Record record;
  RecordViews views;
  ReaderContext context;
  context.Views = &views;
  context.Game = game;
  const LoadResult result =
      ReadRecordBytes(bytes, form, "/reference/record", record, ReadMode::Search, context);
  if (result.State != LoadResult::Status::Read) record.MoveCount = 0;
  DecodeMoves(record);
  RecordOpening opening;
  OpeningOfRecord(record, result, keep, opening);
  if (form == RecordForm::SGF) {
    opening.Result = ReferenceResult(views);
    ReferenceInformation(views, opening.Info);
  }
  if (file != nullptr) *file = {std::max(1, result.GameCount), result.StreamRanOut};
  if (endedNormally != nullptr)
    *endedNormally = result.State == LoadResult::Status::Read && !result.StreamRanOut;
  return opening;
}

// Empty when the two openings agree, else what differs.
inline std::string OpeningDifference(const RecordOpening& fast, const RecordOpening& full) {
  std::ostringstream d;
  if (fast.Game != full.Game) d << "game " << fast.Game << " instead of " << full.Game << "; ";
  if (fast.MoveCount != full.MoveCount)
    d << "move count " << fast.MoveCount << " instead of " << full.MoveCount << "; ";
  for (int k = 1; k <= std::min(fast.MoveCount, full.MoveCount); ++k) {
    const auto i = static_cast<std::size_t>(k);
    if (fast.MoveX[i] != full.MoveX[i] || fast.MoveY[i] != full.MoveY[i]) {
      d << "move " << k << " (" << fast.MoveX[i] << "," << fast.MoveY[i] << ") instead of ("
        << full.MoveX[i] << "," << full.MoveY[i] << "); ";
      break;
    }
    if (fast.MoveColor[i] != full.MoveColor[i]) {
      d << "colour of move " << k << " " << int(fast.MoveColor[i]) << " instead of "
        << int(full.MoveColor[i]) << "; ";
      break;
    }
  }
  if (fast.BoardSize != full.BoardSize) d << "size " << fast.BoardSize << " instead of " << full.BoardSize << "; ";
  if (fast.HandicapCount != full.HandicapCount) d << "handicap count differs; ";
  if (fast.HandicapStones != full.HandicapStones)
    d << "handicap stones \"" << fast.HandicapStones << "\" instead of \"" << full.HandicapStones
      << "\"; ";
  if (fast.Setup != full.Setup) {
    d << "setup of " << fast.Setup.size() << " stones instead of " << full.Setup.size();
    for (std::size_t i = 0; i < std::min(fast.Setup.size(), full.Setup.size()); ++i) {
      const SetupStone& a = fast.Setup[i];
      const SetupStone& b = full.Setup[i];
      if (a == b) continue;
      d << ", stone " << i << " (" << a.AfterMove << ":" << int(a.Color) << "@" << int(a.X) << ","
        << int(a.Y) << ") instead of (" << b.AfterMove << ":" << int(b.Color) << "@" << int(b.X)
        << "," << int(b.Y) << ")";
      break;
    }
    d << "; ";
  }
  if (fast.Result != full.Result)
    d << "result " << int(fast.Result) << " instead of " << int(full.Result) << "; ";
  if (fast.Failed != full.Failed)
    d << "failed " << fast.Failed << " instead of " << full.Failed << "; ";
  // The information the whole reader's views show (not EV, RO and HA, which they do not hold).
  const GameInformation& a = fast.Info;
  const GameInformation& b = full.Info;
  const std::pair<const std::string*, const std::string*> texts[] = {
      {&a.Black, &b.Black}, {&a.BlackRank, &b.BlackRank},
      {&a.White, &b.White}, {&a.WhiteRank, &b.WhiteRank},
      {&a.Date, &b.Date},   {&a.Place, &b.Place},
      {&a.Komi, &b.Komi}};
  for (const auto& [x, y] : texts)
    if (*x != *y) d << "information \"" << *x << "\" instead of \"" << *y << "\"; ";
  if (fast.Result != GameResult::Unknown && a.Result != b.Result)
    d << "result text \"" << a.Result << "\" instead of \"" << b.Result << "\"; ";
  if (!fast.Failed && fast.MoveCount == a.Moves && a.Moves != b.Moves)
    d << "main line of " << a.Moves << " moves instead of " << b.Moves << "; ";
  return d.str();
}

// Empty when the two reads tell the same of the file: its games, and whether its stream ran out
// when the whole reader says so (it does not for a failed read).
inline std::string FileDifference(const OpeningFile& fast, const OpeningFile& full, bool fullSays) {
  std::ostringstream d;
  if (fast.Games != full.Games) d << fast.Games << " games instead of " << full.Games << "; ";
  if (fullSays && fast.StreamRanOut != full.StreamRanOut)
    d << "stream ran out " << fast.StreamRanOut << " instead of " << full.StreamRanOut << "; ";
  return d.str();
}

// Empty when the fast read of every game of bytes (and of each game alone) gives what the whole
// reader gives, whether each ended normally included, else what differs first; games past the
// first maxGames are only counted.
inline std::string ReadDifference(std::string_view bytes, RecordForm form, int keep,
                                  int maxGames = 1 << 30) {
  RecordOpening fast;
  std::string difference;
  std::vector<bool> fastFailed;
  std::vector<bool> fullEnded;
  const OpeningFile file =
      ForEachRecordOpening(bytes, form, keep, fast, [&](const RecordOpening& o) {
        fastFailed.push_back(o.Failed);
        const int games = static_cast<int>(fastFailed.size());
        if (!difference.empty() || games > maxGames) return;
        if (o.Game != games) difference = "game numbered " + std::to_string(o.Game) + "; ";
        bool ended = false;
        difference +=
            OpeningDifference(o, ReferenceOpening(bytes, form, keep, o.Game, nullptr, &ended));
        fullEnded.push_back(ended);
        if (!difference.empty()) difference = "game " + std::to_string(games) + ": " + difference;
      });
  if (!difference.empty()) return difference;
  if (static_cast<int>(fastFailed.size()) != file.Games)
    return "games handed over " + std::to_string(fastFailed.size()) + "; ";
  for (std::size_t g = 0; g < fullEnded.size(); ++g) {
    RecordOpening o;
    o.Failed = fastFailed[g];
    if (EndedNormally(o, file) != fullEnded[g])
      return "game " + std::to_string(g + 1) + ": ended normally " +
             std::to_string(EndedNormally(o, file)) + " instead of " + std::to_string(fullEnded[g]);
  }
  OpeningFile full;
  const RecordOpening first = ReferenceOpening(bytes, form, keep, 1, &full);
  difference = FileDifference(file, full, !first.Failed);
  if (!difference.empty()) return difference;
  // Each game alone (the first few of a large collection), and one past the last, which is no
  // game.
  std::vector<int> games;
  for (int game = 1; game <= std::min(file.Games, 8); ++game) games.push_back(game);
  games.push_back(file.Games + 1);
  for (const int game : games) {
    const OpeningFile alone = ReadRecordOpening(bytes, form, keep, fast, game);
    bool ended = false;
    const RecordOpening reference = ReferenceOpening(bytes, form, keep, game, nullptr, &ended);
    difference = FileDifference(alone, full, !first.Failed) + OpeningDifference(fast, reference);
    if (difference.empty() && EndedNormally(fast, alone) != ended)
      difference = "ended normally differs";
    if (!difference.empty()) return "game " + std::to_string(game) + " alone: " + difference;
  }
  return {};
}

}  // namespace velmora::testing

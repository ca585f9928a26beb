// The lines the board window writes about the game, in the language of the windows: the status
// line of the move shown and the result of a count. In Japanese they are the texts of the game
// core (StatusLineText, ScoreResultLines, KomiResultLine), which the files and the clipboard
// never carry.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "core/position.h"
#include "core/record.h"
#include "core/scoring.h"

namespace velmora {

// "黒12手目  R04     ハマ黒0子：白2子"; in English "Move 12 R04  Captures B 0 : W 2".
QString MoveStatusText(const Record& record, const Position& position);
// The board's result without komi: "盤面黒 3 目勝ち", "盤面白 3 目勝ち", "盤面持碁"; in English
// "B+3 without komi", "W+3 without komi", "Draw without komi".
QString BoardResultText(const Scoring& s);
// The seven lines of the information window: territory, captures and total of Black, then of
// White, then the board's result.
QStringList ScoreLinesText(const Scoring& s);
// The result with the record's komi: "白 3.5 目勝ち（コミ6.5）"; in English "W+3.5 (komi 6.5)".
QString KomiResultText(const Scoring& s, Komi komi);
// Counted by area (Chinese rules): each colour's stones and territory, then the result, with
// komi when the record gives one: "黒 地と石 40", "白 地と石 41", "中国ルール: 白 7.5
// 目勝ち（コミ6.5）".
QStringList AreaLinesText(const Scoring& s, int boardSize, std::optional<Komi> komi);

}  // namespace velmora

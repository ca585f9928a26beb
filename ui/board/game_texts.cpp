/*
 * Turns positions and counts into translated lines of text, without keeping any state. The totals
 * and leads come from the scoring core; these functions choose the wording by who is ahead and
 * write the difference without a sign. Board results are in whole points, while komi and the leads
 * that include it are in hundredths and go through Points.
 */
#include "ui/board/game_texts.h"

#include <QCoreApplication>

#include "core/notation.h"
#include "ui/common/text_codec.h"

namespace velmora {
namespace {

// Gives the free functions below a tr whose translation context is GameTexts; translations are
// looked up under that name.
struct GameTexts {
  Q_DECLARE_TR_FUNCTIONS(GameTexts)
};

QString Points(int hundredths) { return FromUtf8(PointsText(hundredths)); }

}  // namespace

QString MoveStatusText(const Record& r, const Position& p) {
  // One text for each colour, so that a language may leave the colour out and keep the
  // numbers in their places.
  const QString text = p.LastColor == Black ? GameTexts::tr("黒%1手目  %2     ハマ黒%3子：白%4子")
                                            : GameTexts::tr("白%1手目  %2     ハマ黒%3子：白%4子");
  // AppendMove stores move n at index n, so CurrentMove is the index as it stands.
  const auto k = static_cast<std::size_t>(p.CurrentMove);
  return text.arg(QString::number(p.CurrentMove),
                  FromUtf8(PointDisplayText(r.MoveX[k], r.MoveY[k])),
                  QString::number(p.BlackPrisoners), QString::number(p.WhitePrisoners));
}

QString BoardResultText(const Scoring& s) {
  const ScoreTotals t = TotalsOf(s);
  if (t.Black == t.White) return GameTexts::tr("盤面持碁");
  if (t.White > t.Black) return GameTexts::tr("盤面白 %1 目勝ち").arg(t.White - t.Black);
  return GameTexts::tr("盤面黒 %1 目勝ち").arg(t.Black - t.White);
}

QStringList ScoreLinesText(const Scoring& s) {
  const ScoreTotals t = TotalsOf(s);
  // Spaces and half-width kana bring the six prefixes to the same width, so the numbers line up in
  // a fixed-pitch font.
  return {GameTexts::tr("黒地 %1").arg(s.BlackTerritory),
          GameTexts::tr("黒ﾊﾏ %1").arg(s.ScoreBlackPrisoners),
          GameTexts::tr("黒   %1").arg(t.Black),
          GameTexts::tr("白地 %1").arg(s.WhiteTerritory),
          GameTexts::tr("白ﾊﾏ %1").arg(s.ScoreWhitePrisoners),
          GameTexts::tr("白   %1").arg(t.White),
          BoardResultText(s)};
}

QString KomiResultText(const Scoring& s, Komi komi) {
  // Positive when White leads: 350 with a komi of 650 reads 白 3.5 目勝ち（コミ6.5）. Black's lead is
  // negated before it is written.
  const int lead = WhiteLeadWithKomi(s, komi);
  const QString komiPoints = Points(komi.Hundredths);
  if (lead == 0) return GameTexts::tr("持碁（コミ%1）").arg(komiPoints);
  if (lead > 0) return GameTexts::tr("白 %1 目勝ち（コミ%2）").arg(Points(lead), komiPoints);
  return GameTexts::tr("黒 %1 目勝ち（コミ%2）").arg(Points(-lead), komiPoints);
}

QStringList AreaLinesText(const Scoring& s, int boardSize, std::optional<Komi> komi) {
  const ScoreTotals t = AreaTotalsOf(s, boardSize);
  QStringList lines{GameTexts::tr("黒 地と石 %1").arg(t.Black),
                    GameTexts::tr("白 地と石 %1").arg(t.White)};
  const int lead = WhiteLeadWithKomi(t, komi.value_or(Komi{}));
  const QString points = Points(komi.value_or(Komi{}).Hundredths);
  // A record without komi gets the result alone; a komi given as zero is still named.
  if (!komi) {
    lines.push_back(lead == 0  ? GameTexts::tr("中国ルール: 持碁")
                    : lead > 0 ? GameTexts::tr("中国ルール: 白 %1 目勝ち").arg(Points(lead))
                               : GameTexts::tr("中国ルール: 黒 %1 目勝ち").arg(Points(-lead)));
  } else if (lead == 0) {
    lines.push_back(GameTexts::tr("中国ルール: 持碁（コミ%1）").arg(points));
  } else if (lead > 0) {
    lines.push_back(GameTexts::tr("中国ルール: 白 %1 目勝ち（コミ%2）").arg(Points(lead), points));
  } else {
    lines.push_back(GameTexts::tr("中国ルール: 黒 %1 目勝ち（コミ%2）").arg(Points(-lead), points));
  }
  return lines;
}

}  // namespace velmora

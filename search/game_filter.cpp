/*
 * Turns names, results and dates written in many ways into forms that compare directly, and tests
 * a game's information against a filter with them. PreparedFilter folds its four texts once;
 * Passes then folds a record's side only as needed, through ContainsFolded and ResultOf. Folding
 * decodes UTF-8 a code point at a time, maps it, and writes it back as UTF-8, so a folded needle
 * can be sought by plain byte search. Dates become spans of yyyymmdd numbers, which order as the
 * calendar does.
 */
#include "search/game_filter.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

namespace velmora {
namespace {

// The code point at text[i] (advancing i); U+FFFD for a byte that starts no UTF-8 character.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
  const auto b = static_cast<unsigned char>(text[i]);
  if (b < 0x80) {
    ++i;
    return b;
  }
  const int n = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
  // A sequence cut off by the end of the text gives up only its first byte, so i always advances
  // and stays within the text.
  if (n < 0 || i + static_cast<std::size_t>(n) >= text.size()) {
    ++i;
    return 0xFFFD;
  }
  // The mask keeps the lead byte's payload, 4 bits when n is 2: E9 BB 92 gives 9, then 3B, then
  // 12, which join to U+9ED2 (黒).
  char32_t c = b & (0x3F >> n);
  for (int k = 1; k <= n; ++k) c = c << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
  i += static_cast<std::size_t>(n) + 1;
  return c;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | c >> 6);
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | c >> 12);
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | c >> 18);
    out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Half-width katakana U+FF66..U+FF9D as their full-width forms (U+FF61..U+FF65 are
// punctuation: 。「」、・).
constexpr std::array<char16_t, 0xFF9F - 0xFF61 + 1> HalfWidthKana = {
    u'。', u'「', u'」', u'、', u'・', u'ヲ', u'ァ', u'ィ', u'ゥ', u'ェ', u'ォ', u'ャ', u'ュ',
    u'ョ', u'ッ', u'ー', u'ア', u'イ', u'ウ', u'エ', u'オ', u'カ', u'キ', u'ク', u'ケ', u'コ',
    u'サ', u'シ', u'ス', u'セ', u'ソ', u'タ', u'チ', u'ツ', u'テ', u'ト', u'ナ', u'ニ', u'ヌ',
    u'ネ', u'ノ', u'ハ', u'ヒ', u'フ', u'ヘ', u'ホ', u'マ', u'ミ', u'ム', u'メ', u'モ', u'ヤ',
    u'ユ', u'ヨ', u'ラ', u'リ', u'ル', u'レ', u'ロ', u'ワ', u'ン', u'゛', u'゜'};

bool IsBlankCode(char32_t c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == 0x3000;
}

// A code point as compared.
char32_t FoldedCode(char32_t c) {
  // This comes before the capitals' test so that a full-width Ａ becomes A and then a.
  if (c >= 0xFF01 && c <= 0xFF5E) c -= 0xFEE0;  // full-width ASCII
  if (c >= 'A' && c <= 'Z') return c + 32;
  // U+D7 is the multiplication sign, which has no lower case; adding 32 would turn it into the
  // division sign.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;  // Latin-1 capitals
  if (c >= 0xFF61 && c <= 0xFF9F) return HalfWidthKana[c - 0xFF61];
  return c;
}

// Appends c, folded, joining a voiced or semi-voiced mark to the kana before it.
void AppendFolded(std::string& out, char32_t c, char32_t& last) {
  c = FoldedCode(c);
  if (c == u'゛' || c == u'゜') {
    constexpr std::u32string_view Voiceable = U"カキクケコサシスセソタチツテトハヒフヘホ";
    constexpr std::u32string_view SemiVoiceable = U"ハヒフヘホ";
    char32_t joined = 0;
    // Unicode places the voiced form right after the plain kana and the semi-voiced one after
    // that: ハ is U+30CF, バ U+30D0, パ U+30D1. ウ has its voiced form elsewhere, hence its own line.
    if (c == u'゛' && Voiceable.find(last) != std::u32string_view::npos) joined = last + 1;
    if (c == u'゛' && last == u'ウ') joined = u'ヴ';
    if (c == u'゜' && SemiVoiceable.find(last) != std::u32string_view::npos) joined = last + 2;
    if (joined != 0) {
      // Steps back over the continuation bytes to just after the lead byte; the resize then drops
      // the whole kana before the joined one is written.
      std::size_t back = out.size();
      while (back > 0 && (static_cast<unsigned char>(out[back - 1]) & 0xC0) == 0x80) --back;
      out.resize(back - 1);
      AppendUtf8(out, joined);
      last = joined;
      return;
    }
  }
  AppendUtf8(out, c);
  last = c;
}

// Reads at most `most` digits and leaves i after them; -1 tells no digits from a written 0.
int DigitsAt(std::string_view t, std::size_t& i, std::size_t most) {
  int value = 0;
  std::size_t n = 0;
  while (i < t.size() && n < most && t[i] >= '0' && t[i] <= '9') {
    value = value * 10 + (t[i] - '0');
    ++i;
    ++n;
  }
  return n == 0 ? -1 : value;
}

// The month must be 1 to 12, since it indexes the table; ParseDateSpan checks it first.
int DaysInMonth(int year, int month) {
  static constexpr std::array<int, 12> days = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : days[static_cast<std::size_t>(month - 1)];
}

bool StartsWithFolded(std::string_view folded, std::string_view prefix) {
  return folded.substr(0, prefix.size()) == prefix;
}

}  // namespace

std::string FoldedText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  char32_t last = 0;
  bool blank = false;
  std::size_t i = 0;
  while (i < text.size()) {
    const char32_t c = NextCodePoint(text, i);
    if (IsBlankCode(c)) {
      // A blank is only remembered here and written before the next character, so leading and
      // trailing blanks vanish and a run becomes one space.
      blank = !out.empty();
      continue;
    }
    if (blank) {
      out += ' ';
      // Keeps a voiced mark after a blank from joining the kana before that blank.
      last = ' ';
      blank = false;
    }
    AppendFolded(out, c, last);
  }
  return out;
}

bool ContainsFolded(std::string_view text, std::string_view foldedNeedle) {
  if (foldedNeedle.empty()) return true;
  // Plain ASCII without capitals or runs of blanks is its own folded form.
  bool plain = true;
  for (std::size_t i = 0; i < text.size() && plain; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    plain = c < 0x80 && !(c >= 'A' && c <= 'Z') && c != '\t' && c != '\r' && c != '\n' &&
            !(c == ' ' && (i == 0 || i + 1 == text.size() || text[i + 1] == ' '));
  }
  if (plain) return text.find(foldedNeedle) != std::string_view::npos;
  thread_local std::string folded;
  folded = FoldedText(text);
  return folded.find(foldedNeedle) != std::string::npos;
}

bool ParseDateSpan(std::string_view text, DateSpan& span) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  const std::size_t start = i;
  const int year = DigitsAt(text, i, 4);
  if (year < 0 || i - start != 4) return false;
  int month = -1;
  int day = -1;
  const auto separator = [&] {
    // The separator is taken only when a digit follows, so "2017-" still reads as the year 2017.
    if (i + 1 < text.size() && (text[i] == '-' || text[i] == '/' || text[i] == '.') &&
        text[i + 1] >= '0' && text[i + 1] <= '9') {
      ++i;
      return true;
    }
    return false;
  };
  if (separator()) {
    const std::size_t m = i;
    month = DigitsAt(text, i, 2);
    // A month out of range widens the span to the whole year, and the day is then not read;
    // likewise "2017-02-29" falls back to all of February 2017.
    if (month < 1 || month > 12 || i - m == 0) month = -1;
    if (month > 0 && separator()) {
      day = DigitsAt(text, i, 2);
      if (day < 1 || day > DaysInMonth(year, month)) day = -1;
    }
  }
  if (month < 0) {
    // For 2017 this gives 20170101 to 20171231.
    span = {year * 10000 + 101, year * 10000 + 1231};
  } else if (day < 0) {
    span = {year * 10000 + month * 100 + 1, year * 10000 + month * 100 + DaysInMonth(year, month)};
  } else {
    span = {year * 10000 + month * 100 + day, year * 10000 + month * 100 + day};
  }
  return true;
}

ResultFilter ResultOf(std::string_view result) {
  const std::string folded = FoldedText(result);
  if (folded.empty()) return ResultFilter::Unknown;
  if (folded[0] == 'b' || StartsWithFolded(folded, "黒")) return ResultFilter::BlackWins;
  if (folded[0] == 'w' || StartsWithFolded(folded, "白")) return ResultFilter::WhiteWins;
  // The longer words may be followed by other text, but "0" must be the whole result: "0.5" is
  // Unknown.
  for (const std::string_view draw : {"0", "draw", "jigo", "持碁", "ジゴ", "和"})
    if (folded == draw || (StartsWithFolded(folded, draw) && draw.size() > 1)) {
      if (draw == "0" && folded != "0") continue;
      return ResultFilter::Draw;
    }
  return ResultFilter::Unknown;
}

PreparedFilter::PreparedFilter(const GameFilter& filter) : filter_(filter) {
  active_ = filter.Active();
  // ContainsFolded folds only the text it searches, so the needles must be folded here.
  for (std::string* text : {&filter_.Player, &filter_.Black, &filter_.White, &filter_.Event})
    *text = FoldedText(*text);
}

bool PreparedFilter::Passes(const GameInformation& info) const {
  if (!active_) return true;
  const GameFilter& f = filter_;
  if (f.MinMoves > 0 && info.Moves < f.MinMoves) return false;
  if (f.Handicap && info.Handicap != *f.Handicap) return false;
  // A handicap of 1 counts as even, the same as 0.
  if (f.Even && info.Handicap >= 2) return false;
  if (f.Result && ResultOf(info.Result) != *f.Result) return false;
  if (f.From || f.To) {
    DateSpan date;
    if (!ParseDateSpan(info.Date, date)) return false;
    // Only spans that do not overlap fail: with From at 2017-05, a game dated just "2017" passes,
    // because its Last, 20171231, is not before 20170501.
    if (f.From && date.Last < f.From->First) return false;
    if (f.To && date.First > f.To->Last) return false;
  }
  if (!ContainsFolded(info.Black, f.Black)) return false;
  if (!ContainsFolded(info.White, f.White)) return false;
  if (!f.Player.empty() && !ContainsFolded(info.Black, f.Player) &&
      !ContainsFolded(info.White, f.Player))
    return false;
  if (!ContainsFolded(info.Event, f.Event)) return false;
  return true;
}

}  // namespace velmora

// The game-information dialog: the root's values shown as text of the record's charset and
// given back as its bytes, komi and handicap checked, characters the charset cannot hold refused.
#include "ui/board/game_info_dialog.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "ui/common/scripted_dialogs.h"
#include "ui/common/text_codec.h"

namespace velmora {
namespace {

// Follows text between a record's bytes and the dialog's line edits. Charset builds the charsets
// under test, which EncodeRecordText and DecodeRecordText take in the first test and the dialog in
// the others. Field fills the values by property identifier, and GameInfoDialog::Edit then runs
// the script that must already be queued with ThenExec; the script types and clicks as a user
// would. A confirmed edit returns values that ChangedGameInfo reduces to what differs, while a
// cancelled one returns nullopt and leaves Values as they were.
RecordCharset Charset(CharsetKind kind, const char* detected, const char* declared = "") {
  RecordCharset charset;
  charset.Kind = kind;
  charset.DetectedName = detected;
  charset.DeclaredName = declared;
  charset.Certain = true;
  return charset;
}

const RecordCharset ShiftJis = Charset(CharsetKind::ShiftJis, "Shift_JIS");
const RecordCharset Utf8 = Charset(CharsetKind::Utf8, "UTF-8");

TEST(RecordTextEncoding, TextIsWrittenInTheCharsetTheRecordsTextsAreReadIn) {
  RecordCharset fromUtf16 = Utf8;
  fromUtf16.FromUtf16 = true;
  RecordCharset newGame;  // no charset named or detected yet
  struct Case {
    const char* name;
    RecordCharset charset;
    const char* text;
    std::string bytes;  // when the text can be written
    bool ok;
  };
  // 中国 becomes 92 86 8d 91 in Shift-JIS and d6 d0 b9 fa in GB2312, so the record's charset decides
  // the bytes. Rows that cannot be written leave bytes empty, since only ok is checked for them.
  const Case cases[] = {
      {"Shift-JIS", ShiftJis, "本因坊秀策", "\x96\x7b\x88\xf6\x96\x56\x8f\x47\x8d\xf4", true},
      {"Shift-JIS, its own extension", ShiftJis, "①", "\x87\x40", true},
      {"Shift-JIS declared by another name", Charset(CharsetKind::ShiftJis, "", "SJIS"), "中国",
       "\x92\x86\x8d\x91", true},
      {"Shift-JIS has no hangul", ShiftJis, "이창호", "", false},
      {"GB2312", Charset(CharsetKind::DoubleByte, "GB2312", "GB2312"), "中国", "\xd6\xd0\xb9\xfa",
       true},
      // GB18030 would take it, but the record says GB2312.
      {"GB2312 has no character beyond its plane", Charset(CharsetKind::DoubleByte, "", "GB2312"),
       "\xF0\xA0\x80\x80", "", false},
      {"EUC-KR", Charset(CharsetKind::DoubleByte, "EUC-KR", "EUC-KR"), "한국", "\xc7\xd1\xb1\xb9",
       true},
      {"UTF-8 takes everything", Utf8, "이창호 ①", "이창호 ①", true},
      {"a record read from UTF-16 is written in UTF-8", fromUtf16, "한국", "한국", true},
      {"a new game in Shift-JIS", newGame, "秀策", "\x8f\x47\x8d\xf4", true},
      {"ASCII in any", ShiftJis, "B+R", "B+R", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts as the opposite of what is expected, so a call that never sets it fails the check.
    bool ok = !c.ok;
    const std::string bytes = EncodeRecordText(QString::fromUtf8(c.text), c.charset, &ok);
    EXPECT_EQ(ok, c.ok);
    if (c.ok) {
      EXPECT_EQ(bytes, c.bytes);
      EXPECT_EQ(DecodeRecordText(bytes, c.charset), QString::fromUtf8(c.text));
    }
  }
}

// An unknown name is recorded as a failure but still returns null, so callers must name a line
// edit that exists.
QLineEdit* Edit(QDialog& d, const char* name) {
  QLineEdit* edit = d.findChild<QLineEdit*>(QString::fromLatin1(name));
  EXPECT_NE(edit, nullptr) << name;
  return edit;
}
void Click(QDialog& d, const char* name) {
  d.findChild<QPushButton*>(QString::fromLatin1(name))->click();
}

// Gives a reference into values, so assigning sets the property; a field never assigned stays
// nullopt, which stands for a property the record lacks.
std::optional<std::string>& Field(GameInfoValues& values, std::string_view id) {
  return values[GameInfoFieldIndex(id)];
}

TEST(GameInfoDialog, ShowsTheRecordsTextsAndGivesBackBytesInItsCharset) {
  GameInfoValues values;
  Field(values, "PB") = "\x96\x7b\x88\xf6\x96\x56\x8f\x47\x8d\xf4";  // 本因坊秀策
  Field(values, "BR") = "7d";
  Field(values, "PW") = "Gennan";
  Field(values, "KM") = "0";
  Field(values, "RE") = "B+2";
  Field(values, "SO") = "\x82";  // a character cut short: shown as best it can be, kept
  ScriptedDialogs dialogs;
  GameInfoDialog dialog(dialogs);
  EXPECT_EQ(dialog.objectName(), QStringLiteral("gameInfoDialog"));
  dialogs.ThenExec([&](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), QStringLiteral("対局情報"));
    EXPECT_EQ(Edit(d, "pbEdit")->text(), QStringLiteral("本因坊秀策"));
    EXPECT_EQ(Edit(d, "brEdit")->text(), QStringLiteral("7d"));
    EXPECT_EQ(Edit(d, "pwEdit")->text(), QStringLiteral("Gennan"));
    EXPECT_TRUE(Edit(d, "cpEdit")->text().isEmpty());
    Edit(d, "pwEdit")->setText(QStringLiteral("井上幻庵因碩"));
    Edit(d, "kmEdit")->setText(QStringLiteral(" 6.5 "));  // blanks around a number go
    Edit(d, "haEdit")->setText(QStringLiteral("2"));
    Edit(d, "reEdit")->clear();
    Edit(d, "evEdit")->setText(QStringLiteral("御城碁"));
    Click(d, "okButton");
    EXPECT_FALSE(d.isVisible());
    return d.result();
  });
  const std::optional<GameInfoValues> edited = dialog.Edit(values, ShiftJis);
  EXPECT_EQ(dialogs.Trace(), QStringLiteral("Exec"));
  ASSERT_TRUE(edited);
  EXPECT_EQ(*edited, dialog.Values());
  // The order is fixed by ChangedGameInfo and not by the typing, which went PW, KM, HA, RE, EV.
  // The cleared RE is there with an empty value, while CP, empty before and after, is no change.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"PW", EncodeCp932(QStringLiteral("井上幻庵因碩"))},
      {"EV", EncodeCp932(QStringLiteral("御城碁"))},
      {"RE", ""},
      {"KM", "6.5"},
      {"HA", "2"},
  };
  EXPECT_EQ(ChangedGameInfo(values, *edited), expected);
  // An untouched field gives back its original bytes and not its shown text encoded anew, which
  // matters for a byte that is no whole character.
  EXPECT_EQ((*edited)[GameInfoFieldIndex("SO")], "\x82");
  EXPECT_EQ((*edited)[GameInfoFieldIndex("PB")], values[GameInfoFieldIndex("PB")]);
}

TEST(GameInfoDialog, AValueThatCannotStandIsNamedAndTheDialogStaysOnItsField) {
  struct Case {
    const char* field;
    const char* text;
    RecordCharset charset;
    const char* message;
  };
  // UTF-8 can hold the full-width ６.５, so that row fails as a number and not for its charset; 10
  // is one past the highest handicap allowed.
  const Case cases[] = {
      {"kmEdit", "six", ShiftJis, "コミには数を書いてください（例: 6.5、0、-0.5）。"},
      {"kmEdit", "６.５", Utf8, "コミには数を書いてください（例: 6.5、0、-0.5）。"},
      {"haEdit", "10", ShiftJis, "置石には 0 から 9 までの整数を書いてください。"},
      {"pwEdit", "이창호", ShiftJis, "白に、この棋譜の文字コードで書けない文字があります。"},
      {"anEdit", "😀", ShiftJis, "記録者に、この棋譜の文字コードで書けない文字があります。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ScriptedDialogs dialogs;
    GameInfoDialog dialog(dialogs);
    GameInfoValues values;
    Field(values, "PB") = "Black";
    dialogs.ThenExec([&](QDialog& d) {
      // A valid change beside the bad one: after the cancel PB must still be Black, so neither is
      // kept.
      Edit(d, "pbEdit")->setText(QStringLiteral("Shusaku"));
      Edit(d, c.field)->setText(QString::fromUtf8(c.text));
      Click(d, "okButton");
      EXPECT_TRUE(d.isVisible());
      EXPECT_EQ(dialogs.Trace(), QStringLiteral("Exec Error"));
      EXPECT_EQ(dialogs.Calls().back().Text, QString::fromUtf8(c.message));
      EXPECT_EQ(d.focusWidget(), Edit(d, c.field));
      Click(d, "cancelButton");  // nothing of what was typed is kept
      return d.result();
    });
    EXPECT_EQ(dialog.Edit(values, c.charset), std::nullopt);
    EXPECT_EQ(dialog.Values(), values);
  }

  // The same character in a UTF-8 record is written.
  ScriptedDialogs dialogs;
  GameInfoDialog dialog(dialogs);
  // Values and confirmation go in directly, with no Edit and no script; the empty list of calls at
  // the end then shows that no error was raised.
  dialog.SetValues({}, Utf8);
  Edit(dialog, "pwEdit")->setText(QStringLiteral("이창호"));
  dialog.Confirm();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.Values()[GameInfoFieldIndex("PW")], "이창호");
  EXPECT_TRUE(dialogs.Calls().empty());
}

}  // namespace
}  // namespace velmora

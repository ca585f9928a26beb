<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>EngineMessages</name>
    <message>
        <location filename="../ui/board/engine_messages.cpp" line="+16"/>
        <source>黒</source>
        <translation>Black</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>白</source>
        <translation>White</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>コンピュータ（%1）の番です。対局 → 開始 で打ちます。</source>
        <translation>The computer (%1) is to move: choose Play → Start.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>コンピュータ（%1）が考えています…（右クリックで待った）</source>
        <translation>The computer (%1) is thinking… (a right click takes your move back)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>コンピュータが死に石を調べています…（右クリックで中止）</source>
        <translation>The computer is looking for dead stones… (a right click cancels)</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>%1がパスしました。</source>
        <translation>%1 passed.</translation>
    </message>
    <message>
        <location line="-5"/>
        <source>%1が投了しました。%2の中押し勝ちです。</source>
        <translation>%1 resigned. %2 wins by resignation.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1もパスしました。終局です。地を数えます。</source>
        <translation>%1 passed too. The game is over; it is counted now.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>黒は置石をあと %1 子置きます（盤をクリック）</source>
        <translation>Black places %1 more handicap stones (click the board)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>棋譜は%1手までです。コンピュータはこれ以上打てません。</source>
        <translation>A record holds at most %1 moves: the computer cannot play on.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>囲碁エンジン「%1」と対局できます。</source>
        <translation>You can play against the Go engine &quot;%1&quot;.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>囲碁エンジンを起動できません。
コマンド: %1</source>
        <translation>The Go engine cannot be started.
Command: %1</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>この囲碁エンジンは対局に必要な命令を知りません。
コマンド: %1</source>
        <translation>This Go engine does not know the commands a game needs.
Command: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>この局面は囲碁エンジンに渡せません。</source>
        <translation>This position cannot be given to the Go engine.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>囲碁エンジンが命令を受け付けませんでした。</source>
        <translation>The Go engine refused a command.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>囲碁エンジンの答えが読めません。</source>
        <translation>The answer of the Go engine cannot be read.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>囲碁エンジンの答えが長すぎます。</source>
        <translation>The answer of the Go engine is too long.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>囲碁エンジンが盤の外の点に打とうとしました。</source>
        <translation>The Go engine tried to play off the board.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>囲碁エンジンが石のある点に打とうとしました。</source>
        <translation>The Go engine tried to play on an occupied point.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>囲碁エンジンが途中で終了しました。
コマンド: %1</source>
        <translation>The Go engine ended unexpectedly.
Command: %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>囲碁エンジンが %1 秒以内に答えませんでした。</source>
        <translation>The Go engine did not answer within %1 seconds.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>囲碁エンジンは止まっています。</source>
        <translation>The Go engine has stopped.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>
（%1）</source>
        <translation>
(%1)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>
コンピュータの対局者を外しました。棋譜はそのままです。</source>
        <translation>
The computer no longer plays. The record is as it was.</translation>
    </message>
</context>
<context>
    <name>FileMessages</name>
    <message>
        <location filename="../ui/common/file_messages.cpp" line="+23"/>
        <source>ファイルまたはフォルダが見つかりません。</source>
        <translation>No such file or folder.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>アクセスが許可されていません。</source>
        <translation>Permission denied.</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+11"/>
        <source>フォルダです。ファイルを選んでください。</source>
        <translation>This is a folder. Please choose a file.</translation>
    </message>
    <message>
        <location line="-10"/>
        <source>ディスクに空きがありません。</source>
        <translation>The disk is full.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>書き込みのできない場所です。</source>
        <translation>Nothing can be written here.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ファイル名が長すぎます。</source>
        <translation>The file name is too long.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ファイルが大きすぎます。</source>
        <translation>The file is too large.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>共有フォルダに他のユーザーが置いたシンボリックリンクです。リンク先には保存しません。</source>
        <translation>This is a symbolic link that another user put in a shared folder. Velmora does not save where it points.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>通常のファイルではありません。</source>
        <translation>This is not a regular file.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>64 MiB を超え、棋譜ファイルとして読み込めない大きさになるため、保存しませんでした。</source>
        <translation>Not saved: the file would be larger than 64 MiB, too large to be read as a game record.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>大きすぎて検索結果ファイルではありません。</source>
        <translation>Too large to be a search results file.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>大きすぎて棋譜ファイルではありません。</source>
        <translation>Too large to be a game record.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>ファイル「%1」を開けません。
%2</source>
        <translation>Cannot open the file &quot;%1&quot;.
%2</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>ファイル「%1」に保存できません。
%2</source>
        <translation>Cannot save to the file &quot;%1&quot;.
%2</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>棋譜ではありません</source>
        <translation>it is not a game record</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>手数が%1手を超えています</source>
        <translation>it has more than %1 moves</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>盤の大きさが使えません</source>
        <translation>its board size cannot be used</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>配置する石が%1個を超えています</source>
        <translation>it sets up more than %1 stones</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>第%1局はありません（このファイルの対局は%2局です）</source>
        <translation>it has no game %1 (games in the file: %2)</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>「%1」は開けません: %2</source>
        <translation>Cannot open &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>「%1」の第%2手「%3」が読めません: 読めた%4手を表示します。このファイルには上書きしません</source>
        <translation>Move %2 &quot;%3&quot; of &quot;%1&quot; cannot be read: shown as far as it was read (moves: %4). Velmora will not save over this file.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>「%1」は途中で終わっています: 読めた%2手を表示します。このファイルには上書きしません</source>
        <translation>&quot;%1&quot; ends early: shown as far as it was read (moves: %2). Velmora will not save over this file.</translation>
    </message>
</context>
<context>
    <name>GameTexts</name>
    <message>
        <location filename="../ui/board/game_texts.cpp" line="+22"/>
        <source>黒%1手目  %2     ハマ黒%3子：白%4子</source>
        <translation>Black %1 %2  Captures B %3 : W %4</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>白%1手目  %2     ハマ黒%3子：白%4子</source>
        <translation>White %1 %2  Captures B %3 : W %4</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>盤面持碁</source>
        <translation>Draw without komi</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>盤面白 %1 目勝ち</source>
        <translation>W+%1 without komi</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>盤面黒 %1 目勝ち</source>
        <translation>B+%1 without komi</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>黒地 %1</source>
        <translation>Black territory %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>黒ﾊﾏ %1</source>
        <translation>Black captures %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>黒   %1</source>
        <translation>Black total %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>白地 %1</source>
        <translation>White territory %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>白ﾊﾏ %1</source>
        <translation>White captures %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>白   %1</source>
        <translation>White total %1</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>持碁（コミ%1）</source>
        <translation>Draw (komi %1)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>白 %1 目勝ち（コミ%2）</source>
        <translation>W+%1 (komi %2)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>黒 %1 目勝ち（コミ%2）</source>
        <translation>B+%1 (komi %2)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>黒 地と石 %1</source>
        <translation>Black area %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>白 地と石 %1</source>
        <translation>White area %1</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>中国ルール: 持碁</source>
        <translation>Chinese rules: draw</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>中国ルール: 白 %1 目勝ち</source>
        <translation>Chinese rules: W+%1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>中国ルール: 黒 %1 目勝ち</source>
        <translation>Chinese rules: B+%1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>中国ルール: 持碁（コミ%1）</source>
        <translation>Chinese rules: draw (komi %1)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>中国ルール: 白 %1 目勝ち（コミ%2）</source>
        <translation>Chinese rules: W+%1 (komi %2)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>中国ルール: 黒 %1 目勝ち（コミ%2）</source>
        <translation>Chinese rules: B+%1 (komi %2)</translation>
    </message>
</context>
<context>
    <name>velmora::AboutBox</name>
    <message>
        <location filename="../ui/board/about_box.cpp" line="+33"/>
        <source>バージョン情報</source>
        <translation>About Velmora</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>作者</source>
        <translation>Author</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Velmora 開発チーム</source>
        <translation>The Velmora team</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>2025 Velmora 開発チーム</source>
        <translation>2025 The Velmora team</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>フラッシュ機能付きです</source>
        <translation>With the flash feature</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>SGFフォーマット簡易対応版</source>
        <translation>Basic support of the SGF format</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>階層下まで検索可能です。</source>
        <translation>Searches subfolders too.</translation>
    </message>
</context>
<context>
    <name>velmora::BoardWindow</name>
    <message>
        <location filename="../ui/board/board_window_files.cpp" line="+34"/>
        <source>「新規の棋譜」</source>
        <translation>The new record</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 は手順が変更されています。保存しますか?</source>
        <translation>%1 has changed. Save it?</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Velmora（%1）</source>
        <translation>Velmora (%1)</translation>
    </message>
    <message>
        <location line="+109"/>
        <source>囲碁ファイルを開く</source>
        <translation>Open a Go record</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+107"/>
        <source>igo File</source>
        <translation>Go records</translation>
    </message>
    <message>
        <location line="-60"/>
        <source>IG1形式には本譜だけが保存され、変化図は保存されません。保存しますか?</source>
        <translation>An IG1 file holds the main line only: the variations will not be saved. Save?</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>この置き碁はIG1形式には変換できません</source>
        <translation>This handicap game cannot be written in the IG1 format.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>手番が交互でない手や途中で置かれた石は、IG1形式には変換できません</source>
        <translation>IG1 cannot hold this record: a side plays twice in a row, White begins without handicap stones, or stones are set up during the game</translation>
    </message>
    <message>
        <location line="+36"/>
        <location filename="../ui/board/board_window_menus.cpp" line="+52"/>
        <source>名前をつけて保存</source>
        <translation>Save as</translation>
    </message>
    <message>
        <location filename="../ui/board/board_window.cpp" line="+307"/>
        <location filename="../ui/board/board_window_files.cpp" line="+18"/>
        <source>手順が変更されています。保存しますか?</source>
        <translation>The moves have changed. Save the record?</translation>
    </message>
    <message>
        <location filename="../ui/board/board_window_help.cpp" line="+34"/>
        <source>次に起動したときから英語で表示します。</source>
        <translation>Velmora shows its windows in English from the next start.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>次に起動したときから日本語で表示します。</source>
        <translation>Velmora shows its windows in Japanese from the next start.</translation>
    </message>
    <message>
        <location filename="../ui/board/board_window_menus.cpp" line="-6"/>
        <source>ﾌｧｲﾙ</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>新規</source>
        <translation>New</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>開く</source>
        <translation>Open</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+224"/>
        <source>上書き保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <location line="-218"/>
        <source>画像を保存...</source>
        <translation>Save Picture...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>印刷...</source>
        <translation>Print...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>印刷プレビュー...</source>
        <translation>Print Preview...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>PDFに書き出す...</source>
        <translation>Export PDF...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>画像と印刷の設定...</source>
        <translation>Picture and print settings...</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>前の対局</source>
        <translation>Previous game</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>次の対局</source>
        <translation>Next game</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>フォント</source>
        <translation>Font</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>碁盤の色</source>
        <translation>Board colour</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>終了</source>
        <translation>Quit</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>対局</source>
        <translation>&amp;Play</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>設定</source>
        <translation>Game settings</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>開始</source>
        <translation>Start</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>終局処理</source>
        <translation>Score the game</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+203"/>
        <source>対局画面に戻る</source>
        <translation>Back to the game</translation>
    </message>
    <message>
        <location filename="../ui/board/board_window_analysis.cpp" line="+50"/>
        <location filename="../ui/board/board_window_menus.cpp" line="-200"/>
        <source>パス</source>
        <translation>Pass</translation>
    </message>
    <message>
        <location filename="../ui/board/board_window_menus.cpp" line="+2"/>
        <source>投了</source>
        <translation>Resign</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>囲碁エンジンの設定...</source>
        <translation>Go engine settings...</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>検索</source>
        <comment>menu bar</comment>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>鑑賞</source>
        <translation>&amp;Replay</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>次の手</source>
        <translation>Next move</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>前の手</source>
        <translation>Previous move</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>第１手目</source>
        <translation>To the start</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>最後の手</source>
        <translation>Last move</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>前の変化</source>
        <translation>Previous Variation</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>次の変化</source>
        <translation>Next Variation</translation>
    </message>
    <message>
        <location line="+3"/>
        <location filename="../ui/board/board_window_tree.cpp" line="+55"/>
        <source>棋譜ツリー</source>
        <translation>Game Tree</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>変化の次の手</source>
        <translation>Next Moves of Variations</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>文字で示す</source>
        <translation>As Letters</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>薄い石で示す</source>
        <translation>As Faint Stones</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>示さない</source>
        <translation>Hidden</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>手数表示</source>
        <translation>Move numbers</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>情報window</source>
        <translation>Information window</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>回転</source>
        <translation>R&amp;otate</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>正立</source>
        <translation>Upright</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>上下反転</source>
        <translation>Flip top to bottom</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>左右反転</source>
        <translation>Flip left to right</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>180度反転</source>
        <translation>Rotate 180°</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>y=1-xにて反転</source>
        <translation>Mirror on y=1-x</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>左90度回転</source>
        <translation>Rotate 90° left</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>右90度回転</source>
        <translation>Rotate 90° right</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>y=xにて反転</source>
        <translation>Mirror on y=x</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>ｸﾘｯﾌﾟﾎﾞｰﾄﾞ</source>
        <translation>&amp;Clipboard</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>棋譜コピー</source>
        <translation>Copy the moves</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&#x3000;盤コピー(Text)</source>
        <translation>Copy the board (text)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>クリップボードに画像をコピー</source>
        <translation>Copy Picture to Clipboard</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>ヘルプ</source>
        <comment>menu bar</comment>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ヘルプ</source>
        <translation>Help</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>作者紹介</source>
        <translation>About the authors</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>アンケート用紙</source>
        <translation>Questionnaire</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>ﾊﾞｰｼﾞｮﾝ</source>
        <translation>Version</translation>
    </message>
    <message>
        <location line="+39"/>
        <source>表示言語</source>
        <translation>Language</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>デスクトップの言語</source>
        <translation>The desktop&apos;s language</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>新規ﾌｧｲﾙ</source>
        <translation>New game</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ﾌｧｲﾙ開く</source>
        <translation>Open a record</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>検索</source>
        <translation>Search</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>最初の手へ</source>
        <translation>To the start</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>10手戻る</source>
        <translation>Back 10 moves</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>１手戻る</source>
        <translation>Back one move</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>１手進む</source>
        <translation>Forward one move</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>10手進む</source>
        <translation>Forward 10 moves</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>最終手へ</source>
        <translation>To the last move</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ｸﾘｯﾌﾟﾎﾞｰﾄﾞへ盤ｺﾋﾟｰ</source>
        <translation>Copy the board to the clipboard</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>help</source>
        <translation>Help</translation>
    </message>
    <message>
        <location filename="../ui/board/board_window_tree.cpp" line="+20"/>
        <source>編集</source>
        <translation>Edit</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>元に戻す</source>
        <translation>Undo</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>やり直す</source>
        <translation>Redo</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>この手から先を削除</source>
        <translation>Delete This Move and What Follows</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>変化を一つ上へ</source>
        <translation>Move Variation Up</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>この変化を本譜にする</source>
        <translation>Make This Variation the Main Line</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>対局情報...</source>
        <translation>Game Information...</translation>
    </message>
    <message>
        <location filename="../ui/board/board_window_analysis.cpp" line="+20"/>
        <source>検討</source>
        <translation>Review</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>検討モード</source>
        <translation>Review Mode</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>対局全体を検討</source>
        <translation>Review the Whole Game</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>検討結果を棋譜に書き込む</source>
        <translation>Write the Review into the Record</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>形勢グラフ</source>
        <translation>Win Rate Graph</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>中止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>候補手</source>
        <translation>Candidates</translation>
    </message>
    <message>
        <location filename="../ui/board/board_window_tree.cpp" line="+9"/>
        <source>着手</source>
        <translation>Play Moves</translation>
    </message>
    <message>
        <location filename="../ui/board/board_window_analysis.cpp" line="+6"/>
        <source>勝率</source>
        <translation>Win rate</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>目数</source>
        <translation>Score</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>探索数</source>
        <translation>Visits</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>着手</source>
        <comment>candidate list</comment>
        <translation>Move</translation>
    </message>
    <message>
        <location line="+175"/>
        <location line="+169"/>
        <source>この囲碁エンジンは局面を判断できません（kata-analyze、lz-analyze、estimate_score のどれもありません）。</source>
        <translation>This Go engine cannot judge positions (it has none of kata-analyze, lz-analyze and estimate_score).</translation>
    </message>
    <message>
        <location line="-129"/>
        <source>黒の勝率 %1</source>
        <translation>Black wins %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&#x3000;黒 %1目</source>
        <translation>  Black %1 points</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>形勢 黒 %1目</source>
        <translation>Estimate: Black %1 points</translation>
    </message>
    <message>
        <location filename="../ui/board/board_window_tree.cpp" line="+0"/>
        <source>黒石を置く</source>
        <translation>Set Up Black Stones</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>白石を置く</source>
        <translation>Set Up White Stones</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>石を取り除く</source>
        <translation>Empty Points</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>△を付ける</source>
        <translation>Mark Triangles</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>□を付ける</source>
        <translation>Mark Squares</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>○を付ける</source>
        <translation>Mark Circles</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>×を付ける</source>
        <translation>Mark Crosses</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>文字を付ける</source>
        <translation>Label Letters</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>数字を付ける</source>
        <translation>Label Numbers</translation>
    </message>
    <message>
        <location line="+216"/>
        <source>このコメントには、棋譜の文字コードで書けない文字があります。コメントは変わりません</source>
        <translation>This comment holds characters that the record&apos;s charset cannot write. The comment stays as it was.</translation>
    </message>
    <message>
        <location filename="../ui/board/board_window_pictures.cpp" line="+72"/>
        <source>画像を保存</source>
        <translation>Save Picture</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>画像の形式はファイル名の拡張子で選んでください: .svg か .png</source>
        <translation>Choose the picture&apos;s format by the file name&apos;s extension: .svg or .png</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>PDFに書き出す</source>
        <translation>Export PDF</translation>
    </message>
</context>
<context>
    <name>velmora::EngineDialog</name>
    <message>
        <location filename="../ui/board/engine_dialog.cpp" line="+37"/>
        <source>囲碁エンジンの設定</source>
        <translation>Go engine settings</translation>
    </message>
    <message>
        <location line="+11"/>
        <location line="+44"/>
        <source> 秒</source>
        <translation> s</translation>
    </message>
    <message>
        <location line="-39"/>
        <location line="+47"/>
        <source>コマンド</source>
        <translation>Command</translation>
    </message>
    <message>
        <location line="-47"/>
        <source>名前</source>
        <translation>Name</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>追加</source>
        <translation>Add</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>削除</source>
        <translation>Remove</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>秒数で</source>
        <translation>By seconds</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>一手の制限時間</source>
        <translation>Time for one move</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>対局に使うエンジン</source>
        <translation>Engine that plays</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>検討に使うエンジン</source>
        <translation>Engine that analyses</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>対局全体の検討: 一局面の探索数</source>
        <translation>Whole-game review: visits per position</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>探索数が「秒数で」のときの一局面の時間</source>
        <translation>Time per position when visits are “By seconds”</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Go Text Protocol で対局するプログラムと、その引数を書きます。例: gnugo --mode gtp --level 10</source>
        <translation>The program that plays by the Go Text Protocol, with its arguments. Example: gnugo --mode gtp --level 10</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>既定値に戻す</source>
        <translation>Restore defaults</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>使用中: %1（%2）</source>
        <translation>In use: %1 (%2)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>起動しています: %1</source>
        <translation>Starting: %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>止まっています: %1</source>
        <translation>Stopped: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>まだ起動していません。</source>
        <translation>Not started yet.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>
この実行では起動オプション --engine のコマンドを使います: %1</source>
        <translation>
This run uses the command of the option --engine: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>
この実行では環境変数 %1 のコマンドを使います: %2</source>
        <translation>
This run uses the command of the environment variable %1: %2</translation>
    </message>
    <message>
        <location line="+72"/>
        <location line="+11"/>
        <source>コマンドが読めません。引用符が閉じていないか、改行があります。</source>
        <translation>The command cannot be read: a quote is not closed, or it holds a line break.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>囲碁エンジンの一覧に誤りがあります（%1）。名前とコマンドを一つずつ、重ならない名前で書きます。</source>
        <translation>The list of Go engines cannot be kept (%1). Give each engine a name of its own and a command.</translation>
    </message>
</context>
<context>
    <name>velmora::FolderChooser</name>
    <message>
        <location filename="../ui/common/folder_chooser.cpp" line="+51"/>
        <source>ホーム %1</source>
        <translation>Home %1</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>frmDir</source>
        <translation>Search folder</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>検索ディレクトリの設定</source>
        <translation>The folder to search</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>階層下も検索する</source>
        <translation>Search subfolders too</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>設定</source>
        <translation>Use this folder</translation>
    </message>
</context>
<context>
    <name>velmora::GameInfoDialog</name>
    <message>
        <location filename="../ui/board/game_info_dialog.cpp" line="+30"/>
        <source>対局情報</source>
        <translation>Game Information</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>黒</source>
        <translation>Black</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>段級</source>
        <translation>Rank</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>白</source>
        <translation>White</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>日付</source>
        <translation>Date</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>棋戦</source>
        <translation>Event</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>回戦</source>
        <translation>Round</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>場所</source>
        <translation>Place</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>結果</source>
        <translation>Result</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>コミ</source>
        <translation>Komi</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>置石</source>
        <translation>Handicap</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>ルール</source>
        <translation>Rules</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>持ち時間</source>
        <translation>Time Limit</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>対局名</source>
        <translation>Game Name</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>出典</source>
        <translation>Source</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>記録者</source>
        <translation>Annotator</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>著作権</source>
        <translation>Copyright</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>%1には数を書いてください（例: 6.5、0、-0.5）。</source>
        <translation>%1 must be a number (for example 6.5, 0 or -0.5).</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1には 0 から 9 までの整数を書いてください。</source>
        <translation>%1 must be a whole number from 0 to 9.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1の値が正しくありません。</source>
        <translation>The value of %1 is not valid.</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>%1に、この棋譜の文字コードで書けない文字があります。</source>
        <translation>%1 holds a character that cannot be written in this record&apos;s character set.</translation>
    </message>
</context>
<context>
    <name>velmora::GameTreePanel</name>
    <message>
        <location filename="../ui/board/game_tree_panel.cpp" line="+302"/>
        <source>着手なし</source>
        <translation>No move</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>パス</source>
        <translation>Pass</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>黒%1手目 %2</source>
        <translation>Move %1: Black %2</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>白%1手目 %2</source>
        <translation>Move %1: White %2</translation>
    </message>
</context>
<context>
    <name>velmora::HelpViewer</name>
    <message>
        <location filename="../ui/common/help_viewer.cpp" line="+46"/>
        <source>Velmora ヘルプ</source>
        <translation>Velmora Help</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>ヘルプファイル %1 が見つかりません。
探した場所:
%2</source>
        <translation>Cannot find the help file %1.
Looked for in:
%2</translation>
    </message>
</context>
<context>
    <name>velmora::HitSheetTexts</name>
    <message>
        <location filename="../render/hit_sheet.cpp" line="+83"/>
        <source>%1 / %2 ページ</source>
        <translation>Page %1 of %2</translation>
    </message>
</context>
<context>
    <name>velmora::InformationWindow</name>
    <message>
        <location filename="../ui/information/information_window.cpp" line="+64"/>
        <source>情報window</source>
        <translation>Information</translation>
    </message>
</context>
<context>
    <name>velmora::NewGameDialog</name>
    <message>
        <location filename="../ui/board/new_game_dialog.cpp" line="+27"/>
        <location line="+176"/>
        <source>0子</source>
        <translation>0 stones</translation>
    </message>
    <message>
        <location line="-176"/>
        <source>2子</source>
        <translation>2 stones</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>3子</source>
        <translation>3 stones</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>4子</source>
        <translation>4 stones</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>5子</source>
        <translation>5 stones</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>6子</source>
        <translation>6 stones</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>7子</source>
        <translation>7 stones</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>8子</source>
        <translation>8 stones</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>9子</source>
        <translation>9 stones</translation>
    </message>
    <message>
        <location line="+52"/>
        <source>名前</source>
        <translation>Name</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>盤の大きさ「%1」は選べません。
19路盤、13路盤、9路盤から選んでください。</source>
        <translation>The board size &quot;%1&quot; cannot be chosen.
Please choose 19×19, 13×13 or 9×9.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>置石「%1」は選べません。
%2路盤の置石は 0子 か 2子 から %3子 までです。</source>
        <translation>The handicap &quot;%1&quot; cannot be chosen.
On %2×%2 the handicap is 0 stones, or 2 to %3 stones.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>対局の設定</source>
        <translation>Game settings</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>黒番</source>
        <translation>Black</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+6"/>
        <source>あなた</source>
        <translation>You</translation>
    </message>
    <message>
        <location line="-3"/>
        <source>白番</source>
        <translation>White</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>盤の大きさ</source>
        <translation>Board size</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+38"/>
        <source>19路盤</source>
        <translation>19×19</translation>
    </message>
    <message>
        <location line="-38"/>
        <source>13路盤</source>
        <translation>13×13</translation>
    </message>
    <message>
        <location line="+0"/>
        <source> 9路盤</source>
        <translation> 9×9</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>置石</source>
        <translation>Handicap</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>置石の置き方</source>
        <translation>Handicap stones</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>固定</source>
        <translation>Fixed</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>自由</source>
        <translation>Free</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>自由: 黒が盤をクリックして置石を置きます（黒がコンピュータなら星に置きます）</source>
        <translation>Free: Black places the handicap stones by clicking the board (on the star points when the computer plays Black)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>コミ</source>
        <translation>Komi</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>ルール</source>
        <translation>Rules</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>日本ルール</source>
        <translation>Japanese rules</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>中国ルール</source>
        <translation>Chinese rules</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ヘルプ</source>
        <translation>Help</translation>
    </message>
    <message>
        <location line="+105"/>
        <source>囲碁エンジンを起動しています: %1</source>
        <translation>Starting the Go engine: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>囲碁エンジンを起動できません（対局 → 囲碁エンジンの設定）:
%1</source>
        <translation>The Go engine cannot be started (Play → Go engine settings):
%1</translation>
    </message>
</context>
<context>
    <name>velmora::NextMovesModel</name>
    <message>
        <location filename="../ui/search/next_moves_table.cpp" line="+84"/>
        <source>終わり</source>
        <translation>end</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>検索碁盤の上の記号</source>
        <translation>The letter on the search board</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>この手に進んだ局数</source>
        <translation>Games that went on with this move</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>検索で見つかった局のうちの割合</source>
        <translation>Share of the games found</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>勝敗の分かっている局のうち、手順の黒（最初の手を打った側）が勝った割合</source>
        <translation>Of the games with a known result, the share won by the pattern&apos;s Black (the side that played its first move)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>勝敗の分かっている局のうち、手順の白が勝った割合</source>
        <translation>Of the games with a known result, the share won by the pattern&apos;s White</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>勝敗の分かっている局数</source>
        <translation>Games with a known result</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>年ごとの局数（棒の高さ）</source>
        <translation>Games per year (the height of the bars)</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>記号</source>
        <translation>Mark</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>着手</source>
        <translation>Move</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>局数</source>
        <translation>Games</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>比率</source>
        <translation>Share</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>黒勝率</source>
        <translation>B wins</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>白勝率</source>
        <translation>W wins</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>判明</source>
        <translation>Known</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>年代</source>
        <translation>Years</translation>
    </message>
</context>
<context>
    <name>velmora::PictureSettingsDialog</name>
    <message>
        <location filename="../ui/board/picture_settings_dialog.cpp" line="+34"/>
        <source>画像と印刷の設定</source>
        <translation>Picture and print settings</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>PNG画像の大きさ</source>
        <translation>PNG picture size</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>手数表示のとおり</source>
        <translation>As Move numbers shows them</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>付けない</source>
        <translation>None</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>指定の手から付ける</source>
        <translation>From a chosen move</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>画像の手数</source>
        <translation>Move numbers in pictures</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>何手目から</source>
        <translation>From move</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>碁盤の色で描く（外すと白地）</source>
        <translation>Board colour (white when unticked)</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>一譜の手数</source>
        <translation>Moves per figure</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>コメントのある手で譜を改める</source>
        <translation>A new figure after every commented move</translation>
    </message>
</context>
<context>
    <name>velmora::PrintedGameTexts</name>
    <message>
        <location filename="../render/printed_game.cpp" line="+103"/>
        <source>黒 %1</source>
        <translation>Black %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>白 %1</source>
        <translation>White %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>日付 %1</source>
        <translation>Date %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>場所 %1</source>
        <translation>Place %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>コミ %1</source>
        <translation>Komi %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>置石 %1</source>
        <translation>Handicap %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>結果 %1</source>
        <translation>Result %1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>第%1譜</source>
        <translation>Figure %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>第%1譜 %2～%3</source>
        <translation>Figure %1: Moves %2–%3</translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+3"/>
        <source>%1（%2の所）</source>
        <translation>%1 at %2</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 パス</source>
        <translation>%1 pass</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <location line="+5"/>
        <source>初手の前  %1</source>
        <translation>Before move 1  %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1手  %2</source>
        <translation>Move %1  %2</translation>
    </message>
</context>
<context>
    <name>velmora::SearchWindow</name>
    <message>
        <location filename="../ui/search/search_window_hits.cpp" line="+248"/>
        <source>削除します ＯＫ？</source>
        <translation>Delete this hit?</translation>
    </message>
    <message>
        <location filename="../ui/search/search_window.cpp" line="+398"/>
        <source>検索手順</source>
        <translation>Pattern</translation>
    </message>
    <message>
        <location filename="../ui/search/search_window_pattern.cpp" line="+19"/>
        <source>検索手数 %1手</source>
        <translation>Pattern moves: %1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>検索手数は%1手までです</source>
        <translation>A pattern holds at most %1 moves</translation>
    </message>
    <message>
        <location filename="../ui/search/search_window.cpp" line="-165"/>
        <location line="+158"/>
        <source>検索</source>
        <translation>Search</translation>
    </message>
    <message>
        <location line="-222"/>
        <location filename="../ui/search/search_window_pattern.cpp" line="+145"/>
        <source>ヒット件数</source>
        <translation>Hits</translation>
    </message>
    <message>
        <location filename="../ui/search/search_window_results.cpp" line="+24"/>
        <source>検索結果|*.vel</source>
        <translation>Search results|*.vel</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 は検索結果が変更されています。保存しますか?</source>
        <translation>The search results %1 have changed. Save them?</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 は結果が変更されています。保存しますか?</source>
        <translation>The search results %1 have changed. Save them?</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>SGF棋譜|*.sgf</source>
        <translation>SGF records|*.sgf</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>表|*.tsv</source>
        <translation>Table|*.tsv</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../ui/search/search_window_sheet.cpp" line="+106"/>
        <location line="+24"/>
        <source>次の棋譜に問題がありました:
%1</source>
        <translation>There were problems with these records:
%1</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>カンマで区切られた欄が4つありません</source>
        <translation>The line does not hold four fields separated by commas.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>白黒反転の欄「%1」が0でも1でもありません</source>
        <translation>The swap field &quot;%1&quot; is neither 0 nor 1.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>「%1」はこのプログラムが読める検索結果の種類ではありません</source>
        <translation>&quot;%1&quot; is not a kind of search results this program reads.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>向き</source>
        <translation>orientation</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>最初の一致手</source>
        <translation>first matched move</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>局面の手数</source>
        <translation>move</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>最後の一致手</source>
        <translation>last matched move</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>白黒反転</source>
        <translation>swap</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1の欄「%2」が整数ではありません</source>
        <translation>The %1 field &quot;%2&quot; is not a whole number.</translation>
    </message>
    <message>
        <location line="+201"/>
        <source>検索結果をSGFに書き出す</source>
        <translation>Export hits as SGF</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>検索結果を表に書き出す</source>
        <translation>Export hits as table (TSV)</translation>
    </message>
    <message>
        <location filename="../ui/search/search_window.cpp" line="-127"/>
        <location filename="../ui/search/search_window_results.cpp" line="-202"/>
        <source>検索碁盤</source>
        <translation>Search board</translation>
    </message>
    <message>
        <location filename="../ui/search/search_window_results.cpp" line="+1"/>
        <source>（%1）</source>
        <translation> (%1)</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>「%1」は検索結果ファイルではありません。
検索結果ファイルの拡張子は .vel または .VEL です。</source>
        <translation>&quot;%1&quot; is not a search results file.
The names of search results files end in .vel or .VEL.</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>検索結果ファイルを開く</source>
        <translation>Open a search results file</translation>
    </message>
    <message>
        <location line="+55"/>
        <source>検索結果ファイル「%1」は局面検索の結果です。手順検索の結果には追加できません。</source>
        <translation>The results file &quot;%1&quot; holds the hits of a position search. They cannot be added to the hits of a move-sequence search.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>検索結果ファイル「%1」は手順検索の結果です。局面検索の結果には追加できません。</source>
        <translation>The results file &quot;%1&quot; holds the hits of a move-sequence search. They cannot be added to the hits of a position search.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>検索結果ファイル「%1」は別の種類の検索の結果です。検索を終えてから開いてください。</source>
        <translation>The results file &quot;%1&quot; holds the hits of the other kind of search. Open it when the search has finished.</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>ヒット件数 %1</source>
        <translation>Hits %1</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>検索結果ファイル「%1」の %2 行目が読めないため、読み込みをそこで止めました（%3 件を読みました）。
%4</source>
        <translation>Line %2 of the search results file &quot;%1&quot; cannot be read: the reading stopped there (hits read: %3).
%4</translation>
    </message>
    <message>
        <location filename="../ui/search/search_window.cpp" line="+243"/>
        <location filename="../ui/search/search_window_results.cpp" line="+21"/>
        <source>名前を変えて保存</source>
        <translation>Save as</translation>
    </message>
    <message>
        <location filename="../ui/search/search_window_results.cpp" line="+9"/>
        <source>ファイルが存在します。上書きしますか?</source>
        <translation>The file exists. Replace it?</translation>
    </message>
    <message>
        <location filename="../ui/search/search_window_run.cpp" line="+42"/>
        <source>ヒット件数 %1 / %2</source>
        <translation>Hits %1 / %2</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>フォルダ「%1」を読めません。
%2</source>
        <translation>Cannot read the folder &quot;%1&quot;.
%2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>検索する棋譜ファイルがありません</source>
        <translation>No record files to search</translation>
    </message>
    <message>
        <location line="+108"/>
        <source>%1 を開けません: %2</source>
        <translation>Cannot open %1: %2</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>%1検索中</source>
        <translation>Searching %1</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>検索を中断しました</source>
        <translation>Search paused</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>検索を終了しました</source>
        <translation>Search finished</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>
開けなかったファイル %1 件</source>
        <translation>
Files not opened: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>
キャッシュを使えません</source>
        <translation>
The cache cannot be used</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>
フォルダの監視数がシステムの上限 (max_user_watches) に達しました。検索のたびにすべてのファイルを確かめます</source>
        <translation>
The system&apos;s limit of watched folders (max_user_watches) is reached. Every search checks every file again</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>
フォルダを監視できません: %1
検索のたびにすべてのファイルを確かめます</source>
        <translation>
The folders cannot be watched: %1
Every search checks every file again</translation>
    </message>
    <message>
        <location filename="../ui/search/search_window.cpp" line="+106"/>
        <source>再開</source>
        <translation>Resume</translation>
    </message>
    <message>
        <location line="-228"/>
        <source>検索ファイル名</source>
        <translation>File searched</translation>
    </message>
    <message>
        <location line="-34"/>
        <source>日付</source>
        <translation>Date</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>結果</source>
        <translation>Result</translation>
    </message>
    <message>
        <location line="+0"/>
        <location filename="../ui/search/search_window_filter.cpp" line="+64"/>
        <source>棋戦</source>
        <translation>Event</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>一致手</source>
        <translation>Moves</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>ファイル</source>
        <translation>File</translation>
    </message>
    <message>
        <location line="+56"/>
        <source>ﾃﾞｨﾚｸﾄﾘ名称</source>
        <translation>Folder name</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>ﾃﾞｨﾚｸﾄﾘの選択</source>
        <translation>Choose folder</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>階層下も検索</source>
        <translation>Subfolders too</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>局面検索</source>
        <translation>Position search</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>白黒反転も検索</source>
        <translation>Also with colours swapped</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>固定位置</source>
        <translation>Fixed place</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>次の手</source>
        <translation>Next</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>局数</source>
        <translation>Games</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>黒勝</source>
        <translation>B wins</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>白勝</source>
        <translation>W wins</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>年代</source>
        <translation>Years</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>中断</source>
        <translation>Pause</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>手順ｸﾘｱ</source>
        <translation>Clear</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>ｵｰﾙｸﾘｱ</source>
        <translation>Clear all</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>盤に戻る</source>
        <translation>Back to board</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>検索結果ファイル</source>
        <translation>&amp;Results</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>開く</source>
        <translation>Open</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>開く（追加）</source>
        <translation>Open and add</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>上書き保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>検索結果をSGFに書き出す...</source>
        <translation>Export hits as SGF...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>検索結果を表に書き出す...</source>
        <translation>Export hits as table (TSV)...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>検索結果を印刷...</source>
        <translation>Print hits...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>検索結果をPDFに書き出す...</source>
        <translation>Export hits as PDF...</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>碁盤に戻る</source>
        <translation>Back to board</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>ヘルプ</source>
        <translation>Help</translation>
    </message>
    <message>
        <location filename="../ui/search/search_window_explorer.cpp" line="+52"/>
        <source>序盤から</source>
        <translation>From the first move</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>戻る</source>
        <translation>Back</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>一手前の検索結果に戻ります</source>
        <translation>Back to the results of the step before</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>進む</source>
        <translation>Forward</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>戻る前の検索結果に進みます</source>
        <translation>Forward to the results of the step taken back</translation>
    </message>
    <message>
        <location line="+265"/>
        <source>黒：%1</source>
        <translation>Black: %1</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>白：%1</source>
        <translation>White: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>日付：%1</source>
        <translation>Date: %1</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>結果：%1</source>
        <translation>Result: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>棋戦：%1</source>
        <translation>Event: %1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>フォルダ：%1</source>
        <translation>Folder: %1</translation>
    </message>
    <message>
        <location filename="../ui/search/search_window_position.cpp" line="+101"/>
        <source>ドラッグで範囲を指定</source>
        <translation>Drag to mark the region</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>範囲 %1×%2</source>
        <translation>Region %1×%2</translation>
    </message>
    <message>
        <location line="+90"/>
        <source>終わり</source>
        <translation>End</translation>
    </message>
    <message>
        <location filename="../ui/search/search_window.cpp" line="-184"/>
        <location filename="../ui/search/search_window_position.cpp" line="+1"/>
        <location filename="../ui/search/search_window_sheet.cpp" line="-43"/>
        <source>黒</source>
        <translation>Black</translation>
    </message>
    <message>
        <location line="+0"/>
        <location filename="../ui/search/search_window_position.cpp" line="+0"/>
        <location filename="../ui/search/search_window_sheet.cpp" line="+1"/>
        <source>白</source>
        <translation>White</translation>
    </message>
    <message>
        <location filename="../ui/search/search_window_filter.cpp" line="-4"/>
        <source>対局者</source>
        <translation>Player</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>黒か白にこの名前を含む局（大文字小文字、全角半角を区別しません）</source>
        <translation>Games in which Black or White has this name (case and full or half width ignored)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>黒番</source>
        <translation>Black</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>黒の名前にこの文字を含む局</source>
        <translation>Games whose Black has this name</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>白番</source>
        <translation>White</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>白の名前にこの文字を含む局</source>
        <translation>Games whose White has this name</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>棋戦名にこの文字を含む局</source>
        <translation>Games whose event has this name</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>日付から</source>
        <translation>Date from</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>この日付より前の局を除きます（例：2017、2017-05、2017-05-12）</source>
        <translation>Leaves out the games before this date (e.g. 2017, 2017-05, 2017-05-12)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>日付まで</source>
        <translation>Date to</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>この日付より後の局を除きます（例：2017、2017-05、2017-05-12）</source>
        <translation>Leaves out the games after this date (e.g. 2017, 2017-05, 2017-05-12)</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>結果：すべて</source>
        <translation>Any result</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>黒勝ち</source>
        <translation>Black wins</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>白勝ち</source>
        <translation>White wins</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>持碁</source>
        <translation>Draw</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>不明</source>
        <translation>Unknown</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>置石：すべて</source>
        <translation>Any handicap</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>互先</source>
        <translation>Even</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1子</source>
        <translation>%1 stones</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>手数</source>
        <translation>Moves</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>この手数に満たない局を除きます</source>
        <translation>Leaves out the games shorter than this</translation>
    </message>
    <message>
        <location filename="../ui/search/search_window_explorer.cpp" line="-281"/>
        <source>重複をまとめる</source>
        <translation>Fold duplicate games</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>向きの違うものを含め、同じ対局を一局と数え、最初のヒットの下にまとめます</source>
        <translation>Counts the same game (in any orientation) once, under its first hit</translation>
    </message>
    <message>
        <location filename="../ui/search/search_window_filter.cpp" line="+89"/>
        <source>「%1」は日付として読めないため、この条件は使いません（例：2017、2017-05、2017-05-12）</source>
        <translation>&quot;%1&quot; does not read as a date, so this condition is not used (e.g. 2017, 2017-05, 2017-05-12)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Shift-JISで書けない文字を含むため、この条件は設定ファイルに残りません</source>
        <translation>Holds characters that Shift-JIS cannot write, so this condition is not kept in the settings file</translation>
    </message>
    <message>
        <location filename="../ui/search/search_window_sheet.cpp" line="-35"/>
        <source>局面検索 %1</source>
        <translation>Position search %1</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>手順検索 %1</source>
        <translation>Sequence search %1</translation>
    </message>
    <message>
        <location line="+59"/>
        <source>検索結果をPDFに書き出す</source>
        <translation>Export hits as PDF</translation>
    </message>
</context>
<context>
    <name>velmora::YearStripDelegate</name>
    <message>
        <location filename="../ui/search/year_strip.cpp" line="+34"/>
        <source>日付なし: %1</source>
        <translation>No date: %1</translation>
    </message>
</context>
</TS>

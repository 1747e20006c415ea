<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>Course</name>
    <message>
        <source>練習問題 %1 の式</source>
        <translation>Equation of problem %1</translation>
    </message>
    <message>
        <source>コース「%1」、%2 問</source>
        <translation>Course &quot;%1&quot;, %2 problems</translation>
    </message>
    <message>
        <source>練習中のコースをやめて、「%1」を開きますか？</source>
        <translation>Leave the course in progress and open “%1”?</translation>
    </message>
    <message>
        <source>%2 問中 %1 問目</source>
        <translation>problem %1 of %2</translation>
    </message>
    <message>
        <source>基本問題</source>
        <translation>Basic problems</translation>
    </message>
    <message numerus="yes">
        <source>あと %n 点</source>
        <translation>
            <numerusform>%n more point</numerusform>
            <numerusform>%n more points</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Reading</name>
    <message>
        <source>グラフから □ を読み取ろう</source>
        <translation>Read □ off the graph</translation>
    </message>
    <message>
        <source>分子と分母が逆かも</source>
        <translation>Numerator and denominator swapped?</translation>
    </message>
    <message>
        <source>符号を確かめよう</source>
        <translation>Check the sign</translation>
    </message>
    <message>
        <source>反比例は x × y = a</source>
        <translation>For inverse proportion x × y = a</translation>
    </message>
    <message>
        <source>比例は y ÷ x = a</source>
        <translation>For direct proportion y ÷ x = a</translation>
    </message>
    <message>
        <source>分数ならぴったり</source>
        <translation>A fraction gives it exactly</translation>
    </message>
    <message>
        <source>もう一度グラフを読もう</source>
        <translation>Read the graph again</translation>
    </message>
</context>
<context>
    <name>Record</name>
    <message>
        <source>学習の記録を「%1」に書けませんでした（%2）。練習はこのまま続けられますが、記録は残りません</source>
        <translation>The learning record could not be written in “%1” (%2). Practice goes on, but it is not recorded</translation>
    </message>
    <message>
        <source>学習の記録をクラスのフォルダー「%1」に写せませんでした（%2）。練習はこのまま続けられます</source>
        <translation>The learning record could not be copied to the class folder “%1” (%2). Practice goes on</translation>
    </message>
    <message>
        <source>シンボリックリンクなので使いません</source>
        <translation>a symbolic link, which is not used</translation>
    </message>
    <message>
        <source>学習の記録を「%1」に書けませんでした（%2）。練習はこのまま続けられます。記録はこのコンピューターには残りませんが、クラスのフォルダーには写します</source>
        <translation>The learning record could not be written in “%1” (%2). Practice goes on; it is not kept on this computer, but it is copied to the class folder</translation>
    </message>
    <message>
        <source>学習の記録を「%1」に書けませんでした（%2）。練習はこのまま続けられます。書けなかった分は、書けるようになりしだい書き足します</source>
        <translation>The learning record could not be written in “%1” (%2). Practice goes on; what could not be written is added as soon as it can be</translation>
    </message>
    <message>
        <source>見つかりません</source>
        <translation>not found</translation>
    </message>
    <message>
        <source>フォルダーではありません</source>
        <translation>not a folder</translation>
    </message>
    <message>
        <source>このアカウントには書き込む権限がありません</source>
        <translation>this account has no permission to write there</translation>
    </message>
    <message>
        <source>読み取り専用の場所です</source>
        <translation>a read-only place</translation>
    </message>
    <message>
        <source>ディスクがいっぱいです</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>このアカウントが使える容量を超えました</source>
        <translation>this account has used up its disk quota</translation>
    </message>
    <message>
        <source>ファイルサーバーにつながりません</source>
        <translation>the file server cannot be reached</translation>
    </message>
    <message>
        <source>名前が長すぎます</source>
        <translation>the name is too long</translation>
    </message>
    <message>
        <source>メモリーが足りません</source>
        <translation>not enough memory</translation>
    </message>
    <message>
        <source>ほかのプログラムが使っています</source>
        <translation>another program is using it</translation>
    </message>
    <message>
        <source>ディスクの読み書きに失敗しました</source>
        <translation>reading or writing the disk failed</translation>
    </message>
    <message>
        <source>システムのエラー %1</source>
        <translation>system error %1</translation>
    </message>
    <message>
        <source>クラスのフォルダー「%1」に学習の記録を写せません（%2）。記録はこのコンピューターに残ります。練習はこのまま続けられます</source>
        <translation>The learning record cannot be copied to the class folder “%1” (%2). It is kept on this computer. Practice goes on</translation>
    </message>
    <message>
        <source>学習の記録をクラスのフォルダー「%1」に写せませんでした（%2）。記録はこのコンピューターに残っていて、次にこのプログラムを起動したときにもう一度写します</source>
        <translation>The learning record could not be copied to the class folder “%1” (%2). It is kept on this computer and is copied again the next time this program starts</translation>
    </message>
    <message>
        <source>学習の記録を「%1」に書けませんでした（%2）。記録はこのコンピューターには残りませんが、クラスのフォルダーには写します</source>
        <translation>The learning record could not be written in “%1” (%2). It is not kept on this computer, but it is copied to the class folder</translation>
    </message>
    <message>
        <source>学習の記録を「%1」に書けませんでした（%2）。この練習の記録は残りません</source>
        <translation>The learning record could not be written in “%1” (%2). This practice is not recorded</translation>
    </message>
    <message>
        <source>学習の記録を「%1」に書けませんでした（%2）。書けなかった分は残りません。次にこのプログラムを起動したときに、記録が途中までであることを知らせます</source>
        <translation>The learning record could not be written in “%1” (%2). What could not be written is lost; the next time this program starts, it tells that the record stops partway</translation>
    </message>
</context>
<context>
    <name>zuvela::AppError</name>
    <message>
        <source>数が大きすぎて扱えません</source>
        <translation>The number is too large</translation>
    </message>
    <message>
        <source>数が大きすぎてグラフの位置を計算できません</source>
        <translation>The number is too large to place the graph</translation>
    </message>
    <message>
        <source>&apos;%1&apos; は数として読めません</source>
        <translation>&apos;%1&apos; is not a number</translation>
    </message>
</context>
<context>
    <name>zuvela::ClassTableModel</name>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>%1、%2 問中 %3 問 解けた</source>
        <translation>%1, solved %3 of %2</translation>
    </message>
    <message>
        <source>%1、ミス %2 回</source>
        <translation>%1, misses: %2</translation>
    </message>
    <message>
        <source>（%1）</source>
        <translation> (%1)</translation>
    </message>
    <message>
        <source>多いつまずきなし</source>
        <translation>no common mistake</translation>
    </message>
    <message>
        <source>多いつまずき %1</source>
        <translation>common mistake: %1</translation>
    </message>
    <message>
        <source>問%1</source>
        <translation>P%1</translation>
    </message>
    <message>
        <source>問題 %1</source>
        <translation>Problem %1</translation>
    </message>
    <message>
        <source>問題 %1、%2</source>
        <translation>Problem %1, %2</translation>
    </message>
    <message>
        <source>名前</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>解けた問題</source>
        <translation>Solved</translation>
    </message>
    <message>
        <source>ミス</source>
        <translation>Misses</translation>
    </message>
    <message>
        <source>多いつまずき</source>
        <translation>Common mistake</translation>
    </message>
    <message>
        <source>、出席番号なし</source>
        <translation>, no class number</translation>
    </message>
    <message>
        <source>%1、出席番号 %2</source>
        <translation>%1, class number %2</translation>
    </message>
    <message>
        <source>、まだ始めていない</source>
        <translation>, not started yet</translation>
    </message>
    <message>
        <source>%1、ほかのミス %2 回</source>
        <translation>%1, other misses: %2</translation>
    </message>
    <message>
        <source>%1、前の点に近すぎるクリック %2 回</source>
        <translation>%1, clicks too near the last point: %2</translation>
    </message>
    <message>
        <source>%1、%2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>出席番号（名簿.csv から）</source>
        <translation>Class number (from 名簿.csv)</translation>
    </message>
    <message>
        <source>ミス ＝ つまずきの名前がついたミス ＋ ほかのミス。前の点に近すぎるクリックはミスに数えず、「近すぎ」の列に数えます</source>
        <translation>Misses = misses named by a mistake + other misses. A click too near the last point is not a miss; it counts in the “Too near” column</translation>
    </message>
    <message>
        <source>ミスがいちばん多く当てはまるつまずき</source>
        <translation>The mistake that the most misses fit</translation>
    </message>
    <message>
        <source>どのつまずきにも当てはまらないミス：どの線にも合わないクリック、二つ以上の線に合って決められないクリック、わけのわからない答え</source>
        <translation>Misses that fit no mistake: clicks on no line, clicks that fit two or more lines and cannot be told apart, answers that make no sense</translation>
    </message>
    <message>
        <source>前の点に近すぎて、点に数えなかったクリック（ミスではありません）</source>
        <translation>Clicks too near the last point, not counted as points (they are not misses)</translation>
    </message>
    <message>
        <source>番号</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>ほかのミス</source>
        <translation>Other misses</translation>
    </message>
    <message>
        <source>近すぎ</source>
        <translation>Too near</translation>
    </message>
</context>
<context>
    <name>zuvela::ClassView</name>
    <message>
        <source>学習の記録ではありません（練習の始まりがありません）</source>
        <translation>not a learning record (it does not begin with the start of a course)</translation>
    </message>
    <message>
        <source>学習の記録ではありません（コースが読めません）</source>
        <translation>not a learning record (its course cannot be read)</translation>
    </message>
    <message>
        <source>学習の記録ではありません（だれの記録かわかりません）</source>
        <translation>not a learning record (it does not say whose it is)</translation>
    </message>
    <message>
        <source>%1 行目が記録の文として読めません</source>
        <translation>line %1 is not a statement of a record</translation>
    </message>
    <message>
        <source>学習の記録ではありません（始まりの時刻が読めません）</source>
        <translation>not a learning record (the time of its start cannot be read)</translation>
    </message>
    <message>
        <source>時刻が読めません</source>
        <translation>its time cannot be read</translation>
    </message>
    <message>
        <source>時刻が練習の始まりより前です</source>
        <translation>its time is before the start of the attempt</translation>
    </message>
    <message>
        <source>点数がありえない値です</source>
        <translation>its score is impossible</translation>
    </message>
    <message>
        <source>問題の番号がコースにありません</source>
        <translation>the course has no problem of that number</translation>
    </message>
    <message>
        <source>クリックの位置がありえない値です</source>
        <translation>the place of its click is impossible</translation>
    </message>
    <message>
        <source>かかった時間が読めません</source>
        <translation>the time taken cannot be read</translation>
    </message>
    <message>
        <source>かかった時間が 1 日を超えています</source>
        <translation>the time taken is more than a day</translation>
    </message>
    <message>
        <source>かかった時間が練習の始まりからの時間より長くなっています</source>
        <translation>the time taken is longer than the attempt had run</translation>
    </message>
    <message>
        <source>%1 行目は数えていません（%2）</source>
        <translation>line %1 is not counted (%2)</translation>
    </message>
    <message>
        <source>ほかに %1 行を数えていません</source>
        <translation>%1 more lines are not counted</translation>
    </message>
    <message>
        <source>空のファイルです</source>
        <translation>the file is empty</translation>
    </message>
    <message>
        <source>まだ</source>
        <translation>not yet</translation>
    </message>
    <message>
        <source>解けなかった</source>
        <translation>not solved</translation>
    </message>
    <message>
        <source>とちゅう</source>
        <translation>in progress</translation>
    </message>
    <message>
        <source>解けた</source>
        <translation>solved</translation>
    </message>
    <message>
        <source>ミス %1</source>
        <translation>%1 missed</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>問題 %1</source>
        <translation>Problem %1</translation>
    </message>
    <message>
        <source>問題 %1、%2</source>
        <translation>Problem %1, %2</translation>
    </message>
    <message>
        <source>：</source>
        <translation>: </translation>
    </message>
    <message>
        <source>、ミスなし</source>
        <translation>, no misses</translation>
    </message>
    <message>
        <source>%1：%2 問中 %3 問 解けた、ミス %4 回</source>
        <translation>%1: solved %3 of %2, misses: %4</translation>
    </message>
    <message>
        <source>、多いつまずき %1</source>
        <translation>, common mistake: %1</translation>
    </message>
    <message>
        <source>名前</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>ログイン</source>
        <translation>Login</translation>
    </message>
    <message>
        <source>記録の数</source>
        <translation>Records</translation>
    </message>
    <message>
        <source>解けた問題</source>
        <translation>Solved</translation>
    </message>
    <message>
        <source>問題の数</source>
        <translation>Problems</translation>
    </message>
    <message>
        <source>時間（秒）</source>
        <translation>Time (s)</translation>
    </message>
    <message>
        <source>ミス</source>
        <translation>Misses</translation>
    </message>
    <message>
        <source>多いつまずき</source>
        <translation>Common mistake</translation>
    </message>
    <message>
        <source>問%1</source>
        <translation>P%1</translation>
    </message>
    <message>
        <source>問%1 時間（秒）</source>
        <translation>P%1 time (s)</translation>
    </message>
    <message>
        <source>問%1 ミス</source>
        <translation>P%1 misses</translation>
    </message>
    <message>
        <source>読む権限がありません</source>
        <translation>no permission to read it</translation>
    </message>
    <message>
        <source>シンボリックリンクなので読みません</source>
        <translation>a symbolic link, not read</translation>
    </message>
    <message>
        <source>読めません（%1）</source>
        <translation>cannot be read (%1)</translation>
    </message>
    <message>
        <source>ふつうのファイルではありません</source>
        <translation>not a regular file</translation>
    </message>
    <message>
        <source>大きすぎます（%1 MB まで）</source>
        <translation>too large (at most %1 MB)</translation>
    </message>
    <message>
        <source>クラスの記録のフォルダーを選んでください</source>
        <translation>Choose the folder of the class&apos;s records</translation>
    </message>
    <message>
        <source>「%1」と同じ練習の記録なので、一度だけ数えています</source>
        <translation>the same attempt as “%1”, counted once</translation>
    </message>
    <message>
        <source>%1 行目は数えていません（%2 行目と同じ文です）</source>
        <translation>line %1 is not counted (the same statement as line %2)</translation>
    </message>
    <message>
        <source>%1 行目の途中で切れています（%2 バイト目まで）</source>
        <translation>cut off in line %1 (it ends after byte %2)</translation>
    </message>
    <message>
        <source>名簿が大きすぎます（%1 KB まで）</source>
        <translation>the class list is too large (at most %1 KB)</translation>
    </message>
    <message>
        <source>名簿の文字コードが読めません（UTF-8 か Shift_JIS で保存してください）</source>
        <translation>the encoding of the class list cannot be read (save it as UTF-8 or Shift_JIS)</translation>
    </message>
    <message>
        <source>名簿が空です</source>
        <translation>the class list is empty</translation>
    </message>
    <message>
        <source>名簿の 1 行目に「氏名」と「アカウント」の列がありません</source>
        <translation>the first line of the class list has no “氏名” (name) and “アカウント” (account) columns</translation>
    </message>
    <message>
        <source>%1 行目：</source>
        <translation>line %1: </translation>
    </message>
    <message>
        <source>アカウントがないので表に入れていません</source>
        <translation>no account, so not put in the table</translation>
    </message>
    <message>
        <source>アカウント「%1」は %2 行目にもあります（記録は %2 行目の生徒に数えます）</source>
        <translation>the account “%1” is in line %2 too (its records count for the student in line %2)</translation>
    </message>
    <message>
        <source>ほかのミス %1</source>
        <translation>Other misses %1</translation>
    </message>
    <message>
        <source>%1（名簿にない）</source>
        <translation>%1 (not on the class list)</translation>
    </message>
    <message>
        <source>、ミス %1 回（%2）</source>
        <translation>, misses: %1 (%2)</translation>
    </message>
    <message>
        <source>、前の点に近すぎる %1 回</source>
        <translation>, too near the last point: %1</translation>
    </message>
    <message>
        <source>%1（%2）</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>%1：まだ始めていない</source>
        <translation>%1: not started yet</translation>
    </message>
    <message>
        <source>コース</source>
        <translation>Course</translation>
    </message>
    <message>
        <source>ほかのミス</source>
        <translation>Other misses</translation>
    </message>
    <message>
        <source>近すぎ</source>
        <translation>Too near</translation>
    </message>
    <message>
        <source>問%1（旧）</source>
        <translation>P%1 (old)</translation>
    </message>
    <message>
        <source>%1（%2、%3 人、%4 版）</source>
        <translation>%1 (%2, students: %3, versions: %4)</translation>
    </message>
    <message>
        <source>%1（%2、%3 人）</source>
        <translation>%1 (%2, students: %3)</translation>
    </message>
    <message>
        <source>生徒 %1</source>
        <translation>Student %1</translation>
    </message>
    <message>
        <source>取り組んだ %1 人のうち %2 人が解けた</source>
        <translation>%2 of the %1 students who tried it solved it</translation>
    </message>
    <message>
        <source>、かかった時間の中央値 %1</source>
        <translation>, median time %1</translation>
    </message>
    <message>
        <source>、多いつまずきなし</source>
        <translation>, no common mistake</translation>
    </message>
    <message>
        <source>、多いつまずき %1（%2 人）</source>
        <translation>, common mistake: %1 (students: %2)</translation>
    </message>
    <message>
        <source>・</source>
        <translation> / </translation>
    </message>
    <message>
        <source>線の上（数えた点）</source>
        <translation>On the line (counted)</translation>
    </message>
    <message>
        <source>前の点に近すぎる</source>
        <translation>Too near the last point</translation>
    </message>
    <message>
        <source>どの線にも当たらない</source>
        <translation>On no line</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1&#x3000;%2</source>
        <translation>%1  %2</translation>
    </message>
    <message>
        <source>取り組んで解けていない: %1</source>
        <translation>Tried but not solved: %1</translation>
    </message>
    <message>
        <source>%1 のクラスのクリック</source>
        <translation>The class&apos;s clicks on %1</translation>
    </message>
    <message>
        <source>%1 / %2 ページ</source>
        <translation>Page %1 of %2</translation>
    </message>
    <message>
        <source>クラス: %1</source>
        <translation>Class: %1</translation>
    </message>
    <message>
        <source>問%1&#x3000;%2</source>
        <translation>P%1  %2</translation>
    </message>
    <message>
        <source>%1年%2月%3日</source>
        <translation>%1-%2-%3</translation>
    </message>
    <message>
        <source>PDF を描けませんでした</source>
        <translation>Could not draw the PDF</translation>
    </message>
    <message>
        <source>「%1」に書き出せませんでした（%2）</source>
        <translation>Could not write &quot;%1&quot; (%2)</translation>
    </message>
    <message>
        <source>クラスの記録のフォルダー「%1」が見つかりません</source>
        <translation>The folder of class records “%1” was not found</translation>
    </message>
    <message>
        <source>フォルダー「%1」が読めません: %2</source>
        <translation>The folder “%1” cannot be read: %2</translation>
    </message>
    <message>
        <source>フォルダー「%1」にはまだ記録がありません</source>
        <translation>No records in the folder “%1” yet</translation>
    </message>
</context>
<context>
    <name>zuvela::ClassWindow</name>
    <message>
        <source>フォルダーを選ぶ(&amp;F)…</source>
        <translation>Choose &amp;Folder…</translation>
    </message>
    <message>
        <source>クラスの記録のフォルダーを選んでください</source>
        <translation>Choose the folder of the class&apos;s records</translation>
    </message>
    <message>
        <source>コース(&amp;C):</source>
        <translation>&amp;Course:</translation>
    </message>
    <message>
        <source>並べ方(&amp;S):</source>
        <translation>&amp;Sort by:</translation>
    </message>
    <message>
        <source>名前の順</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>解けた問題の少ない順</source>
        <translation>Fewest solved first</translation>
    </message>
    <message>
        <source>ミスの多い順</source>
        <translation>Most misses first</translation>
    </message>
    <message>
        <source>CSV に書き出す(&amp;E)…</source>
        <translation>&amp;Export CSV…</translation>
    </message>
    <message>
        <source>xAPI の文を書き出す(&amp;X)…</source>
        <translation>Export &amp;xAPI Statements…</translation>
    </message>
    <message>
        <source>クラスの結果</source>
        <translation>Class results</translation>
    </message>
    <message>
        <source>一行に一人、一列に一問。○ 解けた、△ とちゅう、× 解けなかった。時間とミスの数</source>
        <translation>One row a student, one column a problem. ○ solved, △ in progress, × not solved. The time and the misses</translation>
    </message>
    <message>
        <source>読めなかった記録</source>
        <translation>Records that could not be read</translation>
    </message>
    <message>
        <source>フォルダー: %1</source>
        <translation>Folder: %1</translation>
    </message>
    <message>
        <source>クラスの結果 - %1</source>
        <translation>Class Results - %1</translation>
    </message>
    <message>
        <source>生徒 %1 人、記録 %2 件</source>
        <translation>Students: %1, records: %2</translation>
    </message>
    <message>
        <source>フォルダーが読めません: %1</source>
        <translation>The folder cannot be read: %1</translation>
    </message>
    <message>
        <source>このフォルダーにはまだ記録がありません</source>
        <translation>No records in this folder yet</translation>
    </message>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>読めなかった記録（%1 件）(&amp;U):</source>
        <translation>&amp;Unreadable records (%1):</translation>
    </message>
    <message>
        <source>「%1」に書き出せませんでした（%2）</source>
        <translation>Could not write &quot;%1&quot; (%2)</translation>
    </message>
    <message>
        <source>表を CSV に書き出す</source>
        <translation>Export the Table as CSV</translation>
    </message>
    <message>
        <source>CSV ファイル (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>記録を xAPI の文として書き出す</source>
        <translation>Export the Records as xAPI Statements</translation>
    </message>
    <message>
        <source>JSON ファイル (*.json)</source>
        <translation>JSON files (*.json)</translation>
    </message>
    <message>
        <source>手引き(&amp;H)…</source>
        <translation>&amp;Guide…</translation>
    </message>
    <message>
        <source>出席番号順</source>
        <translation>Class number</translation>
    </message>
    <message>
        <source>名前を隠す(&amp;N)</source>
        <translation>Hide &amp;names</translation>
    </message>
    <message>
        <source>問題の平面(&amp;P):</source>
        <translation>&amp;Problem plane:</translation>
    </message>
    <message>
        <source>読めなかった記録 %1 件（名前を隠しているので一覧は出していません）</source>
        <translation>Unreadable records: %1 (not listed while the names are hidden)</translation>
    </message>
    <message>
        <source>（表だけ）</source>
        <translation>(table only)</translation>
    </message>
    <message>
        <source>%1&#x3000;%2</source>
        <translation>%1  %2</translation>
    </message>
    <message>
        <source>表を印刷</source>
        <translation>Print the Table</translation>
    </message>
    <message>
        <source>印刷(&amp;R)…</source>
        <translation>P&amp;rint…</translation>
    </message>
    <message>
        <source>PDF に書き出す(&amp;D)…</source>
        <translation>Export P&amp;DF…</translation>
    </message>
    <message>
        <source>印刷できませんでした</source>
        <translation>Could not print</translation>
    </message>
    <message>
        <source>表を PDF に書き出す</source>
        <translation>Export the Table as PDF</translation>
    </message>
    <message>
        <source>PDF ファイル (*.pdf)</source>
        <translation>PDF files (*.pdf)</translation>
    </message>
    <message>
        <source>平面を印刷(&amp;L)…</source>
        <translation>Print p&amp;lane…</translation>
    </message>
</context>
<context>
    <name>zuvela::ColorListDialog</name>
    <message>
        <source>色の変更</source>
        <translation>Change colour</translation>
    </message>
    <message>
        <source>グラフの色(&amp;C):</source>
        <translation>Graph &amp;colour:</translation>
    </message>
    <message>
        <source>グラフの いろ</source>
        <translation>graph colour</translation>
    </message>
    <message>
        <source>その他の色(&amp;O)...</source>
        <translation>&amp;Other colour...</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>zuvela::ColorNames</name>
    <message>
        <source>黒</source>
        <translation>black</translation>
    </message>
    <message>
        <source>白</source>
        <translation>white</translation>
    </message>
    <message>
        <source>赤</source>
        <translation>red</translation>
    </message>
    <message>
        <source>緑</source>
        <translation>green</translation>
    </message>
    <message>
        <source>黄緑</source>
        <translation>yellow-green</translation>
    </message>
    <message>
        <source>青</source>
        <translation>blue</translation>
    </message>
    <message>
        <source>黄色</source>
        <translation>yellow</translation>
    </message>
    <message>
        <source>水色</source>
        <translation>light blue</translation>
    </message>
    <message>
        <source>赤紫</source>
        <translation>magenta</translation>
    </message>
    <message>
        <source>灰色</source>
        <translation>grey</translation>
    </message>
    <message>
        <source>銀色</source>
        <translation>silver</translation>
    </message>
    <message>
        <source>えんじ色</source>
        <translation>maroon</translation>
    </message>
    <message>
        <source>紺色</source>
        <translation>navy blue</translation>
    </message>
    <message>
        <source>オリーブ色</source>
        <translation>olive</translation>
    </message>
    <message>
        <source>青緑</source>
        <translation>teal</translation>
    </message>
    <message>
        <source>紫</source>
        <translation>purple</translation>
    </message>
    <message>
        <source>オレンジ色</source>
        <translation>orange</translation>
    </message>
    <message>
        <source>ピンク</source>
        <translation>pink</translation>
    </message>
    <message>
        <source>%1に近い色 (#%2)</source>
        <translation>a colour close to %1 (#%2)</translation>
    </message>
    <message>
        <source>くろ</source>
        <translation>black</translation>
    </message>
    <message>
        <source>しろ</source>
        <translation>white</translation>
    </message>
    <message>
        <source>あか</source>
        <translation>red</translation>
    </message>
    <message>
        <source>みどり</source>
        <translation>green</translation>
    </message>
    <message>
        <source>きみどり</source>
        <translation>lime</translation>
    </message>
    <message>
        <source>あお</source>
        <translation>blue</translation>
    </message>
    <message>
        <source>きいろ</source>
        <translation>yellow</translation>
    </message>
    <message>
        <source>みずいろ</source>
        <translation>light blue</translation>
    </message>
    <message>
        <source>あかむらさき</source>
        <translation>magenta</translation>
    </message>
    <message>
        <source>はいいろ</source>
        <translation>grey</translation>
    </message>
    <message>
        <source>ぎんいろ</source>
        <translation>silver</translation>
    </message>
    <message>
        <source>えんじいろ</source>
        <translation>maroon</translation>
    </message>
    <message>
        <source>こんいろ</source>
        <translation>navy</translation>
    </message>
    <message>
        <source>オリーブいろ</source>
        <translation>olive</translation>
    </message>
    <message>
        <source>あおみどり</source>
        <translation>teal</translation>
    </message>
    <message>
        <source>むらさき</source>
        <translation>purple</translation>
    </message>
    <message>
        <source>オレンジいろ</source>
        <translation>orange</translation>
    </message>
    <message>
        <source>%1に ちかい いろ</source>
        <translation>close to %1</translation>
    </message>
</context>
<context>
    <name>zuvela::CommandLine</name>
    <message>
        <source>コースファイル FILE（幾つでも）を調べ、それぞれの誤りか問題の数を示して終わります</source>
        <translation>Check the course files FILE (any number), print what is wrong with each or how many problems it holds, and exit</translation>
    </message>
    <message>
        <source>この説明を示して終わります</source>
        <translation>Show this help and exit</translation>
    </message>
    <message>
        <source>版を示して終わります</source>
        <translation>Show the version and exit</translation>
    </message>
    <message>
        <source>比例のグラフ y = a x を描き、点を打って練習します</source>
        <translation>Draw graphs of y = a x and practise finding points on them</translation>
    </message>
    <message>
        <source>練習問題で使うコースファイル（.zuvela）</source>
        <translation>The course file (.zuvela) for the practice</translation>
    </message>
    <message>
        <source>コースファイルは一つだけ指定してください</source>
        <translation>Give only one course file</translation>
    </message>
    <message>
        <source>%1: 「%2」、%3 問、一問 %4 点</source>
        <translation>%1: &quot;%2&quot;, %3 problems, %4 points each</translation>
    </message>
    <message>
        <source>FILE の代わりにクラスの記録のフォルダーを受け取り、その結果の表を開きます（なければ尋ねます）</source>
        <translation>Take a folder of class records in place of FILE and open its table of results (asks for one when none is given)</translation>
    </message>
    <message>
        <source>コースエディターで FILE を開きます（ない FILE は新しいコースです）</source>
        <translation>Open FILE in the course editor (a FILE not yet there is a new course)</translation>
    </message>
    <message>
        <source>クラスの記録のフォルダーは一つだけ指定してください</source>
        <translation>Give only one folder of class records</translation>
    </message>
    <message>
        <source>--results FOLDER とともに: 表を CSV で OUT に書き出して終わります</source>
        <translation>With --results FOLDER: write the table as CSV to OUT and exit</translation>
    </message>
    <message>
        <source>--results FOLDER とともに: 表を PDF で OUT に書き出して終わります</source>
        <translation>With --results FOLDER: write the table as PDF to OUT and exit</translation>
    </message>
    <message>
        <source>--csv と --pdf には --results とクラスの記録のフォルダーを指定してください</source>
        <translation>--csv and --pdf need --results and a folder of class records</translation>
    </message>
</context>
<context>
    <name>zuvela::CourseEditor</name>
    <message>
        <source>問題は [[problem]] の表で書いてください</source>
        <translation>write the problems as [[problem]] tables</translation>
    </message>
    <message>
        <source>問題の %1 というキーはエディターで扱えません（a、xmin、xmax、kind、task のどれかです）。テキストエディターで直してください</source>
        <translation>the editor cannot hold the key %1 in a problem (use a, xmin, xmax, kind or task); correct it in a text editor</translation>
    </message>
    <message>
        <source>%1 というキーはエディターで扱えません（title、points、results、[[problem]] のどれかです）。テキストエディターで直してください</source>
        <translation>the editor cannot hold the key %1 (use title, points, results or [[problem]]); correct it in a text editor</translation>
    </message>
    <message>
        <source>この変域で数えられる点: %1 個（一問 %2 点）。点を見つけにくいかもしれません</source>
        <translation>points that fit in this interval: %1 (%2 solve a problem); they may be hard to find</translation>
    </message>
    <message>
        <source>%1 の %2 は約分されずに、そのまま示されます</source>
        <translation>%1 = %2 is shown as it is, not reduced</translation>
    </message>
    <message>
        <source>題名がありません。ファイルの名前が題名になります</source>
        <translation>no title: the file&apos;s name is the title</translation>
    </message>
    <message>
        <source>%1 番目の問題と同じです</source>
        <translation>the same as problem %1</translation>
    </message>
    <message>
        <source>ファイルが大きすぎます（1 MB までです）</source>
        <translation>the file is too large (1 MB at most)</translation>
    </message>
    <message>
        <source>コースファイルを保存</source>
        <translation>Save the Course File</translation>
    </message>
    <message>
        <source>コースファイルを開く</source>
        <translation>Open a Course File</translation>
    </message>
    <message>
        <source>コースファイル (*.zuvela)</source>
        <translation>Course files (*.zuvela)</translation>
    </message>
    <message>
        <source>すべてのファイル (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>空欄ならファイルの名前</source>
        <translation>empty: the file&apos;s name</translation>
    </message>
    <message>
        <source>なし（/ か ~/ で始まるフォルダー）</source>
        <translation>none (a folder starting with / or ~/)</translation>
    </message>
    <message>
        <source>題名(&amp;T):</source>
        <translation>&amp;Title:</translation>
    </message>
    <message>
        <source>一問を解く点の数(&amp;P):</source>
        <translation>&amp;Points that solve a problem:</translation>
    </message>
    <message>
        <source>提出先フォルダー(&amp;R):</source>
        <translation>Class folder for &amp;results:</translation>
    </message>
    <message>
        <source>問題(&amp;L):</source>
        <translation>Prob&amp;lems:</translation>
    </message>
    <message>
        <source>問題</source>
        <translation>Problems</translation>
    </message>
    <message>
        <source>生徒に見える絵:</source>
        <translation>The picture the student sees:</translation>
    </message>
    <message>
        <source>ファイル(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>新規(&amp;N)</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>開く(&amp;O)...</source>
        <translation>&amp;Open...</translation>
    </message>
    <message>
        <source>保存(&amp;S)</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>名前を付けて保存(&amp;A)...</source>
        <translation>Save &amp;As...</translation>
    </message>
    <message>
        <source>閉じる(&amp;C)</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>編集(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>元に戻す(&amp;U)</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>やり直す(&amp;R)</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>問題(&amp;P)</source>
        <translation>&amp;Problem</translation>
    </message>
    <message>
        <source>追加(&amp;A)</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>複製(&amp;D)</source>
        <translation>&amp;Duplicate</translation>
    </message>
    <message>
        <source>削除(&amp;X)</source>
        <translation>Dele&amp;te</translation>
    </message>
    <message>
        <source>上へ(&amp;U)</source>
        <translation>Move &amp;Up</translation>
    </message>
    <message>
        <source>下へ(&amp;W)</source>
        <translation>Move Do&amp;wn</translation>
    </message>
    <message>
        <source>試す(&amp;Y)</source>
        <translation>T&amp;ry It</translation>
    </message>
    <message>
        <source>問題を選ぶと、その絵が出ます</source>
        <translation>Choose a problem to see its picture</translation>
    </message>
    <message>
        <source>この問題の絵は、誤りを直すと出ます</source>
        <translation>This problem&apos;s picture shows once its error is corrected</translation>
    </message>
    <message>
        <source>問題 %1 の絵</source>
        <translation>The picture of problem %1</translation>
    </message>
    <message>
        <source>新しいコース</source>
        <translation>New course</translation>
    </message>
    <message>
        <source>コースエディター</source>
        <translation>Course Editor</translation>
    </message>
    <message>
        <source>points が 1 から 20 までの整数ではないので、%1 にしました</source>
        <translation>points is not a whole number from 1 to 20; it is now %1</translation>
    </message>
    <message>
        <source>コースファイル「%1」はエディターで開けません。%2</source>
        <translation>The course file &quot;%1&quot; cannot be opened in the editor. %2</translation>
    </message>
    <message>
        <source>「%1」の変更を保存しますか？</source>
        <translation>Save the changes to &quot;%1&quot;?</translation>
    </message>
    <message>
        <source>誤りがあるので保存できません。直してください。
%1</source>
        <translation>The course has errors and cannot be saved. Correct them first.
%1</translation>
    </message>
    <message>
        <source>「%1」に保存できません: %2</source>
        <translation>Cannot save &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>「%1」に保存しました</source>
        <translation>Saved &quot;%1&quot;</translation>
    </message>
    <message>
        <source>誤りがあるので試せません。直してください。
%1</source>
        <translation>The course has errors and cannot be tried. Correct them first.
%1</translation>
    </message>
    <message>
        <source>生徒の画面で練習中のコースをやめて、このコースを試しますか？</source>
        <translation>Leave the course running in the student&apos;s window and try this one?</translation>
    </message>
    <message>
        <source>問題 %1 を加えました</source>
        <translation>Problem %1 added</translation>
    </message>
    <message>
        <source>問題 %1 を複製して、問題 %2 にしました</source>
        <translation>Problem %1 duplicated as problem %2</translation>
    </message>
    <message>
        <source>問題 %1 を削除しました</source>
        <translation>Problem %1 deleted</translation>
    </message>
    <message>
        <source>問題 %1 を %2 番目にしました</source>
        <translation>Problem %1 moved to place %2</translation>
    </message>
    <message>
        <source>コースエディター(&amp;E)...</source>
        <translation>Course &amp;Editor...</translation>
    </message>
    <message>
        <source>題名</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>一問を解く点の数</source>
        <translation>Points that solve a problem</translation>
    </message>
    <message>
        <source>提出先フォルダー</source>
        <translation>Class folder for results</translation>
    </message>
    <message>
        <source>問題が [[problem]] の表で書かれていないので、保存すると表に書き直され、コメントは残りません</source>
        <translation>the problems are not written as [[problem]] tables: saving writes them so, and their comments are not kept</translation>
    </message>
    <message>
        <source>「%1」はこの編集画面で開いたあとにほかで変更されました。</source>
        <translation>&quot;%1&quot; was changed elsewhere after it was opened in this editor.</translation>
    </message>
    <message>
        <source>上書きすると、ほかでの変更は消えます。</source>
        <translation>Overwriting it loses the changes made elsewhere.</translation>
    </message>
    <message>
        <source>読み直すと、ここでの変更が消えます。</source>
        <translation> Reloading it loses the changes made here.</translation>
    </message>
    <message>
        <source>読み直す（ここでの変更は消えます）</source>
        <translation>Reload (the changes made here are lost)</translation>
    </message>
    <message>
        <source>読み直す</source>
        <translation>Reload</translation>
    </message>
    <message>
        <source>このまま上書きする</source>
        <translation>Overwrite</translation>
    </message>
    <message>
        <source>「%1」はこの編集画面で開いたあとに削除されたか、ほかの場所へ移されました。</source>
        <translation>&quot;%1&quot; was deleted or moved elsewhere after it was opened in this editor.</translation>
    </message>
    <message>
        <source>この画面の内容は、保存しないとファイルに残りません。</source>
        <translation>What this window holds is in no file until it is saved.</translation>
    </message>
    <message>
        <source>ここにもう一度保存する</source>
        <translation>Save it here again</translation>
    </message>
    <message>
        <source>別の名前で保存…</source>
        <translation>Save As…</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>「%1」がほかで変更されたので、読み直しました</source>
        <translation>&quot;%1&quot; was changed elsewhere, so it was reloaded</translation>
    </message>
    <message>
        <source>ファイルの「%1」は知らないキーなので、コメントにしました。要るなら、その値を欄に入れてください</source>
        <translation>&quot;%1&quot; in the file is not a key the editor knows, so it is now a comment; if it is needed, put its value in its field</translation>
    </message>
    <message>
        <source>ファイルの「%1」を %2 と読みました。値を確かめてください。保存すると %2 と書き直します</source>
        <translation>&quot;%1&quot; in the file was read as %2: check its value. Saving writes it as %2</translation>
    </message>
    <message>
        <source>問題 %1: ファイルの「%2」は知らないキーなので、コメントにしました。要るなら、その値を表の欄に入れてください</source>
        <translation>Problem %1: &quot;%2&quot; in the file is not a key the editor knows, so it is now a comment; if it is needed, put its value in its column of the table</translation>
    </message>
    <message>
        <source>問題 %1: ファイルの「%2」を %3 と読みました。値を確かめてください。保存すると %3 と書き直します</source>
        <translation>Problem %1: &quot;%2&quot; in the file was read as %3: check its value. Saving writes it as %3</translation>
    </message>
    <message>
        <source>このフォルダーはあります。このアカウントで書き込めます</source>
        <translation>This folder is there, and this account can write in it</translation>
    </message>
    <message>
        <source>このフォルダーは見つかりません。このままでは生徒の記録はクラスに届かず、生徒のコンピューターに残ります</source>
        <translation>This folder is not found. As it is, the students&apos; records do not reach the class; they stay on the students&apos; computers</translation>
    </message>
    <message>
        <source>この名前のものはありますが、使えるフォルダーではありません（%1）</source>
        <translation>Something of this name is there, but it is not a folder that can be used (%1)</translation>
    </message>
    <message>
        <source>このフォルダーはありますが、このアカウントでは書き込めません（%1）</source>
        <translation>This folder is there, but this account cannot write in it (%1)</translation>
    </message>
    <message>
        <source>このフォルダーを確かめられません（%1）</source>
        <translation>This folder cannot be checked (%1)</translation>
    </message>
    <message>
        <source>フォルダーを確かめています…</source>
        <translation>Checking the folder…</translation>
    </message>
    <message>
        <source>（~ は生徒それぞれのホームです。ここではこのアカウントのホームで確かめました）</source>
        <translation> (~ is each student&apos;s own home; here it was checked in this account&apos;s home)</translation>
    </message>
    <message>
        <source>ファイル</source>
        <translation>File</translation>
    </message>
    <message>
        <source>問題 %1</source>
        <translation>Problem %1</translation>
    </message>
    <message>
        <source>問題 %1 の %2</source>
        <translation>Problem %1, %2</translation>
    </message>
    <message>
        <source>問題 %1 の%2</source>
        <translation>Problem %1, %2</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>変域</source>
        <translation>Interval</translation>
    </message>
    <message>
        <source>「%1」という項目は読めません。ファイルのその行を直すか消してください</source>
        <translation>the item &quot;%1&quot; cannot be read: correct or remove that line of the file</translation>
    </message>
    <message>
        <source>文字で書いてください</source>
        <translation>write it as text</translation>
    </message>
    <message>
        <source>数か分数で書いてください</source>
        <translation>write it as a number or a fraction</translation>
    </message>
    <message>
        <source>%1 から %2 までの整数にしてください</source>
        <translation>make it a whole number from %1 to %2</translation>
    </message>
    <message>
        <source>-13 から 13 までの数にしてください</source>
        <translation>make it a number from -13 to 13</translation>
    </message>
    <message>
        <source>分母が 0 です</source>
        <translation>the denominator is 0</translation>
    </message>
    <message>
        <source>%1 は長すぎて問題の絵に収まりません。小数は %2 文字まで、分数は分子と分母を %3 桁までにしてください</source>
        <translation>%1 is too long to fit the problem&apos;s picture: write a decimal in at most %2 characters, and a fraction with at most %3 digits above and below the bar</translation>
    </message>
    <message>
        <source>0 にはできません（y = 0x は比例の式ではありません）</source>
        <translation>it cannot be 0 (y = 0x is not a proportion)</translation>
    </message>
    <message>
        <source>「%1」は読めません。チェックを付けると反比例 y = a/x、外すと比例 y = a x になります</source>
        <translation>&quot;%1&quot; cannot be read: checked, it is the inverse proportion y = a/x; unchecked, the direct proportion y = a x</translation>
    </message>
    <message>
        <source>「%1」は読めません。チェックを付けるとグラフから式を読み取る問題、外すと点を打つ問題になります</source>
        <translation>&quot;%1&quot; cannot be read: checked, it is a problem to read the equation off the graph; unchecked, a problem to plot</translation>
    </message>
    <message>
        <source>一つもありません。「追加」で問題を加えてください</source>
        <translation>there is none: add a problem with &quot;Add&quot;</translation>
    </message>
    <message>
        <source>空欄です。数か分数を書いてください</source>
        <translation>it is empty: write a number or a fraction</translation>
    </message>
    <message>
        <source>ファイルでの書き方が読めません</source>
        <translation>the way the file writes them cannot be read</translation>
    </message>
    <message>
        <source>問題は %1 個までです</source>
        <translation>a course holds at most %1 problems</translation>
    </message>
    <message>
        <source>左端は右端より小さくしてください</source>
        <translation>the left end must be less than the right end</translation>
    </message>
    <message>
        <source>グラフが x も y も整数の点（x は 0 以外）を変域の中で通らないので、読み取れません。a か変域を変えてください</source>
        <translation>the graph passes no point of whole x (not 0) and whole y within the interval, so it cannot be read exactly; change a or the interval</translation>
    </message>
    <message>
        <source>数えられる点が %1 個しかありません（一問を解く点の数は %2）。変域を広げるか、一問を解く点の数を減らしてください</source>
        <translation>only %1 points can count (points that solve a problem: %2): widen the interval or lower the points that solve a problem</translation>
    </message>
    <message>
        <source>Z:\ のようなドライブか \\サーバー\共有 で始まるフォルダーのパスか、~/ で始まるホームの中のパスにしてください</source>
        <translation>make it a folder&apos;s path that starts with a drive such as Z:\ or with \\server\share, or with ~/ for a folder in the home</translation>
    </message>
    <message>
        <source>/ で始まるフォルダーのパスか、~/ で始まるホームの中のパスにしてください</source>
        <translation>make it a folder&apos;s path that starts with /, or with ~/ for a folder in the home</translation>
    </message>
    <message>
        <source>パスに制御文字や . と .. は書けません</source>
        <translation>the path may not hold control characters, or . or .. as a folder</translation>
    </message>
    <message>
        <source>数えられる点は %1 個（一問を解く点の数は %2）。点を見つけにくいかもしれません</source>
        <translation>%1 points can count (points that solve a problem: %2); they may be hard to find</translation>
    </message>
    <message>
        <source>ファイルの %1 行目</source>
        <translation>line %1 of the file</translation>
    </message>
    <message>
        <source>ファイルの %1 行目 %2 列</source>
        <translation>line %1, column %2 of the file</translation>
    </message>
    <message>
        <source>%1（%2）</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>%1 は約分されずに、そのまま示されます</source>
        <translation>%1 is shown as it is, not reduced</translation>
    </message>
    <message>
        <source>空欄なので、ファイルの名前が題名になります</source>
        <translation>it is empty, so the file&apos;s name is the title</translation>
    </message>
    <message>
        <source>問題 %1 と同じです</source>
        <translation>the same as problem %1</translation>
    </message>
    <message>
        <source>ファイルでの書き方が違うので、保存すると書き直され、ファイルのコメントは残りません</source>
        <translation>the file writes them another way: saving writes them again, and the file&apos;s comments are not kept</translation>
    </message>
    <message>
        <source>大きすぎます（1 MB までです）</source>
        <translation>too large (1 MB at most)</translation>
    </message>
    <message>
        <source>ヘルプ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>一行に一問。反比例の欄はスペースキーで y = a x と y = a/x が、読み取りの欄は点を打つ問題とグラフから式を読む問題が切り替わります。a と変域の両端を打つと、判定の列にコースを読んだときの誤りと注意が出ます</source>
        <translation>One problem a row. The space bar switches the inverse column between y = a x and y = a/x, and the read column between a problem to plot and one to read the equation off the graph. As a and the ends of the interval are typed, the verdict column tells the errors and warnings of the course as it will be read</translation>
    </message>
    <message>
        <source>生徒に見える座標平面:</source>
        <translation>The coordinate plane the student sees:</translation>
    </message>
    <message>
        <source>グラフから式を読む問題: このグラフが最初から見えます</source>
        <translation>A problem to read the equation off the graph: this graph shows from the start</translation>
    </message>
    <message>
        <source>数えられる点がありません</source>
        <translation>No point can count</translation>
    </message>
    <message>
        <source>赤い丸は、数えられる点の一例です（%1 個）</source>
        <translation>The red circles show one set of points that count (%1 points)</translation>
    </message>
    <message>
        <source>生徒に見える座標平面</source>
        <translation>The coordinate plane the student sees</translation>
    </message>
    <message>
        <source>この変域では、グラフがどこも座標平面に見えません</source>
        <translation>in this interval, no part of the graph shows on the coordinate plane</translation>
    </message>
    <message>
        <source>x が %1 より小さいところは見えません</source>
        <translation>the graph does not show where x is less than %1</translation>
    </message>
    <message>
        <source>x が %1 より大きいところは見えません</source>
        <translation>the graph does not show where x is greater than %1</translation>
    </message>
    <message>
        <source>x が %1 より大きく %2 より小さいところは見えません</source>
        <translation>the graph does not show where x is between %1 and %2</translation>
    </message>
    <message>
        <source>ファイルの「%1」は読めない項目なので、コメントにしました。要るなら、その値を欄に入れてください</source>
        <translation>The file’s “%1” is not an item this course can have, so it was made a comment. If it is needed, put its value into a field.</translation>
    </message>
    <message>
        <source>問題 %1: ファイルの「%2」は読めない項目なので、コメントにしました。要るなら、その値を表の欄に入れてください</source>
        <translation>Problem %1: the file’s “%2” is not an item a problem can have, so it was made a comment. If it is needed, put its value into a cell of the table.</translation>
    </message>
    <message>
        <source>%1: ファイルの「%2」をこの欄の値として読みました。値を確かめてください。保存すると、ファイルでの書き方も直します</source>
        <translation>%1: the file’s “%2” was read as this field’s value. Check the value; saving also mends how the file writes it.</translation>
    </message>
</context>
<context>
    <name>zuvela::CourseFile</name>
    <message>
        <source>%1 行目</source>
        <translation>line %1</translation>
    </message>
    <message>
        <source>%1 行目 %2 列</source>
        <translation>line %1, column %2</translation>
    </message>
    <message>
        <source>%1 の分母が 0 です</source>
        <translation>the denominator of %1 is 0</translation>
    </message>
    <message>
        <source>%1 は -13 から 13 までの数にしてください</source>
        <translation>%1 must be a number from -13 to 13</translation>
    </message>
    <message>
        <source>%1 は数か分数で書いてください</source>
        <translation>write %1 as a number or a fraction</translation>
    </message>
    <message>
        <source>%1 番目の問題に a がありません</source>
        <translation>problem %1 has no a</translation>
    </message>
    <message>
        <source>%1 番目の問題の xmin は xmax より小さくしてください</source>
        <translation>in problem %1, xmin must be less than xmax</translation>
    </message>
    <message>
        <source>問題は [[problem]] の表で書いてください</source>
        <translation>write the problems as [[problem]] tables</translation>
    </message>
    <message>
        <source>問題は %1 個までです</source>
        <translation>a course holds at most %1 problems</translation>
    </message>
    <message>
        <source>文字を囲む引用符（&quot;）が閉じていません</source>
        <translation>a text has no closing quote (&quot;)</translation>
    </message>
    <message>
        <source>キーの後に = がありません</source>
        <translation>a key is not followed by =</translation>
    </message>
    <message>
        <source>同じキーが二度書かれています</source>
        <translation>the same key is written twice</translation>
    </message>
    <message>
        <source>値は数か、&quot;&quot; で囲んだ文字で書いてください（分数は &quot;2/3&quot; のように囲みます）</source>
        <translation>write the value as a number or as text in &quot;&quot; (a fraction in quotes, as &quot;2/3&quot;)</translation>
    </message>
    <message>
        <source>TOML として読めません</source>
        <translation>this cannot be read as TOML</translation>
    </message>
    <message>
        <source>%1。詳細: %2</source>
        <translation>%1. Detail: %2</translation>
    </message>
    <message>
        <source>UTF-16 で保存されています。UTF-8 で保存し直してください</source>
        <translation>it is saved as UTF-16; save it again as UTF-8</translation>
    </message>
    <message>
        <source>Shift_JIS で保存されています。UTF-8 で保存し直してください</source>
        <translation>it is saved as Shift_JIS; save it again as UTF-8</translation>
    </message>
    <message>
        <source>UTF-8 ではありません。UTF-8 で保存し直してください</source>
        <translation>it is not UTF-8; save it again as UTF-8</translation>
    </message>
    <message>
        <source>title は &quot;&quot; で囲んだ文字で書いてください</source>
        <translation>write title as text in &quot;&quot;</translation>
    </message>
    <message>
        <source>points は 1 から 20 までの整数で書いてください</source>
        <translation>points must be a whole number from 1 to 20</translation>
    </message>
    <message>
        <source>results は &quot;&quot; で囲んだフォルダーのパスで書いてください</source>
        <translation>write results as a folder&apos;s path in &quot;&quot;</translation>
    </message>
    <message>
        <source>results は / で始まるフォルダーのパスか、~/ で始まるホームの中のパスで書いてください</source>
        <translation>write results as a folder&apos;s path that starts with /, or with ~/ for a folder in the home</translation>
    </message>
    <message>
        <source>results は Z:\ のようなドライブか \\サーバー\共有 で始まるフォルダーのパスか、~/ で始まるホームの中のパスで書いてください</source>
        <translation>write results as a folder&apos;s path that starts with a drive such as Z:\ or with \\server\share, or with ~/ for a folder in the home</translation>
    </message>
    <message>
        <source>results のパスに制御文字や . と .. は書けません</source>
        <translation>the path of results may not hold control characters, or . or .. as a folder</translation>
    </message>
    <message>
        <source>%1 というキーは書けません（title、points、results、[[problem]] のどれかです）</source>
        <translation>the key %1 is not allowed (use title, points, results or [[problem]])</translation>
    </message>
    <message>
        <source>問題 [[problem]] が一つもありません</source>
        <translation>there is no problem ([[problem]])</translation>
    </message>
    <message>
        <source>コースファイル「%1」%2</source>
        <translation>Course file &quot;%1&quot;%2</translation>
    </message>
    <message>
        <source>が見つかりません</source>
        <translation> was not found</translation>
    </message>
    <message>
        <source>はフォルダーです。ファイルを指定してください</source>
        <translation> is a folder; give a file</translation>
    </message>
    <message>
        <source>は普通のファイルではありません（名前付きパイプや装置は読みません）</source>
        <translation> is not a regular file (a named pipe or a device is not read)</translation>
    </message>
    <message>
        <source>を読む権限がありません</source>
        <translation> cannot be read: no permission to read it</translation>
    </message>
    <message>
        <source>を開けません</source>
        <translation> cannot be opened</translation>
    </message>
    <message>
        <source>は大きすぎます（1 MB までです）</source>
        <translation> is too large (at most 1 MB)</translation>
    </message>
    <message>
        <source>を読めません</source>
        <translation> cannot be read</translation>
    </message>
    <message>
        <source>の %1: %2</source>
        <translation>, %1: %2</translation>
    </message>
    <message>
        <source>: %1</source>
        <translation>: %1</translation>
    </message>
    <message>
        <source>a を 0 にはできません（y = 0x は比例の式ではありません）</source>
        <translation>a cannot be 0 (y = 0x is not a proportion)</translation>
    </message>
    <message>
        <source>%1 番目の問題のグラフには、数えられる点が %2 個しかありません（points = %3）。変域を広げるか、points を減らしてください</source>
        <translation>the graph of problem %1 has only %2 points that can count (points = %3): widen the interval or lower points</translation>
    </message>
    <message>
        <source>%1 の %2 は長すぎて問題の絵に収まりません。小数は %3 文字まで、分数は分子と分母を %4 桁までにしてください</source>
        <translation>%2 for %1 is too long to fit the problem&apos;s picture: write a decimal in at most %3 characters, and a fraction with at most %4 digits above and below the bar</translation>
    </message>
    <message>
        <source>kind は &quot;proportion&quot;（比例 y = a x）か &quot;inverse&quot;（反比例 y = a/x）で書いてください</source>
        <translation>write kind as &quot;proportion&quot; (y = a x) or &quot;inverse&quot; (y = a/x)</translation>
    </message>
    <message>
        <source>task は &quot;plot&quot;（点を打つ）か &quot;read&quot;（グラフから式を読む）で書いてください</source>
        <translation>write task as &quot;plot&quot; (plot points) or &quot;read&quot; (read the equation off the graph)</translation>
    </message>
    <message>
        <source>%1 番目の問題は式を読み取る問題ですが、グラフが x も y も整数の点（x は 0 以外）を変域の中で通らないので、読み取れません。a か変域を変えてください</source>
        <translation>problem %1 asks for its equation to be read, but its graph passes no point of whole x (not 0) and whole y within its interval, so it cannot be read exactly; change a or the interval</translation>
    </message>
    <message>
        <source>問題に %1 というキーは書けません（a、xmin、xmax、kind、task のどれかです）</source>
        <translation>a problem cannot have the key %1 (use a, xmin, xmax, kind or task)</translation>
    </message>
</context>
<context>
    <name>zuvela::ErrorBox</name>
    <message>
        <source>メモリが不足しています</source>
        <translation>Not enough memory</translation>
    </message>
    <message>
        <source>不明なエラー</source>
        <translation>Unknown error</translation>
    </message>
</context>
<context>
    <name>zuvela::GuideViewer</name>
    <message>
        <source>先生のための手引き - 比例のグラフ</source>
        <translation>Teacher&apos;s Guide - Graphs of Proportion</translation>
    </message>
    <message>
        <source>先生のための手引き</source>
        <translation>Teacher&apos;s guide</translation>
    </message>
    <message>
        <source>先生のための手引き(&amp;G)</source>
        <translation>Teacher&apos;s &amp;Guide</translation>
    </message>
</context>
<context>
    <name>zuvela::KindToggle</name>
    <message>
        <source>反比例 y = a/x</source>
        <translation>Inverse proportion y = a/x</translation>
    </message>
    <message>
        <source>クリックすると y = a x（比例）にもどります</source>
        <translation>Click to go back to y = a x (direct proportion)</translation>
    </message>
    <message>
        <source>クリックすると y = a/x（反比例）になります</source>
        <translation>Click to switch to y = a/x (inverse proportion)</translation>
    </message>
</context>
<context>
    <name>zuvela::Language</name>
    <message>
        <source>デスクトップの言語に代えて使う言語（%1）</source>
        <translation>The language to speak (%1), instead of the desktop&apos;s</translation>
    </message>
</context>
<context>
    <name>zuvela::Misconception</name>
    <message>
        <source>符号の取り違え</source>
        <translation>Wrong sign</translation>
    </message>
    <message>
        <source>逆数との取り違え</source>
        <translation>Reciprocal</translation>
    </message>
    <message>
        <source>変域の外</source>
        <translation>Outside the interval</translation>
    </message>
    <message>
        <source>1 目もりのずれ</source>
        <translation>One unit off</translation>
    </message>
    <message>
        <source>比例との取り違え</source>
        <translation>Proportion instead of inverse</translation>
    </message>
</context>
<context>
    <name>zuvela::PlaneArea</name>
    <message>
        <source>座標平面</source>
        <translation>Coordinate plane</translation>
    </message>
</context>
<context>
    <name>zuvela::PlaneDescription</name>
    <message>
        <source>グラフはありません。</source>
        <translation>No graphs. </translation>
    </message>
    <message>
        <source>グラフ %1 本: %2。</source>
        <translation>Graphs (%1): %2. </translation>
    </message>
    <message>
        <source>練習問題に取り組み中。得点 %1。</source>
        <translation>Practice under way. Score %1. </translation>
    </message>
    <message>
        <source>練習問題 %1 正解: %2。得点 %3。</source>
        <translation>Practice problem %1 solved: %2. Score %3. </translation>
    </message>
    <message>
        <source>x は -13 から 13、y は -13 から 14。</source>
        <translation>x runs from -13 to 13, y from -13 to 14. </translation>
    </message>
    <message>
        <source>数えた点 %1 個。</source>
        <translation>Points counted: %1.</translation>
    </message>
</context>
<context>
    <name>zuvela::PlaneSpeech</name>
    <message>
        <source>。得点 %1。</source>
        <translation>. Score %1. </translation>
    </message>
    <message>
        <source>練習問題 %1: %2、あと %3 点</source>
        <translation>Practice problem %1: %2, %3 more points</translation>
    </message>
    <message>
        <source>%1 %2 %3</source>
        <translation>%1, %2, %3</translation>
    </message>
    <message>
        <source>グラフ %1 ほんめ %2</source>
        <translation>Graph %1: %2</translation>
    </message>
    <message>
        <source>けす グラフは ありません</source>
        <translation>No graph to take back</translation>
    </message>
    <message>
        <source>グラフ %1 ほんめ %2 を けしました</source>
        <translation>Graph %1 taken back: %2</translation>
    </message>
    <message>
        <source>つぎの グラフの いろは %1</source>
        <translation>Colour of the next graph: %1</translation>
    </message>
    <message>
        <source>グラフ %1 ほんめの いろは %2</source>
        <translation>Colour of graph %1: %2</translation>
    </message>
    <message>
        <source>じぶんで かいた てんを けしました %1</source>
        <translation>Your own points cleared, %1</translation>
    </message>
    <message>
        <source>もんだい %1 %2 あと %3 こ</source>
        <translation>Practice problem %1: %2, %3 more points</translation>
    </message>
    <message>
        <source>%1 こ</source>
        <translation>%1 counted</translation>
    </message>
    <message>
        <source>おしまい とくてん %1</source>
        <translation>Finished. Score %1</translation>
    </message>
    <message>
        <source>せいかい とくてん %1</source>
        <translation>Correct! Score %1</translation>
    </message>
    <message>
        <source>x %1 y %2</source>
        <translation>x %1, y %2</translation>
    </message>
    <message>
        <source>はんいの そとです</source>
        <translation>Outside the interval</translation>
    </message>
    <message>
        <source>せんの うえでは ありません</source>
        <translation>Not on the line</translation>
    </message>
    <message>
        <source>グラフは %1 ほんまでです</source>
        <translation>At most %1 graphs</translation>
    </message>
    <message>
        <source>x が 0 の ところに グラフは ありません</source>
        <translation>The graph has no point at x = 0</translation>
    </message>
    <message>
        <source>練習問題 %1: %2、グラフから □ の数を読み取る</source>
        <translation>Practice problem %1: %2, read the number in □ off the graph</translation>
    </message>
    <message>
        <source>もんだい %1 %2 の しかくに はいる かずを グラフから よみとる</source>
        <translation>Problem %1, %2: read the number in the box off the graph</translation>
    </message>
    <message>
        <source>ぶんしと ぶんぼが ぎゃくかも</source>
        <translation>numerator and denominator swapped?</translation>
    </message>
    <message>
        <source>ふごうを たしかめよう</source>
        <translation>check the sign</translation>
    </message>
    <message>
        <source>はんぴれいでは x かける y が a</source>
        <translation>for inverse proportion x times y is a</translation>
    </message>
    <message>
        <source>ひれいでは y わる x が a</source>
        <translation>for direct proportion y divided by x is a</translation>
    </message>
    <message>
        <source>ぶんすうなら ぴったり</source>
        <translation>a fraction gives it exactly</translation>
    </message>
    <message>
        <source>もういちど グラフを よもう</source>
        <translation>read the graph again</translation>
    </message>
    <message>
        <source>こたえ %1 ちがいます %2</source>
        <translation>answer %1, not right, %2</translation>
    </message>
    <message>
        <source>a の かずを こたえよう たとえば 3 ぶんの 2</source>
        <translation>answer with the number a, for example 2 thirds</translation>
    </message>
</context>
<context>
    <name>zuvela::ProblemPlane</name>
    <message>
        <source>生徒に見える座標平面</source>
        <translation>The coordinate plane the student sees</translation>
    </message>
</context>
<context>
    <name>zuvela::ProblemTableModel</name>
    <message>
        <source>誤り</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>注意</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>問題なし</source>
        <translation>No problem</translation>
    </message>
    <message>
        <source>空欄</source>
        <translation>Empty</translation>
    </message>
    <message>
        <source>問題 %1</source>
        <translation>Problem %1</translation>
    </message>
    <message>
        <source>判定</source>
        <translation>Verdict</translation>
    </message>
    <message>
        <source>反比例</source>
        <translation>Inverse</translation>
    </message>
    <message>
        <source>反比例 y = a/x</source>
        <translation>Inverse proportion y = a/x</translation>
    </message>
    <message>
        <source>比例 y = a x</source>
        <translation>Direct proportion y = a x</translation>
    </message>
    <message>
        <source>チェックすると y = a/x（反比例）、外すと y = a x（比例）。スペースキーで切り替わります</source>
        <translation>Checked: y = a/x (inverse proportion); unchecked: y = a x (direct proportion). The space bar switches it</translation>
    </message>
    <message>
        <source>読み取り</source>
        <translation>Read</translation>
    </message>
    <message>
        <source>グラフから式を読む</source>
        <translation>Read the equation off the graph</translation>
    </message>
    <message>
        <source>点を打つ</source>
        <translation>Plot points</translation>
    </message>
    <message>
        <source>チェックするとグラフから式を読み取る問題（生徒は a を答えます）、外すと点を打つ問題。スペースキーで切り替わります</source>
        <translation>Checked: a problem to read the equation off the graph (the student answers a); unchecked: a problem to plot. The space bar switches it</translation>
    </message>
    <message>
        <source>y = a x か y = a/x の a：数か分数（2、-1.5、2/3）</source>
        <translation>a of y = a x or y = a/x: a number or a fraction (2, -1.5, 2/3)</translation>
    </message>
    <message>
        <source>x の変域の左端：空欄なら -13</source>
        <translation>left end of the interval of x: empty for -13</translation>
    </message>
    <message>
        <source>x の変域の右端：空欄なら 13</source>
        <translation>right end of the interval of x: empty for 13</translation>
    </message>
    <message>
        <source>保存したファイルをコースとして読んだときの誤りと注意</source>
        <translation>the errors and warnings of the saved file read as a course</translation>
    </message>
    <message>
        <source>変域の左端</source>
        <translation>Left end</translation>
    </message>
    <message>
        <source>変域の右端</source>
        <translation>Right end</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
</context>
<context>
    <name>zuvela::ReadAnswer</name>
    <message>
        <source>逆数との取り違え</source>
        <translation>Reciprocal</translation>
    </message>
    <message>
        <source>符号の取り違え</source>
        <translation>Wrong sign</translation>
    </message>
    <message>
        <source>反比例を比例として読んだ</source>
        <translation>Read as direct proportion</translation>
    </message>
    <message>
        <source>比例を反比例として読んだ</source>
        <translation>Read as inverse proportion</translation>
    </message>
    <message>
        <source>小数で近い値（分数ならぴったり）</source>
        <translation>Rounded decimal (a fraction is exact)</translation>
    </message>
</context>
<context>
    <name>zuvela::SpeechText</name>
    <message>
        <source>マイナス %1</source>
        <translation>minus %1</translation>
    </message>
    <message>
        <source>%2 ぶんの %1</source>
        <translation>%1 over %2</translation>
    </message>
    <message>
        <source>%1 てん %2</source>
        <translation>%1 point %2</translation>
    </message>
    <message>
        <source>%1 かける 10 の %2 じょう</source>
        <translation>%1 times 10 to the power %2</translation>
    </message>
    <message>
        <source>x は %1 いじょう %2 いか</source>
        <translation>x from %1 to %2</translation>
    </message>
    <message>
        <source> しかく </source>
        <translation> box </translation>
    </message>
</context>
<context>
    <name>zuvela::Summary</name>
    <message>
        <source>%1分%2秒</source>
        <translation>%1 min %2 s</translation>
    </message>
    <message>
        <source>%1秒</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>%1 ふん %2 びょう</source>
        <translation>%1 minutes %2 seconds</translation>
    </message>
    <message>
        <source>%1 びょう</source>
        <translation>%1 seconds</translation>
    </message>
    <message>
        <source>線の上ではない</source>
        <translation>off the line</translation>
    </message>
    <message>
        <source>前の点に近すぎる</source>
        <translation>too near the last point</translation>
    </message>
    <message>
        <source>せんの うえでは ない</source>
        <translation>off the line</translation>
    </message>
    <message>
        <source>はんいの そと</source>
        <translation>outside the interval</translation>
    </message>
    <message>
        <source>まえの てんに ちかすぎる</source>
        <translation>too near the last point</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>%1 問中 %2 問 正解&#x3000;時間 %3&#x3000;まちがい %4 回</source>
        <translation>%2 of %1 problems solved   time %3   misses %4</translation>
    </message>
    <message>
        <source>%1 もん ちゅう %2 もん せいかい じかん %3 まちがい %4 かい</source>
        <translation>%2 of %1 problems solved, time %3, %4 misses</translation>
    </message>
    <message>
        <source>もんだい %1 %2 %3 まちがい %4 かい</source>
        <translation>problem %1, %2, %3, %4 misses</translation>
    </message>
    <message>
        <source>%1 %2 かい</source>
        <translation>%1 %2 times</translation>
    </message>
    <message>
        <source>とけていない</source>
        <translation>not solved</translation>
    </message>
    <message>
        <source>ふごうの とりちがえ</source>
        <translation>wrong sign</translation>
    </message>
    <message>
        <source>ぎゃくすうとの とりちがえ</source>
        <translation>reciprocal</translation>
    </message>
    <message>
        <source>ひとめもりの ずれ</source>
        <translation>one unit off</translation>
    </message>
    <message>
        <source>変域の外</source>
        <translation>outside the interval</translation>
    </message>
    <message>
        <source>x が 0 のところ</source>
        <translation>at x = 0</translation>
    </message>
    <message>
        <source>x が 0 の ところ</source>
        <translation>at x = 0</translation>
    </message>
    <message>
        <source>ひれいとの とりちがえ</source>
        <translation>proportion instead of inverse</translation>
    </message>
    <message>
        <source>答えがちがう</source>
        <translation>wrong answer</translation>
    </message>
    <message>
        <source>こたえが ちがう</source>
        <translation>wrong answer</translation>
    </message>
    <message>
        <source>（%1 %2）</source>
        <translation> (%1 %2)</translation>
    </message>
</context>
<context>
    <name>zuvela::SummaryDialog</name>
    <message>
        <source>%1 の結果</source>
        <translation>%1: results</translation>
    </message>
    <message>
        <source>おしまい %1</source>
        <translation>Finished. %1</translation>
    </message>
    <message>
        <source>もんだいごとの けっか</source>
        <translation>results by problem</translation>
    </message>
    <message>
        <source>問題</source>
        <translation>Problem</translation>
    </message>
    <message>
        <source>式</source>
        <translation>Equation</translation>
    </message>
    <message>
        <source>時間</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>まちがい</source>
        <translation>Misses</translation>
    </message>
    <message>
        <source>なし</source>
        <translation>none</translation>
    </message>
    <message>
        <source>%1（とけていない）</source>
        <translation>%1 (not solved)</translation>
    </message>
    <message>
        <source>まちがい なし</source>
        <translation>no misses</translation>
    </message>
    <message>
        <source>まちがい %1 かい</source>
        <translation>%1 misses</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>zuvela::TForm1</name>
    <message>
        <source>比例のグラフ   zuvela.exe</source>
        <translation>Graphs of proportion   zuvela.exe</translation>
    </message>
    <message>
        <source>どこかをクリックすればグラフを再描画できます。</source>
        <translation>Click anywhere to draw the graphs again.</translation>
    </message>
    <message>
        <source>分数は小数に直して入力！</source>
        <translation>Enter fractions as decimals!</translation>
    </message>
    <message>
        <source>パソコンに描かせる</source>
        <translation>Let the computer draw it</translation>
    </message>
    <message>
        <source>終わり</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>消す</source>
        <translation>Erase</translation>
    </message>
    <message>
        <source>色の変更</source>
        <translation>Change colour</translation>
    </message>
    <message>
        <source>自分で描いた点を消す。</source>
        <translation>Erase my points.</translation>
    </message>
    <message>
        <source>自分で上の関数の式をつくって
その関数のグラフ上の点を、マ
ウスでクリックしてください。
正解だと、赤い点が現れます。</source>
        <translation>Make up a function above,
then click points on its
graph with the mouse. Each
correct point turns red.</translation>
    </message>
    <message>
        <source>下の関数のグラフ上の点
をクリックしていってください。
何個かの点が正解になれば、
グラフが描画されます。
前の点とあまり近くの点は
ポイントになりません。</source>
        <translation>Click points on the graph
of the function below.
When enough are correct,
the graph is drawn.
A point too close to the
last one does not count.</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Score</translation>
    </message>
    <message>
        <source>正解！</source>
        <translation>Correct!</translation>
    </message>
    <message>
        <source>練習問題</source>
        <translation>Practice</translation>
    </message>
    <message>
        <source>やめる</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>次の問題</source>
        <translation>Next
problem</translation>
    </message>
    <message>
        <source>おしまい</source>
        <translation>Finished</translation>
    </message>
    <message>
        <source>練習問題の途中です。終わりにしますか？</source>
        <translation>A practice course is under way. Quit?</translation>
    </message>
</context>
<context>
    <name>zuvela::WindowAccessibility</name>
    <message>
        <source>y = a x の比例定数 a</source>
        <translation>The constant a of y = a x</translation>
    </message>
    <message>
        <source>空欄なら 1。分数は小数に直して入力</source>
        <translation>1 if empty. Enter fractions as decimals</translation>
    </message>
    <message>
        <source>x の範囲の左端</source>
        <translation>Left end of the range of x</translation>
    </message>
    <message>
        <source>空欄なら -13</source>
        <translation>-13 if empty</translation>
    </message>
    <message>
        <source>x の範囲の右端</source>
        <translation>Right end of the range of x</translation>
    </message>
    <message>
        <source>空欄なら 13</source>
        <translation>13 if empty</translation>
    </message>
    <message>
        <source>ポインターの位置</source>
        <translation>Pointer position</translation>
    </message>
    <message>
        <source>座標平面上のポインターの座標 (x , y)</source>
        <translation>The pointer&apos;s coordinates (x , y) on the plane</translation>
    </message>
    <message>
        <source>数えた点の数</source>
        <translation>Points counted</translation>
    </message>
    <message>
        <source>線の上でクリックして数えられた点の数</source>
        <translation>How many points clicked on the line were counted</translation>
    </message>
    <message>
        <source>得点</source>
        <translation>Score</translation>
    </message>
    <message>
        <source>練習問題で正解した数</source>
        <translation>Practice problems solved</translation>
    </message>
    <message>
        <source>結果</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>練習問題の結果</source>
        <translation>Result of the practice problem</translation>
    </message>
    <message>
        <source>練習問題の欄</source>
        <translation>Practice</translation>
    </message>
    <message>
        <source>練習問題 %1 の式</source>
        <translation>Equation of practice problem %1</translation>
    </message>
    <message>
        <source>キーボードでは、Tab で座標平面に移り、矢印キーで十字を動かし（Shift を押しながらで 1 目盛り）、Space か Return で点を打ちます。</source>
        <translation>With the keyboard: Tab moves to the coordinate plane, the arrow keys move the cross (with Shift, one unit), and Space or Return marks a point.</translation>
    </message>
    <message>
        <source>練習中のコース</source>
        <translation>The course being practised</translation>
    </message>
    <message>
        <source>いま解いている問題</source>
        <translation>The problem on show</translation>
    </message>
    <message>
        <source>この問題を解くのに、あと何点要るか</source>
        <translation>How many more points solve this problem</translation>
    </message>
</context>
</TS>

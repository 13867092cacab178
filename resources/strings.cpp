// The program's string table.
#include "resources/commands.h"
#include "resources/programTables.h"

namespace {

// Pairs numeric ids with the Japanese texts for tool descriptions, message boxes, the file-loading
// progress and the settings tabs, and hands them out as one list. The literals have no u8 prefix,
// so their bytes follow the compiler's execution character set; the resource tests expect code
// page 932. Those tests also compare the number of entries, so a text added or removed here needs
// the same change in their list. Ids 408 and 409 must stay without an entry.
const StringEntry strings[] = {
    // One-line descriptions of the tool buttons, shown in the information area.
    {TOOL_OPEN, "ダウンロードしたメッセージファイルを開きます"},  // 384
    {TOOL_SAVE, "メッセージ全体，単一メッセージまたはアップロードファイルを保存します"},  // 385
    {TOOL_APPEND_SAVE, "メッセージ全体，単一メッセージまたはアップロードファイルを追加保存します"},  // 386
    {TOOL_NEXT_MESSAGE, "次のメッセージを表示します"},  // 387
    {TOOL_PREVIOUS_MESSAGE, "一つ前のメッセージを表示します"},  // 388
    {TOOL_PRINT, "表題リスト，メッセージまたはアップロードファイルを印刷します"},  // 389
    {TOOL_NEW_REPLY, "新しい返答を作成します．選択部分が引用され，ヘッダ，フッタがつけられます"},  // 390
    {TOOL_QUOTE, "選択部分を引用します"},  // 391
    {TOOL_SWITCH_WINDOW, "メッセージウインドウと返答ウインドウを切り替えます"},  // 392
    {TOOL_INFO_WINDOW, "情報表示ダイアログを表示します"},  // 393
    {TOOL_HELP, "一般ヘルプを表示します"},  // 394
    {TOOL_FORMAT, "選択部分を整形します"},  // 395
    {TOOL_EXIT, "KAPO を終了します"},  // 396
    {TOOL_FONT, "メイン，メッセージ，返答ウインドウのフォントを変更します"},  // 397
    {TOOL_PRODUCT_INFO, "製品情報を表示します"},  // 398
    {TOOL_CHOOSE_BBS, "ＢＢＳの選択をやり直します"},  // 399
    {TOOL_FIRST_MESSAGE, "先頭のメッセージを表示します"},  // 400
    {TOOL_LAST_MESSAGE, "末尾のメッセージを表示します"},  // 401
    {TOOL_SELECT_ALL, "全て選択状態にします"},  // 402
    {TOOL_UNDO, "直前の操作を，可能であればやり直します"},  // 403
    {TOOL_DELETE, "選択部分を削除します．クリップボードは変更されません"},  // 404
    {TOOL_COPY, "選択されている内容をクリップボードに複写します"},  // 405
    {TOOL_CUT, "選択されている内容をクリップボードに移動します"},  // 406
    {TOOL_PASTE, "クリップボードの内容をカーソル位置に挿入します．選択されているテキストは置き換えられます"},  // 407
    {TOOL_SETTINGS, "ヘッダ，署名，フォーマット，ディレクトリ等の設定をします"},  // 410
    {IDS_SAVE_CHANGES, "内容が変更されています。保存しますか"},
    {IDS_APP_TITLE, "DIrovoro－v－"},
    {IDS_UPLOAD_READ_INCOMPLETE, "返答ファイルが読めなかった可能性があります"},
    {IDS_CLEAR_REPLY, "リプライウインドウの内容を消去しますか"},
    {IDS_SAME_FILE_NAME, "返答またはメッセージファイルの名前と同じです． \nこの文書は保存できません．"},
    {IDS_PROGRESS_TITLE, "ファイルを開く"},
    {IDS_LOADING, "ファイル読み込み中．．．"},
    {IDS_SPLITTING, "ファイル分割中．．．"},
    {IDS_NO_PREVIOUS_MESSAGE, "これより前のメッセージはありません"},
    {IDS_NO_NEXT_MESSAGE, "これより後のメッセージはありません"},
    // Tab texts of the settings notebook.
    {IDS_TAB_FORMAT, "整形"},
    {IDS_TAB_SIGNATURE, "署名他"},
    {IDS_TAB_FILES, "ファイル"},
    {IDS_TAB_HEADER, "ヘッダ"},
    {IDS_TAB_TITLE_LIST, "表題ﾘｽﾄ"},
    {IDS_TAB_DIRECTORY, "ﾃﾞｨﾚｸﾄﾘ"},
};

}  // namespace

// The array has static storage, so its entries stay in place until the program ends and a list
// that refers to them remains valid. The anonymous namespace hides the array itself, which leaves
// this function as the way to reach it.
ResourceList<StringEntry> programStrings() { return of(strings); }

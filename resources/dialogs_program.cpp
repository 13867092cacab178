// Dialog templates of the program's own windows: the information window (4240) and the
// product information (4176), which the splash window shows without its buttons.
#include "resources/dialogs_program.h"

namespace {

// Captions and value fields both use this style; they differ in id and position alone.
constexpr ULONG kLabel = WS_VISIBLE | SS_TEXT | DT_LEFT | DT_VCENTER;
// Used for the product texts, which stay centred in their fixed width when a text of another
// length is set.
constexpr ULONG kCentred = WS_VISIBLE | SS_TEXT | DT_CENTER | DT_VCENTER;

// Labels above their value fields; the title field has none.
const ControlTemplate infoControls[] = {
    {ControlClass::Static, 401, "ﾒｯｾｰｼﾞ番号", kLabel, 6, 108, 39, 8},
    {ControlClass::Static, ID_INFO_MESSAGE_NUMBER, "ﾒｯｾｰｼﾞ番号", kLabel, 6, 100, 52, 8},
    {ControlClass::Static, 402, "参照元", kLabel, 64, 108, 29, 8},
    {ControlClass::Static, ID_INFO_COMMENT_TO, "参照元番号", kLabel, 64, 100, 41, 8},
    {ControlClass::Static, 403, "日付", kLabel, 110, 108, 20, 8},
    {ControlClass::Static, ID_INFO_DATE, "日付", kLabel, 110, 100, 64, 8},
    {ControlClass::Static, 404, "時刻", kLabel, 180, 108, 20, 8},
    {ControlClass::Static, ID_INFO_TIME, "時刻", kLabel, 180, 100, 52, 8},
    {ControlClass::Static, 405, "キー", kLabel, 6, 84, 20, 8},
    {ControlClass::Static, ID_INFO_HEADER_LINE, "KEY", kLabel, 6, 76, 52, 8},
    {ControlClass::Static, 406, "フォーラム名", kLabel, 75, 84, 49, 8},
    {ControlClass::Static, ID_INFO_FORUM, "フォーラム名", kLabel, 75, 76, 157, 8},
    {ControlClass::Static, 407, "会議室番号", kLabel, 6, 64, 39, 8},
    {ControlClass::Static, ID_INFO_BOARD_NUMBER, "会議室番号", kLabel, 6, 56, 52, 8},
    {ControlClass::Static, 408, "会議室名", kLabel, 75, 64, 36, 8},
    {ControlClass::Static, ID_INFO_BOARD, "会議室名", kLabel, 75, 56, 157, 8},
    {ControlClass::Static, 409, "ＩＤ", kLabel, 6, 44, 20, 8},
    {ControlClass::Static, ID_INFO_ID, "ＩＤ", kLabel, 6, 36, 52, 8},
    {ControlClass::Static, 410, "ニックネーム", kLabel, 75, 44, 49, 8},
    {ControlClass::Static, ID_INFO_NICKNAME, "ニックネーム", kLabel, 75, 36, 157, 8},
    {ControlClass::Static, ID_INFO_TITLE, "タイトル", kLabel, 6, 12, 227, 8},
};
// The window starts hidden and has no system menu. In the rows above, a caption sits 8 units over
// its value: the date caption at y 108, its value at 100. Value fields load with words such as
// "KEY", so a field that is not filled shows that word and not a blank.
const DialogTemplate infoDialog = {DLG_MESSAGE_INFO, "PMKAP:メッセージ情報",
                                   FCF_TITLEBAR | FCF_DLGBORDER, 0, 12, 8, 245, 120,
                                   of(infoControls)};

// ID_PRODUCT_ICON is given twice for the icon: first as the control's id, then as imageId, the
// image to draw. Its text is null, as the template format asks for static icons. Id 2 is the DLL情報
// button here, not a Cancel button as in the print dialogs, so a handler for this dialog must give
// command 2 its own meaning.
const ControlTemplate productControls[] = {
    {ControlClass::Static, ID_PRODUCT_NAME, "KAPO オフラインリーダー", kCentred, 55, 92, 118, 8},
    {ControlClass::Static, ID_PRODUCT_NOTICE1, "パソコン通信のログを読み，返答を書くために",
     kCentred, 10, 48, 169, 8},
    {ControlClass::Static, ID_PRODUCT_NOTICE2, "自由にお使いください", kCentred, 10, 32, 169, 8},
    {ControlClass::Button, 1, "了　解", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 6, 4, 40, 14},
    {ControlClass::Static, ID_PRODUCT_VERSION, "Ver. 2.04", kCentred, 55, 76, 118, 8},
    {ControlClass::Static, ID_PRODUCT_ICON, nullptr, WS_VISIBLE | SS_ICON, 14, 80, 20, 20,
     ID_PRODUCT_ICON},
    {ControlClass::Button, 2, "DLL情報", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 49, 4, 40, 14},
};
// Loaded hidden, so texts and buttons can be changed before anything appears on the screen.
const DialogTemplate productDialog = {DLG_PRODUCT_INFO, "製品情報",
                                      FCF_TITLEBAR | FCF_SYSMENU | FCF_DLGBORDER, 0, 12, 6, 189,
                                      114, of(productControls)};

// Both templates have to be entered here for the program's dialog table to contain them.
const DialogTemplate* const dialogs[] = {&infoDialog, &productDialog};

}  // namespace

// Returns a view of the static array, so the caller has nothing to free.
ResourceList<const DialogTemplate*> programWindowDialogs() { return of(dialogs); }

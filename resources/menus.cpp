// Menu bar of the main window, pop-up menus of the text windows, menu bar of the print window.
#include "resources/commands.h"
#include "resources/programTables.h"

namespace {

// Copied by value into the menus below. The given style replaces the default MIS_TEXT, so a
// separator is not treated as a text item.
constexpr MenuItemTemplate separator = {0, nullptr, MIS_SEPARATOR};

// --- 256: main window ---

const MenuItemTemplate mainFileItems[] = {
    {CMD_OPEN, "開く(~O)\tF5"},
    {CMD_SAVE, "保存(~S)\tF2"},
    {CMD_PRINT, "印刷(~P)"},
    separator,
    {CMD_EXIT, "終了(~X)\tF3"},
};
// The pop-up has the same id as the item that opens it, MENU_FILE. The print window reuses that
// id, so it identifies a pop-up within one menu bar only.
const MenuTemplate mainFileMenu = {MENU_FILE, of(mainFileItems)};

const MenuItemTemplate mainOptionItems[] = {
    // The check mark follows the information window at run time.
    {CMD_INFO_WINDOW, "情報表示(~D)"},
    separator,
    {CMD_CHOOSE_BBS, "BBS(~B)"},
    {CMD_FONT, "フォント変更"},
    {CMD_SETTINGS, "設定(~S)"},
};
const MenuTemplate mainOptionMenu = {MENU_OPTIONS, of(mainOptionItems)};

// MIS_SYSCOMMAND makes the two SC_ items arrive as WM_SYSCOMMAND, not WM_COMMAND, so the window's
// command handler does not see them. MIS_TEXT is repeated because a given style replaces the
// default.
const MenuItemTemplate mainHelpItems[] = {
    {CMD_HELP, "ヘルプ\tF1"},
    {SC_HELPEXTENDED, "ヘルプ先頭", MIS_TEXT | MIS_SYSCOMMAND},
    {CMD_KEYS_HELP, "キー・ヘルプ"},
    {SC_HELPINDEX, "ヘルプ索引", MIS_TEXT | MIS_SYSCOMMAND},
    {CMD_HELP_USAGE, "ヘルプ使用法"},
    separator,
    {CMD_PRODUCT_INFO, "製品情報(~P)"},
};
const MenuTemplate mainHelpMenu = {MENU_HELP, of(mainHelpItems)};

// The attribute 0 is written out because the submenu pointer comes after it in the aggregate.
const MenuItemTemplate mainItems[] = {
    {MENU_FILE, "ファイル(~F)", MIS_TEXT | MIS_SUBMENU, 0, &mainFileMenu},
    {MENU_OPTIONS, "オプション(~O)", MIS_TEXT | MIS_SUBMENU, 0, &mainOptionMenu},
    {MENU_HELP, "ヘルプ(~H)", MIS_TEXT | MIS_SUBMENU, 0, &mainHelpMenu},
};
const MenuTemplate mainMenu = {RES_MAIN_WINDOW, of(mainItems)};

// --- 257: message window pop-up ---

const MenuItemTemplate messageItems[] = {
    {CMD_QUOTE, "引用(~Q)\tALT-Q"},
    {CMD_NEW_REPLY, "新規返答(~N)\tALT-C"},
    separator,
    {CMD_NEXT_MESSAGE, "次(~N)\tALT-N"},
    {CMD_PREVIOUS_MESSAGE, "前(~P)\tALT-P"},
    {CMD_FIRST_MESSAGE, "先頭(~T)"},
    {CMD_LAST_MESSAGE, "末尾(~B)"},
    separator,
    // Shows F2 although the message window's accelerator table has no F2.
    {CMD_SAVE, "保存(~S)\tF2"},
    {CMD_APPEND_SAVE, "追加保存(~A)"},
    {CMD_PRINT, "印刷(~P)"},
    {CMD_EXIT, "終了(~X)\tF3"},
    separator,
    {CMD_COPY, "複写(~C)"},
    {CMD_SELECT_ALL, "全選択(~S)"},
};
// A pop-up without a bar: its items are commands directly, and its id is the resource id it is
// loaded by.
const MenuTemplate messageMenu = {RES_MESSAGE_WINDOW, of(messageItems)};

// --- 258: reply window pop-up ---

const MenuItemTemplate replyItems[] = {
    {CMD_SAVE, "保存(~S)\tF2"},
    {CMD_PRINT, "印刷(~P)"},
    {CMD_EXIT, "終了(~X)\tF3"},
    separator,
    {CMD_UNDO, "やり直し(~U)"},
    {CMD_COPY, "複写(~C)"},
    {CMD_CUT, "切り取り(~T)"},
    {CMD_PASTE, "貼り付け(~P)"},
    {CMD_DELETE, "削除(~D)"},
    {CMD_SELECT_ALL, "全選択(~S)"},
    separator,
    {CMD_FORMAT, "整形(~F)\tF6"},
};
// Save, Print and Exit use the same command ids as in the other menus, so what they act on depends
// on the window that receives them.
const MenuTemplate replyMenu = {RES_REPLY_WINDOW, of(replyItems)};

// --- 265: print preview window ---

const MenuItemTemplate printFileItems[] = {
    {CMD_PRINT_ZOOM, "表示(~D)..."},
    {CMD_PRINT, "印刷(~P)"},
    separator,
    {CMD_EXIT, "終了(~E)"},
};
const MenuTemplate printFileMenu = {MENU_FILE, of(printFileItems)};

const MenuItemTemplate printOptionItems[] = {
    {CMD_PRINT_MARGINS, "余白(~M)..."},
    {CMD_PRINT_PRINTER, "プリンタ(~S)..."},
    {CMD_PRINT_FORM, "用紙(~A)..."},
    {CMD_PRINT_FONT, "フォント(~F)..."},
};
const MenuTemplate printOptionMenu = {MENU_OPTIONS, of(printOptionItems)};

const MenuItemTemplate printItems[] = {
    {MENU_FILE, "ファイル(~F)...", MIS_TEXT | MIS_SUBMENU, 0, &printFileMenu},
    {MENU_OPTIONS, "オプション(~O)", MIS_TEXT | MIS_SUBMENU, 0, &printOptionMenu},
};
const MenuTemplate printMenu = {RES_PRINT_WINDOW, of(printItems)};

// Top-level menus only; their pop-ups are reached through the submenu pointers. Listing those too
// would enter MENU_FILE and MENU_OPTIONS twice, once for the main and once for the print window.
const MenuTemplate* const menus[] = {&mainMenu, &messageMenu, &replyMenu, &printMenu};

}  // namespace

// Returns a view of static data, so the item texts and submenu pointers stay valid after the call.
ResourceList<const MenuTemplate*> programMenus() { return of(menus); }

// Dialog templates of the settings window: its seven notebook pages and the header and footer
// option dialogs. Pages have no frame decorations; the notebook shows them behind its tabs.
#include "resources/dialogs_settings.h"

#include "resources/commands.h"
#include "resources/programTables.h"

namespace {

// Lacks WS_GROUP, so a text in this style stays in the group of the control before it. The files
// page relies on this between its radio buttons and the file name field.
constexpr ULONG kText = WS_VISIBLE | SS_TEXT | DT_LEFT | DT_VCENTER;
// WS_GROUP starts a new group at the label, which its field then belongs to; the next label ends
// that group. Arrow keys move within a group, Tab between tab stops.
constexpr ULONG kLabel = kText | WS_GROUP;
constexpr ULONG kEntry = WS_VISIBLE | WS_TABSTOP | ES_AUTOSCROLL | ES_MARGIN;
constexpr ULONG kButton = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
// SPBS_READONLY keeps users from typing a value: it changes through the arrows, within whatever
// limits are set at run time. SPBS_MASTER makes each spin button work by itself, without another
// one controlling it.
constexpr ULONG kSpin =
    WS_VISIBLE | WS_TABSTOP | SPBS_MASTER | SPBS_NUMERICONLY | SPBS_READONLY | SPBS_JUSTRIGHT;
constexpr ULONG kList = WS_VISIBLE | WS_TABSTOP | LS_HORZSCROLL;
// Without MLS_WORDWRAP long lines scroll sideways; the footer page adds that flag for its own text
// field.
constexpr ULONG kEditor = WS_VISIBLE | WS_TABSTOP | MLS_BORDER | MLS_VSCROLL | MLS_HSCROLL;
constexpr ULONG kGroupBox = WS_VISIBLE | WS_GROUP | SS_GROUPBOX;
// For the two option dialogs, which are windows of their own; the notebook pages pass 0 for their
// frame flags.
constexpr ULONG kOptionFrame = FCF_TITLEBAR | FCF_SYSMENU | FCF_DLGBORDER;

// Undo (the default button where given), Default and Help along the bottom of a page.
#define PAGE_BUTTONS(undoStyle, x, y)                                                  \
  {ControlClass::Button, BTN_UNDO, "やり直し", kButton | (undoStyle), (x), (y), 40, 14}, \
  {ControlClass::Button, BTN_DEFAULT, "省略値", kButton, (x) + 44, (y), 40, 14},        \
  {ControlClass::Button, BTN_HELP, "ヘルプ", kButton, (x) + 88, (y), 40, 14}

// The margins, tab, line and width labels have id 0, since no code needs to address them.
// LBL_KINSOKU_QUOTE is also used on the signature page: a control id has to be unique within one
// dialog, not across them. PAGE_BUTTONS with x 4 places the buttons at 4, 48 and 92, each 40 wide
// with a gap of 4. The check box toggles itself (BS_AUTOCHECKBOX), so its state is read from the
// control.
const ControlTemplate formatControls[] = {
    {ControlClass::Static, 0, "左余白", kLabel, 8, 98, 32, 8},
    {ControlClass::SpinButton, FMT_LEFT_MARGIN, nullptr, kSpin, 42, 96, 40, 12},
    {ControlClass::Static, 0, "タブ数", kLabel, 94, 98, 32, 8},
    {ControlClass::SpinButton, FMT_TAB_STOP, nullptr, kSpin, 128, 96, 40, 12},
    {ControlClass::Static, 0, "改行数", kLabel, 8, 78, 32, 8},
    {ControlClass::SpinButton, FMT_LINE_SPACE, nullptr, kSpin, 42, 76, 40, 12},
    {ControlClass::Static, 0, "文字幅", kLabel, 94, 78, 32, 8},
    {ControlClass::SpinButton, FMT_WIDTH, nullptr, kSpin, 128, 76, 40, 12},
    {ControlClass::Static, LBL_KINSOKU_QUOTE, "禁則", kLabel, 8, 58, 32, 8},
    {ControlClass::EntryField, FMT_KINSOKU, "", kEntry, 44, 58, 122, 8},
    {ControlClass::Button, FMT_MERGE, "連結モ－ド", WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_AUTOCHECKBOX,
     8, 36, 80, 10},
    PAGE_BUTTONS(BS_DEFAULT, 4, 4),
};
// Both zeros matter: no frame decorations, and no WS_VISIBLE, so the page stays hidden after
// loading.
const DialogTemplate formatPage = {DLG_FORMAT_PAGE, "FORMAT OPTIONS", 0, 0, 12, 6, 180, 120,
                                   of(formatControls)};

// The editor spans y 42 to 104 and its label starts at 106, so a taller editor needs the label
// moved as well.
const ControlTemplate signatureControls[] = {
    {ControlClass::Static, LBL_SIGNATURE, "署名", kLabel, 8, 106, 40, 8},
    {ControlClass::MultiLineEdit, SIG_SIGNATURE, "", kEditor, 8, 42, 164, 62},
    {ControlClass::Static, LBL_KINSOKU_QUOTE, "引用符", kLabel, 8, 26, 32, 8},
    {ControlClass::EntryField, SIG_QUOTE, "", kEntry, 44, 26, 60, 8},
    PAGE_BUTTONS(BS_DEFAULT, 4, 4),
};
const DialogTemplate signaturePage = {DLG_SIGNATURE_PAGE, "", 0, 0, 12, 6, 180, 120,
                                      of(signatureControls)};

// WS_GROUP on the first radio button opens a group that lasts until the next control with that
// flag, the upload name field. The three BS_AUTORADIOBUTTON controls in it clear one another when
// clicked; WS_GROUP on the second or third would split them and allow two to be checked. The arrow
// uses kText, so it does not end the group. One tab stop serves all three, with arrow keys moving
// between them.
const ControlTemplate filesControls[] = {
    {ControlClass::Static, 0, "アップロード・ファイル・タイプ", kGroupBox, 6, 96, 168, 56},
    {ControlClass::Button, FILES_FIXED, "固定", WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_AUTORADIOBUTTON,
     12, 130, 44, 10},
    {ControlClass::Button, FILES_ASK, "毎回指定", WS_VISIBLE | BS_AUTORADIOBUTTON, 62, 130, 52, 10},
    {ControlClass::Button, FILES_AUTOMATIC, "自動", WS_VISIBLE | BS_AUTORADIOBUTTON, 120, 130, 44, 10},
    {ControlClass::Static, FILES_ARROW, "↓", kText, 16, 120, 10, 8},
    {ControlClass::EntryField, FILES_UPLOAD_NAME, "", kEntry | WS_GROUP, 14, 110, 112, 8},
    {ControlClass::Button, BTN_BROWSE, "参照", kButton, 132, 107, 36, 14},
    {ControlClass::Static, FILES_NOTE, "次の起動時に有効になります", kText, 14, 99, 150, 8},
    {ControlClass::Static, FILES_EXTENSIONS, "拡張子", kGroupBox, 6, 22, 168, 72},
    {ControlClass::Static, 0, "ログファイル", kLabel, 12, 74, 76, 8},
    {ControlClass::EntryField, FILES_LOG_EXTENSION, "", kEntry, 92, 74, 74, 8},
    {ControlClass::Static, 0, "アップロード", kLabel, 12, 60, 76, 8},
    {ControlClass::EntryField, FILES_UPLOAD_EXTENSION, "", kEntry, 92, 60, 74, 8},
    {ControlClass::Static, 0, "単一メッセージ保存", kLabel, 12, 46, 76, 8},
    {ControlClass::EntryField, FILES_MESSAGE_EXTENSION, "", kEntry, 92, 46, 74, 8},
    {ControlClass::Static, 0, "メッセージ全体保存", kLabel, 12, 32, 76, 8},
    {ControlClass::EntryField, FILES_ALL_EXTENSION, "", kEntry, 92, 32, 74, 8},
    PAGE_BUTTONS(0, 4, 4),
};
// Taller than the other pages, because two group boxes are stacked: the lower spans y 22 to 94,
// the upper 96 to 152.
const DialogTemplate filesPage = {DLG_FILES_PAGE, "", 0, 0, 12, 6, 180, 156, of(filesControls)};

// With the buttons first in the array, Tab starts from them and not from the entry field. The sort
// box and its label lack WS_VISIBLE, and the box is also disabled, so neither appears nor takes
// input unless code changes that.
const ControlTemplate titleListControls[] = {
    PAGE_BUTTONS(0, 4, 4),
    {ControlClass::ComboBox, TITLE_LIST_SORT, nullptr,
     WS_DISABLED | WS_GROUP | WS_TABSTOP | CBS_DROPDOWNLIST, 64, 68, 88, 35},
    {ControlClass::EntryField, TITLE_LIST_TEXT, "", kEntry, 14, 46, 156, 8},
    {ControlClass::Static, LBL_TITLE_LIST_TEXT, "テキスト", kLabel, 12, 64, 32, 8},
    {ControlClass::Static, LBL_TITLE_LIST_SORT, "並び順", SS_TEXT | DT_RIGHT | DT_VCENTER | WS_GROUP,
     12, 96, 36, 8},
};
const DialogTemplate titleListPage = {DLG_TITLE_LIST_PAGE, "", 0, 0, 12, 6, 180, 120,
                                      of(titleListControls)};

// One browse button serves four directory fields. BS_NOPOINTERFOCUS lets a mouse click on it leave
// the keyboard focus where it was, so the field last used still has the focus when the command
// arrives. The other buttons are written out because their x positions, 9, 55 and 100, do not fit
// the 44-unit step of PAGE_BUTTONS.
const ControlTemplate directoryControls[] = {
    {ControlClass::Static, 101, "ディレクトリ", kGroupBox, 6, 27, 169, 109},
    {ControlClass::Static, 102, "ダウンロード", kLabel, 12, 113, 53, 8},
    {ControlClass::EntryField, DIR_DOWNLOAD, "", kEntry, 75, 113, 94, 8},
    {ControlClass::Static, 104, "アップロード", kLabel, 12, 96, 53, 8},
    {ControlClass::EntryField, DIR_UPLOAD, "", kEntry, 75, 96, 94, 8},
    {ControlClass::Static, 106, "全メッセージ", kLabel, 12, 81, 53, 8},
    {ControlClass::EntryField, DIR_ALL_SAVE, "", kEntry, 75, 81, 94, 8},
    {ControlClass::Static, 108, "１メッセージ", kLabel, 12, 64, 53, 8},
    {ControlClass::EntryField, DIR_MESSAGE, "", kEntry, 75, 64, 94, 8},
    {ControlClass::Button, BTN_BROWSE, "参　照", kButton | BS_NOPOINTERFOCUS, 126, 39, 40, 14},
    {ControlClass::Button, BTN_UNDO, "やり直し", kButton, 9, 6, 40, 14},
    {ControlClass::Button, BTN_DEFAULT, "省略値", kButton, 55, 6, 40, 14},
    {ControlClass::Button, BTN_HELP, "ヘルプ", kButton, 100, 6, 40, 14},
};
const DialogTemplate directoryPage = {DLG_DIRECTORY_PAGE, "KAPO - ディレクトリ設定", 0, 0, 12, 6,
                                      181, 143, of(directoryControls)};

// The page has no Undo or Default button, so code that handles the buttons of all pages must not
// expect them here. The lists stand side by side: services from x 0 to 90, options from 92 to 184.
const ControlTemplate headerControls[] = {
    {ControlClass::Button, BTN_HELP, "ヘルプ", kButton, 6, 4, 40, 14},
    {ControlClass::Button, BTN_NEW, "新規作成", kButton, 49, 4, 40, 14},
    {ControlClass::ListBox, HDR_BBS_LIST, nullptr, kList, 0, 22, 90, 89},
    {ControlClass::ListBox, HDR_OPTION_LIST, nullptr, kList, 92, 22, 92, 89},
    {ControlClass::Static, LBL_BBS, "ＢＢＳ", kLabel, 0, 110, 70, 8},
    {ControlClass::Static, LBL_OPTION, "オプション", kLabel, 92, 110, 70, 8},
};
const DialogTemplate headerPage = {DLG_HEADER_PAGE, "", 0, 0, 13, 8, 189, 120, of(headerControls)};

// The text field wraps its lines, whereas the editor of the footer option dialog scrolls them. Its
// WS_GROUP separates it from the list and buttons before it.
const ControlTemplate footerControls[] = {
    {ControlClass::Button, BTN_HELP, "ヘルプ", kButton, 109, 105, 40, 14},
    {ControlClass::Button, BTN_NEW, "新規作成", kButton, 109, 87, 40, 14},
    {ControlClass::ListBox, FTR_BBS_LIST, nullptr, kList, 3, 57, 91, 57},
    {ControlClass::Static, LBL_BBS, "ＢＢＳ", kLabel, 3, 113, 70, 8},
    {ControlClass::MultiLineEdit, FTR_TEXT, "", kEditor | WS_GROUP | MLS_WORDWRAP, 3, 3, 147, 40},
    {ControlClass::Static, 302, "フッタ", kLabel, 3, 45, 35, 8},
};
const DialogTemplate footerPage = {DLG_FOOTER_PAGE, "", 0, 0, 10, 5, 160, 123, of(footerControls)};

// OK, Cancel and Delete along the bottom of an option dialog, the help button at its right.
#define OPTION_BUTTONS                                                                       \
  {ControlClass::Button, 1, "了　解", kButton | WS_GROUP, 6, 4, 40, 14},                     \
  {ControlClass::Button, 2, "取　消", kButton, 49, 4, 40, 14},                               \
  {ControlClass::Button, BTN_DELETE, "削　除", kButton, 92, 4, 40, 14}

// CBS_DROPDOWN lets the user type a service name that is not in the list, unlike CBS_DROPDOWNLIST.
// The combo box spans y 65 to 100 with its list included, so when opened it covers the option name
// field at 74 to 82.
const ControlTemplate headerOptionControls[] = {
    {ControlClass::ComboBox, OPT_BBS, nullptr, WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWN, 37, 65, 118, 35},
    {ControlClass::EntryField, OPT_OPTION_NAME, "", kEntry, 39, 74, 114, 8},
    {ControlClass::MultiLineEdit, OPT_HEADER_TEXT, "", kEditor, 6, 25, 149, 40},
    OPTION_BUTTONS,
    {ControlClass::Static, LBL_OPTION, "Option", kLabel, 8, 73, 30, 8},
    {ControlClass::Static, LBL_BBS, "BBS", kText, 8, 91, 30, 8},
    {ControlClass::Button, BTN_HELP, "？", kButton, 135, 4, 21, 14},
};
// Starts hidden, which lets the fields be filled before the dialog is shown.
const DialogTemplate headerOption = {DLG_HEADER_OPTION, "ヘッダオプションの設定", kOptionFrame, 0,
                                     12, 6, 163, 110, of(headerOptionControls)};

// There is no option name here, and the editor takes up that space: it reaches from y 25 to 82,
// against 25 to 65 in the header dialog.
const ControlTemplate footerOptionControls[] = {
    {ControlClass::ComboBox, FOPT_BBS, nullptr, WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWN, 37, 65, 118, 35},
    {ControlClass::MultiLineEdit, FOPT_FOOTER_TEXT, "", kEditor, 6, 25, 149, 57},
    OPTION_BUTTONS,
    {ControlClass::Static, LBL_BBS, "BBS", kText, 8, 91, 30, 8},
    {ControlClass::Button, BTN_HELP, "？", kButton, 135, 4, 21, 14},
};
const DialogTemplate footerOption = {DLG_FOOTER_OPTION, "フッタオプションの設定", kOptionFrame, 0,
                                     12, 6, 163, 110, of(footerOptionControls)};

#undef PAGE_BUTTONS
#undef OPTION_BUTTONS

// Holds the pages first and the two option dialogs last. A page that is defined but not entered
// here cannot be found through the program's dialog table.
const DialogTemplate* const dialogs[] = {&formatPage,  &signaturePage, &filesPage,
                                         &titleListPage, &directoryPage, &headerPage,
                                         &footerPage,  &headerOption,  &footerOption};

}  // namespace

// The view points into the static array, so it can be kept for as long as the program runs.
ResourceList<const DialogTemplate*> settingsDialogs() { return of(dialogs); }

/*
 * Builds the resource set that the window-system tests load from: dialogs, a menu bar,
 * accelerators, images, a string and the help tables, all as constant arrays. Small tables are
 * defined before those that point at them, and testResources hands the outermost array of each
 * kind to one TableResourceSet. The tests repeat ids, positions and texts from here, so a value
 * changed here may have to be changed there as well. A template left out of its pointer array is
 * not part of the set.
 */
#include "platform/pm/tests/testresources.h"

namespace {

const SliderData sliderData = {100, 0, 100, 0};

// The order counts: the first WS_TABSTOP is the one offered the focus, and each WS_GROUP ends the
// group before it, which keeps the two radio buttons apart from the check box. Positions and sizes
// are dialog units from the bottom left.
const ControlTemplate allControls[] = {
    {ControlClass::Static, ID_TEXT, "日本語の静的テキスト", WS_VISIBLE | SS_TEXT | DT_LEFT, 8, 196, 120, 8},
    {ControlClass::Static, ID_GROUP, "グループ", WS_VISIBLE | SS_GROUPBOX, 4, 120, 130, 70},
    {ControlClass::Static, ID_ICON, nullptr, WS_VISIBLE | SS_ICON, 140, 186, 20, 16, IMG_ICON},
    {ControlClass::Button, ID_RADIO1, "ラジオ一", WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_AUTORADIOBUTTON, 10, 168, 60, 10},
    {ControlClass::Button, ID_RADIO2, "ラジオ二", WS_VISIBLE | BS_AUTORADIOBUTTON, 10, 156, 60, 10},
    {ControlClass::Button, ID_CHECK, "チェック", WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_AUTOCHECKBOX, 10, 140, 60, 10},
    {ControlClass::Button, ID_GRAPHIC, "#400", WS_VISIBLE | BS_PUSHBUTTON | BS_BITMAP | BS_NOPOINTERFOCUS, 80, 140, 23, 23},
    {ControlClass::EntryField, ID_ENTRY, "", WS_VISIBLE | WS_TABSTOP | ES_MARGIN | ES_AUTOSCROLL, 140, 160, 80, 10},
    {ControlClass::EntryField, ID_READONLY, "読取専用", WS_VISIBLE | ES_MARGIN | ES_READONLY | ES_RIGHT, 140, 144, 80, 10},
    {ControlClass::MultiLineEdit, ID_MLE, "", WS_VISIBLE | WS_TABSTOP | MLS_WORDWRAP | MLS_BORDER | MLS_VSCROLL, 230, 120, 120, 80},
    {ControlClass::ListBox, ID_LIST, nullptr, WS_VISIBLE | WS_TABSTOP | LS_HORZSCROLL, 4, 40, 90, 74},
    {ControlClass::ComboBox, ID_DROPLIST, nullptr, WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, 100, 40, 70, 50},
    {ControlClass::ComboBox, ID_COMBO, nullptr, WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWN, 100, 16, 70, 50},
    {ControlClass::SpinButton, ID_SPIN, nullptr, WS_VISIBLE | WS_TABSTOP | SPBS_MASTER | SPBS_NUMERICONLY | SPBS_FASTSPIN, 100, 100, 40, 12},
    {ControlClass::Slider, ID_SLIDER, nullptr, WS_VISIBLE | SLS_HORIZONTAL | SLS_READONLY | SLS_RIBBONSTRIP | SLS_SNAPTOINCREMENT, 180, 80, 170, 28, 0, &sliderData},
    {ControlClass::Canvas, ID_CANVAS, nullptr, WS_VISIBLE, 180, 40, 60, 30},
    {ControlClass::Notebook, ID_BOOK, nullptr, WS_VISIBLE | BKS_MAJORTABTOP, 250, 24, 100, 50},
    {ControlClass::Button, ID_OK, "了　解", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | BS_DEFAULT, 6, 4, 40, 14},
    {ControlClass::Button, ID_CANCEL, "取　消", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 49, 4, 40, 14},
};

const DialogTemplate allDialog = {DLG_ALL, "すべての部品", FCF_TITLEBAR | FCF_SYSMENU | FCF_DLGBORDER, 0,
                                  10, 10, 360, 210, of(allControls)};

// Repeats ids of allControls, which is possible because an id is looked up within one dialog.
const ControlTemplate smallControls[] = {
    {ControlClass::EntryField, ID_ENTRY, "", WS_VISIBLE | WS_TABSTOP | ES_MARGIN, 10, 40, 80, 10},
    {ControlClass::Button, ID_OK, "了　解", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | BS_DEFAULT, 6, 4, 40, 14},
    {ControlClass::Button, ID_CANCEL, "取　消", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 49, 4, 40, 14},
};
const DialogTemplate smallDialog = {DLG_SMALL, "小さな対話", FCF_TITLEBAR | FCF_SYSMENU | FCF_DLGBORDER, 0,
                                    20, 20, 148, 84, of(smallControls)};

const DialogTemplate* dialogs[] = {&allDialog, &smallDialog};

// The key names after the tab are display text; the keys themselves are bound in the accelerator
// table below, F5 to open and F2 to save.
const MenuItemTemplate fileItems[] = {
    {CMD_OPEN_T, "開く(~O)\tF5"},
    {CMD_SAVE_T, "保存(~S)\tF2", MIS_TEXT, MIA_DISABLED},
    {0, nullptr, MIS_SEPARATOR},
    {CMD_EXIT_T, "終了(~X)"},
};
const MenuTemplate fileMenu = {301, of(fileItems)};
const MenuItemTemplate barItems[] = {
    {301, "ファイル(~F)", MIS_TEXT | MIS_SUBMENU, 0, &fileMenu},
};
const MenuTemplate barMenu = {MENU_TEST, of(barItems)};
const MenuTemplate* menus[] = {&barMenu};

// AF_CHAR compares the character, so X and x need an entry each to work with and without Shift.
const AccelEntry keys[] = {
    {AF_VIRTUALKEY, VK_F2, CMD_SAVE_T},
    {AF_VIRTUALKEY, VK_F5, CMD_OPEN_T},
    {AF_CHAR | AF_ALT, 'X', CMD_EXIT_T},
    {AF_CHAR | AF_ALT, 'x', CMD_EXIT_T},
};
const AccelTableTemplate accel = {ACCEL_TEST, 932, of(keys)};
const AccelTableTemplate* accels[] = {&accel};

const PaletteEntry palette[] = {{' ', 0}, {'k', 0xFF000000u}, {'R', 0xFFFF0000u}};
// Ten rows of ten palette characters. Adjacent literals join into one string without breaks, so a
// row of another length would shift the rows after it. The width and height in images have to
// agree.
const char buttonPixels[] =
    "kkkkkkkkkk"
    "kRRRRRRRRk"
    "kRkkkkkkRk"
    "kRkRRRRkRk"
    "kRkRkkRkRk"
    "kRkRkkRkRk"
    "kRkRRRRkRk"
    "kRkkkkkkRk"
    "kRRRRRRRRk"
    "kkkkkkkkkk";
const ImageResource images[] = {
    {IMG_BUTTON, ImageKind::Bitmap, 10, 10, buttonPixels, of(palette)},
    {IMG_ICON, ImageKind::Pointer, 10, 10, buttonPixels, of(palette)},
};

const StringEntry strings[] = {{STR_HELLO, "こんにちは"}};

const HelpSubtableEntry subEntries[] = {{9, 1100}};
const HelpSubtableTemplate subtable = {HELP_SUBTABLE, of(subEntries)};
const HelpSubtableTemplate* subtables[] = {&subtable};
// For a frame with the id MENU_TEST, item 9 leads to panel 1100 through the subtable; an item not
// listed there falls back to the extended help, panel 100.
const HelpTableEntry tableEntries[] = {{MENU_TEST, HELP_SUBTABLE, 100}};
const HelpTableTemplate table = {HELP_TABLE, of(tableEntries)};
const HelpTableTemplate* tables[] = {&table};

}  // namespace

// The set is built on the first call and kept until the program ends, which the callers need as
// they register its address.
const ResourceSet& testResources() {
  static const TableResourceSet set(ResourceTables{of(strings), of(menus), of(accels),
                                                   of(dialogs), of(images), of(tables),
                                                   of(subtables)});
  return set;
}

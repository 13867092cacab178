/*
 * Holds the resources of the window tests as constant tables: two dialogs, a menu bar and a popup
 * menu, accelerators, images, a string and help tables. Entries refer to each other by id or by
 * address, and the lists of pointers further down gather them by kind. One function wraps these
 * lists in a single resource set, which the test fixture registers for each test.
 */
#include "platform/iclui/tests/window_resources.h"

namespace {

const SliderData sliderData = {100, 0, 100, 0};

// The order matters for the radio buttons: WS_GROUP on the first opens the group, and the next
// WS_GROUP, on the check box, closes it. Positions count from the bottom left, so larger y values
// stand higher.
const ControlTemplate allControls[] = {
    {ControlClass::Static, ID_TEXT, "ラベル", WS_VISIBLE | SS_TEXT | DT_LEFT | DT_VCENTER, 4, 140, 60, 8},
    {ControlClass::EntryField, ID_ENTRY, "", WS_VISIBLE | WS_TABSTOP | ES_AUTOSCROLL | ES_MARGIN, 70, 140, 80, 8},
    {ControlClass::MultiLineEdit, ID_MLE, "", WS_VISIBLE | WS_TABSTOP | MLS_WORDWRAP | MLS_BORDER | MLS_VSCROLL, 4, 96, 146, 40},
    {ControlClass::ListBox, ID_LIST, nullptr, WS_VISIBLE | WS_TABSTOP, 4, 50, 70, 40},
    {ControlClass::ComboBox, ID_DROPLIST, nullptr, WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, 80, 50, 70, 40},
    {ControlClass::ComboBox, ID_DROPDOWN, nullptr, WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWN, 80, 30, 70, 40},
    {ControlClass::SpinButton, ID_SPIN, nullptr, WS_VISIBLE | WS_TABSTOP | SPBS_NUMERICONLY | SPBS_READONLY | SPBS_JUSTRIGHT | SPBS_MASTER, 160, 140, 40, 12},
    {ControlClass::Slider, ID_SLIDER, nullptr, WS_VISIBLE | SLS_READONLY | SLS_RIBBONSTRIP | SLS_SNAPTOINCREMENT, 160, 110, 100, 24, 0, &sliderData},
    {ControlClass::Static, ID_GROUP, "グループ", WS_VISIBLE | SS_GROUPBOX, 160, 56, 100, 50},
    {ControlClass::Button, ID_RADIO1, "一", WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_AUTORADIOBUTTON, 164, 86, 30, 10},
    {ControlClass::Button, ID_RADIO2, "二", WS_VISIBLE | BS_AUTORADIOBUTTON, 196, 86, 30, 10},
    {ControlClass::Button, ID_RADIO3, "三", WS_VISIBLE | BS_AUTORADIOBUTTON, 228, 86, 30, 10},
    {ControlClass::Button, ID_CHECK, "連結", WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_AUTOCHECKBOX, 164, 62, 60, 10},
    {ControlClass::Static, ID_ICON, nullptr, WS_VISIBLE | SS_ICON, 270, 140, 20, 20, IMG_ICON},
    {ControlClass::Notebook, ID_NOTEBOOK, nullptr, WS_VISIBLE | BKS_SPIRALBIND, 270, 30, 100, 100},
    {ControlClass::Button, ID_GRAPHIC, "#5101", WS_VISIBLE | BS_PUSHBUTTON | BS_BITMAP | BS_NOPOINTERFOCUS, 270, 4, 23, 23},
    {ControlClass::Button, 1, "了解", WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_PUSHBUTTON | BS_DEFAULT, 4, 4, 40, 14},
    {ControlClass::Button, 2, "取消", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 48, 4, 40, 14},
    {ControlClass::Button, ID_OTHER, "その他", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 92, 4, 40, 14},
};
const DialogTemplate allDialog = {DLG_ALL, "全部のコントロール", FCF_TITLEBAR | FCF_SYSMENU | FCF_DLGBORDER, 0,
                                  10, 10, 380, 156, of(allControls)};

const ControlTemplate pageControls[] = {
    {ControlClass::EntryField, ID_PAGE_ENTRY, "", WS_VISIBLE | WS_TABSTOP | ES_AUTOSCROLL | ES_MARGIN, 4, 40, 80, 8},
    {ControlClass::Button, 8177, "やり直し", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 4, 4, 40, 14},
};
// No title and no frame flags, because the page is placed inside a notebook.
const DialogTemplate pageDialog = {DLG_PAGE, "", 0, 0, 0, 0, 120, 60, of(pageControls)};

// A dialog is found only if it is listed here; defining its template is not enough.
const DialogTemplate* const dialogs[] = {&allDialog, &pageDialog};

// The tilde marks the letter that selects the item, and the text after the tab is only shown. The
// key itself is bound in the accelerator table, so the two must be changed together.
const MenuItemTemplate fileItems[] = {
    {CMD_OPEN, "開く(~O)\tF5"},
    {0, nullptr, MIS_SEPARATOR},
    {CMD_CHECKED, "情報表示(~D)"},
    {CMD_EXIT, "終了(~X)"},
};
const MenuTemplate fileMenu = {MENU_FILE, of(fileItems)};
const MenuItemTemplate barItems[] = {
    {MENU_FILE, "ファイル(~F)", MIS_TEXT | MIS_SUBMENU, 0, &fileMenu},
};
// The menu bar, the accelerator table and the help table row share the id RES_FRAME, which ties
// them all to a frame created with that id.
const MenuTemplate barMenu = {RES_FRAME, of(barItems)};
const MenuItemTemplate popupItems[] = {
    {CMD_POPUP, "複写(~C)"},
};
const MenuTemplate popupMenu = {MENU_POPUP, of(popupItems)};
const MenuTemplate* const menus[] = {&barMenu, &popupMenu};

// Character entries tell upper and lower case apart, so Alt+N needs both forms to work with and
// without Shift.
const AccelEntry keys[] = {
    {AF_VIRTUALKEY, VK_F5, CMD_OPEN},
    {AF_CHAR | AF_ALT, 'N', CMD_ALT_N},
    {AF_CHAR | AF_ALT, 'n', CMD_ALT_N},
};
const AccelTableTemplate accel = {RES_FRAME, 932, of(keys)};
const AccelTableTemplate* const accels[] = {&accel};

const PaletteEntry palette[] = {{' ', 0x00000000u}, {'k', 0xFF000000u}, {'R', 0xFFFF0000u}};
// The four strings join into 16 characters, one for each pixel, row by row. Their number must
// match the 4 by 4 size given in the images, and each character needs a palette entry.
const char iconPixels[] =
    "kkkk"
    "kRRk"
    "kRRk"
    "kkkk";
const ImageResource images[] = {
    {IMG_ICON, ImageKind::Pointer, 4, 4, iconPixels, of(palette)},
    {IMG_BITMAP, ImageKind::Bitmap, 4, 4, iconPixels, of(palette)},
};

const StringEntry strings[] = {{5500, "説明"}};

const HelpSubtableEntry subtableEntries[] = {{CMD_OPEN, PANEL_OPEN}};
const HelpSubtableTemplate subtable = {HELP_SUBTABLE, of(subtableEntries)};
const HelpSubtableTemplate* const subtables[] = {&subtable};
// For RES_FRAME this gives PANEL_FRAME as the general help and a subtable that leads from CMD_OPEN
// to PANEL_OPEN. The help tests rely on no other frame having a row.
const HelpTableEntry tableEntries[] = {{RES_FRAME, HELP_SUBTABLE, PANEL_FRAME}};
const HelpTableTemplate table = {HELP_TABLE, of(tableEntries)};
const HelpTableTemplate* const tables[] = {&table};

}  // namespace

const ResourceSet& windowTestResources() {
  // Built on the first call and kept until the program ends, so the fixture may hold its address.
  // The lists are passed by position and must keep this order.
  static const TableResourceSet set(ResourceTables{of(strings), of(menus), of(accels), of(dialogs),
                                                   of(images), of(tables), of(subtables)});
  return set;
}

// Dialog templates of printing: printer, form, margins and zoom settings, and the abort dialog.
#include "resources/dialogs_print.h"

namespace {

// The values match PM's DID_OK and DID_CANCEL. Esc also produces the cancel id, so a renumbered
// button would no longer share its handling with that key.
constexpr ULONG okButton = 1, cancelButton = 2;  // the dialogs' OK and Cancel
// A dialog border cannot be dragged to another size, which fits controls placed at fixed
// coordinates.
constexpr ULONG settingsFrame = FCF_TITLEBAR | FCF_SYSMENU | FCF_DLGBORDER;
constexpr ULONG button = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr ULONG text = WS_VISIBLE | SS_TEXT | DT_LEFT;
// ES_AUTOSCROLL lets the user type past the visible width of the field.
constexpr ULONG entry = WS_VISIBLE | WS_TABSTOP | ES_MARGIN | ES_AUTOSCROLL;

// Each row ends with x, y, width and height in dialog units. PM counts y upwards from the bottom,
// so OK at 66 stands above Cancel at 48.
const ControlTemplate printerControls[] = {
    {ControlClass::ListBox, DID_PRINTER_LIST, nullptr, WS_VISIBLE | WS_TABSTOP | LS_HORZSCROLL, 2, 4, 93, 76},
    {ControlClass::Button, okButton, "了　解", button, 102, 66, 40, 14},
    {ControlClass::Button, cancelButton, "取　消", button, 102, 48, 40, 14},
};
const DialogTemplate printerDialog = {DLG_PRINT_PRINTER, "プリンタ選択", settingsFrame, 0,
                                      38, 27, 148, 84, of(printerControls)};

// The list reaches from 26 to 26 + 68 = 94, exactly where its label begins. Making it taller means
// moving the label and enlarging the dialog.
const ControlTemplate formControls[] = {
    {ControlClass::ListBox, DID_FORM_LIST, nullptr, WS_VISIBLE | WS_TABSTOP | LS_HORZSCROLL, 3, 26, 173, 68},
    {ControlClass::Static, DID_FORM_LABEL, "用紙名", text, 3, 94, 37, 8},
    {ControlClass::Button, okButton, "了  解", button | BS_DEFAULT, 6, 4, 40, 14},
    {ControlClass::Button, cancelButton, "取  消", button, 49, 4, 40, 14},
};
const DialogTemplate formDialog = {DLG_PRINT_FORM, "用紙選択", settingsFrame, 0,
                                   12, 6, 184, 110, of(formControls)};

// Row order is also the Tab order in PM: left, top, right, bottom, the buttons, then the line
// spacing. The combo box's height of 35 includes its opened list, so the closed field sits at the
// upper end, near 44, level with its label at 34.
const ControlTemplate marginControls[] = {
    {ControlClass::Static, 0, "左", text, 11, 85, 20, 8},
    {ControlClass::Static, 102, "右", text, 71, 84, 20, 8},
    {ControlClass::Static, 103, "上", text, 11, 60, 20, 8},
    {ControlClass::Static, 104, "下", text, 71, 61, 20, 8},
    {ControlClass::EntryField, DID_MARGIN_LEFT, "", entry, 31, 85, 32, 8},
    {ControlClass::EntryField, DID_MARGIN_TOP, "", entry, 31, 60, 32, 8},
    {ControlClass::EntryField, DID_MARGIN_RIGHT, "", entry, 92, 85, 32, 8},
    {ControlClass::EntryField, DID_MARGIN_BOTTOM, "", entry, 91, 62, 32, 8},
    {ControlClass::Button, okButton, "了  解", button | BS_DEFAULT, 6, 4, 40, 14},
    {ControlClass::Button, cancelButton, "取　消", button, 49, 4, 40, 14},
    {ControlClass::Static, DID_MARGIN_GROUP, "余白", WS_VISIBLE | SS_GROUPBOX, 4, 50, 135, 55},
    {ControlClass::ComboBox, DID_LINE_SPACING, nullptr, WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, 91, 9, 48, 35},
    {ControlClass::Static, DID_LINE_SPACING_LABEL, "行間", text, 62, 34, 20, 8},
};
const DialogTemplate marginDialog = {DLG_PRINT_MARGINS, "余白の設定", settingsFrame, 0,
                                     67, 34, 148, 108, of(marginControls)};

// The row gives the spin button neither a range nor a starting value, so both have to be set once
// the dialog exists.
const ControlTemplate zoomControls[] = {
    {ControlClass::SpinButton, DID_ZOOM_SPIN, nullptr, WS_VISIBLE | WS_TABSTOP | SPBS_NUMERICONLY | SPBS_MASTER, 10, 49, 27, 12},
    {ControlClass::Static, DID_ZOOM_LABEL, "倍率", text, 10, 66, 57, 8},
    {ControlClass::Button, okButton, "了　解", button | BS_DEFAULT, 6, 4, 40, 14},
    {ControlClass::Button, cancelButton, "取　消", button, 49, 4, 40, 14},
    {ControlClass::Static, DID_ZOOM_PERCENT, "%", text, 41, 49, 10, 8},
};
const DialogTemplate zoomDialog = {DLG_PRINT_ZOOM, "表示設定", settingsFrame, 0,
                                   12, 6, 148, 84, of(zoomControls)};

const ControlTemplate abortControls[] = {
    {ControlClass::Static, 0, "印刷中のページ", text, 12, 55, 64, 8},
    {ControlClass::Button, cancelButton, "中  断", button, 6, 4, 40, 14},
    {ControlClass::EntryField, DID_ABORT_PAGE, "", WS_VISIBLE | ES_MARGIN | ES_RIGHT | ES_READONLY, 81, 55, 32, 8},
};
// Without FCF_SYSMENU there is no system menu to close the window from, which leaves the cancel
// button as the control for stopping.
const DialogTemplate abortDialog = {DLG_PRINT_ABORT, "印刷中．．．", FCF_TITLEBAR | FCF_DLGBORDER, 0,
                                    37, 72, 148, 84, of(abortControls)};

// Only templates listed here are handed on by printDialogs, so a new dialog needs an entry as well
// as its definition.
const DialogTemplate* const dialogs[] = {&printerDialog, &formDialog, &marginDialog, &zoomDialog,
                                         &abortDialog};

}  // namespace

ResourceList<const DialogTemplate*> printDialogs() { return of(dialogs); }

// Dialog templates of the log document: the progress dialog, the service selection and the
// header selection.
#include "resources/dialogs_document.h"

namespace {

// Spacing 0 leaves the distance between the 100 increments to the slider, on both scales. The
// indicator keeps a pointer to this object, so it needs static storage, as it has here.
const SliderData progressScales = {100, 0, 100, 0};

// Since y grows upwards, the button at y 4 sits lowest, the indicator fills 28 to 56 and the text
// comes above it at 64. The button is the sole tab stop.
const ControlTemplate progressControls[] = {
    {ControlClass::Slider, ID_PROGRESS_INDICATOR, nullptr,
     WS_VISIBLE | SLS_READONLY | SLS_RIBBONSTRIP | SLS_SNAPTOINCREMENT, 0, 28, 148, 28, 0,
     &progressScales},
    {ControlClass::Static, ID_PROGRESS_TEXT, "TEXT", WS_VISIBLE | SS_TEXT | DT_CENTER | DT_VCENTER,
     0, 64, 148, 8},
    {ControlClass::Button, 2, "中 止", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 4, 4, 40, 14},
};
// Hidden when loaded: the worker shows it when its work begins.
const DialogTemplate progressDialog = {DLG_PROGRESS, "", FCF_TITLEBAR | FCF_DLGBORDER, 0,
                                       12, 4, 148, 84, of(progressControls)};

// The label and entry field below the list are never shown nor used.
const ControlTemplate bbsSelectControls[] = {
    {ControlClass::Button, 1, "了　解", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | BS_DEFAULT,
     102, 80, 40, 14},
    {ControlClass::Static, ID_BBS_LABEL, "BBS", WS_VISIBLE | SS_TEXT | DT_LEFT | DT_TOP,
     8, 85, 75, 8},
    {ControlClass::ListBox, ID_BBS_LIST, nullptr, WS_VISIBLE | WS_TABSTOP, 8, 33, 75, 48},
    {ControlClass::Static, ID_BBS_HIDDEN_LABEL, "引用符", SS_TEXT | DT_LEFT | DT_TOP, 8, 20, 75, 8},
    {ControlClass::EntryField, ID_BBS_HIDDEN_ENTRY, "", ES_MARGIN | ES_AUTOSCROLL, 10, 7, 71, 8},
};
// With WS_VISIBLE this dialog appears as it loads, before code running after the load can fill the
// list.
const DialogTemplate bbsSelectDialog = {DLG_BBS_SELECT, "ＢＢＳの選択",
                                        FCF_TITLEBAR | FCF_DLGBORDER, WS_VISIBLE,
                                        12, 6, 148, 98, of(bbsSelectControls)};

// Template order is tab order, so the list comes before the button.
const ControlTemplate headerSelectControls[] = {
    {ControlClass::ListBox, ID_HEADER_LIST, nullptr, WS_VISIBLE | WS_TABSTOP, 6, 0, 68, 84},
    {ControlClass::Button, 1, "了　解 ", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 81, 67, 40, 14},
};
// FCF_SYSMENU gives this frame a system menu, which the other two dialogs lack.
const DialogTemplate headerSelectDialog = {DLG_HEADER_SELECT, "ヘッダの選択",
                                           FCF_TITLEBAR | FCF_SYSMENU | FCF_DLGBORDER, WS_VISIBLE,
                                           6, 6, 126, 84, of(headerSelectControls)};

// A template has to be entered here to reach the program's dialog table; defining it above is not
// enough.
const DialogTemplate* const dialogs[] = {&progressDialog, &bbsSelectDialog, &headerSelectDialog};

}  // namespace

// The result is a pointer and a count, not a copy; it stays valid because the array is static.
ResourceList<const DialogTemplate*> documentDialogs() { return of(dialogs); }

// Help table of the main program: which panel the help manager shows for a window and its items.
#include "resources/commands.h"
#include "resources/programTables.h"

namespace {

// Items share one panel per pull-down menu, so help on Open and on Print leads to the same text. A
// new menu command needs a line here to get help of its own.
const HelpSubtableEntry mainWindowItems[] = {
    {CMD_OPEN, PANEL_FILE_MENU},         {CMD_SAVE, PANEL_FILE_MENU},
    {CMD_PRINT, PANEL_FILE_MENU},        {CMD_EXIT, PANEL_FILE_MENU},
    {CMD_SWITCH_WINDOW, PANEL_FILE_MENU}, {518, PANEL_FILE_MENU},  // 518: no menu item of its own
    {CMD_APPEND_SAVE, PANEL_FILE_MENU},
    {CMD_INFO_WINDOW, PANEL_OPTIONS_MENU}, {CMD_CHOOSE_BBS, PANEL_OPTIONS_MENU},
    {CMD_FONT, PANEL_OPTIONS_MENU},        {CMD_SETTINGS, PANEL_OPTIONS_MENU},
    {CMD_HELP, PANEL_HELP_MENU},         {CMD_KEYS_HELP, PANEL_HELP_MENU},
    {CMD_HELP_USAGE, PANEL_HELP_MENU},   {CMD_PRODUCT_INFO, PANEL_HELP_MENU},
};
const HelpSubtableTemplate mainWindowSubtable = {HELP_SUBTABLE_MAIN_WINDOW, of(mainWindowItems)};

// Controls of the settings pages: format, signature, files, header.
const HelpSubtableEntry settingsWindowItems[] = {
    {4113, PANEL_FORMAT_PAGE},    {4114, PANEL_FORMAT_PAGE},    {4115, PANEL_FORMAT_PAGE},
    {4116, PANEL_FORMAT_PAGE},    {4117, PANEL_FORMAT_PAGE},    {4118, PANEL_FORMAT_PAGE},
    {4146, PANEL_SIGNATURE_PAGE}, {4147, PANEL_SIGNATURE_PAGE},
    {4210, PANEL_FILES_PAGE},     {4211, PANEL_FILES_PAGE},
    {4257, PANEL_HEADER_PAGE},    {4258, PANEL_HEADER_PAGE},
};
// Its id must match the one in the help table entry below, since the two are joined by number and
// not by pointer.
const HelpSubtableTemplate settingsWindowSubtable = {HELP_SUBTABLE_SETTINGS_WINDOW,
                                                     of(settingsWindowItems)};

// Help on CMD_OPEN goes from RES_MAIN_WINDOW to HELP_SUBTABLE_MAIN_WINDOW and there to
// PANEL_FILE_MENU. The third value is the panel for the window as a whole.
const HelpTableEntry mainHelpEntries[] = {
    {RES_MAIN_WINDOW, HELP_SUBTABLE_MAIN_WINDOW, PANEL_MAIN_WINDOW},
    {WID_SETTINGS_WINDOW, HELP_SUBTABLE_SETTINGS_WINDOW, PANEL_SETTINGS_WINDOW},
};
const HelpTableTemplate mainHelpTable = {HELP_TABLE_MAIN, of(mainHelpEntries)};

const HelpTableTemplate* const helpTables[] = {&mainHelpTable};
// A subtable named by a help table entry must also be listed here, or its id leads nowhere.
const HelpSubtableTemplate* const helpSubtables[] = {&mainWindowSubtable, &settingsWindowSubtable};

}  // namespace

ResourceList<const HelpTableTemplate*> programHelpTables() { return of(helpTables); }
ResourceList<const HelpSubtableTemplate*> programHelpSubtables() { return of(helpSubtables); }

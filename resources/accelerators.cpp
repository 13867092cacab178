// Accelerator tables of the main window and the text windows. F1 is left to the help manager.
#include "resources/commands.h"
#include "resources/programTables.h"

namespace {

const AccelEntry mainKeys[] = {
    {AF_VIRTUALKEY, VK_F2, CMD_SAVE},
    {AF_VIRTUALKEY, VK_F3, CMD_EXIT},
    {AF_VIRTUALKEY, VK_F5, CMD_OPEN},
    {AF_CHAR | AF_ALT, 'N', CMD_NEXT_MESSAGE},
    {AF_CHAR | AF_ALT, 'n', CMD_NEXT_MESSAGE},
    {AF_CHAR | AF_ALT, 'P', CMD_PREVIOUS_MESSAGE},
    {AF_CHAR | AF_ALT, 'p', CMD_PREVIOUS_MESSAGE},
};
const AccelTableTemplate mainTable = {RES_MAIN_WINDOW, 932, of(mainKeys)};

// No F2 here: saving from the message window goes through its menu or tool button.
const AccelEntry messageKeys[] = {
    {AF_VIRTUALKEY, VK_F3, CMD_EXIT},
    {AF_VIRTUALKEY, VK_F4, CMD_SWITCH_WINDOW},
    {AF_CHAR | AF_ALT, 'C', CMD_NEW_REPLY},
    {AF_CHAR | AF_ALT, 'c', CMD_NEW_REPLY},
    {AF_CHAR | AF_ALT, 'N', CMD_NEXT_MESSAGE},
    {AF_CHAR | AF_ALT, 'n', CMD_NEXT_MESSAGE},
    {AF_CHAR | AF_ALT, 'P', CMD_PREVIOUS_MESSAGE},
    {AF_CHAR | AF_ALT, 'p', CMD_PREVIOUS_MESSAGE},
    {AF_CHAR | AF_ALT, 'Q', CMD_QUOTE},
    {AF_CHAR | AF_ALT, 'q', CMD_QUOTE},
};
const AccelTableTemplate messageTable = {RES_MESSAGE_WINDOW, 932, of(messageKeys)};

const AccelEntry replyKeys[] = {
    {AF_VIRTUALKEY, VK_F2, CMD_SAVE},
    {AF_VIRTUALKEY, VK_F3, CMD_EXIT},
    {AF_VIRTUALKEY, VK_F4, CMD_SWITCH_WINDOW},
    {AF_VIRTUALKEY, VK_F6, CMD_FORMAT},
};
const AccelTableTemplate replyTable = {RES_REPLY_WINDOW, 932, of(replyKeys)};

const AccelTableTemplate* const tables[] = {&mainTable, &messageTable, &replyTable};

}  // namespace

ResourceList<const AccelTableTemplate*> programAccelTables() { return of(tables); }

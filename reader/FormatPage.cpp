/*
 * Edits the reply format through four spin buttons, a text field and a check box. The page works
 * on its own record, options, read once from appSettings in the constructor; load shows that
 * record, and closed fills it from the controls and stores it. The spinBounds table drives the
 * spin buttons in each of these steps, so its order must match the indexes of spins.
 */
#include "reader/FormatPage.h"

#include "platform/iclui/ICheckBox.h"
#include "platform/iclui/IEntryField.h"
#include "platform/iclui/ISpinButton.h"
#include "reader/AppSettings.h"
#include "reader/References.h"
#include "resources/commands.h"
#include "resources/dialogs_settings.h"

namespace {

// A spin button's range, the bounds within which load shows a stored value (the tab stop
// spins to 16 but shows a stored value only up to 8), and its default.
struct SpinBounds {
  unsigned long id;
  // A pointer to member lets one loop read and write a different field of options for each entry.
  long FormatOptions::*field;
  long lowest, highest;
  long shownUpTo;
  long byDefault;
};
const SpinBounds spinBounds[] = {
    {FMT_LEFT_MARGIN, &FormatOptions::leftMargin, 0, 16, 16, 0},
    {FMT_LINE_SPACE, &FormatOptions::lineSpace, 1, 8, 8, 1},
    {FMT_TAB_STOP, &FormatOptions::tabStop, 0, 16, 8, 8},
    {FMT_WIDTH, &FormatOptions::width, 32, 128, 128, 64},
};

bool shown(const SpinBounds& b, long value) { return value >= b.lowest && value <= b.shownUpTo; }

// The stored value brought into load's bounds: what the button shows when load leaves it.
long nearestShown(const SpinBounds& b, long value) {
  return value < b.lowest ? b.lowest : value > b.shownUpTo ? b.shownUpTo : value;
}

}  // namespace

// The loops run to spinCount, so the table needs that many entries; a change of one calls for a
// change of the other and of this number.
static_assert(sizeof spinBounds / sizeof spinBounds[0] == 4, "one entry per spin button");

FormatPage::FormatPage(IWindow* notebook)
    : SettingsPage(DLG_FORMAT_PAGE, notebook, PANEL_FORMAT_PAGE) {
  appSettings->getFormatOptions(options);
  for (int i = 0; i < spinCount; ++i) {
    const SpinBounds& b = spinBounds[i];
    spins[i] = controlOf<ISpinButton>(b.id, this);
    spins[i]->setRange(b.lowest, b.highest);
    // Gives each button a value within load's bounds beforehand, as load skips a value outside
    // them. A stored tab stop of 12 is above 8, so the button gets 8 here and load leaves it; a
    // line spacing of 0 becomes 1.
    spins[i]->spinTo(nearestShown(b, options.*b.field));
  }
  // Index 3 is the width, the widest range of the four (32 to 128).
  spins[3]->enableFastSpin();
  kinsoku = controlOf<IEntryField>(FMT_KINSOKU, this);
  merge = controlOf<ICheckBox>(FMT_MERGE, this);
  load();
}

FormatPage::~FormatPage() {}

void FormatPage::load() {
  for (int i = 0; i < spinCount; ++i) {
    long value = options.*spinBounds[i].field;
    if (shown(spinBounds[i], value)) spins[i]->spinTo(value);
  }
  kinsoku->setText(options.kinsoku);
  merge->select(options.merge != 0);
}

// Leaves options unchanged, so a later load can still return to the values read when the page was
// built.
void FormatPage::setDefaults() {
  for (int i = 0; i < spinCount; ++i) spins[i]->spinTo(spinBounds[i].byDefault);
  kinsoku->setText("，．、。）」");
  merge->deselect();
}

bool FormatPage::closed(IFrameEvent& event) {
  for (int i = 0; i < spinCount; ++i) options.*spinBounds[i].field = spins[i]->value();
  options.kinsoku = kinsoku->text();
  // Any nonzero merge value checks the box in load, but only 1 or 0 is stored here.
  options.merge = merge->isSelected() ? 1 : 0;
  appSettings->setFormatOptions(options);
  return IFrameHandler::closed(event);
}

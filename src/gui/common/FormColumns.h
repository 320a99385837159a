#pragma once

// One label column per form. A form made of several group boxes gives each
// its own grid, and each grid sizes its label column to its own longest
// label, so the fields of one group start further right than those of the
// next. Sharing the widest label's width across the form's grids puts every
// field of the form on one line. UI thread only.

class QWidget;

namespace Gui {

// Every label in the first column of a grid or form layout under form,
// beside a field, is made as wide as the widest such label shown in any of
// them; every label that leads a row panel of its own (a widget whose
// horizontal layout holds the label, then its field) as wide as the widest
// of those. The widths follow as labels are shown, hidden or retitled.
void shareLabelColumn(QWidget* form);

}  // namespace Gui

#pragma once

// One label column per form. A form made of several group boxes gives each
// its own grid, and each grid sizes its label column to its own longest
// label, so the fields of one group start further right than those of the
// next. Sharing the widest label's width across the form's grids puts every
// field of the form on one line. UI thread only.

class QWidget;

namespace Gui {

// Every label in the first column of a grid or form layout under form,
// beside a field, and every label that leads a row panel of its own (a
// widget whose horizontal layout holds the label, then its field), is made
// wide enough to end where the furthest ending label of its column does, so
// that the fields beside them start at one x, inside group boxes or out.
// Labels whose spans overlap are of one column; groups side by side keep
// columns of their own. The widths follow as labels are shown, hidden,
// retitled or moved.
void shareLabelColumn(QWidget* form);

}  // namespace Gui

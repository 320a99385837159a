#pragma once

// Small parts shared by the entity identity and metadata frames.

class QPlainTextEdit;
class QWidget;

namespace Gui {

// Empties a group-box host's title and lets the frame fill the host.
void placeFrameOnHost(QWidget* frame, QWidget* hostPanel);
// Cuts the memo's text to at most maxLength characters as it is typed.
void limitMemoLength(QPlainTextEdit* memo, int maxLength);

}  // namespace Gui

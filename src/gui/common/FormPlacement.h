#pragma once

// Placing windows relative to each other and to the screen, colours for
// text on a background, and filling images. Every placement does nothing
// for a missing window; dx and dy are pixels. UI thread only.

#include "foundation/AppDefinitions.h"

#include <QColor>

class QImage;
class QWidget;

namespace Gui {

// The application's main window, used by the "...MainForm" placements:
// the one set here, else the first top-level QMainWindow.
void setMainForm(QWidget* form);
QWidget* mainForm();

// The work area is the available geometry of the window's screen (the
// primary screen when it has none); the desktop is the virtual desktop.
void placeInWorkArea(QWidget* form, int dx, int dy);
// left = other's left + dx, top = other's top + dy; offsets 20 and 60 when
// both are 0.
void placeRelativeTo(QWidget* form, QWidget* other, int dx, int dy);
void placeRelativeToMainForm(QWidget* form, int dx, int dy);
// Right of the other window; moved left by what sticks out beyond the
// desktop's width, but never left of 0.
void placeBeside(QWidget* form, QWidget* other, int dx, int dy);
void placeBesideMainForm(QWidget* form, int dx, int dy);
// Centred over the other window (integer halves), then moved by dx, dy.
void centreOver(QWidget* form, QWidget* other, int dx, int dy);

// Makes the frame fill the panel (its parent): added to the panel's layout,
// or to a new margin-free one. Nothing for a missing panel.
void fillPanel(QWidget* panel, QWidget* frame);

// Black (0) for a colour value of 0x7FFFFF or more, else white (0xFFFFFF);
// the test is on the signed value, so it follows the blue component first.
TColor contrastingTextColour(TColor colour);

// A TColor (0x00BBGGRR) as a QColor and back.
QColor toQColor(TColor colour);
TColor toTColor(const QColor& colour);

// Fills the whole image with the colour.
void fillImage(QImage& image, TColor colour);

}  // namespace Gui

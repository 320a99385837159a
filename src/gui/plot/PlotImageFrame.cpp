/*
 * Runs a plot view widget: the layers it owns are painted into one picture, which a child widget
 * copies to the screen. Mouse and wheel events enter through two small local widgets, pass to the
 * frame's image methods, and go from there to a press or hover handler and to the observer.
 * Layers, handlers and printing share one transform, setup_; a change to it shows once redraw()
 * recomputes it and repaints the layers. Printing lends the layers a page transform and then gives
 * them the screen's back. Construction has a fixed order: the controls, then the transform that
 * measures them, then the resize timer.
 */
#include "gui/plot/PlotImageFrame.h"

#include "foundation/PathUtils.h"
#include "gui/common/FileDialogs.h"
#include "gui/common/FormPlacement.h"
#include "gui/common/MessageDialogs.h"
#include "gui/common/ModalRunner.h"
#include "gui/common/WaitCursor.h"
#include "gui/plot/PlotImageReport.h"
#include "gui/plot/PlotImageSetup.h"
#include "gui/plot/PlotScaleFrame.h"
#include "gui/plot/Plotter.h"
#include "gui/plot/PlotterCanvasQt.h"
#include "reports/ReportWriter.h"
#include "reports/ReportWriterFactory.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>

namespace Gui {

namespace {

// Turns Qt's button into the code the handlers and the observer use. Other buttons, such as the
// side buttons of a mouse, give -1, which the callers drop, so they start no handler and reach no
// observer.
int buttonCode(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return MOUSE_LEFT;
    case Qt::RightButton:
        return MOUSE_RIGHT;
    case Qt::MiddleButton:
        return MOUSE_MIDDLE;
    default:
        return -1;
    }
}

QString qText(const std::string& text)
{
    return QString::fromStdString(text);
}

// The picture behind the visible area: paints the frame's image and hands
// its mouse events to the frame.
class PlotImageWidget : public QWidget {
public:
    PlotImageWidget(TPlotImageFrame* frame, QWidget* parent) : QWidget(parent), frame_(frame)
    {
        // Without tracking, Qt sends moves only while a button is down, and the hover handler and
        // the observer would hear nothing of a free cursor.
        setMouseTracking(true);
        // Qt does not clear the widget before painting, which avoids flicker; paintEvent must
        // therefore cover the whole area, and the picture is sized for that in setImageBounds.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    QMenu* popupMenu = nullptr;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // The picture carries its own device pixel ratio, so Qt draws it at widget size: 600 x 450
        // device pixels at ratio 1.5 cover 400 x 300 widget pixels.
        painter.drawImage(0, 0, frame_->picture());
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        const int button = buttonCode(event->button());
        if (button >= 0)
            frame_->imageMouseDown(button, event->position().toPoint().x(), event->position().toPoint().y());
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        frame_->imageMouseMove(event->position().toPoint().x(), event->position().toPoint().y());
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        const int button = buttonCode(event->button());
        if (button < 0)
            return;
        frame_->imageMouseUp(button, event->position().toPoint().x(), event->position().toPoint().y());
        // The menu comes after imageMouseUp, so the press handler is gone and the observer has had
        // its click before the menu opens. popup() returns at once and does not block here.
        if (button == MOUSE_RIGHT && popupMenu)
            popupMenu->popup(event->globalPosition().toPoint());
    }
    void leaveEvent(QEvent*) override { frame_->imageMouseLeave(); }

private:
    TPlotImageFrame* frame_;
};

// The visible area: zooms at the cursor on the wheel.
class PlotImageBaseWidget : public QWidget {
public:
    PlotImageBaseWidget(TPlotImageFrame* frame, QWidget* parent) : QWidget(parent), frame_(frame)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void wheelEvent(QWheelEvent* event) override
    {
        // Accepted even when nothing is zoomed, so that the wheel does not go on to scroll a
        // widget further out.
        event->accept();
        // Only the sign of the vertical turn counts: an event is one zoom step however large its
        // delta, and a purely horizontal turn has a delta of 0 and does nothing.
        const int delta = event->angleDelta().y();
        if (delta == 0)
            return;
        // The event is in coordinates of the visible area, while the frame wants image pixels.
        // With the image at (-400, -300), a cursor at (100, 50) is image pixel (500, 350).
        const QPoint at = event->position().toPoint() - frame_->Image->pos();
        frame_->zoomAtCursor(at.x(), at.y(), delta < 0);
    }

private:
    TPlotImageFrame* frame_;
};

// The panel must already have a layout, as those from newButtonPanel do. Texts are read as
// Latin-1, so UTF-8 captions with other than ASCII characters would come out wrong.
QToolButton* newButton(QWidget* panel, const char* name, const char* caption, const char* hint, bool checkable)
{
    auto* button = new QToolButton(panel);
    button->setObjectName(QLatin1String(name));
    button->setText(QLatin1String(caption));
    button->setToolTip(QLatin1String(hint));
    button->setCheckable(checkable);
    button->setAutoRaise(true);
    // A click on the bar leaves the keyboard focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    panel->layout()->addWidget(button);
    return button;
}

// The parent needs its layout before this call, since the new panel is appended to it; the order
// of the calls is the order of the groups on the bar.
QWidget* newButtonPanel(QWidget* parent, const char* name)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(QLatin1String(name));
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    parent->layout()->addWidget(panel);
    return panel;
}

}  // namespace

// Looks at the last extension without regard to case: "plan.PDF" is kept, while "plan.v2" has the
// extension "v2" and becomes "plan.v2.pdf".
std::string pdfFileName(const std::string& name)
{
    std::string extension = Utils::extensionWithoutDot(name);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == "pdf" ? name : name + ".pdf";
}

// The options are copied, but the pointers in them are not followed: the icon list is read during
// construction alone, while the popup menu is kept by the image widget and must outlive its use
// there. The observer may be null and is not owned.
TPlotImageFrame::TPlotImageFrame(QWidget* owner, PlotImageFrameObserver* observer,
                                 std::unique_ptr<PlotImageMouseHandlerFactory> factory,
                                 const PlotImageFrameOptions& options, QWidget* buttonsPanel, QWidget* imagePanel)
    : QWidget(imagePanel ? imagePanel : owner)
    , observer_(observer)
    , factory_(std::move(factory))
    , options_(options)
    , pageHeaderText_(options.pageHeaderText)
    , pageFooterText_(options.pageFooterText)
    , reportFolder_(options.reportFolder)
{
    setObjectName(QStringLiteral("PlotImageFrame"));
    // Comes first because everything below, from the button states to the size of the visible
    // area, reads the widgets it creates.
    buildControls();
    if (imagePanel)
        fillPanel(imagePanel, this);
    setUpButtons(buttonsPanel);

    renderMode_ = options.renderMode;
    setup_ = std::make_unique<PlotImageSetup>(this);
    // A starting world of one unit per pixel of the visible area, so that the transform has a
    // range to work with until the owner sets its own extents.
    setup_->setWorldExtents(0.0, ImageBase->width(), 0.0, ImageBase->height());
    setup_->equalScale = TrueScaleButton->isChecked();
    setup_->zoomStepDivisor = 5;

    fillBackground();
    showScales(options.showScales);
    // The cast holds because buildControls creates Image as a PlotImageWidget.
    if (options.imagePopupMenu)
        static_cast<PlotImageWidget*>(Image)->popupMenu = options.imagePopupMenu;

    // Created last; resizeEvent tests it for null, so a resize that arrives during construction
    // starts nothing.
    ResizeTimer = new QTimer(this);
    ResizeTimer->setInterval(500);
    // A coarse timer may tick up to 5 % early, which would find less than
    // half a second passed at every tick.
    ResizeTimer->setTimerType(Qt::PreciseTimer);
    connect(ResizeTimer, &QTimer::timeout, this, [this] { resizeTimerTick(); });
}

TPlotImageFrame::~TPlotImageFrame()
{
    // The handlers and layers hold a plain pointer to setup_. Members are destroyed in reverse
    // order of declaration, and setup_ is declared after them, so it would go first; dropping them
    // here lets them end while the transform still exists.
    pressHandler_.reset();
    hoverHandler_.reset();
    clearPlotters();
}

// Creates the full set of buttons whatever the options say; setUpButtons later hides the unwanted
// ones. That is why toggles(), showHints() and the orientation code can read the buttons without
// testing for null.
void TPlotImageFrame::buildControls()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    ImagePanel = new QWidget(this);
    ImagePanel->setObjectName(QStringLiteral("ImagePanel"));
    ImagePanel->setAutoFillBackground(true);
    QPalette palette = ImagePanel->palette();
    palette.setColor(QPalette::Window, Qt::black);
    ImagePanel->setPalette(palette);
    outer->addWidget(ImagePanel, 1);

    // Three rows and three columns: the top and bottom scale panels span the full width, the left
    // and right ones stand beside the picture, and the stretch gives spare room to the visible
    // area.
    auto* grid = new QGridLayout(ImagePanel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    ScalePanelTop = new QWidget(ImagePanel);
    ScalePanelLeft = new QWidget(ImagePanel);
    ScalePanelRight = new QWidget(ImagePanel);
    ScalePanelBottom = new QWidget(ImagePanel);
    ImageBase = new PlotImageBaseWidget(this, ImagePanel);
    ImageBase->setObjectName(QStringLiteral("ImageBase"));
    ImageBase->setMinimumSize(1, 1);
    grid->addWidget(ScalePanelTop, 0, 0, 1, 3);
    grid->addWidget(ScalePanelLeft, 1, 0);
    grid->addWidget(ImageBase, 1, 1);
    grid->addWidget(ScalePanelRight, 1, 2);
    grid->addWidget(ScalePanelBottom, 2, 0, 1, 3);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(1, 1);

    // A child of the visible area but in no layout, so setImageBounds can move it freely and make
    // it larger than its parent, which clips it.
    Image = new PlotImageWidget(this, ImageBase);
    Image->setObjectName(QStringLiteral("Image"));

    ImageControlButtonsFlowPanel = new QWidget(this);
    ImageControlButtonsFlowPanel->setObjectName(QStringLiteral("ImageControlButtonsFlowPanel"));
    auto* bar = new QHBoxLayout(ImageControlButtonsFlowPanel);
    bar->setContentsMargins(2, 2, 2, 2);
    bar->setSpacing(6);
    OtherButtonsPanel = newButtonPanel(ImageControlButtonsFlowPanel, "OtherButtonsPanel");
    PDFButton = newButton(OtherButtonsPanel, "PDFButton", "PDF", "Print to PDF", false);
    PrintButton = newButton(OtherButtonsPanel, "PrintButton", "Print", "Print", false);
    TrueScaleButton = newButton(OtherButtonsPanel, "TrueScaleButton", "1:1", "Both axes same scale", true);
    TrueScaleButton->setChecked(true);
    ZoomButtonsPanel = newButtonPanel(ImageControlButtonsFlowPanel, "ZoomButtonsPanel");
    PanButton = newButton(ZoomButtonsPanel, "PanButton", "Pan", "Pan", true);
    ZoomWindowButton = newButton(ZoomButtonsPanel, "ZoomWindowButton", "Zoom", "Zoom Window", true);
    ZoomWindowButton->setChecked(true);
    ZoomInButton = newButton(ZoomButtonsPanel, "ZoomInButton", "+", "Zoom In", false);
    ZoomOutButton = newButton(ZoomButtonsPanel, "ZoomOutButton", "-", "Zoom Out", false);
    ZoomExtentsButton = newButton(ZoomButtonsPanel, "ZoomExtentsButton", "Extents", "Zoom Extents", false);
    OrientationButtonsPanel = newButtonPanel(ImageControlButtonsFlowPanel, "OrientationButtonsPanel");
    OrientUpButton = newButton(OrientationButtonsPanel, "OrientUpButton", "Up", "Orient Up", true);
    OrientRightButton = newButton(OrientationButtonsPanel, "OrientRightButton", "Right", "Orient Right", true);
    ExtraButtonsPanel = newButtonPanel(ImageControlButtonsFlowPanel, "ExtraButtonsPanel");
    ShowHintsButton = newButton(ExtraButtonsPanel, "ShowHintsButton", "Hints", "Show hints", true);
    for (int i = 0; i < 3; ++i) {
        const std::string name = "ExtraButton" + std::to_string(i + 1);
        ExtraButtons[i] = newButton(ExtraButtonsPanel, name.c_str(), "", "", true);
    }
    bar->addStretch(1);
    outer->addWidget(ImageControlButtonsFlowPanel, 0);

    // Pan and Zoom Window: one of the two is always down.
    connect(PanButton, &QToolButton::clicked, this, [this] {
        // A checkable button has already toggled itself when clicked arrives, so a click on the
        // one that is down would lift it; this puts it back. setChecked does not emit clicked, so
        // the two slots do not call one another.
        PanButton->setChecked(true);
        ZoomWindowButton->setChecked(false);
    });
    connect(ZoomWindowButton, &QToolButton::clicked, this, [this] {
        ZoomWindowButton->setChecked(true);
        PanButton->setChecked(false);
    });
    connect(PDFButton, &QToolButton::clicked, this, [this] { savePdfOfView(); });
    connect(PrintButton, &QToolButton::clicked, this, [this] { printViewOnPrinter(); });
    // Bound to clicked rather than toggled, so that setTrueScale can set the button from code
    // without causing a redraw.
    connect(TrueScaleButton, &QToolButton::clicked, this, [this](bool down) {
        setup_->equalScale = down;
        redraw();
    });
    connect(ZoomInButton, &QToolButton::clicked, this, [this] {
        setup_->zoomIn();
        redraw();
    });
    connect(ZoomOutButton, &QToolButton::clicked, this, [this] {
        setup_->zoomOut();
        redraw();
    });
    connect(ZoomExtentsButton, &QToolButton::clicked, this, [this] {
        setup_->zoomToHomeExtents();
        redraw();
    });
    connect(OrientUpButton, &QToolButton::clicked, this, [this] { orientButtonClick(OrientUpButton, 1); });
    connect(OrientRightButton, &QToolButton::clicked, this, [this] { orientButtonClick(OrientRightButton, 2); });
    for (int i = 0; i < 3; ++i)
        connect(ExtraButtons[i], &QToolButton::clicked, this, [this, i] { extraButtonClick(i); });
}

void TPlotImageFrame::setUpButtons(QWidget* buttonsPanel)
{
    // Without a panel the bar is hidden and the options for it are not read. The buttons keep the
    // states buildControls gave them, true scale and zoom window down, and these still steer the
    // mouse handlers and the transform.
    if (!buttonsPanel) {
        ImageControlButtonsFlowPanel->hide();
        return;
    }
    fillPanel(buttonsPanel, ImageControlButtonsFlowPanel);
    OrientationButtonsPanel->setVisible(options_.showOrientationButtons);
    // Nothing pretends to print while no writer is installed.
    const bool pdf = options_.showPdfButton && App::hasPdfReportWriter();
    const bool print = options_.showPrintButton && App::hasPrinterReportWriter();
    // When none of the three is wanted the whole group is hidden, so that it takes no room on the
    // bar. The writers are asked for once, here: one installed later does not bring its button
    // back.
    if (pdf || print || options_.showTrueScaleButton) {
        PDFButton->setVisible(pdf);
        PrintButton->setVisible(print);
        TrueScaleButton->setVisible(options_.showTrueScaleButton);
    } else {
        OtherButtonsPanel->hide();
    }
    ShowHintsButton->setVisible(options_.showHintsButton);
    ShowHintsButton->setChecked(options_.hintsOn);
    for (int i = 0; i < 3; ++i) {
        const PlotImageFrameButton& description = options_.extraButtons[i];
        QToolButton* button = ExtraButtons[i];
        button->setVisible(description.visible);
        if (!description.visible)
            continue;
        button->setToolTip(qText(description.hint));
        // A missing list or an index outside it falls back to the caption. With four icons,
        // indices 0 to 3 show an icon and 4 or -1 shows the text.
        const bool hasIcon = description.useImage && options_.imageList && description.imageIndex >= 0
                             && description.imageIndex < static_cast<int>(options_.imageList->size());
        if (hasIcon)
            button->setIcon((*options_.imageList)[static_cast<std::size_t>(description.imageIndex)]);
        else
            button->setText(qText(description.caption));
    }
}

// The button has toggled before this runs, so isChecked() is the new state. Pressing one lifts the
// other; lifting the pressed one leaves both up, which is type 0, the view not turned. The
// observer learns the rotation before the redraw.
void TPlotImageFrame::orientButtonClick(QToolButton* button, int type)
{
    QToolButton* other = button == OrientUpButton ? OrientRightButton : OrientUpButton;
    if (button->isChecked()) {
        other->setChecked(false);
        setup_->setOrientation(type, orientationAzimuth_);
    } else {
        setup_->setOrientation(0, 0.0);
    }
    if (observer_)
        observer_->rotationChanged(setup_->rotation());
    redraw();
}

void TPlotImageFrame::extraButtonClick(int index)
{
    QToolButton* button = ExtraButtons[index];
    // Grouping ties the first two buttons together, 1 - index being the partner: 0 gives 1 and 1
    // gives 0. Both may be up, and the third stays independent. The partner is lifted without a
    // call to the observer, which hears of the clicked button alone.
    if (options_.groupExtraButtons && index < 2 && button->isChecked())
        ExtraButtons[1 - index]->setChecked(false);
    // The observer counts the buttons from 1, the array from 0.
    if (observer_)
        observer_->extraButtonToggled(index + 1, button->isChecked());
    redraw();
}

// Layers -----------------------------------------------------------------------

Plotter* TPlotImageFrame::addPlotter(std::unique_ptr<Plotter> plotter)
{
    // A null layer is refused here, so the loops over the layers need no test.
    if (!plotter)
        return nullptr;
    plotter->setPlotImageSetup(setup_.get());
    drawing_.push_back(std::move(plotter));
    // The pointer stays good while other layers come and go, since the vector moves the owning
    // pointers and not the layers; it ends with removePlotter, clearPlotters or the frame.
    return drawing_.back().get();
}

Plotter* TPlotImageFrame::setDebugPlotter(std::unique_ptr<Plotter> plotter)
{
    if (!plotter)
        return nullptr;
    plotter->setPlotImageSetup(setup_.get());
    // Adds to the message layers rather than replacing the one before, so several may draw the
    // same text.
    messages_.push_back(std::move(plotter));
    return messages_.back().get();
}

// Destroys the layer, so the caller's pointer is dead afterwards. Message layers are not searched,
// and a pointer that is not in the list does nothing.
void TPlotImageFrame::removePlotter(Plotter* plotter)
{
    std::erase_if(drawing_, [plotter](const std::unique_ptr<Plotter>& p) { return p.get() == plotter; });
}

void TPlotImageFrame::clearPlotters()
{
    drawing_.clear();
    messages_.clear();
}

std::vector<Plotter*> TPlotImageFrame::plotters() const
{
    std::vector<Plotter*> list;
    for (const auto& p : drawing_)
        list.push_back(p.get());
    return list;
}

// Tells the layers present now and keeps the colour for the next fill. Nothing is repainted until
// fillBackground or redraw.
void TPlotImageFrame::setBackgroundColour(TColor colour)
{
    for (const auto& p : drawing_)
        p->setBackgroundColour(colour);
    background_ = colour;
}

// Drawing ----------------------------------------------------------------------

std::unique_ptr<PlotterCanvasQt> TPlotImageFrame::newSurface()
{
    // Both surfaces draw straight into image_. Callers must expect null for another mode: redraw
    // then shows the bare background and drawMessage changes nothing.
    if (renderMode_ == 0)
        return newPlotterCanvasNormal(&image_);
    if (renderMode_ == 1)
        return newPlotterCanvasDirect2D(&image_, QRect(0, 0, Image->width(), Image->height()));
    return nullptr;
}

// The one way from a changed view to a changed picture. The order is fixed: the observer may still
// change things in beforeRedraw, then the transform is recomputed, the background wipes the old
// picture, and the layers draw in the order they were added, later ones over earlier ones.
void TPlotImageFrame::redraw()
{
    if (!setup_)
        return;
    TWaitCursor wait;
    if (observer_)
        observer_->beforeRedraw();
    setup_->recompute();
    fillBackground();
    // The surface lives for this block only, so it is finished with the picture before the
    // observer and the hover handler are called.
    if (std::unique_ptr<PlotterCanvasQt> surface = newSurface()) {
        for (const auto& p : drawing_) {
            p->setPlotImageSetup(setup_.get());
            p->draw(surface.get());
        }
    }
    Image->update();
    if (observer_)
        observer_->afterRedraw();
    // Comes last, so the hover handler finds the finished picture, including whatever the observer
    // did in afterRedraw.
    if (hoverHandler_)
        hoverHandler_->afterRedraw();
}

// Neither clears nor recomputes, so a second message lands over the first, and both stay until the
// next redraw wipes the picture.
void TPlotImageFrame::drawMessage(const std::string& text)
{
    if (!setup_)
        return;
    if (std::unique_ptr<PlotterCanvasQt> surface = newSurface()) {
        for (const auto& p : messages_) {
            p->setPlotImageSetup(setup_.get());
            p->setText(text);
            p->draw(surface.get());
        }
    }
    Image->update();
}

void TPlotImageFrame::fillBackground()
{
    fillImage(image_, background_);
    Image->update();
}

// View -------------------------------------------------------------------------

void TPlotImageFrame::setWorldExtents(const App::MapExtent& extent, bool redrawNow)
{
    // With redrawNow false the caller can change several settings and pay for one redraw at the
    // end.
    setup_->setWorldExtents(extent);
    if (redrawNow)
        redraw();
}

void TPlotImageFrame::setWorldWindow(const App::MapExtent& extent)
{
    // An invalid extent leaves the present window as it was. A valid one is not drawn until the
    // next redraw.
    if (extent.isValid())
        setup_->setWorldWindow(extent);
}

App::MapExtent TPlotImageFrame::worldWindow() const
{
    return setup_->worldWindow();
}

void TPlotImageFrame::setTrueScale(bool on)
{
    TrueScaleButton->setChecked(on);
    setup_->equalScale = on;
}

bool TPlotImageFrame::trueScale() const
{
    return setup_->equalScale;
}

void TPlotImageFrame::setOrientation(int type)
{
    setup_->setOrientation(type, orientationAzimuth_);
    // Type 1 presses Up, 2 presses Right and 0 lifts both; a different type goes to the transform
    // and leaves the buttons alone.
    if (type == 0 || type == 1 || type == 2) {
        OrientUpButton->setChecked(type == 1);
        OrientRightButton->setChecked(type == 2);
    }
    if (observer_)
        observer_->rotationChanged(setup_->rotation());
}

int TPlotImageFrame::orientationType() const
{
    return setup_->orientationType();
}

double TPlotImageFrame::worldUnitsPerPixel() const
{
    return setup_->worldUnitsPerPixelX();
}

void TPlotImageFrame::showScales(bool show)
{
    setUpdatesEnabled(false);
    // The scale panels follow the font: a text height of 16 pixels makes the side panels 80 wide
    // and the top and bottom ones 32 high.
    const int h = std::abs(QFontMetrics(ImagePanel->font()).height());
    ScalePanelLeft->setFixedWidth(5 * h);
    ScalePanelRight->setFixedWidth(5 * h);
    ScalePanelTop->setFixedHeight(2 * h);
    ScalePanelBottom->setFixedHeight(2 * h);
    for (QWidget* panel : {ScalePanelTop, ScalePanelLeft, ScalePanelRight, ScalePanelBottom})
        panel->setVisible(show);
    if (!show) {
        // Hiding destroys the scale frames, so scaleFrame() returns null until they are shown
        // again and pointers kept from it go stale.
        for (TPlotScaleFrame*& frame : scaleFrames_) {
            delete frame;
            frame = nullptr;
        }
        // The flag keeps a second showScales(true) from building another set over the existing
        // one.
        scalesExist_ = false;
    } else if (!scalesExist_) {
        PlotScaleOptions vertical;
        vertical.kind = SCALE_KIND_VERTICAL;
        scaleFrames_[1] = new TPlotScaleFrame(this, vertical, ScalePanelLeft);
        scaleFrames_[2] = new TPlotScaleFrame(this, vertical, ScalePanelRight);
        PlotScaleOptions horizontal;
        horizontal.kind = SCALE_KIND_HORIZONTAL;
        // The top and bottom panels also run over the side panels, so their scales are inset by
        // those widths to line up with the picture. The widths are fixed above, before they are
        // read here.
        horizontal.leftInset = ScalePanelLeft->width();
        horizontal.rightInset = ScalePanelRight->width();
        scaleFrames_[0] = new TPlotScaleFrame(this, horizontal, ScalePanelTop);
        scaleFrames_[3] = new TPlotScaleFrame(this, horizontal, ScalePanelBottom);
        scalesExist_ = true;
    }
    setUpdatesEnabled(true);
}

PlotFrameToggles TPlotImageFrame::toggles() const
{
    // ZoomWindowButton is left out because it is the reverse of PanButton: when Pan is up, Zoom
    // Window is down.
    return {TrueScaleButton->isChecked(), PanButton->isChecked(), ExtraButtons[0]->isChecked(),
            ExtraButtons[1]->isChecked()};
}

bool TPlotImageFrame::showHints() const
{
    return ShowHintsButton->isChecked();
}

QPoint TPlotImageFrame::imageToScreen(int x, int y) const
{
    return Image->mapToGlobal(QPoint(x, y));
}

void TPlotImageFrame::createHoverHandler()
{
    // The old handler ends before the new one is made, so the two do not exist side by side.
    // Without a factory there is none afterwards.
    hoverHandler_.reset();
    if (factory_)
        hoverHandler_ = factory_->hoverHandlerFor(setup_.get());
}

void TPlotImageFrame::clearHoverHandler()
{
    hoverHandler_.reset();
}

// Printing ---------------------------------------------------------------------

void TPlotImageFrame::savePdfOfView()
{
    std::unique_ptr<QFileDialog> dialog(newFileDialog(this));
    dialog->setWindowTitle(QStringLiteral("PDF File"));
    setDialogFilter(*dialog, "PDF files|*.pdf|All files|*.*|");
    prepareOpenDialog(*dialog, "", reportFolder_);
    if (execModal(*dialog) != QDialog::Accepted)
        return;
    const std::string name = selectedFile(*dialog);
    if (name.empty())
        return;
    std::error_code error;
    if (std::filesystem::exists(std::filesystem::u8path(name), error)
        && showWarning("The file already exists, do you wish to replace it ?",
                       MessageButtons::YesNo) != MessageAnswer::Yes)
        return;
    writePdfOfView(name, paperSize_);
}

void TPlotImageFrame::writePdfOfView(const std::string& name, int paperSize)
{
    // Without a writer nothing is written and no message appears; the error below is for a
    // document that could not be ended.
    std::unique_ptr<App::ReportWriter> writer = App::createPDFReportWriter(pdfFileName(name));
    if (!writer)
        return;
    writer->setPaperSize(paperSize);
    if (!printView(writer.get(), 0.9))
        showError("Failed to write report - file still open?");
}

void TPlotImageFrame::printViewOnPrinter()
{
    // Declared before the writer that gets its address, so it is destroyed after it.
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    if (execModal(dialog) != QDialog::Accepted)
        return;
    std::unique_ptr<App::ReportWriter> writer = App::createPrinterReportWriter(&printer);
    if (writer && !printView(writer.get(), 0.9))
        showError("Printing failed.");
}

bool TPlotImageFrame::printView(App::ReportWriter* writer, double bitmapScaleFactor)
{
    if (!setup_ || !writer)
        return true;
    TWaitCursor wait;
    writer->setMargins(0.3);
    writer->setTopMargin(0.5);
    writer->setPageHeader("Header", pageHeaderText_);
    writer->setPageFooterText(pageFooterText_);
    // 1 for a view at least as wide as it is high, 0 for a taller one. Set before the printable
    // size is read below, as the size depends on it.
    writer->setPageOrientation(setup_->viewWidth() >= setup_->viewHeight() ? 1 : 0);
    writer->beginDocument();
    writer->writeBlankLine();

    // A second transform of the page's pixel size, so the screen's zoom and picture size do not
    // enter the print. It is local to this call, so no layer may keep its address after the
    // return.
    PlotImageSetup page(writer->getPrintableWidthPixels(), writer->getPrintableHeightPixels());
    const int type = setup_->orientationType();
    if (type != 0) {
        // The same turned view, centred on the same world point.
        const coord_struct c0 = setup_->viewCentre();
        // The screen's transform is turned back for a moment to read the box it shows when
        // upright; that box and the rotation then go to the page. c0 is taken before this, while
        // the view is still turned.
        setup_->setOrientation(0, 0.0);
        setup_->recompute();
        App::MapExtent box = setup_->visibleWorldBox();
        page.equalScale = setup_->equalScale;
        page.setWorldExtents(box);
        page.setOrientation(type, orientationAzimuth_);
        page.recompute();
        const coord_struct c1 = page.viewCentre();
        // Turning may shift the centre, so the box is moved by the difference: centres of (500,
        // 300) on screen and (480, 310) on the page move it by (20, -10). The page is then
        // computed again with the moved box.
        box.offsetBy(c0.x - c1.x, c0.y - c1.y);
        page.setWorldExtents(box);
        page.recompute();
        // Puts the screen's rotation back; without it the next redraw would show the view upright
        // while the button is still down.
        setup_->setOrientation(type, orientationAzimuth_);
        setup_->recompute();
    } else {
        page.equalScale = setup_->equalScale;
        page.setWorldExtents(setup_->worldWindow());
    }

    // The observer sees the page transform before anything is drawn and may supply its own report;
    // none, or no observer, means the default one.
    std::unique_ptr<PlotImageReport> report = observer_ ? observer_->customiseReport(&page) : nullptr;
    if (!report)
        report = std::make_unique<DefaultPlotImageReport>();
    // plotters() lists the drawing layers alone, so messages do not get printed.
    report->setPlotters(&page, plotters(), bitmapScaleFactor);
    report->drawOnReport(*writer);
    const bool ended = writer->endDocument();
    // The page transform ends here: the layers go back to the screen's.
    for (const auto& p : drawing_)
        p->setPlotImageSetup(setup_.get());
    return ended;
}

// Mouse ------------------------------------------------------------------------

void TPlotImageFrame::imageMouseDown(int button, int x, int y)
{
    double e = 0.0;
    double n = 0.0;
    setup_->pixelToWorld(x, y, e, n);
    // Kept so that the release can tell a click from a drag.
    pressX_ = x;
    pressY_ = y;
    buttonPressed_ = true;
    if (observer_)
        observer_->mouseDown(button, x, y, e, n);
    // Dropped before the next is chosen: a second button pressed during a drag replaces the first
    // one's handler, which gets no mouseUp. The toggles are read after the observer's mouseDown,
    // so a button it changes there already counts.
    pressHandler_.reset();
    if (factory_)
        pressHandler_ = factory_->handlerFor(button, toggles(), setup_.get());
    if (pressHandler_)
        pressHandler_->mouseDown(x, y);
    if (observer_)
        observer_->mouseDownHandled(button, x, y, e, n);
}

void TPlotImageFrame::imageMouseMove(int x, int y)
{
    double e = 0.0;
    double n = 0.0;
    setup_->pixelToWorld(x, y, e, n);
    if (observer_)
        observer_->mouseMoving(x, y, e, n);
    // Hover feedback goes before a press handler draws, so the two do not mix on the picture.
    if (hoverHandler_)
        hoverHandler_->eraseFeedback();
    bool hoverHandled = false;
    if (pressHandler_) {
        pressHandler_->mouseMove(x, y);
        if (pressHandler_->reportsRubberBand() && observer_) {
            double sx = 0.0, sy = 0.0, cx = 0.0, cy = 0.0;
            pressHandler_->rubberBandWorld(sx, sy, cx, cy);
            // The order changes here: the handler gives start E, start N, current E, current N,
            // while the observer takes both E values first and then both N values.
            observer_->rubberBand(sx, cx, sy, cy);
        }
    } else {
        if (hoverHandler_)
            hoverHandler_->mouseMove(x, y);
        // Means that no press handler took the move; it is true even when there is no hover
        // handler.
        hoverHandled = true;
    }
    if (observer_)
        observer_->mouseMoved(x, y, e, n, buttonPressed_, hoverHandled);
}

void TPlotImageFrame::imageMouseUp(int button, int x, int y)
{
    // The middle button goes home whatever handler its press created; that handler is dropped
    // below without a mouseUp.
    if (button == MOUSE_MIDDLE) {
        setup_->zoomToHomeExtents();
        redraw();
    } else if (pressHandler_) {
        pressHandler_->mouseUp();
        // The handler has by now applied its result to the view, and the redraw makes it visible
        // before the last rubber band is reported.
        if (pressHandler_->needsRedraw())
            redraw();
        if (pressHandler_->reportsRubberBand() && observer_) {
            double sx = 0.0, sy = 0.0, cx = 0.0, cy = 0.0;
            pressHandler_->rubberBandWorld(sx, sy, cx, cy);
            observer_->rubberBand(sx, cx, sy, cy);
        }
    }
    pressHandler_.reset();
    if (observer_) {
        double e = 0.0;
        double n = 0.0;
        // Worked out after a possible redraw, so e and n belong to the view now on screen, not to
        // the one the button was pressed in.
        setup_->pixelToWorld(x, y, e, n);
        // One pixel is enough for a drag: pressed at (100, 100) and released at (101, 100) is a
        // drag, released at (100, 100) a click.
        if (x != pressX_ || y != pressY_)
            observer_->mouseDragEnded(button, x, y, e, n);
        else
            observer_->mouseClicked(button, x, y, e, n);
    }
    // Cleared last, so a move reported from within the calls above still says that a button is
    // down.
    buttonPressed_ = false;
}

void TPlotImageFrame::imageMouseLeave()
{
    if (observer_)
        observer_->mouseLeft();
}

void TPlotImageFrame::zoomAtCursor(int x, int y, bool out)
{
    // Feedback is erased while the old view is still in the picture, and drawn again at the end
    // for the new one.
    if (hoverHandler_)
        hoverHandler_->eraseFeedback();
    setup_->zoomAt(x, y, out);
    redraw();
    // The cursor stands still during a zoom, so no mouse event follows; the observer is given a
    // move itself, to refresh what it shows for the position.
    if (observer_) {
        double e = 0.0;
        double n = 0.0;
        setup_->pixelToWorld(x, y, e, n);
        observer_->mouseMoved(x, y, e, n, buttonPressed_, false);
    }
    if (hoverHandler_)
        hoverHandler_->mouseMove(x, y);
}

void TPlotImageFrame::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // No redraw is planned during a rubber band, which would be wiped from the picture, nor while
    // resize redraws are off, as they are at first.
    if ((pressHandler_ && pressHandler_->reportsRubberBand()) || !resizeRedraw_ || !ResizeTimer)
        return;
    // Every resize restarts the stopwatch but not a running timer. With resizes at 0 and 0.3 s,
    // the tick at 0.5 s finds 0.2 s passed and waits on; the tick at 1.0 s finds 0.7 s and redraws
    // once for the whole burst.
    stopwatch_.start();
    if (!ResizeTimer->isActive())
        ResizeTimer->start();
}

void TPlotImageFrame::resizeTimerTick()
{
    stopwatch_.update();
    resizeTimerElapsed(stopwatch_.elapsed());
}

void TPlotImageFrame::resizeTimerElapsed(double seconds)
{
    // Stopped before the redraw, so that a slow one is not followed by another tick; the branch
    // below starts it again if the burst still runs.
    ResizeTimer->stop();
    if (seconds > 0.5) {
        redraw();
    } else {
        // The stopwatch keeps running from the last resize, so the next
        // tick finds the burst over.
        ResizeTimer->start();
    }
}

// Viewport ---------------------------------------------------------------------

int TPlotImageFrame::visibleWidth() const
{
    return ImageBase->width();
}

int TPlotImageFrame::visibleHeight() const
{
    return ImageBase->height();
}

int TPlotImageFrame::imageLeft() const
{
    return Image->x();
}

int TPlotImageFrame::imageTop() const
{
    return Image->y();
}

int TPlotImageFrame::imageWidth() const
{
    return Image->width();
}

int TPlotImageFrame::imageHeight() const
{
    return Image->height();
}

double TPlotImageFrame::pixelRatio() const
{
    // A ratio of zero or less counts as not set and follows the screen the widget is on.
    if (pixelRatio_ > 0.0)
        return pixelRatio_;
    return Image ? Image->devicePixelRatioF() : 1.0;
}

void TPlotImageFrame::setPixelRatio(double ratio)
{
    pixelRatio_ = ratio;
}

void TPlotImageFrame::setImageBounds(int left, int top, int width, int height)
{
    Image->setGeometry(left, top, width, height);
    // The picture has a device pixel for each screen pixel, so that lines
    // and text stay sharp on a scaled screen; everything draws on it and
    // hit-tests in widget pixels.
    const double ratio = pixelRatio();
    // Rounds up so that the picture covers the last part of a pixel: 333 at 1.5 is 499.5 and gives
    // 500. The small subtraction absorbs floating-point error: 100 * 1.1 comes out just above 110
    // and would otherwise give 111. Negative sizes count as 0.
    const QSize pixels(static_cast<int>(std::ceil(std::max(width, 0) * ratio - 1e-9)),
                       static_cast<int>(std::ceil(std::max(height, 0) * ratio - 1e-9)));
    // A mere move keeps the picture, so a pan can shift it without drawing. The ratio is compared
    // too, since 200 pixels at ratio 1 and 100 at ratio 2 have the same pixel size.
    if (image_.size() != pixels || image_.devicePixelRatio() != ratio) {
        image_ = QImage(pixels, QImage::Format_RGB32);
        image_.setDevicePixelRatio(ratio);
        // A new QImage has undefined contents, so it is filled before anything can show it.
        fillImage(image_, background_);
    }
}

void TPlotImageFrame::imageChanged()
{
    Image->update();
}

}  // namespace Gui

#pragma once

// The edit modes and tool buttons of the plot window: which mode is
// active, the overlay sub-layer it shows, its companion popup, and what a
// click or the end of a drag does in it, through the plot editors of the
// plot data or the model. It answers the popups' observer calls; the plot
// window owns it and passes it its mouse events, its refreshes and the
// main window's direction definitions.
//
// A popup's "closed" call while the window itself is closing that popup
// (its pointer already cleared) does nothing further, so a popup is never
// reported or closed twice. UI thread only.

#include "gui/plot/ExclPolygonDialogObserver.h"
#include "gui/plot/InfillLinesDialogObserver.h"
#include "gui/plot/LineInfoFormObserver.h"
#include "gui/plot/OBNNodeDetourDialogObserver.h"
#include "gui/plot/OBNNodeOperationDialogObserver.h"
#include "gui/plot/POIDialogObserver.h"
#include "gui/plot/SegmentDirectionDialogObserver.h"
#include "gui/plot/TrimToContourDialogObserver.h"

#include <QObject>
#include <QPointer>

#include <string>
#include <vector>

class QToolButton;
class QWidget;

namespace Domain {
class CommonModuleData;
}

namespace Gui {

class PlotData;
class TExclPolygonDialog;
class TInfillLinesDialog;
class TLineInfoForm;
class TOBNNodeDetourDialog;
class TOBNNodeOperationDialog;
class TPOIDialog;
class TPlotImageForm;
class TSegmentDirectionDialog;
class TTrimToContourDialog;

class PlotEditModes : public QObject,
                      public SegmentDirectionDialogObserver,
                      public TrimToContourDialogObserver,
                      public OBNNodeOperationDialogObserver,
                      public OBNNodeDetourDialogObserver,
                      public ExclPolygonDialogObserver,
                      public InfillLinesDialogObserver,
                      public LineInfoFormObserver,
                      public POIDialogObserver {
public:
    // The tool buttons go into the buttons panel.
    PlotEditModes(TPlotImageForm* form, PlotData* data, Domain::CommonModuleData* model, QWidget* buttonsPanel);
    ~PlotEditModes() override;

    // Calls of the window.
    void updateControls();
    void endEditMode(bool redraw);
    void plotMouseDown(int button, double E, double N);
    void plotDragEnded(int button, double E, double N);
    void plotClicked(int button, double E, double N);
    void updateLineInfo(double E, double N);

    // Calls of the main window.
    void beginLineDirectionDefinition();
    void endLineDirectionDefinition();
    void beginSegmentDirectionDefinition();
    void endSegmentDirectionDefinition();

    // Node and line edits (editor modes 1, 2, 3, 5, 6).
    void beginNodeEdit(int editorMode);
    void endNodeEdit(bool redraw, bool cancel);
    void nodeEditClick(double E, double N);
    void lineEditClick(double E, double N);
    void moveObjectByDialog(double E, double N);
    void undoLastEdit();
    void adjustToGrid();

    // OBN node operations (1 move, 2 remove, 3 revert) and detours.
    void beginOBNNodeOperation(int operation, bool keepState);
    void endOBNNodeOperation();
    void obnNodeMouseUp(double E, double N, bool click);
    void moveNodesByDialog(double E, double N);
    void beginOBNNodeDetour();
    void obnDetourClick(double E, double N, bool click);
    void updateDetourHoverHandler();
    void endOBNNodeDetour(bool apply);

    void beginTrimToContour();
    void trimToContourClick(double E, double N);
    void endTrimToContour(bool apply);
    void pickLineDirection(double E, double N);
    void pickSegmentDirectionNode(double E, double N);

    // Points of interest, exclusion perimeters, cable breaks, infill lines.
    void beginSimpleMode(int mode);
    void endSimpleMode(int mode);
    void createPOIAt(double E, double N);
    void deletePOIAt(double E, double N);
    void createExclPerimeter();
    void deleteExclPerimeterAt(double E, double N);
    void createCableBreakAt(double E, double N);
    void deleteCableBreakAt(double E, double N);
    void deleteInfillLinesAt(double E, double N);
    void endCreateInfillLines(bool apply);

    void lineAttributesClick(bool down);
    void snapButtonsClick();

    // Popup observers.
    void segmentNodesChanged() override;
    void segmentDirectionDialogClosed(bool accepted) override;
    void trimDialogClosed(bool accepted) override;
    void applyNodeOperation() override;
    void nodeSelectionModeChanged() override;
    void nodeOperationDialogClosed() override;
    void detourOptionsChanged() override;
    void detourDialogClosed(bool apply) override;
    void exclPolygonDialogClosed() override;
    void refreshInfillParameters() override;
    void infillDialogClosed(bool accepted) override;
    void lineInfoClosed() override;
    void poiDialogClosed() override;

    bool repeatTool() const { return repeatButton_ != nullptr; }

    // The buttons, by the captions they show.
    QToolButton* NodeMoveButton = nullptr;        // "NM"
    QToolButton* NodeAddButton = nullptr;         // "NA"
    QToolButton* NodeDeleteButton = nullptr;      // "ND"
    QToolButton* AdjustToGridButton = nullptr;    // "AG"
    QToolButton* LineAddButton = nullptr;         // "LA"
    QToolButton* LineExtendButton = nullptr;      // "LE"
    QToolButton* UndoEditButton = nullptr;        // "UE"
    QToolButton* NodeMoveOBNButton = nullptr;     // "NMO"
    QToolButton* NodeRemoveOBNButton = nullptr;   // "NRO"
    QToolButton* NodeRevertOBNButton = nullptr;   // "NRvO"
    QToolButton* NodeDetourOBNButton = nullptr;   // "NDO"
    QToolButton* SnapToGridButton = nullptr;      // "SG"
    QToolButton* SnapToObjectButton = nullptr;    // "SO"
    QToolButton* TrimToContourButton = nullptr;   // "TC"
    QToolButton* LineAttributesButton = nullptr;  // "LAt", apart from Add Line
    QToolButton* CreatePOIButton = nullptr;       // "CP"
    QToolButton* DeletePOIButton = nullptr;       // "DP"
    QToolButton* CreateExclPerimeterButton = nullptr;  // "CEP"
    QToolButton* DeleteExclPerimeterButton = nullptr;  // "DEP"
    QToolButton* CreateCableBreakButton = nullptr;     // "CCB"
    QToolButton* DeleteCableBreakButton = nullptr;     // "DCB"
    QToolButton* CreateInfillLinesButton = nullptr;    // "CIL"
    QToolButton* DeleteInfillLinesButton = nullptr;    // "DIL"

    QWidget* EditButtonsPanel = nullptr;
    QWidget* LineButtonsPanel = nullptr;
    QWidget* UndoButtonPanel = nullptr;
    QWidget* OBNButtonPanel = nullptr;
    QWidget* SnapPanel = nullptr;
    QWidget* ActionButtonsPanel = nullptr;
    QWidget* AttributesButtonPanel = nullptr;
    QWidget* POIButtonsPanel = nullptr;
    QWidget* ExclPerimeterButtonsPanel = nullptr;
    QWidget* CableBreakPanel = nullptr;
    QWidget* InfillLinesPanel = nullptr;

    // The open popups; null while closed.
    QPointer<TSegmentDirectionDialog> segmentDirectionDialog;
    QPointer<TTrimToContourDialog> trimDialog;
    QPointer<TOBNNodeOperationDialog> operationDialog;
    QPointer<TOBNNodeDetourDialog> detourDialog;
    QPointer<TExclPolygonDialog> exclPolygonDialog;
    QPointer<TPOIDialog> poiDialog;
    QPointer<TInfillLinesDialog> infillDialog;
    QPointer<TLineInfoForm> lineInfoForm;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // One table of panels and buttons builds the buttons and gives each
    // its click handler.
    using ButtonClick = void (*)(PlotEditModes& modes, bool down);
    struct EditButton;
    struct EditButtonPanel;
    static const std::vector<EditButtonPanel>& editButtonPanels();
    void setUpEditButtons(QWidget* buttonsPanel);
    QToolButton* addButton(QWidget* panel, const EditButton& spec);
    // Runs the button's click handler; a button pressed down first releases
    // the others of its group in its panel.
    void buttonClicked(QToolButton* button);
    // The table row of a button made from the table; null for another.
    const EditButton* specOf(const QToolButton* button) const;
    // A left-button release by mode: after a drag, or as a click.
    void leftButtonReleased(double E, double N, bool click);
    void rightButtonInOBNMove(double E, double N);
    void setDown(QToolButton* button, bool down);
    void showOverlay(const char* subLayer);
    void hideOverlay();
    void redraw();
    void syncDetourPreview();
    // A popup the window closes itself: the pointer is cleared first.
    template <class Popup>
    void closePopup(QPointer<Popup>& popup);
    bool snap(double& E, double& N) const;
    double pixelTolerance(double pixels) const;

    TPlotImageForm* form_;
    PlotData* data_;
    Domain::CommonModuleData* model_;
    std::vector<std::pair<QToolButton*, const EditButton*>> buttons_;  // each with its table row
    QToolButton* repeatButton_ = nullptr;
    QToolButton* pressedButton_ = nullptr;
    bool pressedWithShift_ = false;
    const char* overlay_ = nullptr;
};

}  // namespace Gui

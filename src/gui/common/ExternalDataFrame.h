#pragma once

// The editor of one external data file description: the file, its letter
// format (fixed width or delimited), delimiter, first record and shapefile
// attribute names. It shows the first lines of the file and marks in them
// the columns that the format letters under the caret describe; a window
// beside it explains the letters. TExternalDataForm is the modal dialog
// that hosts it and validates the format on OK. UI thread only.

#include "gui/common/LogView.h"
#include "project/ExdatParms.h"

#include <QDialog>
#include <QPlainTextEdit>
#include <QPointer>

#include <string>

class QCheckBox;
class QFileDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

// A read-only text with line numbers in a 60-pixel gutter.
class TDataPreview : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit TDataPreview(QWidget* parent);

    static constexpr int gutterWidth = 60;
    // The first visible line (0-based).
    int topLine() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class TLineNumberGutter;
    void paintGutter(QPaintEvent* event);

    QWidget* gutter_;
};

class TExternalDataFrame : public QWidget, public TLogViewObserver {
    Q_OBJECT

public:
    // host: the form beside which the description window is placed.
    TExternalDataFrame(QWidget* owner, QWidget* host, const std::string& defaultFolder,
                       const Domain::ExdatParms& parms, QWidget* parentPanel);
    ~TExternalDataFrame() override;

    void setFilter(const std::string& filter);
    // The description as edited: Type and the two allow flags as given,
    // the path made absolute, "^t" turned into a tab, a start record that
    // is no number read as 0; everything else at its default.
    Domain::ExdatParms readParms() const;
    // Checks the format; an error box and false when it fails.
    bool validate();

    // The letter descriptions that apply to the description's type.
    static std::string descriptionText(const Domain::ExdatParms& parms);

    void showParms(const Domain::ExdatParms& parms);
    void updateVisibility();
    void loadPreview();
    void highlightField(bool scroll);
    void placeDescription();

    // The marked columns of the record line: (line, start, length) in code
    // points; line -1 when nothing is marked.
    struct Mark {
        int line = -1;
        int start = 0;
        int length = 0;
    };
    Mark mark() const { return mark_; }

    void logViewClosed() override;

    TLogView* descriptionWindow() const { return descriptionWindow_; }

    static constexpr int maxPreviewLines = 1000;

    QWidget* FilePanel = nullptr;
    QLabel* DataFileLabel = nullptr;
    QLineEdit* DataFile = nullptr;
    QPushButton* BrowseButton = nullptr;
    QWidget* ShapeFileOptionsPanel = nullptr;
    QGroupBox* ShapefileOptionsGroupBox = nullptr;
    QLabel* DBFieldNameForLineNameLabel = nullptr;
    QLineEdit* DBFieldNameForLineName = nullptr;
    QLabel* DBFieldNameForFSPLabel = nullptr;
    QLineEdit* DBFieldNameForFSP = nullptr;
    QLabel* DBFieldNameForLSPLabel = nullptr;
    QLineEdit* DBFieldNameForLSP = nullptr;
    QLabel* DBFieldNameForSPLabel = nullptr;
    QLineEdit* DBFieldNameForSP = nullptr;
    QCheckBox* PolylineEndpointsOnly = nullptr;
    QWidget* OptionsPanel = nullptr;
    QWidget* DataPanel = nullptr;
    QLabel* DataPreviewLabel = nullptr;
    TDataPreview* DataPreview = nullptr;
    QWidget* FormatOptionsPanel = nullptr;
    QLabel* FormatLabel = nullptr;
    QLineEdit* Format = nullptr;
    QRadioButton* FormatTypeFixedWidth = nullptr;
    QRadioButton* FormatTypeDelimited = nullptr;
    QLabel* DelimiterLabel = nullptr;
    QLineEdit* Delimiter = nullptr;
    QCheckBox* ColonAsDelimiter = nullptr;
    QLabel* StartRecordLabel = nullptr;
    QLineEdit* StartRecord = nullptr;
    QToolButton* FormatDescriptionButton = nullptr;
    QFileDialog* OpenDialog = nullptr;

    void BrowseButtonClick();
    void FormatDescriptionButtonClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void alignFormatWithPreview();

    QPointer<QWidget> host_;
    std::string defaultFolder_;
    Domain::ExdatParms parms_;
    bool updating_ = false;
    bool graphicsFile_ = false;
    QPointer<TLogView> descriptionWindow_;
    Mark mark_;
};

class TExternalDataForm : public QDialog {
    Q_OBJECT

public:
    TExternalDataForm(QWidget* owner, const std::string& defaultFolder, const Domain::ExdatParms& parms,
                      const std::string& caption);

    void setFilter(const std::string& filter);
    Domain::ExdatParms readParms() const;
    TExternalDataFrame* frame() const { return frame_; }

    // OK closes only when the format passes the checks; Cancel always.
    void done(int result) override;

    QWidget* ExternalDataFramePanel = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    TExternalDataFrame* frame_ = nullptr;
};

/*
 * Lets the user pick a data file and describe its layout while a preview marks the part of the
 * record that the current format selection covers. The frame fills its controls from a parameter
 * record and reads them back into a new one on request. Changes to the file run updateVisibility
 * and then loadPreview, while changes to the format, delimiter or start record run highlightField.
 * The dialog around the frame hosts it, validates on OK and keeps the description window at its
 * side.
 */
#include "gui/common/ExternalDataFrame.h"

#include "foundation/AppDefinitions.h"
#include "foundation/PathUtils.h"
#include "foundation/StreamSource.h"
#include "foundation/StringUtils.h"
#include "foundation/TextEncoding.h"
#include "gui/common/ControlAccessors.h"
#include "gui/common/FileDialogs.h"
#include "gui/common/FormColumns.h"
#include "gui/common/FormPlacement.h"
#include "gui/common/MessageDialogs.h"
#include "gui/common/ModalRunner.h"
#include "externaldata/ExdatHelpTexts.h"
#include "externaldata/ExternalDataFormat.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

// The external-data form's designed height, with room for a file's preview.
constexpr int kFormHeight = 611;

QString toQ(const std::string& text)
{
    return QString::fromStdString(text);
}

QFont previewFont()
{
    QFont font(QStringLiteral("Courier New"), 10);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

// Returns the widget, so that creating, naming and storing it fit in one expression.
template <typename T>
T* named(T* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// UTF-16 offset of a code-point index in the text.
int utf16Offset(const QString& text, int codePoints)
{
    // Steps over a surrogate pair as one character. In a text of "a", an emoji and "b", code point
    // 2 lies at offset 3. An index past the end gives the text's size.
    int offset = 0;
    for (int i = 0; i < codePoints && offset < text.size(); ++i)
        offset += text.at(offset).isHighSurrogate() && offset + 1 < text.size() ? 2 : 1;
    return offset;
}

int codePointCount(const QString& text, int utf16)
{
    // The reverse of utf16Offset: the number of code points in the first utf16 units, as a
    // surrogate pair becomes one UCS-4 value.
    return static_cast<int>(text.left(utf16).toUcs4().size());
}

}  // namespace

// A strip beside the text that leaves its painting to the preview, because the block geometry it
// needs is reachable only through protected members of QPlainTextEdit.
class TLineNumberGutter : public QWidget {
public:
    explicit TLineNumberGutter(TDataPreview* preview) : QWidget(preview), preview_(preview) {}

protected:
    void paintEvent(QPaintEvent* event) override { preview_->paintGutter(event); }

private:
    TDataPreview* preview_;
};

TDataPreview::TDataPreview(QWidget* parent)
    : QPlainTextEdit(parent)
    , gutter_(new TLineNumberGutter(this))
{
    // Keeps the text clear of the strip on the left; resizeEvent puts the gutter into this space.
    setViewportMargins(gutterWidth, 0, 0, 0);
    // The editor reports scrolling as a nonzero dy, and the gutter's pixels then move along with
    // the text. Otherwise only the rows that changed are repainted.
    connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& rect, int dy) {
        if (dy != 0)
            gutter_->scroll(0, dy);
        else
            gutter_->update(0, rect.y(), gutter_->width(), rect.height());
    });
}

int TDataPreview::topLine() const
{
    return firstVisibleBlock().blockNumber();
}

void TDataPreview::resizeEvent(QResizeEvent* event)
{
    QPlainTextEdit::resizeEvent(event);
    // The base class has already laid out the viewport; the gutter is not part of its layout and
    // must be sized by hand.
    const QRect area = contentsRect();
    gutter_->setGeometry(area.left(), area.top(), gutterWidth, area.height());
}

void TDataPreview::paintGutter(QPaintEvent* event)
{
    QPainter painter(gutter_);
    painter.fillRect(event->rect(), QColor(240, 240, 240));
    painter.setPen(Qt::gray);
    painter.setFont(font());
    QTextBlock block = firstVisibleBlock();
    // The content offset turns document coordinates into viewport ones, so each number lines up
    // with its line even when the top line is partly scrolled out.
    int top = static_cast<int>(blockBoundingGeometry(block).translated(contentOffset()).top());
    // Walks down from the first visible line and stops below the area to repaint, so the cost does
    // not grow with the length of the file. Block numbers count from 0, the numbers shown from 1.
    while (block.isValid() && top <= event->rect().bottom()) {
        const int height = static_cast<int>(blockBoundingRect(block).height());
        if (block.isVisible())
            painter.drawText(0, top, gutterWidth - 6, height, Qt::AlignRight, QString::number(block.blockNumber() + 1));
        block = block.next();
        top += height;
    }
}

// The order matters: build creates the controls that all later steps use, and the description
// window must exist before it is placed and filled. Host is the window that is resized and that
// the description stands beside; it may be null.
TExternalDataFrame::TExternalDataFrame(QWidget* owner, QWidget* host, const std::string& defaultFolder,
                                       const Domain::ExdatParms& parms, QWidget* parentPanel)
    : QWidget(parentPanel ? parentPanel : owner)
    , host_(host)
    , defaultFolder_(defaultFolder)
    , parms_(parms)
{
    setObjectName(QStringLiteral("ExternalDataFrame"));
    build();
    Gui::shareLabelColumn(this);
    // 1.
    Gui::fillPanel(parentPanel, this);
    // 2.
    Utils::setVisible2(DBFieldNameForLineNameLabel, DBFieldNameForLineName, parms_.Type == 2);
    // Type 2 asks for a line name with first and last points, type 1 for a single point field.
    // With another type none of these fields show.
    Utils::setVisible2(DBFieldNameForFSPLabel, DBFieldNameForFSP, parms_.Type == 2);
    Utils::setVisible2(DBFieldNameForLSPLabel, DBFieldNameForLSP, parms_.Type == 2);
    Utils::setVisible2(DBFieldNameForSPLabel, DBFieldNameForSP, parms_.Type == 1);
    // 4. The description window, hidden until asked for.
    descriptionWindow_ = new TLogView(owner, true, defaultFolder_);
    descriptionWindow_->setObjectName(QStringLiteral("FormatDescription"));
    // Registered so that logViewClosed can release the button when the window is closed.
    descriptionWindow_->addObserver(this);
    descriptionWindow_->setCloseAllowed(false);
    descriptionWindow_->setWindowTitle(QStringLiteral("Format Description"));
    placeDescription();
    descriptionWindow_->appendLine(descriptionText(parms_));
    descriptionWindow_->scrollToTop();
    // Set after the text has been appended.
    descriptionWindow_->setReadOnly(true);
    // 5.
    setFilter("All files|*.*|CSV files|*.csv|Text files|*.txt|Shapefiles|*.shp|");
    // 6.
    showParms(parms_);
    // showParms suppresses the change handlers, so their work is done here once. updateVisibility
    // comes first because it sets graphicsFile_, which loadPreview tests, and highlightField needs
    // the loaded preview.
    updateVisibility();
    loadPreview();
    highlightField(true);
}

TExternalDataFrame::~TExternalDataFrame()
{
    if (descriptionWindow_) {
        // The frame withdraws as observer before the delete, so that the window holds no pointer
        // to a frame that is being destroyed.
        descriptionWindow_->removeObserver(this);
        delete descriptionWindow_.data();
    }
}

// Creates three panels stacked from top to bottom: file, shapefile options, and preview with
// format options. Only the last one stretches. Signals are connected at the end, when the controls
// their handlers use exist.
void TExternalDataFrame::build()
{
    FilePanel = named(new QWidget(this), "FilePanel");
    FilePanel->setFixedHeight(57);
    DataFileLabel = named(new QLabel(QStringLiteral("File:"), FilePanel), "DataFileLabel");
    DataFile = named(new QLineEdit(FilePanel), "DataFile");
    BrowseButton = named(new QPushButton(QStringLiteral("Browse"), FilePanel), "BrowseButton");
    auto* fileLayout = new QHBoxLayout(FilePanel);
    fileLayout->addWidget(DataFileLabel);
    fileLayout->addWidget(DataFile, 1);
    fileLayout->addWidget(BrowseButton);

    ShapeFileOptionsPanel = named(new QWidget(this), "ShapeFileOptionsPanel");
    ShapefileOptionsGroupBox =
        named(new QGroupBox(QStringLiteral("Shapefile Options"), ShapeFileOptionsPanel), "ShapefileOptionsGroupBox");
    auto* shapeGrid = new QGridLayout(ShapefileOptionsGroupBox);
    // The label and edit are passed as references to the member pointers, so a call both creates
    // the widgets and stores them.
    const auto row = [&](int r, QLabel*& label, QLineEdit*& edit, const char* caption, const char* labelName,
                         const char* editName) {
        label = named(new QLabel(QString::fromLatin1(caption), ShapefileOptionsGroupBox), labelName);
        edit = named(new QLineEdit(ShapefileOptionsGroupBox), editName);
        edit->setMaximumWidth(200);
        shapeGrid->addWidget(label, r, 0);
        shapeGrid->addWidget(edit, r, 1);
    };
    row(0, DBFieldNameForLineNameLabel, DBFieldNameForLineName, "DB field name for line name: ",
        "DBFieldNameForLineNameLabel", "DBFieldNameForLineName");
    row(1, DBFieldNameForFSPLabel, DBFieldNameForFSP, "DB field name for first SP:", "DBFieldNameForFSPLabel",
        "DBFieldNameForFSP");
    row(2, DBFieldNameForLSPLabel, DBFieldNameForLSP, "DB field name for last SP:", "DBFieldNameForLSPLabel",
        "DBFieldNameForLSP");
    row(3, DBFieldNameForSPLabel, DBFieldNameForSP, "DB field name for last SP:", "DBFieldNameForSPLabel",
        "DBFieldNameForSP");
    PolylineEndpointsOnly = named(new QCheckBox(QStringLiteral("Import polyline endpoints only"),
                                                ShapefileOptionsGroupBox),
                                  "PolylineEndpointsOnly");
    shapeGrid->addWidget(PolylineEndpointsOnly, 4, 0, 1, 2);
    // The empty column 2 and row 5 take the spare space, which keeps the rows together at the top
    // left.
    shapeGrid->setColumnStretch(2, 1);
    shapeGrid->setRowStretch(5, 1);
    auto* shapeLayout = new QVBoxLayout(ShapeFileOptionsPanel);
    shapeLayout->setContentsMargins(8, 0, 8, 0);
    shapeLayout->addWidget(ShapefileOptionsGroupBox);

    OptionsPanel = named(new QWidget(this), "OptionsPanel");
    DataPanel = named(new QWidget(OptionsPanel), "DataPanel");
    DataPreviewLabel = named(new QLabel(QStringLiteral("Data:"), DataPanel), "DataPreviewLabel");
    DataPreview = named(new TDataPreview(DataPanel), "DataPreview");
    DataPreview->setFont(previewFont());
    DataPreview->setReadOnly(true);
    DataPreview->setLineWrapMode(QPlainTextEdit::NoWrap);
    // A tab is as wide as one blank, so it takes one column like other characters and the columns
    // in the preview match the positions in the format.
    DataPreview->setTabStopDistance(QFontMetricsF(previewFont()).horizontalAdvance(QLatin1Char(' ')));
    auto* dataLayout = new QVBoxLayout(DataPanel);
    dataLayout->setContentsMargins(8, 0, 8, 0);
    dataLayout->addWidget(DataPreviewLabel);
    dataLayout->addWidget(DataPreview, 1);

    FormatOptionsPanel = named(new QWidget(OptionsPanel), "FormatOptionsPanel");
    // As high as its rows; the data preview above takes the rest.
    FormatOptionsPanel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    FormatLabel = named(new QLabel(QStringLiteral("Format:"), FormatOptionsPanel), "FormatLabel");
    Format = named(new QLineEdit(FormatOptionsPanel), "Format");
    Format->setFont(previewFont());
    Format->setMaxLength(255);
    FormatTypeFixedWidth = named(new QRadioButton(QStringLiteral("Fixed width"), FormatOptionsPanel),
                                 "FormatTypeFixedWidth");
    FormatTypeDelimited = named(new QRadioButton(QStringLiteral("Delimited"), FormatOptionsPanel), "FormatTypeDelimited");
    DelimiterLabel = named(new QLabel(QStringLiteral("Field delimiter:"), FormatOptionsPanel), "DelimiterLabel");
    Delimiter = named(new QLineEdit(FormatOptionsPanel), "Delimiter");
    Delimiter->setMaxLength(8);
    Delimiter->setFixedWidth(60);
    ColonAsDelimiter = named(new QCheckBox(QStringLiteral("Treat colon as delimiter"), FormatOptionsPanel),
                             "ColonAsDelimiter");
    StartRecordLabel = named(new QLabel(QStringLiteral("Start at record:"), FormatOptionsPanel), "StartRecordLabel");
    StartRecord = named(new QLineEdit(QStringLiteral("1"), FormatOptionsPanel), "StartRecord");
    StartRecord->setFixedWidth(60);
    FormatDescriptionButton =
        named(new QToolButton(FormatOptionsPanel), "FormatDescriptionButton");
    FormatDescriptionButton->setText(QStringLiteral("Format Description"));
    FormatDescriptionButton->setCheckable(true);
    auto* formatLayout = new QVBoxLayout(FormatOptionsPanel);
    formatLayout->setContentsMargins(8, 4, 8, 4);
    formatLayout->addWidget(FormatLabel);
    formatLayout->addWidget(Format);
    auto* options = new QGridLayout;
    options->addWidget(FormatTypeFixedWidth, 0, 0);
    options->addWidget(DelimiterLabel, 0, 1);
    options->addWidget(Delimiter, 0, 2);
    options->addWidget(ColonAsDelimiter, 0, 3);
    options->addWidget(FormatTypeDelimited, 1, 0);
    options->addWidget(StartRecordLabel, 1, 1);
    options->addWidget(StartRecord, 1, 2);
    options->addWidget(FormatDescriptionButton, 1, 3, Qt::AlignLeft);
    options->setColumnStretch(4, 1);
    formatLayout->addLayout(options);

    auto* optionsLayout = new QVBoxLayout(OptionsPanel);
    optionsLayout->setContentsMargins(0, 0, 0, 0);
    optionsLayout->addWidget(DataPanel, 1);
    optionsLayout->addWidget(FormatOptionsPanel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(FilePanel);
    layout->addWidget(ShapeFileOptionsPanel);
    layout->addWidget(OptionsPanel, 1);

    OpenDialog = Gui::newFileDialog(this);
    OpenDialog->setObjectName(QStringLiteral("OpenDialog"));
    OpenDialog->setFileMode(QFileDialog::ExistingFile);

    // Must follow the creation of both Format and DataPreview, as it measures their frames and
    // margins.
    alignFormatWithPreview();

    // Also runs for a path set by the Browse button. While showParms fills the controls it does
    // nothing.
    connect(DataFile, &QLineEdit::textChanged, this, [this] {
        if (updating_)
            return;
        updateVisibility();
        loadPreview();
    });
    connect(BrowseButton, &QPushButton::clicked, this, [this] { BrowseButtonClick(); });
    // The clicked signal comes from user action and not from setChecked, so showParms does not set
    // it off.
    for (QRadioButton* radio : {FormatTypeFixedWidth, FormatTypeDelimited})
        connect(radio, &QRadioButton::clicked, this, [this] {
            updateVisibility();
            highlightField(false);
        });
    connect(ColonAsDelimiter, &QCheckBox::clicked, this, [this] { highlightField(false); });
    // This signal also fires when showParms sets the text; highlightField then returns because
    // updating_ is set. Here the preview scrolls, as the record line itself has changed.
    connect(StartRecord, &QLineEdit::textChanged, this, [this] { highlightField(true); });
    connect(FormatDescriptionButton, &QToolButton::clicked, this, [this] { FormatDescriptionButtonClick(); });
    // Moving the cursor or selecting in the format must also move the mark, though the text stays
    // the same; eventFilter watches for that.
    Format->installEventFilter(this);
    Delimiter->installEventFilter(this);
}

void TExternalDataFrame::alignFormatWithPreview()
{
    // The format's first letter stands above the preview's first column.
    const int previewText = TDataPreview::gutterWidth + DataPreview->frameWidth()
                          + static_cast<int>(DataPreview->document()->documentMargin());
    // The position of the format's text without extra margins. If the preview's text began at 50
    // and this were 4, the left margin would become 46; a negative difference gives 0.
    const int formatText = Format->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 2;
    Format->setTextMargins(std::max(previewText - formatText, 0), 0, 0, 0);
}

bool TExternalDataFrame::eventFilter(QObject* watched, QEvent* event)
{
    // Key release is used because the edit has handled the key press by then and its cursor and
    // selection are up to date. The event is passed on, so the edit still receives it.
    const QEvent::Type type = event->type();
    if (watched == Format && (type == QEvent::KeyRelease || type == QEvent::MouseButtonRelease))
        highlightField(false);
    else if (watched == Delimiter && type == QEvent::KeyRelease)
        highlightField(false);
    return QWidget::eventFilter(watched, event);
}

std::string TExternalDataFrame::descriptionText(const Domain::ExdatParms& parms)
{
    return Domain::exdatHelpText(parms);
}

void TExternalDataFrame::setFilter(const std::string& filter)
{
    Gui::setDialogFilter(*OpenDialog, filter);
}

void TExternalDataFrame::placeDescription()
{
    if (!descriptionWindow_ || !host_)
        return;
    // Sets the window against the right edge of the host, window frame included: a host at x 100
    // with a framed width of 690 puts it at 790.
    descriptionWindow_->move(host_->x() + host_->frameGeometry().width(), host_->y());
    descriptionWindow_->resize(450, host_->height());
}

void TExternalDataFrame::showParms(const Domain::ExdatParms& parms)
{
    // Setting the texts emits change signals. The flag keeps their handlers from reading controls
    // that are only partly filled, so a caller must refresh visibility, preview and mark itself.
    updating_ = true;
    DataFile->setText(toQ(parms.DataFilePath));
    Format->setText(toQ(parms.Format));
    FormatTypeFixedWidth->setChecked(!parms.Delimited);
    FormatTypeDelimited->setChecked(parms.Delimited);
    // A tab would be invisible in the edit and is shown as "^t"; readParms turns it back. An empty
    // delimiter is shown as a comma and is therefore read back as one.
    std::string delimiter = Utils::replaceText(parms.Delimiter, "\t", "^t", true);
    Delimiter->setText(toQ(delimiter.empty() ? std::string(",") : delimiter));
    StartRecord->setText(QString::number(parms.StartRecord));
    ColonAsDelimiter->setChecked(parms.ColonAsDelimiter);
    PolylineEndpointsOnly->setChecked(parms.PolylineEndpointsOnly);
    DBFieldNameForLineName->setText(toQ(parms.SHPDBLineNameField));
    DBFieldNameForFSP->setText(toQ(parms.SHPDBFSPField));
    DBFieldNameForLSP->setText(toQ(parms.SHPDBLSPField));
    DBFieldNameForSP->setText(toQ(parms.SHPDBSPField));
    updating_ = false;
}

Domain::ExdatParms TExternalDataFrame::readParms() const
{
    Domain::ExdatParms result;
    // These three have no control in the frame and are carried over from the parameters given at
    // construction.
    result.Type = parms_.Type;
    result.WithLineNames = parms_.WithLineNames;
    result.WithPointNumbers = parms_.WithPointNumbers;
    const std::string path = Utils::controlText(DataFile);
    // An empty path skips fullPath and stays empty.
    result.DataFilePath = path.empty() ? std::string() : Utils::fullPath(path);
    result.Format = Format->text().toStdString();
    result.Delimited = FormatTypeDelimited->isChecked();
    result.Delimiter = Utils::replaceText(Delimiter->text().toStdString(), "^t", "\t", true);
    // Text that is not a number gives 0, which highlightField treats as no record, since records
    // count from 1.
    result.StartRecord = Utils::textToInt(StartRecord->text().toStdString(), 0);
    result.ColonAsDelimiter = ColonAsDelimiter->isChecked();
    result.PolylineEndpointsOnly = PolylineEndpointsOnly->isChecked();
    result.SHPDBLineNameField = DBFieldNameForLineName->text().toStdString();
    result.SHPDBFSPField = DBFieldNameForFSP->text().toStdString();
    result.SHPDBLSPField = DBFieldNameForLSP->text().toStdString();
    result.SHPDBSPField = DBFieldNameForSP->text().toStdString();
    return result;
}

void TExternalDataFrame::updateVisibility()
{
    if (updating_)
        return;
    const bool delimited = FormatTypeDelimited->isChecked();
    Delimiter->setEnabled(delimited);
    ColonAsDelimiter->setEnabled(delimited);
    const std::string path = DataFile->text().toStdString();
    const bool shapefile = App::isShapefilePath(path);
    // Kept as a member because loadPreview relies on it; after a change of path this method has to
    // run before loadPreview.
    graphicsFile_ = shapefile || App::isDxfPath(path);
    DataPreviewLabel->setVisible(!graphicsFile_);
    DataPreview->setVisible(!graphicsFile_);
    FormatOptionsPanel->setVisible(!graphicsFile_);
    ShapeFileOptionsPanel->setVisible(shapefile);
    // A file without a preview needs no room for one: the form takes the
    // height of what it shows, and its designed height back for a text file.
    if (host_ != nullptr && host_->isWindow()) {
        // The panels are shown or hidden above, so the size hint already reflects them. For a text
        // file a height of 400 grows to 611, while 700 stays as the user made it.
        const int height = graphicsFile_ ? host_->sizeHint().height() : std::max(host_->height(), kFormHeight);
        if (host_->height() != height)
            host_->resize(host_->width(), height);
    }
}

void TExternalDataFrame::loadPreview()
{
    // Cleared before any test, so that a path that cannot be shown leaves an empty preview and no
    // mark instead of those of the previous file.
    DataPreview->clear();
    mark_ = {};
    const std::string path = DataFile->text().toStdString();
    std::error_code ec;
    // This runs on each edit of the path, so half-typed names and folders are normal here and end
    // quietly; the error code keeps the check from throwing.
    if (path.empty() || graphicsFile_ || !std::filesystem::is_regular_file(path, ec))
        return;
    App::StreamSource source(path);
    if (!source.isOpen())
        return;
    // Done before the first line is read; the mark would otherwise count as data and shift the
    // columns of record 1.
    source.stripByteOrderMark();
    QStringList lines;
    // Only the head of the file is read, which keeps large files quick. A start record beyond this
    // limit has no line in the preview and gets no mark.
    while (lines.size() < maxPreviewLines && !source.atEnd())
        lines << QString::fromStdString(Utils::decodeText(source.readLine()));
    DataPreview->setPlainText(lines.join(QLatin1Char('\n')));
}

// Marks the data that belongs to the selected format letters. It finds the record's line, takes
// the format selection in code points, maps it to a span of the line directly for fixed width or
// by way of field numbers for delimited data, and clips the span to the line. The result is stored
// in mark_ and shown as an extra selection, so the text and the user's own selection stay
// untouched.
void TExternalDataFrame::highlightField(bool scroll)
{
    if (updating_ || DataPreview->document()->isEmpty())
        return;
    const Domain::ExdatParms parms = readParms();
    // 1. The record line.
    const int lineIndex = parms.StartRecord - 1;
    // Blocks count from 0, so record 5 is block 4. Past the last line the block is invalid and the
    // old mark is removed below.
    const QTextBlock block = DataPreview->document()->findBlockByNumber(lineIndex);
    mark_ = {};
    if (lineIndex < 0 || !block.isValid()) {
        DataPreview->setExtraSelections({});
        return;
    }
    const QString lineText = block.text();
    const int lineLength = static_cast<int>(lineText.toUcs4().size());
    // 2. The format selection, in code points.
    const QString format = Format->text();
    // Without a selection the cursor position is used, and the minimum length of 1 set below
    // covers the letter to its right.
    const int selectionStart = Format->hasSelectedText() ? Format->selectionStart() : Format->cursorPosition();
    const int selectionLength = Format->hasSelectedText() ? static_cast<int>(Format->selectedText().size()) : 0;
    int s = std::min(codePointCount(format, selectionStart), lineLength);
    int n = std::max(codePointCount(format.mid(selectionStart), selectionLength), 1);
    // In a line of 10 characters, start 8 and length 5 are cut to length 2. A start at the line's
    // end gives 0, which is raised to 1 further down.
    if (s + n > lineLength)
        n = lineLength - s;
    // For fixed width a letter's position in the format is the column in the data, so the span is
    // taken over as it is.
    int start = s;
    int length = n;
    // 3, 4.
    if (parms.Delimited) {
        int firstField = 0;
        int lastField = 0;
        // In delimited data the position of a letter says nothing about the column. The selected
        // letters are first turned into a range of fields, and the delimiters of this record then
        // tell where those fields lie.
        Utils::letterFieldRange(parms.Format, s, n, firstField, lastField);
        Utils::delimitedFieldSpan(lineText.toStdString(), parms.Delimiter, parms.ColonAsDelimiter, firstField,
                                  lastField, start, length);
    }
    // 5.
    start = std::min(start, lineLength);
    // Keeps the span inside the line but at least 1 long: in a line of 10 characters, start 12
    // becomes 10 and the length 1.
    length = std::max(std::min(length, lineLength - start), 1);
    // Without wrapping the scroll bar counts in lines, so this value brings the record to the top
    // as far as the scroll range allows.
    if (scroll)
        DataPreview->verticalScrollBar()->setValue(lineIndex);
    QTextEdit::ExtraSelection selection;
    selection.cursor = QTextCursor(block);
    // Text cursors count in UTF-16 units, so the code-point positions are converted before they
    // are added to the block's start.
    selection.cursor.setPosition(block.position() + utf16Offset(lineText, start));
    // A block's length includes its line separator. Stopping one before it keeps the mark within
    // the line, and on an empty line nothing is selected.
    selection.cursor.setPosition(
        std::min(block.position() + utf16Offset(lineText, start + length), block.position() + block.length() - 1),
        QTextCursor::KeepAnchor);
    selection.format.setForeground(Qt::white);
    selection.format.setBackground(QColor(0, 0, 128));
    DataPreview->setExtraSelections({selection});
    // Stored in code points with the line counted from 0, unlike the UTF-16 positions given to the
    // cursor.
    mark_ = {lineIndex, start, length};
}

void TExternalDataFrame::BrowseButtonClick()
{
    Gui::prepareOpenDialog(*OpenDialog, DataFile->text().toStdString(), defaultFolder_);
    if (Gui::execModal(*OpenDialog) != QDialog::Accepted)
        return;
    // Setting the path fires textChanged, which updates the panels and loads the preview; nothing
    // more is needed here. A cancelled dialog leaves the path as it was.
    const std::string chosen = Gui::selectedFile(*OpenDialog);
    if (!chosen.empty())
        DataFile->setText(toQ(chosen));
}

void TExternalDataFrame::FormatDescriptionButtonClick()
{
    if (!descriptionWindow_)
        return;
    // The button has already changed its state when clicked arrives, so checked means show. The
    // window is placed first, as the host may have moved since.
    if (FormatDescriptionButton->isChecked()) {
        placeDescription();
        descriptionWindow_->show();
    } else {
        descriptionWindow_->hide();
    }
}

void TExternalDataFrame::logViewClosed()
{
    // setChecked does not emit clicked, so this does not call FormatDescriptionButtonClick again.
    FormatDescriptionButton->setChecked(false);
}

// Checks what the controls hold now, not the parameters given at construction. The errors are
// gathered into one box, one per line, so the user sees them together.
bool TExternalDataFrame::validate()
{
    Domain::ExternalDataFormat format(readParms());
    if (!format.hasErrors())
        return true;
    std::string text;
    for (const std::string& error : format.errors())
        text += error + "\n";
    Gui::showError(text + std::string(Domain::kExdatFormatErrorTail));
    return false;
}

TExternalDataForm::TExternalDataForm(QWidget* owner, const std::string& defaultFolder, const Domain::ExdatParms& parms,
                                     const std::string& caption)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("ExternalDataForm"));
    setWindowTitle(QStringLiteral("External Data"));
    // The size is set before the form is centred and before the frame is created, because the
    // frame may change the height to suit the file.
    resize(684, kFormHeight);
    setWindowTitle(toQ(caption));
    ExternalDataFramePanel = named(new QWidget(this), "ExternalDataFramePanel");
    auto* buttons = named(new QWidget(this), "ButtonsPanel");
    buttons->setFixedHeight(41);
    OkButton = named(new QPushButton(QStringLiteral("OK"), buttons), "OkButton");
    OkButton->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    OkButton->setDefault(true);
    CancelButton = named(new QPushButton(QStringLiteral("Cancel"), buttons), "CancelButton");
    CancelButton->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    auto* buttonLayout = new QHBoxLayout(buttons);
    buttonLayout->setContentsMargins(37, 4, 24, 4);
    buttonLayout->addWidget(OkButton);
    buttonLayout->addStretch();
    buttonLayout->addWidget(CancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ExternalDataFramePanel, 1);
    layout->addWidget(buttons);
    connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // For the form of 684 by 611 the inner centre is (341, 305), so an owner centred at (500, 400)
    // puts it at (159, 95).
    if (owner)
        move(owner->geometry().center() - rect().center());
    // Created last because it fills the panel made above. The form is both the owner and the host,
    // so the frame resizes it and places the description beside it.
    frame_ = new TExternalDataFrame(this, this, defaultFolder, parms, ExternalDataFramePanel);
}

void TExternalDataForm::setFilter(const std::string& filter)
{
    frame_->setFilter(filter);
}

Domain::ExdatParms TExternalDataForm::readParms() const
{
    return frame_->readParms();
}

// Both accept and reject end here. Returning without the base call keeps the form open after
// failed validation, while Cancel closes it without a check.
void TExternalDataForm::done(int result)
{
    if (result == QDialog::Accepted && !frame_->validate())
        return;
    QDialog::done(result);
}

void TExternalDataForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Set after the base call, so that the keyboard starts at Browse and not at the first control
    // in tab order.
    frame_->BrowseButton->setFocus();
}

void TExternalDataForm::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // The description window follows the form's height and right edge.
    frame_->placeDescription();
}

void TExternalDataForm::moveEvent(QMoveEvent* event)
{
    QDialog::moveEvent(event);
    // Keeps the description window beside the form while the user drags it.
    frame_->placeDescription();
}

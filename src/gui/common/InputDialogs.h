#pragma once

// The generic input dialog TDialog and the list dialog TListDialog.
//
// TDialog holds a first text row, a second text row, a choice row, a check
// box and OK/Cancel; a kind 0..8 chooses what is visible:
//   0 one text row            5 two text rows
//   1 one row with "..."      6 two rows and the check box
//   2 a message and the box   7 the choice row
//   3 one row and the box     8 the choice row, double width
//   4 two rows with "..." (double width)
// Any other kind is kind 0. Modal runs go through execModal (ModalRunner.h).
// UI thread only.

#include <QDialog>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

struct DialogParms {
    std::string caption;
    std::string label1;
    std::string value1;
    std::string label2;
    std::string value2;
    std::string checkCaption;
    bool ticked = false;
    bool hideCancel = false;
    // "Yes" and "No" on the buttons (over okCaption and cancelCaption).
    bool yesNo = false;
    std::string comboLabel;
    std::vector<std::string> items;
    std::int32_t itemIndex = 0;
    bool comboEditable = false;
    // Ticking the check box disables both edits.
    bool checkDisablesEdits = false;
    // The "..." buttons pick a folder instead of a file.
    bool browseFolder = false;
    // Until a key is pressed in the second edit it shows value2 + "/" + the
    // first edit's text whenever that changes.
    bool value2FollowsValue1 = false;
    std::string okCaption;
    std::string cancelCaption;
    // Why the first edit's text (trimmed at its end) cannot be taken; empty
    // when it can. While it gives a reason, OK is disabled and the reason
    // shows beside it.
    std::function<std::string(const std::string&)> value1Problem;
};

struct DialogResult {
    bool accepted = false;
    // The edits' texts without trailing characters of code 32 or below.
    std::string value1;
    std::string value2;
    bool ticked = false;
    std::int32_t itemIndex = -1;
    // As shown, not trimmed.
    std::string comboText;
};

class TDialog : public QDialog {
    Q_OBJECT

public:
    TDialog(QWidget* owner, int kind, const DialogParms& parms);

    DialogResult result() const;
    int kind() const { return kind_; }
    int rowCount() const { return rows_; }

    // Client height = trunc((row height * rows + bottom height) * 1.1).
    void fitHeight();

    QWidget* Edit1Panel = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* OpenFileButton1 = nullptr;
    QWidget* Edit2Panel = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QPushButton* OpenFileButton2 = nullptr;
    QWidget* ComboPanel = nullptr;
    QLabel* ComboLabel = nullptr;
    QComboBox* ComboBox = nullptr;
    QWidget* BottomPanel = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QCheckBox* CheckBox = nullptr;
    QLabel* ProblemLabel = nullptr;

    static constexpr int rowHeight = 60;
    static constexpr int bottomHeight = 50;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The constructor's steps, in their order.
    void createRows();
    void createBottomPanel();
    void layOutPanels();
    void connectControls();
    void setTexts();
    void fillChoiceRow();
    void showRowsOfKind();
    void applyButtonOptions();
    void fitWidthAndPlace(const QWidget* owner);

    void Edit1Change();
    void checkValue1();
    void CheckBoxClick();
    void browse(QLineEdit* edit);
    void fitWidthToLabel(const QLabel* label);

    int kind_;
    DialogParms parms_;
    int rows_ = 1;
    bool edit2KeyPressed_ = false;
};

namespace Gui {

// Runs a TDialog modally and returns its result.
DialogResult showDialog(QWidget* owner, int kind, const DialogParms& parms);

DialogResult inputText(QWidget* owner, const std::string& caption, const std::string& label,
                       const std::string& value);
DialogResult askWithCheckBox(QWidget* owner, const std::string& caption, const std::string& message,
                             const std::string& checkCaption, bool hideCancel, bool yesNo);
DialogResult inputFilterPhrase(QWidget* owner, const std::string& caption, const std::string& label,
                               const std::string& value, const std::string& checkCaption, bool ticked);
// nameProblem, when given, refuses a name as DialogParms::value1Problem.
DialogResult inputNameAndFolder(QWidget* owner, const std::string& caption, const std::string& label1,
                                const std::string& value1, const std::string& label2, const std::string& value2,
                                bool follow, std::function<std::string(const std::string&)> nameProblem = {});
DialogResult inputChoice(QWidget* owner, const std::string& caption, const std::string& label,
                         const std::vector<std::string>& items, std::int32_t index, bool editable);

}  // namespace Gui

// Picks one entry of ListBox; selectedIndex is -1 unless OK was pressed with
// an entry selected. Double-clicking an entry accepts it.
class TListDialog : public QDialog {
    Q_OBJECT

public:
    explicit TListDialog(QWidget* owner);

    int selectedIndex() const { return selectedIndex_; }

    QListWidget* ListBox = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OKBtnClick();
    void CancelBtnClick();

    int selectedIndex_ = -1;
};

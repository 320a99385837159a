#pragma once

// The non-modal find and replace dialogs of the log views. They hold the
// search text and options and signal what the user asked for; the view
// does the searching.

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TFindDialog : public QDialog {
    Q_OBJECT

public:
    explicit TFindDialog(QWidget* parent, bool withReplace = false);

    QString findText() const;
    bool matchCase() const;
    bool wholeWord() const;
    bool down() const;

    QLineEdit* FindText = nullptr;
    QCheckBox* MatchCase = nullptr;
    QCheckBox* WholeWord = nullptr;
    QRadioButton* DirectionUp = nullptr;
    QRadioButton* DirectionDown = nullptr;
    QPushButton* FindNextButton = nullptr;

signals:
    void findRequested();
};

class TReplaceDialog : public TFindDialog {
    Q_OBJECT

public:
    explicit TReplaceDialog(QWidget* parent);

    QString replaceText() const;

    QLineEdit* ReplaceText = nullptr;
    QPushButton* ReplaceButton = nullptr;
    QPushButton* ReplaceAllButton = nullptr;

signals:
    void replaceRequested();
    void replaceAllRequested();
};

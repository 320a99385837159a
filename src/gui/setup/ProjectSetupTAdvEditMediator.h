#pragma once

// Binds one edit box of the project-setup frames: fixes what it accepts
// (an integer, a number, text or a read-only file path), shows the texts the
// frame hands it and reports each finished user edit to the observer with
// its change kind. A user edit is finished by Enter (always, even without a
// change) or by leaving the box after typing; loading a value through
// setText never counts. The mediator neither owns the edit nor the
// observer. UI thread only.

#include <QObject>
#include <QPointer>

#include <string>

class QLineEdit;

namespace Gui {

class ProjectSetupFrameObserver;

class ProjectSetupTAdvEditMediator : public QObject {
    Q_OBJECT

public:
    // Value kinds.
    static constexpr unsigned UnsignedInt = 0;
    static constexpr unsigned SignedInt = 1;
    static constexpr unsigned UnsignedFloat = 2;
    static constexpr unsigned SignedFloat = 3;
    static constexpr unsigned Text = 4;
    // Read-only; shows the file name, its hint and getText the full path.
    static constexpr unsigned FilePath = 5;

    // A null edit makes every operation a no-op; change kind 0 is never
    // reported. A kind above FilePath leaves the edit as it is.
    ProjectSetupTAdvEditMediator(QLineEdit* edit, unsigned valueKind, int changeKind,
                                 ProjectSetupFrameObserver* observer);
    ~ProjectSetupTAdvEditMediator() override;

    QLineEdit* edit() const { return edit_; }
    unsigned valueKind() const { return valueKind_; }
    int changeKind() const { return changeKind_; }

    // Clears the edit's modified flag.
    void setText(const std::string& text);
    void clear() { setText({}); }
    // The full path for FilePath, else the edit's text untrimmed.
    std::string getText() const;
    // The trimmed text as an integer; 0 when it is none.
    int getInt() const;

private:
    void enterPressed();
    void editingFinished();

    QPointer<QLineEdit> edit_;
    unsigned valueKind_;
    int changeKind_;
    ProjectSetupFrameObserver* observer_;
    std::string text_;
};

}  // namespace Gui

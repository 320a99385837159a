#pragma once

// Binds one edit box of the project-setup frames: fixes what it accepts
// (an integer, a number, text or a read-only file path), shows the texts the
// frame hands it and reports each finished user edit to the observer with
// its change kind. A user edit is finished by Enter (always, even without a
// change) or by leaving the box after typing; loading a value through
// setText never counts. A field may have a rule for its text (a number
// domain, the characters of a line name): a finished edit that the rule
// refuses shows the refusal, which names the field and the text, puts back
// the text taken before and reports nothing. The mediator neither owns the
// edit nor the observer. UI thread only.

#include <QObject>
#include <QPointer>

#include <functional>
#include <string>
#include <string_view>

class QLineEdit;

namespace App {
struct NumberDomain;
}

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

    // The refusal of a text (empty: taken).
    using Rule = std::function<std::string(const std::string& text)>;
    void setRule(Rule rule) { rule_ = std::move(rule); }
    // The refusal of the text the edit holds now; empty when it is taken or
    // the field has no rule.
    std::string refusal() const;
    // The field's name in refusals: its label ("<control>Label", without the
    // colon) after the title of its group, else the control's name.
    std::string fieldName() const;

signals:
    // A finished user edit was taken; sent before it is reported.
    void taken();

private:
    void enterPressed();
    void editingFinished();

    QPointer<QLineEdit> edit_;
    unsigned valueKind_;
    int changeKind_;
    ProjectSetupFrameObserver* observer_;
    std::string text_;
    // The text put back when a finished edit is refused.
    std::string takenText_;
    Rule rule_;
};

// The rule of the field stored under the project-file key: its number
// domain (App::fieldDomain), or the line name's characters for "name".
void applyFieldRule(ProjectSetupTAdvEditMediator& mediator, std::string_view key);

}  // namespace Gui

/*
 * Ties a line edit to the project setup: it limits typing by value kind, shows values set from
 * code and passes on finished edits. The validator filters characters; when an edit ends, the rule
 * judges the whole text, and a refusal brings back the last taken text with a warning. An accepted
 * text is announced by taken() and, for a change kind other than 0, to the observer. Qt's modified
 * flag decides whether a finished edit counts.
 */
#include "gui/setup/ProjectSetupTAdvEditMediator.h"

#include "foundation/PathUtils.h"
#include "gui/common/ControlAccessors.h"
#include "gui/common/MessageDialogs.h"
#include "gui/setup/ProjectSetupFrameObserver.h"
#include "project/ParmDomains.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QValidator>

namespace Gui {
namespace {

// Digits, a leading "-" when signed, one "." when decimal, nothing else.
// Every text of these characters is acceptable, so Enter always finishes
// the edit; the frames read incomplete numbers as 0.
class NumberTextValidator : public QValidator {
public:
    NumberTextValidator(bool isSigned, bool isDecimal, QObject* parent)
        : QValidator(parent)
        , signed_(isSigned)
        , decimal_(isDecimal)
    {
    }

    State validate(QString& input, int&) const override
    {
        // With sign and decimals allowed, "-1.5" passes, "1-5" fails at the minus and "1.5.2" at
        // its second point.
        bool point = false;
        for (qsizetype i = 0; i < input.size(); ++i) {
            const QChar c = input.at(i);
            if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                continue;
            if (c == QLatin1Char('-') && signed_ && i == 0)
                continue;
            if (c == QLatin1Char('.') && decimal_ && !point) {
                point = true;
                continue;
            }
            return Invalid;
        }
        return Acceptable;
    }

private:
    bool signed_;
    bool decimal_;
};

}  // namespace

ProjectSetupTAdvEditMediator::ProjectSetupTAdvEditMediator(QLineEdit* edit, unsigned valueKind, int changeKind,
                                                           ProjectSetupFrameObserver* observer)
    : edit_(edit)
    , valueKind_(valueKind)
    , changeKind_(changeKind)
    , observer_(observer)
{
    if (!edit_)
        return;
    switch (valueKind_) {
    case UnsignedInt:
    case SignedInt:
    case UnsignedFloat:
    case SignedFloat:
        // setValidator() takes no ownership, so the edit is made the parent and deletes the
        // validator.
        edit_->setValidator(new NumberTextValidator(valueKind_ == SignedInt || valueKind_ == SignedFloat,
                                                    valueKind_ == UnsignedFloat || valueKind_ == SignedFloat, edit_));
        break;
    case Text:
        edit_->setValidator(nullptr);
        break;
    case FilePath:
        edit_->setValidator(nullptr);
        // The edit shows a bare file name, from which typing could not give a path; paths come in
        // through setText().
        edit_->setReadOnly(true);
        break;
    default:
        break;
    }
    connect(edit_, &QLineEdit::returnPressed, this, &ProjectSetupTAdvEditMediator::enterPressed);
    connect(edit_, &QLineEdit::editingFinished, this, &ProjectSetupTAdvEditMediator::editingFinished);
}

ProjectSetupTAdvEditMediator::~ProjectSetupTAdvEditMediator() = default;

void ProjectSetupTAdvEditMediator::setText(const std::string& text)
{
    if (!edit_)
        return;
    text_ = text;
    if (valueKind_ == FilePath) {
        edit_->setText(QString::fromStdString(Utils::fileName(text)));
        Utils::setControlHint(edit_, text);
    } else {
        edit_->setText(QString::fromStdString(text));
    }
    // A later refusal restores this text. With the flag cleared, leaving the field does not report
    // a value set from code as the user's edit.
    takenText_ = text;
    edit_->setModified(false);
}

std::string ProjectSetupTAdvEditMediator::getText() const
{
    if (!edit_)
        return {};
    if (valueKind_ == FilePath)
        return text_;
    return edit_->text().toStdString();
}

int ProjectSetupTAdvEditMediator::getInt() const
{
    return Utils::textToInt(getText(), 0);
}

std::string ProjectSetupTAdvEditMediator::refusal() const
{
    if (!edit_ || !rule_ || valueKind_ == FilePath)
        return {};
    return rule_(edit_->text().toStdString());
}

std::string ProjectSetupTAdvEditMediator::fieldName() const
{
    if (!edit_)
        return {};
    QWidget* parent = edit_->parentWidget();
    // For OBNMaxRxDist this finds OBNMaxRxDistLabel, "Maximum receiver distance:"; without the
    // colon and with the nearest titled group it becomes "OBN Receiver, Maximum receiver
    // distance".
    const QLabel* label =
        parent ? parent->findChild<QLabel*>(edit_->objectName() + QStringLiteral("Label")) : nullptr;
    // A field without a label of its own carries its name as accessible
    // name.
    QString name = !edit_->accessibleName().isEmpty() ? edit_->accessibleName()
                   : label                             ? label->text().trimmed()
                                                       : edit_->objectName();
    if (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    for (const QWidget* w = parent; w != nullptr; w = w->parentWidget())
        if (const auto* group = qobject_cast<const QGroupBox*>(w); group && !group->title().isEmpty()) {
            name = group->title() + QStringLiteral(", ") + name.trimmed();
            break;
        }
    return name.trimmed().toStdString();
}

void applyFieldRule(ProjectSetupTAdvEditMediator& mediator, std::string_view key)
{
    // The field name is looked up when a text is judged, so later changes of the label count. The
    // rule keeps a reference to the mediator and the domain's address, so both must outlive it.
    if (const App::NumberDomain* domain = App::fieldDomain(key)) {
        mediator.setRule([&mediator, domain](const std::string& text) {
            return App::numberRefusal(mediator.fieldName(), text, *domain);
        });
    } else if (key == "name" && mediator.valueKind() == ProjectSetupTAdvEditMediator::Text) {
        mediator.setRule(
            [&mediator](const std::string& text) { return App::lineNameRefusal(mediator.fieldName(), text); });
    }
}

void ProjectSetupTAdvEditMediator::enterPressed()
{
    // Qt sends returnPressed before editingFinished, so Enter passes the text on even if it was
    // not changed.
    if (edit_)
        edit_->setModified(true);
}

void ProjectSetupTAdvEditMediator::editingFinished()
{
    if (!edit_ || !edit_->isModified())
        return;
    if (const std::string message = refusal(); !message.empty()) {
        edit_->setText(QString::fromStdString(takenText_));
        // Cleared before the warning, so that a loss of focus to it cannot have the edit judged a
        // second time.
        edit_->setModified(false);
        showWarning(message);
        if (edit_ && edit_->isVisible()) {
            edit_->setFocus();
            edit_->selectAll();
        }
        return;
    }
    takenText_ = edit_->text().toStdString();
    emit taken();
    if (observer_ && changeKind_ != 0)
        observer_->projectChanged(changeKind_);
    // Otherwise Enter followed by leaving the field would report the same text twice.
    edit_->setModified(false);
}

}  // namespace Gui

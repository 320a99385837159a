/*
 * Moves texts, numbers and flags between Qt controls and plain C++ values. Reading takes the raw
 * UTF-8 text of a control, trims it and hands it to a parser with a default, so a missing control
 * behaves like an empty one. Writing formats the value first and then goes through the text
 * setters. The overloads for line edits and combo boxes share the same helpers, which keeps both
 * kinds of control in step.
 */
#include "gui/common/ControlAccessors.h"

#include "foundation/NumberFormat.h"
#include "foundation/StringUtils.h"
#include "foundation/TextEncoding.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>
#include <QWidget>

namespace Utils {
namespace {

QString toQString(std::string_view text)
{
    // The length is passed because a string_view need not end in a null character.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Returns the text untrimmed, since controlFirstChar must be able to see a leading blank; the
// other readers trim it afterwards.
std::string rawText(const QLineEdit* control)
{
    return control ? control->text().toStdString() : std::string();
}

std::string rawText(const QComboBox* control)
{
    return control ? control->currentText().toStdString() : std::string();
}

std::string numberText(double value, int precision)
{
    // Precision 0 still counts as a fixed format; only a negative value selects the general form.
    return precision < 0 ? floatToStr(value) : formatFixed(value, precision);
}

}  // namespace

std::string controlText(const QLineEdit* control)
{
    return trim(rawText(control));
}

std::string controlText(const QComboBox* control)
{
    return trim(rawText(control));
}

double textToFloat(std::string_view text, double def)
{
    return strToFloatDef(trim(text), def);
}

double controlFloat(const QLineEdit* control, double def)
{
    return textToFloat(rawText(control), def);
}

double controlFloat(const QComboBox* control, double def)
{
    return textToFloat(rawText(control), def);
}

int textToInt(std::string_view text, int def)
{
    return strToIntDef(trim(text), def);
}

int controlInt(const QLineEdit* control, int def)
{
    return textToInt(rawText(control), def);
}

int controlInt(const QComboBox* control, int def)
{
    return textToInt(rawText(control), def);
}

char firstChar(std::string_view text, bool trimFirst)
{
    const std::string source = trimFirst ? trim(text) : std::string(text);
    // The first character is taken as a whole code point, not as a byte, so a multi-byte UTF-8
    // sequence is not split. U+00E9 gives 0xE9, and U+20AC keeps only its low byte, 0xAC.
    const std::u32string codePoints = toCodePoints(substrCodePoints(source, 0, 1));
    if (codePoints.empty())
        return ' ';
    return static_cast<char>(static_cast<unsigned char>(codePoints.front() & 0xFF));
}

char controlFirstChar(const QLineEdit* control, bool trimFirst)
{
    return firstChar(rawText(control), trimFirst);
}

char controlFirstChar(const QComboBox* control, bool trimFirst)
{
    return firstChar(rawText(control), trimFirst);
}

bool isChecked(const QAbstractButton* button)
{
    return button != nullptr && button->isChecked();
}

void setControlText(QLineEdit* control, std::string_view text)
{
    if (control)
        control->setText(toQString(text));
}

void setControlText(QComboBox* control, std::string_view text)
{
    // On a combo box that is not editable, Qt selects the item with this text and leaves the
    // selection alone when there is none.
    if (control)
        control->setCurrentText(toQString(text));
}

void setControlNumber(QLineEdit* control, double value, int precision)
{
    setControlText(control, numberText(value, precision));
}

void setControlNumber(QComboBox* control, double value, int precision)
{
    setControlText(control, numberText(value, precision));
}

void setControlHint(QWidget* control, std::string_view text)
{
    if (control)
        control->setToolTip(toQString(text));
}

// Checking a button, or clearing one that is already clear, needs no special care. Clearing the
// checked button of an exclusive set works only while both kinds of exclusiveness, that of the
// QButtonGroup and that of the button itself, are off.
void setChecked(QAbstractButton* button, bool checked)
{
    if (button == nullptr)
        return;
    if (checked || !button->isChecked()) {
        button->setChecked(checked);
        return;
    }
    // An exclusive button refuses to be cleared directly; lift the
    // exclusiveness for the moment.
    QButtonGroup* group = button->group();
    // Both states are saved first, so a group or button that was not exclusive does not become so
    // afterwards.
    const bool groupExclusive = group != nullptr && group->exclusive();
    const bool autoExclusive = button->autoExclusive();
    if (groupExclusive)
        group->setExclusive(false);
    button->setAutoExclusive(false);
    button->setChecked(false);
    // Restored only after the button is cleared; turning exclusiveness back on does not check
    // another button, so the set stays with none checked.
    button->setAutoExclusive(autoExclusive);
    if (groupExclusive)
        group->setExclusive(true);
}

void setRadioChecked(QRadioButton* button, bool checked)
{
    setChecked(button, checked);
}

void setVisible(QWidget* control, bool visible)
{
    if (control)
        control->setVisible(visible);
}

void setVisible2(QWidget* first, QWidget* second, bool visible)
{
    // Each control is tested for null on its own, so one missing control does not keep the other
    // from changing.
    setVisible(first, visible);
    setVisible(second, visible);
}

void setVisiblePair(QWidget* first, QWidget* second, bool visible)
{
    setVisible2(first, second, visible);
}

void setVisible3(QWidget* first, QWidget* second, QWidget* third, bool visible)
{
    setVisible(first, visible);
    setVisible(second, visible);
    setVisible(third, visible);
}

void setEnabled(QWidget* control, bool enabled)
{
    if (control)
        control->setEnabled(enabled);
}

void setEnabledPair(QWidget* first, QWidget* second, bool enabled)
{
    setEnabled(first, enabled);
    setEnabled(second, enabled);
}

void setReadOnly(QLineEdit* control, bool readOnly)
{
    if (control)
        control->setReadOnly(readOnly);
}

void setReadOnly(QTextEdit* control, bool readOnly)
{
    if (control)
        control->setReadOnly(readOnly);
}

void setReadOnly(QPlainTextEdit* control, bool readOnly)
{
    if (control)
        control->setReadOnly(readOnly);
}

}  // namespace Utils

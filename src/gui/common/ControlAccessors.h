#pragma once

// One-line reading and writing of numbers, texts and flags in controls.
//
// Texts cross into the program as UTF-8; numbers are read and written with
// a decimal point whatever the user's locale, so what the setters write the
// readers read back. Trimming removes leading and trailing characters with
// codes up to 32. A missing (null) control reads as empty text; the
// visibility, enabling and read-only setters skip a missing control and
// still set the others.

#include <string>
#include <string_view>

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTextEdit;
class QWidget;

namespace Utils {

// Reading. The text of a combo box is its current (or edited) text.
std::string controlText(const QLineEdit* control);
std::string controlText(const QComboBox* control);

double textToFloat(std::string_view text, double def);
double controlFloat(const QLineEdit* control, double def);
double controlFloat(const QComboBox* control, double def);

int textToInt(std::string_view text, int def);
int controlInt(const QLineEdit* control, int def);
int controlInt(const QComboBox* control, int def);

// The low 8 bits of the code of the text's first character (after trimming
// when trim is set); a blank for an empty text.
char firstChar(std::string_view text, bool trim);
char controlFirstChar(const QLineEdit* control, bool trim);
char controlFirstChar(const QComboBox* control, bool trim);

// The check mark of a check box or radio button.
bool isChecked(const QAbstractButton* button);

// Writing.
void setControlText(QLineEdit* control, std::string_view text);
void setControlText(QComboBox* control, std::string_view text);

// The value with precision decimals (rounded half-up), or for a negative
// precision in the general form of up to 15 significant digits.
void setControlNumber(QLineEdit* control, double value, int precision);
void setControlNumber(QComboBox* control, double value, int precision);

// The control's hint (its tool tip).
void setControlHint(QWidget* control, std::string_view text);

// Sets the check mark. A radio button can be cleared too, which leaves its
// group with none checked; checking one clears the others of its group.
void setChecked(QAbstractButton* button, bool checked);
void setRadioChecked(QRadioButton* button, bool checked);

void setVisible(QWidget* control, bool visible);
void setVisible2(QWidget* first, QWidget* second, bool visible);
void setVisiblePair(QWidget* first, QWidget* second, bool visible);
void setVisible3(QWidget* first, QWidget* second, QWidget* third, bool visible);

void setEnabled(QWidget* control, bool enabled);
void setEnabledPair(QWidget* first, QWidget* second, bool enabled);

void setReadOnly(QLineEdit* control, bool readOnly);
void setReadOnly(QTextEdit* control, bool readOnly);
void setReadOnly(QPlainTextEdit* control, bool readOnly);

}  // namespace Utils

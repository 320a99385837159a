/*
 * Checks the helpers that move text, numbers and states between plain C++ values and Qt widgets.
 * Tables of cases send a value into a control, read it back and compare it with what the user
 * would see. The later tests deal with the states of buttons and with null controls, which the
 * helpers have to accept without touching the other controls in the call.
 */
#include "gui/common/ControlAccessors.h"

#include "foundation/AppDefinitions.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

TEST(ControlAccessors, ReadingNumbersFromText)
{
    struct Case {
        const char* text;
        double value;
    };
    // A value of -1.0 is the fallback and marks text that is refused. Blanks around a number are
    // ignored, but the rest has to be a number to its end: "12 m" is not read as 12, nor "2,5" as
    // 2.
    const Case cases[] = {
        {" 2.5 ", 2.5},  {"\t-12.75\n", -12.75}, {"2,5", -1.0},  {"", -1.0},
        {"   ", -1.0},   {"1e3", 1000.0},        {"12 m", -1.0},
    };
    QLineEdit edit;
    QComboBox combo;
    // The combo box needs its edit field, as setEditText has no effect on one that is not
    // editable.
    combo.setEditable(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Utils::textToFloat(c.text, -1.0), c.value);
        edit.setText(QString::fromUtf8(c.text));
        EXPECT_EQ(Utils::controlFloat(&edit, -1.0), c.value);
        combo.setEditText(QString::fromUtf8(c.text));
        EXPECT_EQ(Utils::controlFloat(&combo, -1.0), c.value);
    }
    // The prefix is understood: 0x1F is 1 * 16 + 15 = 31.
    edit.setText(QStringLiteral(" 0x1F "));
    EXPECT_EQ(Utils::controlInt(&edit, -1), 31);
    // A fraction is refused and not cut to 4, so the fallback comes back.
    edit.setText(QStringLiteral("4.5"));
    EXPECT_EQ(Utils::controlInt(&edit, -1), -1);
    edit.setText(QStringLiteral("  Survey A \t"));
    EXPECT_EQ(Utils::controlText(&edit), "Survey A");
    // The cast gives the null pointer a control type, by which the call is resolved.
    EXPECT_EQ(Utils::controlText(static_cast<QLineEdit*>(nullptr)), "");
    EXPECT_EQ(Utils::controlFloat(static_cast<QLineEdit*>(nullptr), 7.0), 7.0);
}

TEST(ControlAccessors, WrittenNumbersShowAndReadBack)
{
    struct Case {
        double value;
        int precision;
        const char* shown;
    };
    // A precision of 0 or more fixes the number of decimals; -1 asks for the general form. 2.675
    // lies slightly below the half in binary and still has to show 2.68, and -0.001 must not show
    // as "-0.00".
    const Case cases[] = {
        {12.3456, 2, "12.35"},   {12.3456, 0, "12"},  {12.3456, -1, "12.3456"},
        {2.675, 2, "2.68"},      {-0.001, 2, "0.00"}, {0.1 + 0.2, -1, "0.3"},
        {123456.5, 0, "123457"}, {1e-6, -1, "1E-6"},  {-45.25, 1, "-45.2"},  // exact halves go up, towards plus infinity
    };
    QLineEdit edit;
    QComboBox combo;
    combo.setEditable(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        Utils::setControlNumber(&edit, c.value, c.precision);
        EXPECT_EQ(edit.text().toStdString(), c.shown);
        // What comes back is the number shown, not the one set: 12.3456 written with two decimals
        // reads as 12.35.
        EXPECT_EQ(Utils::controlFloat(&edit, NULL_VALUE), std::stod(c.shown));
        Utils::setControlNumber(&combo, c.value, c.precision);
        EXPECT_EQ(Utils::controlText(&combo), c.shown);
    }
    // The general form keeps 15 significant digits through the round trip.
    const double value = 6378137.123456789;
    // The value has 16 digits, so the last is lost: 6378137.12345679 is shown, about 1e-9 away and
    // within the tolerance.
    Utils::setControlNumber(&edit, value, -1);
    EXPECT_NEAR(Utils::controlFloat(&edit, 0.0), value, 1e-8);
}

TEST(ControlAccessors, FirstCharacter)
{
    struct Case {
        const char* text;
        bool trim;
        char first;
    };
    // Text that is empty, or is so after trimming, gives a blank and not a NUL. The degree sign
    // gives its code 0xB0, not the first of its two UTF-8 bytes.
    const Case cases[] = {
        {"  N", true, 'N'}, {"  N", false, ' '}, {"", true, ' '},   {"", false, ' '},
        {"\t", true, ' '},  {"S 12", false, 'S'}, {"°N", false, '\xB0'},
        // Only the low 8 bits of the code survive: U+20AC gives 0xAC.
        {"€", false, '\xAC'},
    };
    QLineEdit edit;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Utils::firstChar(c.text, c.trim), c.first);
        edit.setText(QString::fromUtf8(c.text));
        EXPECT_EQ(Utils::controlFirstChar(&edit, c.trim), c.first);
    }
}

TEST(ControlAccessors, TextsCrossAsUtf8)
{
    QLineEdit edit;
    Utils::setControlText(&edit, "Zone 31°N – ÄÖÜ");
    EXPECT_EQ(edit.text(), QStringLiteral("Zone 31°N – ÄÖÜ"));
    EXPECT_EQ(Utils::controlText(&edit), "Zone 31°N – ÄÖÜ");
    Utils::setControlHint(&edit, "Easting in metres");
    EXPECT_EQ(edit.toolTip(), QStringLiteral("Easting in metres"));
}

TEST(ControlAccessors, RadioButtonsCanBeClearedAndStayExclusiveWhenChecked)
{
    // Radio buttons under one parent exclude each other by themselves, so a shared parent is all
    // the first half needs.
    QWidget parent;
    auto* a = new QRadioButton(&parent);
    auto* b = new QRadioButton(&parent);
    Utils::setRadioChecked(a, true);
    Utils::setChecked(b, true);
    EXPECT_FALSE(Utils::isChecked(a));
    EXPECT_TRUE(Utils::isChecked(b));
    // Qt ignores setChecked(false) on the checked button of an exclusive set, so the helper has to
    // get round the exclusivity to leave none checked.
    Utils::setRadioChecked(b, false);
    EXPECT_FALSE(Utils::isChecked(a));
    EXPECT_FALSE(Utils::isChecked(b));
    Utils::setChecked(a, true);
    // Clearing must not leave the button non-exclusive, or checking b next would not release a.
    EXPECT_TRUE(a->autoExclusive());
    Utils::setChecked(b, true);
    EXPECT_FALSE(Utils::isChecked(a));

    // The same with a button group.
    QButtonGroup group;
    auto* c = new QRadioButton(&parent);
    auto* d = new QRadioButton(&parent);
    group.addButton(c);
    group.addButton(d);
    Utils::setChecked(c, true);
    Utils::setChecked(c, false);
    EXPECT_FALSE(c->isChecked());
    // Here the group decides on exclusivity, so its flag too has to be as before once c has been
    // cleared.
    EXPECT_TRUE(group.exclusive());
    Utils::setChecked(c, true);
    Utils::setChecked(d, true);
    EXPECT_FALSE(c->isChecked());

    QCheckBox box;
    Utils::setChecked(&box, true);
    EXPECT_TRUE(Utils::isChecked(&box));
    Utils::setChecked(&box, false);
    EXPECT_FALSE(Utils::isChecked(&box));
    // A missing control counts as not checked.
    EXPECT_FALSE(Utils::isChecked(nullptr));
}

TEST(ControlAccessors, SettersSkipMissingControlsAndSetTheOthers)
{
    QWidget parent;
    auto* a = new QLineEdit(&parent);
    auto* b = new QLineEdit(&parent);
    auto* c = new QLineEdit(&parent);
    QWidget* none = nullptr;

    // The null control takes the first, second and third place in turn, so a helper that stops at
    // the first missing one would be noticed.
    Utils::setVisible3(none, b, c, false);
    EXPECT_TRUE(b->isHidden());
    EXPECT_TRUE(c->isHidden());
    Utils::setVisible3(a, none, c, false);
    EXPECT_TRUE(a->isHidden());
    Utils::setVisible3(a, b, none, true);
    // The parent is not shown, so isVisible would be false whatever the setter did; isHidden tells
    // the control's own state.
    EXPECT_FALSE(a->isHidden());
    EXPECT_FALSE(b->isHidden());
    Utils::setVisible2(none, c, true);
    EXPECT_FALSE(c->isHidden());
    Utils::setVisiblePair(a, none, false);
    EXPECT_TRUE(a->isHidden());
    Utils::setVisible(none, true);

    Utils::setEnabledPair(none, b, false);
    EXPECT_FALSE(b->isEnabled());
    Utils::setEnabledPair(a, none, false);
    EXPECT_FALSE(a->isEnabled());
    Utils::setEnabled(none, true);
    Utils::setEnabled(a, true);
    EXPECT_TRUE(a->isEnabled());

    // The read-only setter is tried on three unrelated Qt classes, as each of them has its own
    // setReadOnly.
    Utils::setReadOnly(static_cast<QLineEdit*>(nullptr), true);
    Utils::setReadOnly(a, true);
    EXPECT_TRUE(a->isReadOnly());
    QTextEdit rich;
    QPlainTextEdit plain;
    Utils::setReadOnly(&rich, true);
    Utils::setReadOnly(&plain, true);
    EXPECT_TRUE(rich.isReadOnly());
    EXPECT_TRUE(plain.isReadOnly());
}

}  // namespace

/*
 * Drives single line edits through ProjectSetupTAdvEditMediator and checks what the box shows
 * against what the mediator returns, which typed characters the edit accepts, and when a finished
 * edit reaches the observer. A mediator is built on a bare QLineEdit with a kind of content, the
 * number the observer receives as its report, and the observer itself; the SetupTest helpers stand
 * for typing, Enter and leaving the box. The last test uses no edit at all: it copies geodetic
 * parameters into the CRS selection parameters and back, and compares the two ends.
 */
#include "SetupTestSupport.h"

#include "gui/setup/Guiutils.h"
#include "gui/setup/ProjectSetupTAdvEditMediator.h"
#include "project/ProjectParms.h"

#include <gtest/gtest.h>

#include <QLineEdit>

using Gui::ProjectSetupTAdvEditMediator;
using SetupTest::RecordingObserver;

// The box shows only the last part of the path, while the tool tip and getText() keep the whole.
// Code that read edit.text() instead of the mediator would lose the folder.
TEST(ProjectSetupTAdvEditMediator, FilePathShowsTheNameAndReturnsTheFullPath)
{
    QLineEdit edit;
    RecordingObserver observer;
    ProjectSetupTAdvEditMediator mediator(&edit, ProjectSetupTAdvEditMediator::FilePath, 2, &observer);
    EXPECT_TRUE(edit.isReadOnly());
    mediator.setText("/data/survey/perimeter.csv");
    EXPECT_EQ(edit.text(), QStringLiteral("perimeter.csv"));
    EXPECT_EQ(edit.toolTip(), QStringLiteral("/data/survey/perimeter.csv"));
    EXPECT_EQ(mediator.getText(), "/data/survey/perimeter.csv");
    // clear() has to drop the kept path as well as the visible name, or getText() would go on
    // returning the old file behind an empty box.
    mediator.clear();
    EXPECT_TRUE(edit.text().isEmpty());
    EXPECT_TRUE(edit.toolTip().isEmpty());
    EXPECT_EQ(mediator.getText(), "");
}

// A report needs Enter, or a leave after a user's change. The count runs: load 12.5 and leave,
// none; type 1 and Enter, one; leave again, still one; two more Enters, three; type 2 and leave,
// four.
TEST(ProjectSetupTAdvEditMediator, ReportsEachFinishedUserEditOnce)
{
    QLineEdit edit;
    RecordingObserver observer;
    ProjectSetupTAdvEditMediator mediator(&edit, ProjectSetupTAdvEditMediator::SignedFloat, 7, &observer);

    mediator.setText("12.5");
    SetupTest::leave(&edit);
    EXPECT_TRUE(observer.kinds.empty());  // loading is no user edit

    SetupTest::type(&edit, "1");
    SetupTest::pressEnter(&edit);
    EXPECT_EQ(observer.kinds, std::vector<int>{7});
    SetupTest::leave(&edit);  // already reported
    EXPECT_EQ(observer.kinds, std::vector<int>{7});
    EXPECT_EQ(mediator.getText(), "12.51");

    // Enter reports even without a change, each time.
    SetupTest::pressEnter(&edit);
    SetupTest::pressEnter(&edit);
    EXPECT_EQ(observer.kinds, (std::vector<int>{7, 7, 7}));

    // Typing, then leaving the box.
    SetupTest::type(&edit, "2");
    SetupTest::leave(&edit);
    EXPECT_EQ(observer.kinds.size(), 4u);
}

TEST(ProjectSetupTAdvEditMediator, KindZeroAndMissingPartsReportNothing)
{
    QLineEdit edit;
    RecordingObserver observer;
    // The observer is there, so the silence that follows comes from the report number 0 alone.
    ProjectSetupTAdvEditMediator silent(&edit, ProjectSetupTAdvEditMediator::Text, 0, &observer);
    SetupTest::type(&edit, "abc");
    SetupTest::pressEnter(&edit);
    SetupTest::leave(&edit);
    EXPECT_TRUE(observer.kinds.empty());
    EXPECT_FALSE(edit.isModified());  // the flag is cleared all the same

    // Without an edit, setText() is ignored and the getters return their empty values, "" and 0.
    ProjectSetupTAdvEditMediator none(nullptr, ProjectSetupTAdvEditMediator::SignedInt, 2, &observer);
    none.setText("5");
    EXPECT_EQ(none.getText(), "");
    EXPECT_EQ(none.getInt(), 0);
}

// The whole trimmed text must be an integer: 4.5 gives 0, not 4. A result of 0 therefore does not
// tell an entered zero from unreadable text.
TEST(ProjectSetupTAdvEditMediator, GetIntReadsTrimmedIntegersOnly)
{
    QLineEdit edit;
    ProjectSetupTAdvEditMediator mediator(&edit, ProjectSetupTAdvEditMediator::SignedInt, 2, nullptr);
    const std::pair<const char*, int> cases[] = {{" 42 ", 42}, {"", 0}, {"4.5", 0}, {"abc", 0}, {"-7", -7}};
    for (const auto& [text, value] : cases) {
        mediator.setText(text);
        EXPECT_EQ(mediator.getInt(), value) << '"' << text << '"';
    }
    EXPECT_EQ(mediator.getText(), "-7");
}

// A refused character is dropped and typing goes on after it. In "1.2.3" the second point is
// refused and the 3 still arrives, which leaves 1.23; in "1-2" the minus is refused because it
// does not stand first.
TEST(ProjectSetupTAdvEditMediator, EditsAcceptOnlyTheCharactersOfTheirKind)
{
    struct Case {
        unsigned kind;
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {ProjectSetupTAdvEditMediator::UnsignedFloat, "12.5x", "12.5"},
        {ProjectSetupTAdvEditMediator::UnsignedFloat, "1.2.3", "1.23"},
        {ProjectSetupTAdvEditMediator::UnsignedFloat, "-3", "3"},
        {ProjectSetupTAdvEditMediator::UnsignedInt, "-", ""},
        {ProjectSetupTAdvEditMediator::UnsignedInt, "4.5", "45"},
        {ProjectSetupTAdvEditMediator::SignedInt, "-12e3", "-123"},
        {ProjectSetupTAdvEditMediator::SignedFloat, "-0.25", "-0.25"},
        {ProjectSetupTAdvEditMediator::SignedFloat, "1-2", "12"},
        {ProjectSetupTAdvEditMediator::Text, "a-1.x", "a-1.x"},
    };
    for (const Case& c : cases) {
        QLineEdit edit;
        RecordingObserver observer;
        ProjectSetupTAdvEditMediator mediator(&edit, c.kind, 2, &observer);
        SetupTest::type(&edit, c.typed);
        EXPECT_EQ(mediator.getText(), c.shown) << c.typed;
        // Whatever is left, Enter finishes the edit.
        SetupTest::pressEnter(&edit);
        // Holds for an empty box too: the unsigned "-" leaves no text, and Enter still counts as
        // one finished edit.
        EXPECT_EQ(observer.kinds.size(), 1u) << c.typed;
    }
}

TEST(Guiutils, CRSSelectionRoundTrip)
{
    const GeodeticParms fresh;
    const Gui::MultiCRSSelectionFrameParms parms = Gui::makeMultiCRSSelectionFrameParms(fresh);
    EXPECT_EQ(parms.inputCRSCode, 0);
    EXPECT_EQ(parms.outputCRSCode, 0);
    EXPECT_EQ(parms.transformationCode, 0);
    EXPECT_EQ(parms.inputWGS84OpCode, 0);
    EXPECT_EQ(parms.outputWGS84OpCode, 0);
    EXPECT_FALSE(parms.applyWGS84Transformation);
    EXPECT_FALSE(parms.useOutputCRS);
    for (int kind : {parms.inputCRSDBKind, parms.outputCRSDBKind, parms.transformationDBKind, parms.inputWGS84OpDBKind,
                     parms.outputWGS84OpDBKind})
        EXPECT_EQ(kind, 2);
    GeodeticParms back;
    // Stale values in the target show that storing overwrites it, with zeros and empty ids as
    // well.
    back.selected_crs_code = 99;
    back.crs_id_1 = "x";
    Gui::storeMultiCRSSelectionFrameParms(parms, back);
    EXPECT_EQ(back, fresh);

    GeodeticParms set;
    set.selected_crs_code = 32631;
    set.selected_crs_code_2 = 4326;
    set.selected_op_code = 1311;
    set.apply_wgs84_trans = true;
    set.selected_op_wgs84_input_code = 1133;
    set.selected_op_wgs84_output_code = 1134;
    set.second_crs_active = true;
    set.crs_id_1 = "UTM31";
    set.crs_id_2 = "WGS84";
    Gui::MultiCRSSelectionFrameParms filled = Gui::makeMultiCRSSelectionFrameParms(set);
    // These two checks look at the half-way form, as a swap of fields on the way out could be
    // undone by the same swap on the way back.
    EXPECT_EQ(filled.transformationCode, 1311);
    EXPECT_EQ(filled.outputCRSId, "WGS84");
    filled.inputCRSDBKind = 0;  // not part of the project
    GeodeticParms stored;
    Gui::storeMultiCRSSelectionFrameParms(filled, stored);
    EXPECT_EQ(stored, set);
}

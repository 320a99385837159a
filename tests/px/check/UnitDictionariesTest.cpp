// The units dictionaries read from files in the published layout, the
// reader's refusals, and the unit source checks with and without them.

#include "CheckFixtures.h"
#include "px/check/UnitDictionaries.h"
#include "px/check/UnitDictionaryXml.h"

#include <filesystem>

namespace PxUnitDictionariesTest {

using PxCheckTest::Finding;

// The units are chosen for the look-ups: 1PH and 1Ph differ only in case, mCi has an empty name,
// and dega has an entity in its name. The symbol of a unit is expected from the annotation
// attribute, 1/H for the first, and not from CatalogSymbol, which repeats the id.
const char* const kPOSC = R"(<?xml version="1.0" encoding="UTF-8"?>
<!-- A few units in the layout of the POSC dictionary -->
<UnitOfMeasureDictionary xmlns="http://www.posc.org/schemas" version="2.2">
  <UnitsDefinition>
    <UnitOfMeasure id="1PH" annotation="1/H">
      <Name>inverse henry</Name>
      <CatalogName>POSC</CatalogName>
      <CatalogSymbol isExplicit="true">1PH</CatalogSymbol>
    </UnitOfMeasure>
    <UnitOfMeasure id="1Ph" annotation="1/h">
      <Name>per hour</Name>
      <ConversionToBaseUnit baseUnit="1/s"><Fraction><Numerator>1</Numerator><Denominator>3600</Denominator></Fraction></ConversionToBaseUnit>
    </UnitOfMeasure>
    <UnitOfMeasure id="mCi" annotation="mCi"><Name></Name></UnitOfMeasure>
    <UnitOfMeasure id="m" annotation="m"><Name>meter</Name><BaseUnit/></UnitOfMeasure>
    <UnitOfMeasure id="dega" annotation="dega"><Name>angular degree &amp; more</Name></UnitOfMeasure>
  </UnitsDefinition>
</UnitOfMeasureDictionary>
)";

// The elements carry a namespace prefix here, unlike in the POSC text. The quantity class also has
// a name and mentions %, but must not count as a unit: seven units are expected and the first is
// named percent. The last symbol holds a character reference that has to arrive as UTF-8.
const char* const kEnergistics = R"(<?xml version="1.0" encoding="UTF-8"?>
<uom:uomDictionary xmlns:uom="http://www.energistics.org/energyml/data/uomv1">
  <uom:title>Energistics Unit of Measure Dictionary</uom:title>
  <uom:quantityClassSet>
    <uom:quantityClass><uom:name>dimensionless</uom:name><uom:memberUnit>%</uom:memberUnit></uom:quantityClass>
  </uom:quantityClassSet>
  <uom:unitSet>
    <uom:unit><uom:symbol>%</uom:symbol><uom:name>percent</uom:name><uom:dimension>none</uom:dimension></uom:unit>
    <uom:unit><uom:symbol>ppk</uom:symbol><uom:name>part per thousand</uom:name></uom:unit>
    <uom:unit><uom:symbol>1E6 (ft3/d)/(bbl/d)</uom:symbol><uom:name>million cubic feet per day per barrel per day</uom:name></uom:unit>
    <uom:unit><uom:symbol>m</uom:symbol><uom:name>metre</uom:name></uom:unit>
    <uom:unit><uom:symbol>mHz</uom:symbol><uom:name>millihertz</uom:name></uom:unit>
    <uom:unit><uom:symbol>MHz</uom:symbol><uom:name>megahertz</uom:name></uom:unit>
    <uom:unit><uom:symbol>Btu[IT].in/(h.ft2.&#x394;F)</uom:symbol><uom:name>x</uom:name></uom:unit>
  </uom:unitSet>
</uom:uomDictionary>
)";

// The binary mode keeps the line ends as given. The stream is a temporary, so the file is closed
// when the statement ends and can be read or resized straight afterwards.
void writeFile(const std::filesystem::path& path, const std::string& text)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

TEST(UnitDictionaries, LookUpsInThePublishedLayout)
{
    TestSupport::TempFolder folder;
    writeFile(folder.folder() / "UOM" / Domain::UnitDictionaries::POSC_FILE_NAME, kPOSC);
    writeFile(folder.folder() / "UOM" / Domain::UnitDictionaries::ENERGISTICS_FILE_NAME, kEnergistics);
    // This call takes the parent folder and finds the files in its UOM subfolder, whereas
    // readFolder further down is given the UOM folder itself.
    const auto d = Domain::UnitDictionaries::forDatabasesFolder(folder.str());
    // The reader's error is printed on failure, and the test stops here because the look-ups below
    // mean nothing without the files.
    ASSERT_TRUE(d->poscFile().loaded) << d->poscFile().error;
    ASSERT_TRUE(d->energisticsFile().loaded) << d->energisticsFile().error;
    ASSERT_EQ(d->poscUnits().size(), 5u);
    EXPECT_EQ(d->poscUnits()[0].id, "1PH");
    EXPECT_EQ(d->poscUnits()[0].name, "inverse henry");
    EXPECT_EQ(d->poscUnits()[0].symbol, "1/H");
    EXPECT_EQ(d->poscUnits()[4].name, "angular degree & more");
    EXPECT_EQ(d->energisticsUnits().size(), 7u);
    EXPECT_EQ(d->energisticsUnits()[0].name, "percent");
    // The literal is split because a hexadecimal escape takes in every hex digit that follows, and
    // F is one. CE 94 is the UTF-8 form of the character written as &#x394; in the file.
    EXPECT_EQ(d->energisticsUnits()[6].symbol, "Btu[IT].in/(h.ft2.\xCE\x94" "F)");

    struct Look {
        const char* key;
        // An empty string is not the same as nullptr here: mCi is found but has no name.
        const char* poscName;  // nullptr: not a POSC id
        bool energistics;
    };
    // Look-ups are exact. A different case (1ph, mhz) or a trailing space finds nothing, and
    // neither does a unit's other text: 1/H is a POSC symbol and not an id, percent an Energistics
    // name and not a symbol. The unit m is in both dictionaries.
    const Look looks[] = {
        {"1PH", "inverse henry", false}, {"1Ph", "per hour", false}, {"1ph", nullptr, false},
        {"1/H", nullptr, false},         {"mCi", "", false},          {"m", "meter", true},
        {"dega", "angular degree & more", false},                     {"%", nullptr, true},
        {"percent", nullptr, false},     {"1E6 (ft3/d)/(bbl/d)", nullptr, true},
        {"1E6 (ft3/d)/(bbl/d) ", nullptr, false},                     {"MHz", nullptr, true},
        {"mhz", nullptr, false},
    };
    for (const Look& l : looks) {
        SCOPED_TRACE(l.key);
        const Domain::POSC_UOM* posc = d->findPOSCId(l.key);
        EXPECT_EQ(posc != nullptr, l.poscName != nullptr);
        // Both pointers are tested so that a failed expectation above is reported without a null
        // pointer being used.
        if (posc && l.poscName) {
            EXPECT_EQ(posc->name, l.poscName);
        }
        EXPECT_EQ(d->findEnergisticsSymbol(l.key) != nullptr, l.energistics);
    }
    // The same folder is read once per process.
    EXPECT_EQ(Domain::UnitDictionaries::forDatabasesFolder(folder.str()), d);
}

TEST(UnitDictionaries, TheReaderRefusesWhatTheFilesDoNotUse)
{
    struct Case {
        const char* document;
        const char* error;
        std::int32_t line;
    };
    const Case cases[] = {
        {"<?xml version=\"1.0\"?>\n<!DOCTYPE x [<!ENTITY a \"aaaa\">]>\n<x/>",
         "document type declarations are not accepted", 2},
        {"<x>\n<![CDATA[text]]></x>", "markup not accepted here", 2},
        {"<x>\n<?php run ?></x>", "markup not accepted here", 2},
        {"<x>\n\n<y></x>", "end tag </x> does not match", 3},
        {"<x>&ent;</x>", "unknown entity \"&ent;\"", 1},
        {"<x a=b/>", "attribute value not quoted", 1},
        {"<x/><y/>", "second root element", 1},
        {"<x>", "element <x> not closed", 1},
        {"text", "text outside the root element", 1},
        {"<x>&#0;</x>", "character reference out of range", 1},
        {"", "no root element", 1},
    };
    // The handler drops all it is given, so a refusal can only come from the reader itself.
    struct Ignore : Domain::UnitDictionaryXmlHandler {
        void startElement(const std::string&, const Attributes&) override {}
        void endElement(const std::string&) override {}
        void text(const std::string&) override {}
    } handler;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        std::string error;
        // Starts at 0, which no case expects, so a reader that left the line unset would fail.
        std::int32_t line = 0;
        EXPECT_FALSE(Domain::readUnitDictionaryXml(c.document, handler, error, line));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(line, c.line);
    }
    std::string error;
    std::int32_t line = 0;
    // The counterpart that must be accepted: a byte order mark, single quotes in the declaration
    // and the attribute, a comment before the root, a predefined entity and a character reference
    // within range.
    EXPECT_TRUE(Domain::readUnitDictionaryXml("\xEF\xBB\xBF<?xml version='1.0'?><!-- c --><x a='&lt;'>&#65;</x>",
                                              handler, error, line))
        << error;
}

TEST(UnitDictionaries, RefusedFilesAreNamedWithTheirLine)
{
    TestSupport::TempFolder folder;
    const auto posc = folder.folder() / "UOM" / Domain::UnitDictionaries::POSC_FILE_NAME;
    const auto energistics = folder.folder() / "UOM" / Domain::UnitDictionaries::ENERGISTICS_FILE_NAME;
    writeFile(posc, "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [<!ENTITY lol \"lol\">]>\n<lolz>&lol;</lolz>");
    writeFile(energistics, "");
    // The file must exist before it can be resized, hence the empty write above. Growing it to 20
    // MB passes the 16 MB limit without the test having to build the content.
    std::filesystem::resize_file(energistics, 20u * 1024u * 1024u);
    const auto d = Domain::UnitDictionaries::readFolder((folder.folder() / "UOM").string());
    // A refused file counts as present but not loaded, which keeps it apart from one that is not
    // there.
    EXPECT_TRUE(d->poscFile().present);
    EXPECT_FALSE(d->poscFile().loaded);
    EXPECT_EQ(d->poscFile().error, posc.string() + ", line 2: document type declarations are not accepted");
    EXPECT_FALSE(d->energisticsFile().loaded);
    EXPECT_EQ(d->energisticsFile().error, energistics.string() + ", line 1: file larger than 16 MB");
    // Nothing of a refused file may remain as units.
    EXPECT_TRUE(d->poscUnits().empty());
}

// The unit source checks on a header whose units name the dictionaries.
std::vector<Finding> sourceFindings(const std::vector<std::string>& units, const std::string& folder)
{
    std::vector<std::string> lines = {"IOGP,IOGP P1,1,2.0,1,2024:05:17,10:20:30,u.p111,ZELK"};
    lines.insert(lines.end(), units.begin(), units.end());
    Domain::Px11CheckSwitches switches = PxCheckTest::allSwitchesOff();
    switches.checkUnitSources = true;
    return PxCheckTest::checkLines(lines, switches, folder);
}

// Source, version and code land in the last three fields, of which the messages call the version
// field 18 and the code field 19. The unit is named after its number, such as u1.
std::string unit(int number, const std::string& source, const std::string& version, const std::string& code)
{
    return "HC,1,1,0,Unit of Measure," + std::to_string(number) + ",u" + std::to_string(number) +
        ",length,2,,,,,,u,," + source + "," + version + "," + code;
}

TEST(UnitSources, POSCAndEnergisticsCodes)
{
    TestSupport::TempFolder folder;
    writeFile(folder.folder() / "UOM" / Domain::UnitDictionaries::POSC_FILE_NAME, kPOSC);
    writeFile(folder.folder() / "UOM" / Domain::UnitDictionaries::ENERGISTICS_FILE_NAME, kEnergistics);
    const std::int32_t K = 17;
    const std::string blankCode = "Source Description is POSC but field 19 \"Source Unit Code\"  is blank";
    const std::string blankVersion = "Source Description is POSC but field 18 \"Source Version Details\"  is blank";
    struct Case {
        std::string unit;
        std::vector<std::string> messages;
    };
    // The source description is matched without regard to case and may hold more text, but P O S C
    // is not recognised, so even its blank fields go unreported. A blank version is reported for
    // POSC and not for Energistics. With both names in the description, m passes because both
    // dictionaries have it, while 1PH is a POSC id but no Energistics symbol.
    const Case cases[] = {
        {unit(1, "POSC", "2.2", "1PH"), {}},
        {unit(1, "posc units v2.2", "2.2", "1PH"), {}},
        {unit(1, "P O S C", "", ""), {}},
        {unit(1, "EPSG", "", "xyz"), {}},
        {unit(1, "POSC", "2.2", "1ph"),
         {"Source Description is POSC but field 19 \"Source Unit Code\"  value \"1ph\" does not match any POSC id"}},
        {unit(1, "POSC", "", ""), {blankCode, blankVersion}},
        {unit(1, "Energistics UOM v1.0", "", "%"), {}},
        {unit(1, "energistics", "1.0", "percent"),
         {"Source Description is Energistics UOM but field 19 \"Source Unit Code\"  value \"percent\" does not "
          "match any Energistics symbol"}},
        {unit(1, "Energistics", "1.0", ""),
         {"Source Description is Energistics UOM but field 19 \"Source Unit Code\"  is blank"}},
        {unit(1, "POSC and Energistics", "1", "m"), {}},
        {unit(1, "POSC and Energistics", "1", "1PH"),
         {"Source Description is Energistics UOM but field 19 \"Source Unit Code\"  value \"1PH\" does not match "
          "any Energistics symbol"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        std::vector<Finding> expected;
        for (const std::string& m : c.messages)
            expected.push_back({K, 2, m});
        EXPECT_EQ(sourceFindings({c.unit}, folder.str()), expected);
    }
}

TEST(UnitSources, WithoutTheDictionariesOnlyNotices)
{
    const std::int32_t K = 17;
    const std::vector<std::string> units = {unit(1, "POSC", "2.2", "1PH"), unit(2, "Energistics", "", "%"),
                                            unit(3, "POSC", "", "")};
    // The first two findings carry a fourth value of 2, which marks them as notices. Blank fields
    // need no dictionary to be noticed, so unit 3 gets its ordinary findings, code before version,
    // in either situation.
    const std::vector<Finding> expected = {
        {K, 2, "Source Description is POSC but the POSC dictionary is not installed, source unit code not checked", 2},
        {K, 3,
         "Source Description is Energistics UOM but the Energistics dictionary is not installed, source unit code "
         "not checked",
         2},
        {K, 4, "Source Description is POSC but field 19 \"Source Unit Code\"  is blank"},
        {K, 4, "Source Description is POSC but field 18 \"Source Version Details\"  is blank"},
    };
    EXPECT_EQ(sourceFindings(units, ""), expected);
    TestSupport::TempFolder empty;
    // A folder without the files has to give the same result as no folder at all.
    EXPECT_EQ(sourceFindings(units, empty.str()), expected);

    // A refused file is named once, and its units get the notice.
    TestSupport::TempFolder refused;
    const auto posc = refused.folder() / "UOM" / Domain::UnitDictionaries::POSC_FILE_NAME;
    writeFile(posc, "<x>\n<!DOCTYPE x></x>");
    const auto findings = sourceFindings(units, refused.str());
    // Stops the test on a wrong count, since the elements are accessed by index below. The five
    // are one for the refused file and one or two for each of the three units.
    ASSERT_EQ(findings.size(), 5u);
    // Check number and line are both 0 because the finding concerns the dictionary file and no
    // record of the header. It comes before the findings on the units.
    EXPECT_EQ(findings[0], (Finding{0, 0,
                                    "Units dictionary not read: " + posc.string() +
                                        ", line 2: document type declarations are not accepted"}));
    // The notice now says that the dictionary could not be read, where a missing file gives "is
    // not installed".
    EXPECT_EQ(findings[1].message,
              "Source Description is POSC but the POSC dictionary could not be read, source unit code not checked");
}

}  // namespace PxUnitDictionariesTest

// Prints, for every record class and format revision, one line of layout
// settings and then one line per field read: class, revision, position,
// name, getter, blank flag and expected text. Group fields show their
// position as "first+size*k", a trailing list as "first..".

#include "px/recordclasses/PxRecordClasses.h"
#include "px/recordclasses/PxLayoutRecord.h"
#include "px/records/PxRecordFactory.h"
#include "px/values/Px11RecordDefinitions.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

// Indexed by the revision number, which main counts from 0 to 2, so the order must stay that of
// the revisions. A larger revision would read past the end unless a name is added here first.
const char* const REVISION_NAMES[] = {"1.0", "1.1", "2.0"};

// All commas are dropped from the identifier text, so a text like "X,1,2" becomes PxRecord_X12.
std::string className(std::int32_t kind)
{
    std::string suffix = Domain::recordIdentifierText(kind);
    suffix.erase(std::remove(suffix.begin(), suffix.end(), ','), suffix.end());
    return "PxRecord_" + suffix;
}

// The group range is half open: with groupStart 7 and a group size of 3, fields 7, 8 and 9 print
// as "7+3*k", "8+3*k" and "9+3*k", while field 10 prints plainly. For a trailing list only the
// field at groupStart itself gets the dots.
std::string position(const Domain::PxRecordLayout& layout, std::int32_t number)
{
    const Domain::Px11LayoutSettings& settings = layout.settings();
    switch (layout.shape()) {
    case Domain::PxRecordLayout::Shape::Trailing:
        if (number == settings.groupStart)
            return std::to_string(number) + "..";
        break;
    case Domain::PxRecordLayout::Shape::Group:
        if (number >= settings.groupStart && number < settings.groupStart + settings.groupSize())
            return std::to_string(number) + "+" + std::to_string(settings.groupSize()) + "*k";
        break;
    default:
        break;
    }
    return std::to_string(number);
}

void printClass(std::int32_t kind, std::int32_t revision)
{
    // A record is built without content merely to reach its layout; it must outlive the references
    // below and also supplies the fixed texts. The caller has checked that this kind has a
    // constructor.
    const auto record =
        Domain::PxRecordFactory::constructorFor(kind)(Domain::recordIdentifierText(kind), 0, revision);
    // Unchecked cast: it holds only while each registered class derives from PxLayoutRecord.
    const auto& layoutRecord = static_cast<const Domain::PxLayoutRecord&>(*record);
    const Domain::PxRecordLayout& layout = layoutRecord.layout();
    const Domain::Px11LayoutSettings& settings = layout.settings();
    const std::string name = className(kind);
    const char* rev = REVISION_NAMES[revision];
    std::printf("%s %s layout shape=%s expected=%d groupStart=%d groupEndOffset=%d lastFieldOptional=%s "
                "recordChecks=%s\n",
                name.c_str(), rev, Domain::pxRecordShapeName(layout.shape()), settings.expectedFieldCount,
                settings.groupStart, settings.groupEndOffset, settings.lastFieldOptional ? "yes" : "no",
                layout.schema().recordChecks ? "yes" : "no");
    const auto& fields = layout.schema().fields;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // Number 0 means that this revision does not have the field, so no line is printed for it.
        const std::int32_t number = fields[i].fieldNumber(revision);
        if (number == 0)
            continue;
        const Domain::Px11FieldSchema& field = fields[i];
        std::string expected;
        if (field.reading == Domain::Px11FieldReading::FixedDescription)
            expected = " \"" + std::string(record->fixedDescriptionTextFor(revision, field.defaultText, false)) + "\"";
        // The name is printed with an explicit length, so it needs no terminating zero.
        std::printf("%s %s %s \"%.*s\" %s %s%s\n", name.c_str(), rev, position(layout, number).c_str(),
                    static_cast<int>(field.readingName().size()), field.readingName().data(),
                    Domain::pxRecordGetterName(field), field.reading == Domain::Px11FieldReading::Dummy || field.isOptional(revision) ? "blank" : "mandatory",
                    expected.c_str());
    }
}

}  // namespace

int main()
{
    // Registration must come first, since the loop below asks the factory for the constructors.
    Domain::registerPxRecordClasses();
    for (std::int32_t kind = 1; kind <= Domain::PX11_RECORD_KIND_COUNT; ++kind) {
        if (!Domain::PxRecordFactory::constructorFor(kind))
            continue;
        for (std::int32_t revision = 0; revision <= 2; ++revision)
            printClass(kind, revision);
    }
    return 0;
}

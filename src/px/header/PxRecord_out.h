#pragma once

// Record-line writers of the P1/11 family: the base PxRecord_out with the
// text of every field kind, and one writer class per record kind that the
// program writes (PxRecordWriters.h). A writer turns one entity into the
// text of one line, without line end; the exporter (Px11Export.h) writes it.
//
// Field texts never hold a character below 32 or above 126 except in the
// texts that are written unconverted (comments, Variants, REFs), which keep
// letters above 126 for the output's code page. Absent values (the integer
// and double no-values, a date of 0, a Variant without value) give empty
// fields; a separator is written for every field all the same.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Domain {

namespace Px11 {
class Variant;
struct REF;
struct REFDefinition;
class Px11Entity;
}  // namespace Px11

class PxRecord_out {
public:
    explicit PxRecord_out(std::int32_t recordKind);
    virtual ~PxRecord_out();
    PxRecord_out(const PxRecord_out&) = delete;
    PxRecord_out& operator=(const PxRecord_out&) = delete;

    // The line for a format revision code (0 = 1.0, 1 = 1.1, 2 = 2.0).
    virtual std::string write(std::int32_t revision) const = 0;
    std::string formatLine(std::int32_t revision) const { return write(revision); }

    std::int32_t recordKind() const { return recordKind_; }

    static std::string integerText(std::int32_t value);
    static void appendIntegerText(std::string& out, std::int32_t value);
    // Half-up to the decimals of the code's pattern, at least one decimal,
    // trailing zeros dropped, at most 15 significant digits; empty for the
    // no-value and for NaN or infinity.
    static std::string floatText(double value, std::int32_t decimalsCode);
    // The escaped text (Utils::escapeUnicode, then no character below 32);
    // for a comment kind the text as held without characters below 32.
    std::string textOrConverted(std::string_view text) const;
    static std::string dateText(double value);  // "yyyy:mm:dd"; empty for 0
    static std::string timeText(double value);  // "hh:nn:ss"
    static std::string integerListText(const std::vector<std::int32_t>& values);
    static std::string floatListText(const std::vector<double>& values);
    // Entries escaped as converted texts, joined with "&".
    static std::string textListText(const std::vector<std::string>& values);
    static std::string variantText(const Px11::Variant& value, std::int32_t decimalsCode);
    static void appendVariantText(std::string& out, const Px11::Variant& value, std::int32_t decimalsCode);
    // What appendVariantText writes with decimals code 0 for a floating-point
    // Variant (data type 2) made from the value, without making it: eight
    // decimals on a coordinate axis, else the decimals given, or one to six
    // (trailing zeros dropped) when decimals is negative; nothing for the
    // no-values and for NaN or infinity.
    static void appendFloatVariantText(std::string& out, double value, std::int32_t decimals, bool coordinate);
    static std::string refText(const Px11::REF& value);
    static void appendRefText(std::string& out, const Px11::REF& value);
    // One field per definition, joined with ","; empty for none.
    static std::string refDefinitionListText(const std::vector<Px11::REFDefinition>& values);
    // The description field, padded to 50 characters, never cut.
    std::string descriptionText(std::int32_t revision, std::string_view text, bool dynamicDatum) const;
    static bool hasValue(double value);

private:
    std::int32_t recordKind_;
};

// The line of any entity whose kind has a writer, by the writers' table:
// what the writer class of the entity's kind returns from write.
std::string px11RecordLine(const Px11::Px11Entity& entity, std::int32_t revision);
// True for the 72 kinds that have a writer.
bool px11HasRecordWriter(std::int32_t kind);

// Characters below 32 removed.
std::string withoutControlCharacters(std::string_view text);
void appendWithoutControlCharacters(std::string& out, std::string_view text);

}  // namespace Domain

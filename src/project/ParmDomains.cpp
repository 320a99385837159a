/*
 * Decides whether a number or a line name is acceptable and words the refusal when it is not. One
 * table maps project-file keys to domains for single fields; a second pairs each domain with
 * functions that fetch the value from a project and tell whether it applies. Typed text passes
 * through readTypedNumber and then NumberDomain::contains, and an empty string from a refusal
 * function means accepted. The tables are constant, so the functions share no changing state and
 * need no call order.
 */
#include "project/ParmDomains.h"

#include "foundation/AngleConstants.h"
#include "foundation/NumberFormat.h"
#include "foundation/StringUtils.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <limits>

namespace App {

namespace {

struct FieldDomain {
    std::string_view key;
    const NumberDomain* domain;
};

// The streamer count goes by "dflt_num_streamers" here but by "StreamerDefinitionCount" in
// kCheckedDomains, so the keys of the two tables are not interchangeable.
constexpr std::array kFieldDomains{
    FieldDomain{"line_direction", &DIRECTION_DOMAIN},
    FieldDomain{"spiral_azimuth", &DIRECTION_DOMAIN},
    FieldDomain{"bearing", &DIRECTION_DOMAIN},
    FieldDomain{"orientation", &DIRECTION_DOMAIN},
    FieldDomain{"range", &SURVEY_OFFSET_RANGE_DOMAIN},
    FieldDomain{"dflt_num_streamers", &STREAMER_COUNT_DOMAIN},
    FieldDomain{"country_code_numeric", &COUNTRY_CODE_DOMAIN},
    FieldDomain{"rx_groups_per_shot", &RECEIVER_GROUPS_DOMAIN},
};

// A named condition for entries that apply to every project, with the signature that
// CheckedDomain::applies needs.
bool always(const MarvolenProject&)
{
    return true;
}

// The lambdas capture nothing, which lets them convert to the plain function pointers of
// CheckedDomain. Values must come out in the unit of their domain: the orientation is multiplied
// by RAD_TO_DEG, so a stored pi/2 is checked as 90.
const std::array kCheckedDomains{
    CheckedDomain{"Geometry", "line_direction", &DIRECTION_DOMAIN,
                  [](const MarvolenProject& p) { return p.geometry.line_direction; },
                  [](const MarvolenProject& p) { return !p.isCurved() && !p.is3DSegmented(); }},
    CheckedDomain{"Geometry", "spiral_azimuth", &DIRECTION_DOMAIN,
                  [](const MarvolenProject& p) { return p.geometry.spiral_azimuth; },
                  [](const MarvolenProject& p) { return p.isSpiral() || p.isCircle(); }},
    CheckedDomain{"Binning Grid", "orientation", &DIRECTION_DOMAIN,
                  [](const MarvolenProject& p) { return p.bin_grid.orientation * RAD_TO_DEG; },
                  [](const MarvolenProject& p) { return p.is3DSegmented() && !p.bin_grid.auto_grid_orientation; }},
    CheckedDomain{"Survey Offset", "range", &SURVEY_OFFSET_RANGE_DOMAIN,
                  [](const MarvolenProject& p) { return p.survey_offset.range; },
                  [](const MarvolenProject& p) { return p.usesBinGrid(); }},
    CheckedDomain{"Survey Offset", "bearing", &DIRECTION_DOMAIN,
                  [](const MarvolenProject& p) { return p.survey_offset.bearing; },
                  [](const MarvolenProject& p) { return p.usesBinGrid(); }},
    CheckedDomain{"Vessel", "StreamerDefinitionCount", &STREAMER_COUNT_DOMAIN,
                  [](const MarvolenProject& p) { return static_cast<double>(p.vessel.numStreamers()); },
                  [](const MarvolenProject& p) { return p.is3DOrSegmented(); }},
    CheckedDomain{"Px Header", "country_code_numeric", &COUNTRY_CODE_DOMAIN,
                  [](const MarvolenProject& p) { return static_cast<double>(p.info.country_code_numeric); },
                  always},
    CheckedDomain{"Px Header", "rx_groups_per_shot", &RECEIVER_GROUPS_DOMAIN,
                  [](const MarvolenProject& p) { return static_cast<double>(p.info.rx_groups_per_shot); },
                  always},
};

// The character at the start of text (one UTF-8 sequence, or one byte when
// it is none) and its length.
std::string_view firstCharacter(std::string_view text)
{
    // The text must not be empty. The cast matters where char is signed: 0xC3 would otherwise
    // compare as -61 and pass for a single byte.
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // A sequence cut off by the end of the text counts as one byte.
    if (length > text.size())
        length = 1;
    // Continuation bytes have the form 10xxxxxx. For 0xC3 followed by "A" (0x41), the mask gives
    // 0x40, so only the first byte is returned.
    for (std::size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            return text.substr(0, 1);
    return text.substr(0, length);
}

}  // namespace

bool NumberDomain::contains(double value) const
{
    if (!std::isfinite(value))
        return false;
    if (wholeNumber && value != std::trunc(value))
        return false;
    // Each bound follows its own flag: 360 is refused as a direction, while 61 is accepted as a
    // streamer count.
    const bool aboveMin = minIncluded ? value >= min : value > min;
    const bool belowMax = maxIncluded ? value <= max : value < max;
    return aboveMin && belowMax;
}

const NumberDomain* fieldDomain(std::string_view key)
{
    // Keys must match exactly, including case.
    for (const FieldDomain& entry : kFieldDomains)
        if (entry.key == key)
            return entry.domain;
    return nullptr;
}

// Leaves value untouched when it returns false.
bool readTypedNumber(std::string_view text, double& value)
{
    const std::string trimmed = Utils::trim(text);
    if (trimmed.empty())
        return false;
    // NaN as the fallback marks a failed read, since any finite fallback could also be a number
    // somebody typed.
    const double read = Utils::strToFloatDef(trimmed, std::numeric_limits<double>::quiet_NaN());
    if (!std::isfinite(read))
        return false;
    value = read;
    return true;
}

std::string numberRefusal(const std::string& label, std::string_view text, const NumberDomain& domain)
{
    const std::string quoted = label + ": \"" + std::string(text) + "\"";
    double value = 0.0;
    if (!readTypedNumber(text, value))
        return quoted + " is not a number.";
    // Tested ahead of contains, which would also refuse a fraction, so that 12.5 streamers gets
    // this message and 62 gets the range message.
    if (domain.wholeNumber && value != std::trunc(value))
        return quoted + " is not a whole number.";
    if (!domain.contains(value))
        return quoted + " is out of range: " + domain.rule + ".";
    return {};
}

std::string lineNameRefusal(const std::string& label, std::string_view text)
{
    // Steps by whole characters, so the increment is at the end of the body.
    for (std::size_t i = 0; i < text.size();) {
        const std::string_view character = firstCharacter(text.substr(i));
        const auto byte = static_cast<unsigned char>(character[0]);
        // A multi-byte character such as é (0xC3 0xA9) fails on its size alone.
        const bool printable = character.size() == 1 && byte >= 0x20 && byte <= 0x7E;
        if (!printable || std::string_view(LINE_NAME_CHARACTERS).find(character[0]) != std::string_view::npos) {
            std::string named;
            // Control characters would be invisible in the message, so they appear by code: a tab
            // becomes U+0009.
            if (byte < 0x20 || byte == 0x7F) {
                char code[16];
                std::snprintf(code, sizeof code, "U+%04X", byte);
                named = std::string("the control character ") + code;
            } else {
                named = "\"" + std::string(character) + "\"";
            }
            return label + ": \"" + std::string(text) + "\" holds " + named +
                   ", which the exchange files cannot carry as typed: a line name takes printable ASCII "
                   "characters other than " + LINE_NAME_CHARACTERS_TEXT + ".";
        }
        i += character.size();
    }
    return {};
}

// The span views a table with static storage, so it stays valid after the call.
std::span<const CheckedDomain> checkedDomains()
{
    return kCheckedDomains;
}

}  // namespace App

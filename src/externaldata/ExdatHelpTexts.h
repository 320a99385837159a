#pragma once

// The texts that explain the format letters to the user, shared by the
// external-data form and anything else that shows them.

#include "project/ExdatParms.h"

#include <array>
#include <string>
#include <string_view>

namespace Domain {

// The seventeen texts in the order they are composed.
extern const std::array<std::string_view, 17> kExdatHelpTexts;

// The texts that apply to the description's type and flags, joined in
// order: what the letters mean, then fixed-width and delimited examples.
std::string exdatHelpText(const ExdatParms& parms);

// Appended to the format's errors when they are shown.
inline constexpr std::string_view kExdatFormatErrorTail = "\nSee format description for details.";

}  // namespace Domain

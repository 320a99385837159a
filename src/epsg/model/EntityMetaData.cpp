/*
 * Dates new metadata today, extracts the version text from a data source and packs one entity's
 * errors for the integrity walk.
 */
#include "epsg/model/EntityMetaData.h"

#include <utility>

#include "foundation/DateTimeUtils.h"
#include "foundation/StringUtils.h"

namespace Domain::EPSG {

EntityMetaData::EntityMetaData() : revision_date(Utils::today()) {}

std::string EntityMetaData::sourceText() const
{
    std::string text = data_source;
    // "IOGP" goes before "OGP", so no stray "I" remains.
    for (const char* word : {"EPSG", "IOGP", "OGP", "USER", "(", ")"}) {
        text = Utils::removeText(text, word, true);
    }
    // Removing "EPSG" from "EPSG 12.047" leaves a leading blank, which versionReleaseDate would
    // not match.
    return Utils::trim(text);
}

IntegrityError::IntegrityError(int code, const std::string& name,
                               std::vector<std::string> errorTexts, int walkDepth)
    : errors(std::move(errorTexts)), depth(walkDepth)
{
    summary.code = code;
    summary.name = name;
}

}  // namespace Domain::EPSG

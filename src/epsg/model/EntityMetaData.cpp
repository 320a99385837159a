#include "epsg/model/EntityMetaData.h"

#include <chrono>
#include <ctime>
#include <utility>

namespace Domain::EPSG {

namespace {

// Today's local date as days since 1899-12-30.
double localToday()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const std::chrono::year_month_day ymd{
        std::chrono::year(local.tm_year + 1900),
        std::chrono::month(static_cast<unsigned>(local.tm_mon + 1)),
        std::chrono::day(static_cast<unsigned>(local.tm_mday))};
    const std::chrono::sys_days epoch = std::chrono::year(1899) / 12 / 30;
    return static_cast<double>((std::chrono::sys_days(ymd) - epoch).count());
}

void removeAll(std::string& text, const std::string& pattern)
{
    for (std::size_t pos = text.find(pattern); pos != std::string::npos;
         pos = text.find(pattern, pos)) {
        text.erase(pos, pattern.size());
    }
}

std::string trimmed(const std::string& text)
{
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && static_cast<unsigned char>(text[first]) <= 32) ++first;
    while (last > first && static_cast<unsigned char>(text[last - 1]) <= 32) --last;
    return text.substr(first, last - first);
}

}  // namespace

EntityMetaData::EntityMetaData() : revision_date(localToday()) {}

std::string EntityMetaData::sourceText() const
{
    std::string text = data_source;
    for (const char* word : {"EPSG", "IOGP", "OGP", "USER", "(", ")"}) {
        removeAll(text, word);
    }
    return trimmed(text);
}

IntegrityError::IntegrityError(int code, const std::string& name,
                               std::vector<std::string> errorTexts, int walkDepth)
    : errors(std::move(errorTexts)), depth(walkDepth)
{
    summary.code = code;
    summary.name = name;
}

}  // namespace Domain::EPSG

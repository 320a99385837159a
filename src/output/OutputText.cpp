#include "output/OutputText.h"

namespace Domain {

namespace {

bool isControl(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return u < 32 || u == 127;
}

}  // namespace

std::string oneLine(const std::string& text)
{
    std::string result = text;
    for (char& c : result)
        if (isControl(c))
            c = ' ';
    return result;
}

std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> parts(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            parts.emplace_back();
        } else {
            parts.back() += isControl(c) ? ' ' : c;
        }
    }
    return parts;
}

std::string csvField(const std::string& text)
{
    std::string result = oneLine(text);
    for (char& c : result)
        if (c == ',')
            c = ' ';
    return result;
}

}  // namespace Domain

#pragma once

// A builder writing to a file of a temporary folder, and the lines read back
// as the bytes of the file.

#include "foundation/NumberFormat.h"
#include "foundation/StreamWriter.h"
#include "support/TempFolder.h"
#include "ukooa/UkooaFileBuilder.h"

#include <memory>
#include <string>
#include <vector>

namespace UkooaTest {

class BuilderFile {
public:
    explicit BuilderFile(int kind, Domain::UkooaFileBuilderParms parms = {})
        : path_(folder_.path("out.txt")), writer_(App::newTextStreamWriter(path_)),
          builder_(Domain::createUkooaFileBuilder(kind, *writer_, std::move(parms)))
    {
        if (builder_)
            builder_->setClock([] { return 45356.593750; });  // Tuesday 05 March 2024 - 02:15pm
    }

    Domain::UkooaFileBuilder& builder() { return *builder_; }

    // The file's bytes after closing the writer.
    std::string bytes()
    {
        writer_->close();
        return TestSupport::bytesOf(path_);
    }

    // The lines of the file without their CR LF; a final piece without a
    // line end is kept as a line too.
    std::vector<std::string> lines()
    {
        const std::string all = bytes();
        std::vector<std::string> result;
        std::size_t start = 0;
        while (start < all.size()) {
            const std::size_t end = all.find("\r\n", start);
            if (end == std::string::npos) {
                result.push_back(all.substr(start));
                break;
            }
            result.push_back(all.substr(start, end - start));
            start = end + 2;
        }
        return result;
    }

private:
    TestSupport::TempFolder folder_;
    std::string path_;
    std::unique_ptr<App::TextStreamWriter> writer_;
    std::unique_ptr<Domain::UkooaFileBuilder> builder_;
};

// 1-based inclusive columns of a line.
inline std::string columns(const std::string& line, std::size_t first, std::size_t last)
{
    if (first > line.size())
        return {};
    return line.substr(first - 1, last - first + 1);
}

// "%W.Df" of x with the most decimals, up to the given ones, whose text
// fits the width; blanks when not even the whole number fits.
inline std::string fieldText(double x, int width, int decimals)
{
    for (int d = decimals; d >= 0; --d)
        if (std::string text = Utils::formatFixedWidth(x, width, d); text.size() <= static_cast<std::size_t>(width))
            return text;
    return std::string(static_cast<std::size_t>(width), ' ');
}

}  // namespace UkooaTest

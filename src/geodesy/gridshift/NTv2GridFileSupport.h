#pragma once

// Field access to the 176-byte NTv2 header records shared by the reader, the
// writer and the listings of NTv2GridFile. Numbers in a header record are in
// host byte order; names and texts are 8 bytes padded with blanks.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "geodesy/gridshift/NTv2GridFile.h"

namespace Domain::EPSG::NTv2Support {

inline void reverseBytes(unsigned char* bytes, int count)
{
    for (int i = 0, j = count - 1; i < j; ++i, --j)
        std::swap(bytes[i], bytes[j]);
}

// text cut or padded with blanks to 8 characters.
inline std::string fixedText(std::string_view text)
{
    std::string result(text.substr(0, 8));
    result.resize(8, ' ');
    return result;
}

inline std::string name(const NTv2HeaderRecord& header, int record)
{
    return std::string(reinterpret_cast<const char*>(header.data() + record * 16), 8);
}

inline void setName(NTv2HeaderRecord& header, int record, const std::string& value)
{
    const std::string fixed = fixedText(value);
    std::memcpy(header.data() + record * 16, fixed.data(), 8);
}

inline std::string text(const NTv2HeaderRecord& header, int record)
{
    return std::string(reinterpret_cast<const char*>(header.data() + record * 16 + 8), 8);
}

inline void setText(NTv2HeaderRecord& header, int record, const std::string& value)
{
    const std::string fixed = fixedText(value);
    std::memcpy(header.data() + record * 16 + 8, fixed.data(), 8);
}

inline std::int32_t intValue(const NTv2HeaderRecord& header, int record)
{
    std::int32_t value = 0;
    std::memcpy(&value, header.data() + record * 16 + 8, 4);
    return value;
}

inline void setInt(NTv2HeaderRecord& header, int record, std::int32_t value)
{
    std::memcpy(header.data() + record * 16 + 8, &value, 4);
    std::memset(header.data() + record * 16 + 12, 0, 4);
}

inline double realValue(const NTv2HeaderRecord& header, int record)
{
    double value = 0.0;
    std::memcpy(&value, header.data() + record * 16 + 8, 8);
    return value;
}

inline void setReal(NTv2HeaderRecord& header, int record, double value)
{
    std::memcpy(header.data() + record * 16 + 8, &value, 8);
}

}  // namespace Domain::EPSG::NTv2Support

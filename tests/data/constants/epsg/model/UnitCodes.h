#pragma once

namespace Domain::EPSG::UnitCode {
inline constexpr int BIN = 1024;
inline constexpr int METRE = 9001;
inline constexpr int DEGREE = 9102;
}  // namespace Domain::EPSG::UnitCode

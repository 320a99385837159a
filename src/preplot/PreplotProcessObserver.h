#pragma once

#include <string>

namespace Domain {

// Receives texts from a preplot run; the computation itself never calls it.
class PreplotProcessObserver {
public:
    virtual ~PreplotProcessObserver() = default;
    virtual void message(const std::string& text) = 0;
};

}  // namespace Domain

#pragma once

// The out-of-line members of a header container, for the one source file of
// each container: construction, copies, moves, destruction and clear.

#include "px/header/Px11HeaderRecords.h"

#define MARVOLEN_PX11_LIST_CLEAR(kind, Class, member) member.clear();

#define MARVOLEN_PX11_DEFINE_CONTAINER(Container, LISTS)                \
    Container::Container() = default;                                   \
    Container::~Container() = default;                                  \
    Container::Container(const Container&) = default;                   \
    Container::Container(Container&&) noexcept = default;               \
    Container& Container::operator=(Container&&) noexcept = default;    \
    void Container::clear() { LISTS(MARVOLEN_PX11_LIST_CLEAR) }

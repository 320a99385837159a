#pragma once

// One column of a table and the member of a record it stores: its name and
// how the member is bound to a statement and read from a row. A record's
// columns are one constexpr array in table order, which gives the column
// list of the statements, the bind order and the read order at once.
//
//   constexpr TableColumn<PlotBookmark> COLUMNS[] = {
//       column<&PlotBookmark::id>("id"),
//       column<&PlotBookmark::view, &MapExtent::Emin>("E_min"),  // a member's member
//       roundedColumn<2, &PlotBookmark::size>("size"),           // bound rounded half-up
//       dateTimeColumn<&PlotBookmark::made>("made"),             // "yyyy-mm-dd hh:mm:ss.zzz"
//   };
//
// columnOf<T, Path...> starts the path at a member of a base class of T;
// textColumn<T, ToText, FromText, Path...> stores a member as the text two
// functions make of it and read back.
//
// Members are std::int32_t, enumerations (stored as their number), double,
// bool (stored 0 or 1) and std::string; a TDateTime member needs
// dateTimeColumn, being a double.

#include "db/SQLiteQuery.h"
#include "db/SQLiteResult.h"
#include "foundation/NumericUtils.h"

#include <cstdint>
#include <string>
#include <type_traits>

namespace DB {

template <class T>
struct TableColumn {
    const char* name;
    // Binds the member at the query's running position; a text member in
    // place (SQLiteQuery::bindTextInPlace): the record stays as it is until
    // the statement has been stepped.
    void (*bind)(SQLiteQuery& query, const T& record);
    // Reads column index of the row into the member. A text that does not
    // read as the member's value throws std::invalid_argument.
    void (*read)(const SQLiteResult& row, int index, T& record);
    // What a stored value must be ("a date"), for the message of one that
    // does not read; null where every value reads.
    const char* expected = nullptr;
};

namespace TableColumnDetail {

template <auto Member>
struct MemberOf;

template <class C, class M, M C::*Member>
struct MemberOf<Member> {
    using Owner = C;
};

// The class of the first member of a path.
template <auto First, auto...>
struct PathOwner {
    using Type = typename MemberOf<First>::Owner;
};

template <auto... Path>
using OwnerOf = typename PathOwner<Path...>::Type;

enum class Form { Plain, DateTime, Rounded };

template <auto... Path, class T>
constexpr auto& memberAt(T& record)
{
    return (record .* ... .* Path);
}

template <Form form, int decimals, class T, auto... Path>
constexpr TableColumn<T> makeColumn(const char* name)
{
    using M = std::remove_cvref_t<decltype(memberAt<Path...>(std::declval<T&>()))>;
    static_assert(form != Form::DateTime || std::is_same_v<M, double>, "a date and time is a TDateTime");
    static_assert(form != Form::Rounded || std::is_same_v<M, double>, "only numbers with decimals are rounded");

    auto bind = [](SQLiteQuery& query, const T& record) {
        const M& value = memberAt<Path...>(record);
        if constexpr (form == Form::DateTime)
            query.bindDateTime(value);
        else if constexpr (form == Form::Rounded)
            query.bindDouble(Utils::roundTo(value, decimals));
        else if constexpr (std::is_same_v<M, bool>)
            query.bindBool(value);
        else if constexpr (std::is_enum_v<M>)
            query.bindInt(static_cast<std::int32_t>(value));
        else if constexpr (std::is_same_v<M, std::int32_t>)
            query.bindInt(value);
        else if constexpr (std::is_same_v<M, double>)
            query.bindDouble(value);
        else if constexpr (std::is_same_v<M, std::string>)
            query.bindTextInPlace(value);
        else
            static_assert(sizeof(M) == 0, "no stored form for this member type");
    };
    auto read = [](const SQLiteResult& row, int index, T& record) {
        M& value = memberAt<Path...>(record);
        if constexpr (form == Form::DateTime)
            value = row.getDateTime(index);
        else if constexpr (std::is_same_v<M, bool>)
            row.getBool(index, value);
        else if constexpr (std::is_enum_v<M>)
            value = static_cast<M>(row.columnInt(index));
        else if constexpr (std::is_same_v<M, std::int32_t>)
            value = row.columnInt(index);
        else if constexpr (std::is_same_v<M, double>)
            value = row.columnDouble(index);
        else if constexpr (std::is_same_v<M, std::string>)
            value = row.columnText(index);
        else
            static_assert(sizeof(M) == 0, "no stored form for this member type");
    };
    return TableColumn<T>{name, bind, read, form == Form::DateTime ? "a date and time" : nullptr};
}

template <class T, auto ToText, auto FromText, auto... Path>
constexpr TableColumn<T> makeTextColumn(const char* name)
{
    using M = std::remove_cvref_t<decltype(memberAt<Path...>(std::declval<T&>()))>;
    auto bind = [](SQLiteQuery& query, const T& record) {
        query.bindText(ToText(memberAt<Path...>(record)));
    };
    auto read = [](const SQLiteResult& row, int index, T& record) {
        memberAt<Path...>(record) = static_cast<M>(FromText(row.columnText(index)));
    };
    return TableColumn<T>{name, bind, read};
}

}  // namespace TableColumnDetail

// The member reached through Path (&T::m, or &T::sub, &Sub::m, ...) as it is.
template <auto... Path>
constexpr auto column(const char* name)
{
    return TableColumnDetail::makeColumn<TableColumnDetail::Form::Plain, 0,
                                         TableColumnDetail::OwnerOf<Path...>, Path...>(name);
}

// The same for a record T whose path starts at a member of a base class.
template <class T, auto... Path>
constexpr auto columnOf(const char* name)
{
    return TableColumnDetail::makeColumn<TableColumnDetail::Form::Plain, 0, T, Path...>(name);
}

// A member of T stored as a text: bound as ToText(member), read as
// FromText(text) (a NULL column reads as the empty text).
template <class T, auto ToText, auto FromText, auto... Path>
constexpr auto textColumn(const char* name)
{
    return TableColumnDetail::makeTextColumn<T, ToText, FromText, Path...>(name);
}

// A double bound rounded half-up to decimals (read as stored).
template <int decimals, auto... Path>
constexpr auto roundedColumn(const char* name)
{
    return TableColumnDetail::makeColumn<TableColumnDetail::Form::Rounded, decimals,
                                         TableColumnDetail::OwnerOf<Path...>, Path...>(name);
}

// A TDateTime stored as the text "yyyy-mm-dd hh:mm:ss.zzz".
template <auto... Path>
constexpr auto dateTimeColumn(const char* name)
{
    return TableColumnDetail::makeColumn<TableColumnDetail::Form::DateTime, 0,
                                         TableColumnDetail::OwnerOf<Path...>, Path...>(name);
}

}  // namespace DB

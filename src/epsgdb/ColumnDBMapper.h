#pragma once

// A row mapper whose row is described once, by its columns in table order
// (DB::TableColumn, one list per schema layout where the layouts differ):
// reading a row, the update and insert statements and the binding all follow
// that list, so they cannot fall out of step.
//
//   constexpr auto COLUMNS = joinColumns(
//       std::array{Columns<UOM>::plain<&UOM::code>("uom_code"),
//                  Columns<UOM>::text<uomTypeName, uomTypeFromName, &UOM::type>("unit_of_meas_type")},
//       metaDataColumns<UOM, true>());
//
// An update sets every column but the key and finds the row by the key; an
// insert writes the first writtenColumns() columns in table order (columns
// after them come from a join and are only read).

#include "db/TableColumn.h"
#include "db/UnreadableValue.h"
#include "epsgdb/EntityDBMapper.h"
#include "epsg/model/EPSGDefinitions.h"
#include "epsg/model/EntityMetaData.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <stdexcept>
#include <string>

namespace Domain::EPSG {

// The columns of rows of T, each a member reached from T (also through a
// member of a base class, as Entity::metaData).
template <class T>
struct Columns {
    template <auto... Path>
    static constexpr DB::TableColumn<T> plain(const char* name)
    {
        return DB::columnOf<T, Path...>(name);
    }
    // A member stored as a text: ToText(member) written, FromText(text) read.
    template <auto ToText, auto FromText, auto... Path>
    static constexpr DB::TableColumn<T> text(const char* name)
    {
        return DB::textColumn<T, ToText, FromText, Path...>(name);
    }
};

// An EPSG revision date, stored as "yyyy-mm-dd" (read by readRevisionDate).
template <class T>
constexpr DB::TableColumn<T> revisionDateColumn()
{
    DB::TableColumn<T> column = Columns<T>::template text<formatRevisionDate, readRevisionDate, &T::metaData,
                                                          &EntityMetaData::revision_date>("revision_date");
    column.expected = "a date";
    return column;
}

// The arrays one after the other.
template <class C, std::size_t... N>
constexpr std::array<C, (N + ...)> joinColumns(const std::array<C, N>&... parts)
{
    std::array<C, (N + ...)> all{};
    std::size_t at = 0;
    ((std::copy(parts.begin(), parts.end(), all.begin() + at), at += N), ...);
    return all;
}

// The metadata columns most EPSG tables end with: remarks (withRemarks),
// information_source, data_source, revision_date, change_id, deprecated.
template <class T, bool withRemarks>
constexpr auto metaDataColumns()
{
    using C = Columns<T>;
    constexpr std::array tail{
        C::template plain<&T::metaData, &EntityMetaData::information_source>("information_source"),
        C::template plain<&T::metaData, &EntityMetaData::data_source>("data_source"),
        revisionDateColumn<T>(),
        C::template plain<&T::metaData, &EntityMetaData::change_id>("change_id"),
        C::template plain<&T::metaData, &EntityMetaData::deprecated>("deprecated"),
    };
    if constexpr (withRemarks)
        return joinColumns(std::array{C::template plain<&T::metaData, &EntityMetaData::remarks>("remarks")},
                           tail);
    else
        return tail;
}

template <class T>
class ColumnDBMapper : public EntityDBMapper<T> {
public:
    enum class Writes { None, InsertOnly, InsertAndUpdate };

    ColumnDBMapper(DB::SQLite& connection, int schemaState, const char* table, Writes writes,
                   std::size_t keyColumn = 0)
        : EntityDBMapper<T>(connection, schemaState), table_(table), writes_(writes), key_(keyColumn)
    {
    }

    // A value that does not read (a revision date of no day) throws
    // DB::UnreadableValue naming the file, the table and the row's key.
    void readRow(const DB::SQLiteResult& row, T& entity) const override
    {
        const auto list = columns();
        for (std::size_t i = 0; i < list.size(); ++i) {
            const int index = static_cast<int>(i);
            try {
                list[i].read(row, index, entity);
            } catch (const std::invalid_argument&) {
                throw DB::UnreadableValue(DB::unreadableValueText(
                    "EPSG database", this->connection().path(), table_,
                    "code " + row.columnText(static_cast<int>(key_)), list[i].name,
                    row.columnText(index), list[i].expected));
            }
        }
    }

    std::string updateSql() const override
    {
        if (writes_ != Writes::InsertAndUpdate)
            return {};
        const auto list = columns();
        std::string sql = std::string("update ") + table_ + " set ";
        bool first = true;
        for (std::size_t i = 0; i < writtenColumns(); ++i) {
            if (i == key_)
                continue;
            sql += first ? "" : ", ";
            sql += std::string(list[i].name) + " = ?";
            first = false;
        }
        return sql + " where " + list[key_].name + " = ?;";
    }

    std::string insertSql() const override
    {
        if (writes_ == Writes::None)
            return {};
        std::string marks;
        for (std::size_t i = 0; i < writtenColumns(); ++i)
            marks += i == 0 ? "?" : ",?";
        return std::string("insert into ") + table_ + " values (" + marks + ");";
    }

    // Every written column in table order for an insert; for an update every
    // one but the key, then the key. Nothing for a statement the table does
    // not take.
    void bindValues(const T& entity, DB::SQLiteQuery& query, bool forUpdate) const override
    {
        if (writes_ == Writes::None || (forUpdate && writes_ != Writes::InsertAndUpdate))
            return;
        const auto list = columns();
        for (std::size_t i = 0; i < writtenColumns(); ++i) {
            if (!forUpdate || i != key_)
                list[i].bind(query, entity);
        }
        if (forUpdate)
            list[key_].bind(query, entity);
    }

    // The columns of the database's layout, in table order.
    virtual std::span<const DB::TableColumn<T>> columns() const = 0;
    // How many of them a row written holds.
    virtual std::size_t writtenColumns() const { return columns().size(); }
    const char* table() const { return table_; }

private:
    const char* table_;
    Writes writes_;
    std::size_t key_;
};

}  // namespace Domain::EPSG

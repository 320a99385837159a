/*
 * Builds and runs the SQL behind questions about codes and lists of summaries, from the table and
 * column names given at construction. The lookups of the first, last, next and previous code go
 * through firstInt, whose 0 stands for no row, so nextUserCode can tell an empty user range from a
 * used one. Statements kept prepared live in the connection's cache under ids reserved per object,
 * and a guard resets them after use.
 */
#include "epsgdb/EPSG_DAO.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <utility>

namespace Domain::EPSG {

namespace {

const char* const crsTable = "epsg_coordinatereferencesystem";

// Finds the word in either case, so that WHERE in a clause counts too. The lambda takes unsigned
// char because tolower is undefined for negative values other than EOF.
bool containsWhere(const std::string& text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find("where") != std::string::npos;
}

// Statement ids of the data-access objects, above those other users of a
// connection's statement cache choose.
std::atomic<int> nextStatementIdBase{1000000};

}  // namespace

// Each object takes eight consecutive statement ids: the first gets 1000000 to 1000007, the next
// starts at 1000008. sortColumn_ copies the member codeColumn_, as the parameter has been moved
// from by then.
EPSG_DAO::EPSG_DAO(DB::SQLite& connection, std::string tableName, std::string codeColumn, std::string nameColumn,
                   std::string descriptionColumn, bool hasDeprecatedColumn, std::int32_t firstUserCode)
    : connection_(&connection),
      tableName_(std::move(tableName)),
      codeColumn_(std::move(codeColumn)),
      nameColumn_(std::move(nameColumn)),
      descriptionColumn_(std::move(descriptionColumn)),
      sortColumn_(codeColumn_),
      hasDeprecatedColumn_(hasDeprecatedColumn),
      firstUserCode_(firstUserCode),
      statementIdBase_(nextStatementIdBase.fetch_add(statementSlots))
{
}

EPSG_DAO::~EPSG_DAO() = default;

// A guard that was moved from holds no query and has nothing to reset. Exceptions must stay
// inside, as one leaving this destructor would end the program.
EPSG_DAO::CachedStatement::~CachedStatement()
{
    if (!query_)
        return;
    try {
        query_->reset();
    } catch (...) {
        // The failure was the statement's last step, already reported.
    }
}

EPSG_DAO::CachedStatement EPSG_DAO::cachedStatement(int slot, const std::string& sql)
{
    return CachedStatement(connection_->prepare(sql, statementIdBase_ + slot));
}

std::string EPSG_DAO::selectSql(const std::string& clause) const
{
    // A table without a name column lists empty names.
    std::string sql = "select " + codeColumn_ + "," + (nameColumn_.empty() ? std::string("''") : nameColumn_);
    if (hasDeprecatedColumn_)
        sql += ", deprecated ";
    if (!descriptionColumn_.empty())
        sql += ", " + descriptionColumn_ + " as description ";
    sql += " from " + tableName_ + " " + clause;
    // Without a where the rows come in whatever order SQLite reads them. A clause with a where
    // must not bring its own order by, as a second one would be a syntax error.
    if (containsWhere(sql))
        sql += " order by " + codeColumn_;
    return sql;
}

std::int32_t EPSG_DAO::firstInt(const std::string& sql)
{
    auto row = connection_->query(sql);
    return row ? row->columnInt(0) : 0;
}

std::int32_t EPSG_DAO::firstInt(const std::string& sql, std::int32_t code)
{
    auto query = connection_->prepare(sql);
    query->bindInt(code);
    auto row = connection_->step(*query);
    return row ? row->columnInt(0) : 0;
}

bool EPSG_DAO::exists(std::int32_t code)
{
    if (!hasCodeColumn())
        return false;
    // Kept prepared: mapping a header asks it of many codes.
    auto query = cachedStatement(existsSlot, "select count(*) from " + tableName_ + " where " + codeColumn_ + " = ?");
    query->bindInt(code);
    const auto row = connection_->step(*query);
    return row && row->columnInt(0) > 0;
}

std::int32_t EPSG_DAO::highestUserCode()
{
    if (!hasCodeColumn())
        return 0;
    // The bounds are exclusive: above 32999 and below 60000000 gives 33000 through 59999999.
    const std::string& k = codeColumn_;
    return firstInt("select " + k + " from " + tableName_ + " where " + k + " < " + "60000000" + " and " + k +
                    " > " + "32999" + " order by " + k + " desc LIMIT 1");
}

std::int32_t EPSG_DAO::nextUserCode()
{
    if (!hasCodeColumn())
        return 0;
    // With a first user code of 42000, an empty range gives 42000, a highest code of 42007 gives
    // 42008, and 59999999 gives 0.
    const std::int32_t highest = highestUserCode();
    if (highest == 0)
        return firstUserCode_;
    // The next code would fall into the EPSG dataset's range.
    if (highest >= highestPossibleUserCode)
        return 0;
    return highest + 1;
}

bool EPSG_DAO::isFirstCode(std::int32_t code)
{
    if (!hasCodeColumn())
        return false;
    const std::string& k = codeColumn_;
    return firstInt("select " + k + " from " + tableName_ + " order by " + k + " LIMIT 1") == code;
}

bool EPSG_DAO::isLastCode(std::int32_t code)
{
    if (!hasCodeColumn())
        return false;
    const std::string& k = codeColumn_;
    std::string sql;
    // In the CRS table a code such as 60000001 is passed over, so the highest code outside that
    // block counts as the last one.
    if (tableName_ == crsTable)
        sql = "select " + k + " from " + tableName_ + " where " + k + " < " + "60000000" + " or " + k + " > " +
              "70000000" + " " + " order by " + k + " desc LIMIT 1";
    else
        sql = "select " + k + " from " + tableName_ + " order by " + k + " desc LIMIT 1";
    return firstInt(sql) == code;
}

std::int32_t EPSG_DAO::nextCode(std::int32_t code)
{
    if (!hasCodeColumn())
        return 0;
    const std::string& k = codeColumn_;
    return firstInt("select " + k + " from " + tableName_ + " where " + k + " > ? order by " + k + " LIMIT 1", code);
}

std::int32_t EPSG_DAO::previousCode(std::int32_t code)
{
    if (!hasCodeColumn())
        return 0;
    const std::string& k = codeColumn_;
    return firstInt("select " + k + " from " + tableName_ + " where " + k + " < ? order by " + k + " desc LIMIT 1",
                    code);
}

void EPSG_DAO::summaries(std::vector<EntitySummary>& list, const Filter& filter)
{
    const std::string sql = selectSql(filter.whereClause());
    list.clear();
    if (!hasCodeColumn())
        return;
    auto row = connection_->query(sql);
    if (!row)
        return;
    // A row that is not null already stands on the first result, hence the test at the end.
    do {
        EntitySummary summary;
        summary.code = row->columnInt(0);
        summary.name = row->columnText(1);
        if (hasDeprecatedColumn_)
            summary.deprecated = row->columnInt(2) > 0;
        // The description follows the deprecated flag when there is one: code 0, name 1,
        // deprecated 2, description 3. Without the flag the description moves up to column 2.
        if (!descriptionColumn_.empty())
            summary.kindText = row->columnText(hasDeprecatedColumn_ ? 3 : 2);
        list.push_back(std::move(summary));
    } while (row->next());
}

void EPSG_DAO::addObserver(EPSG_DAO_Observer* observer)
{
    if (observer != nullptr)
        observers_.push_back(observer);
}

void EPSG_DAO::notifyObservers(EntityType type)
{
    // A copy: an observer may add observers while it is told.
    const std::vector<EPSG_DAO_Observer*> observers = observers_;
    for (EPSG_DAO_Observer* observer : observers)
        observer->entityTypeChanged(type);
}

}  // namespace Domain::EPSG

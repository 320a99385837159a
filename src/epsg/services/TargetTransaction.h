#pragma once

// One top-level operation of the maintenance services as one transaction of
// the target database: committed by commit(), rolled back whole by
// rollback() or when it goes out of scope uncommitted. Inside a caller's
// transaction a rollback undoes the caller's work as well, and the caller's
// own end of transaction then fails, as nested SQLite transactions do.

namespace Domain::EPSG {

class EPSG_DB;

class TargetTransaction {
public:
    explicit TargetTransaction(EPSG_DB& db);
    ~TargetTransaction();
    TargetTransaction(const TargetTransaction&) = delete;
    TargetTransaction& operator=(const TargetTransaction&) = delete;

    // Ends this level; the outermost commits. Throws DB::SQLiteException
    // when the commit fails.
    void commit();
    // Never throws.
    void rollback() noexcept;

private:
    EPSG_DB& db_;
    bool outermost_;
    bool done_ = false;
};

}  // namespace Domain::EPSG

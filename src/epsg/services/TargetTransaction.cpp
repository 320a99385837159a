#include "epsg/services/TargetTransaction.h"

#include "epsg/db/EPSG_DB.h"

namespace Domain::EPSG {

TargetTransaction::TargetTransaction(EPSG_DB& db) : db_(db), outermost_(db.transactionDepth() == 0)
{
    db_.beginTransaction();
}

TargetTransaction::~TargetTransaction()
{
    rollback();
}

void TargetTransaction::commit()
{
    if (done_)
        return;
    done_ = true;
    db_.endTransaction();
}

void TargetTransaction::rollback() noexcept
{
    if (done_)
        return;
    done_ = true;
    db_.connection().rollbackTransaction();
    try {
        // The outermost level ends quietly; an inner one leaves the
        // caller's level open, to fail when the caller ends it.
        db_.endTransaction(outermost_);
    } catch (...) {
    }
}

}  // namespace Domain::EPSG

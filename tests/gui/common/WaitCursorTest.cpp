/*
 * Checks that each wait cursor scope puts back the cursor that was shown before it, both when
 * scopes are nested and when an exception ends one.
 */
#include "gui/common/WaitCursor.h"

#include <QCursor>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// The shape the application shows over its windows; ArrowCursor when no
// override is set.
Qt::CursorShape shownCursor()
{
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor ? cursor->shape() : Qt::ArrowCursor;
}

TEST(WaitCursor, NestedScopesRestoreEachTheirOwnCursor)
{
    // A cursor of the test's own lies underneath, so a scope that cleared every override would be
    // noticed.
    QGuiApplication::setOverrideCursor(QCursor(Qt::CrossCursor));
    {
        TWaitCursor outer;
        EXPECT_EQ(shownCursor(), Qt::WaitCursor);
        {
            TWaitCursor inner;
            EXPECT_EQ(shownCursor(), Qt::WaitCursor);
        }
        EXPECT_EQ(shownCursor(), Qt::WaitCursor);
    }
    EXPECT_EQ(shownCursor(), Qt::CrossCursor);
    // Takes off the test's own cursor, as the next test needs to start with none.
    QGuiApplication::restoreOverrideCursor();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(WaitCursor, ExceptionLeavingTheScopeRestoresTheCursor)
{
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    try {
        TWaitCursor busy;
        EXPECT_EQ(shownCursor(), Qt::WaitCursor);
        throw std::runtime_error("interrupted");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

}  // namespace

/*
 * Keeps a list of recent paths and mirrors it into a menu. Each change of the list ends in
 * rebuildMenu, which drops duplicates and trims the list before it looks at the menu, so the list
 * is kept in order even when the menu is gone. Menu items carry list indices, and openIndex turns
 * such an index back into a path for the observer.
 */
#include "gui/common/RecentMenuMediator.h"

#include "project/ProjectParms.h"

#include <QAction>
#include <QMenu>

#include <algorithm>

namespace Gui {

RecentMenuMediator::RecentMenuMediator(QMenu* menu, Observer* observer, int maximum)
    : menu_(menu)
    , observer_(observer)
    , maximum_(maximum)
{
}

void RecentMenuMediator::setFiles(const std::vector<std::string>& paths)
{
    paths_ = paths;
    rebuildMenu();
}

void RecentMenuMediator::add(const std::string& path)
{
    if (path.empty())
        return;
    paths_.insert(paths_.begin(), path);
    rebuildMenu();
}

void RecentMenuMediator::remove(const std::string& path)
{
    paths_.erase(std::remove(paths_.begin(), paths_.end(), path), paths_.end());
    rebuildMenu();
}

void RecentMenuMediator::rebuild(const std::string&)
{
    rebuildMenu();
}

void RecentMenuMediator::rebuildMenu()
{
    Domain::removeDuplicateStrings(paths_);
    // One more than the maximum is kept, for the unshown entry 0: a maximum of 4 keeps 5 paths and
    // shows 4. A negative maximum means no limit.
    if (maximum_ >= 0 && paths_.size() > static_cast<std::size_t>(maximum_) + 1)
        paths_.resize(static_cast<std::size_t>(maximum_) + 1);
    if (!menu_)
        return;
    menu_->clear();
    const bool any = paths_.size() > 1;
    menu_->menuAction()->setEnabled(any);
    menu_->setEnabled(any);
    for (std::size_t i = 1; i < paths_.size(); ++i) {
        QAction* action = menu_->addAction(QString::fromStdString(paths_[i]));
        action->setData(static_cast<int>(i));
        connect(action, &QAction::triggered, this, [this, i] { openIndex(static_cast<int>(i)); });
    }
}

void RecentMenuMediator::openIndex(int index)
{
    if (paths_.empty() || index < 0 || static_cast<std::size_t>(index) >= paths_.size() || observer_ == nullptr)
        return;
    // A copy, because the observer may change paths_ while it opens the project, and a reference
    // into the list would then dangle.
    const std::string path = paths_[static_cast<std::size_t>(index)];
    if (observer_->openRecent(path) && paths_.front() != path) {
        paths_.insert(paths_.begin(), path);
        rebuildMenu();
    }
}

}  // namespace Gui

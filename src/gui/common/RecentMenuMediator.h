#pragma once

// Fills the "Recent" menu with the recently used project files. The list
// is most recent first; entry 0 (normally the open project) is not shown,
// entries 1 to maximum are the menu's items. UI thread only.

#include <QObject>
#include <QPointer>

#include <string>
#include <vector>

class QMenu;

namespace Gui {

class RecentMenuMediator : public QObject {
public:
    class Observer {
    public:
        virtual ~Observer() = default;
        // True when the project was opened.
        virtual bool openRecent(const std::string& path) = 0;
    };

    RecentMenuMediator(QMenu* menu, Observer* observer, int maximum);

    // Replaces the list, then rebuilds the menu.
    void setFiles(const std::vector<std::string>& paths);
    // Puts a non-empty path at the front and rebuilds the menu.
    void add(const std::string& path);
    const std::vector<std::string>& files() const { return paths_; }
    // Takes every entry of the path out and rebuilds the menu.
    void remove(const std::string& path);
    // Rebuilds the menu; the path is not used.
    void rebuild(const std::string& path);

    // What choosing the item of that index does.
    void openIndex(int index);

private:
    void rebuildMenu();

    QPointer<QMenu> menu_;
    Observer* observer_;
    int maximum_;
    std::vector<std::string> paths_;
};

}  // namespace Gui

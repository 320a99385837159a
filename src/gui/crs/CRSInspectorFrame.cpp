/*
 * Builds a tree of one CRS from the node list of a tree walk and shows beside it the detail form
 * of the node picked. A press or an arrow key calls selectNode, which settles unsaved edits and
 * hands over to showNode; that takes the form from the cache or embeds a new one. The shared state
 * is the node list, whose positions match the order of the tree items, so an index found on an
 * item serves for both. Saves and database notifications come back to showCRS, which replaces all
 * nodes and items, so item pointers must be looked up again after it.
 */
#include "gui/crs/CRSInspectorFrame.h"

#include "gui/common/WaitCursor.h"
#include "gui/crs/CRSInspectorFrameObserver.h"
#include "gui/crs/DBForm.h"
#include "gui/crs/DetailFormFactory.h"
#include "gui/crs/EPSGImages.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

#include "db/SQLite.h"
#include "db/SQLiteTransaction.h"
#include "epsgdb/CoordRefSys_EPSG_DAO.h"
#include "epsgdb/EPSG_DAO.h"
#include "epsg/model/CoordRefSys.h"
#include "crsservices/TreeWalker.h"

namespace Gui {

using Domain::EPSG::TreeNode;

namespace {

// Keeps the image number on the item beside the node index in Qt::UserRole, since a number can't
// be read back from an icon. itemImage and propagateErrorImages depend on it.
constexpr int ImageRole = Qt::UserRole + 1;

// Arrow keys move the selection; the node under it is shown when the key
// comes up.
class ArrowKeyFilter : public QObject {
public:
    // The QObject parent owns the filter, so the frame's destruction frees it and nobody else has
    // to keep the pointer.
    ArrowKeyFilter(QObject* parent, std::function<void()> onArrow) : QObject(parent), onArrow_(std::move(onArrow)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // On key press the tree has not yet moved its selection; by the release it has, so the
        // callback reads the new item.
        if (event->type() == QEvent::KeyRelease) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Up || key == Qt::Key_Down)
                onArrow_();
        }
        // Up and Down are passed on as well, because the tree itself must still see them to move
        // the selection.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> onArrow_;
};

}  // namespace

// With a parentControl the frame becomes its child and joins its layout; otherwise it is a child
// of owner. Both database and observer may be null, and the methods that use them test for that.
TCRSInspectorFrame::TCRSInspectorFrame(QWidget* owner, QWidget* parentControl, Domain::EPSG::EPSG_DB* database,
                                       CRSInspectorFrameObserver* observer)
    : QWidget(parentControl != nullptr ? parentControl : owner), observer_(observer), database_(database)
{
    // Paired with releaseImages in the destructor. It comes before the first call of setNodeImage,
    // which looks for the image form's instance.
    TEPSG_ImagesForm::ActivateImages();
    Splitter = new QSplitter(Qt::Horizontal, this);
    Splitter->setObjectName("Splitter");
    TreePanel = new QWidget(Splitter);
    TreePanel->setObjectName("TreePanel");
    CRSTree = new QTreeWidget(TreePanel);
    CRSTree->setObjectName("CRSTree");
    CRSTree->setHeaderHidden(true);
    CRSTree->setIndentation(19);
    CRSTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    CRSTree->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* treeLayout = new QVBoxLayout(TreePanel);
    treeLayout->setContentsMargins(0, 0, 0, 0);
    treeLayout->addWidget(CRSTree);

    DetailsScrollBox = new QScrollArea(Splitter);
    DetailsScrollBox->setObjectName("DetailsScrollBox");
    DetailsScrollBox->setWidgetResizable(true);
    auto* details = new QWidget(DetailsScrollBox);
    HeaderPanel = new QWidget(details);
    HeaderPanel->setObjectName("HeaderPanel");
    HeaderPanel->setFixedHeight(48);
    auto* namePanel = new QWidget(HeaderPanel);
    namePanel->setObjectName("EntityNamePanel");
    QFont bold = namePanel->font();
    bold.setBold(true);
    bold.setPixelSize(15);
    EntityType = new QLabel(namePanel);
    EntityType->setObjectName("EntityType");
    EntityType->setFont(bold);
    EntityName = new QLabel(namePanel);
    EntityName->setObjectName("EntityName");
    EntityName->setFont(bold);
    auto* nameLayout = new QVBoxLayout(namePanel);
    nameLayout->setContentsMargins(15, 0, 0, 0);
    nameLayout->setSpacing(0);
    nameLayout->addWidget(EntityType);
    nameLayout->addWidget(EntityName);
    SaveButton = new QPushButton(QStringLiteral("Save"), HeaderPanel);
    SaveButton->setObjectName("SaveButton");
    SaveButton->setEnabled(false);
    auto* headerLayout = new QHBoxLayout(HeaderPanel);
    headerLayout->setContentsMargins(0, 0, 10, 0);
    headerLayout->addWidget(namePanel, 1);
    headerLayout->addWidget(SaveButton);
    DetailsPanel = new QWidget(details);
    DetailsPanel->setObjectName("DetailsPanel");
    auto* detailsPanelLayout = new QVBoxLayout(DetailsPanel);
    detailsPanelLayout->setContentsMargins(10, 10, 10, 10);
    DetailsText = new QPlainTextEdit(DetailsPanel);
    DetailsText->setObjectName("DetailsText");
    DetailsText->setReadOnly(true);
    DetailsText->hide();
    detailsPanelLayout->addWidget(DetailsText);
    auto* detailsLayout = new QVBoxLayout(details);
    detailsLayout->setContentsMargins(0, 0, 0, 0);
    detailsLayout->addWidget(HeaderPanel);
    detailsLayout->addWidget(DetailsPanel, 1);
    DetailsScrollBox->setWidget(details);
    // Index 1 is the details side, as the splitter takes its children in the order they were
    // created. Extra width goes there and the tree keeps its own.
    Splitter->setStretchFactor(1, 1);

    CRSTreePopupMenu = new QMenu(this);
    CRSTreePopupMenu->setObjectName("CRSTreePopupMenu");
    QAction* expandAll = CRSTreePopupMenu->addAction(QStringLiteral("Expand All"));
    QAction* collapseAll = CRSTreePopupMenu->addAction(QStringLiteral("Collapse All"));
    connect(expandAll, &QAction::triggered, CRSTree, &QTreeWidget::expandAll);
    connect(collapseAll, &QAction::triggered, CRSTree, &QTreeWidget::collapseAll);
    // The position arrives in the coordinates of the viewport, not of the tree widget, hence the
    // mapping through viewport().
    connect(CRSTree, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { CRSTreePopupMenu->popup(CRSTree->viewport()->mapToGlobal(at)); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->addWidget(Splitter);
    // A host without a layout gets one without margins; a host that has one keeps it and the frame
    // is appended.
    if (parentControl != nullptr) {
        QLayout* hostLayout = parentControl->layout();
        if (hostLayout == nullptr) {
            hostLayout = new QVBoxLayout(parentControl);
            hostLayout->setContentsMargins(0, 0, 0, 0);
        }
        hostLayout->addWidget(this);
    }

    // itemPressed reports mouse presses and not selections set by code, so the setCurrentItem
    // calls in selectNode and save don't lead back here.
    connect(CRSTree, &QTreeWidget::itemPressed, this, [this](QTreeWidgetItem* pressed) {
        if (pressed != nullptr)
            selectNode(pressed->data(0, Qt::UserRole).toInt());
    });
    // Covers the keyboard, for which itemPressed is not sent. With nothing selected the index is
    // -1 and the key is ignored.
    CRSTree->installEventFilter(new ArrowKeyFilter(this, [this] {
        if (const int index = selectedIndex(); index >= 0)
            selectNode(index);
    }));
    connect(SaveButton, &QPushButton::clicked, this, [this] { save(); });

    // Registered last, when the widgets that a notification would rebuild exist.
    if (database_ != nullptr)
        database_->addObserver(this);
}

TCRSInspectorFrame::~TCRSInspectorFrame()
{
    // Deregistering comes first, so that no notification reaches a frame whose forms are already
    // going. After databaseClosed the pointer is null and there is nothing to deregister from.
    if (database_ != nullptr)
        database_->removeObserver(this);
    // A form that has already deleted itself reads as null through its guarded pointer, and
    // deleting null does nothing.
    for (auto& [key, form] : forms_)
        delete form.data();
    forms_.clear();
    nodes_.clear();
    TEPSG_ImagesForm::releaseImages();
}

// Maps the stored state to an image number: 3 gives 0, 1 gives 1, and any other value, such as 0
// or 2, gives 2.
int TCRSInspectorFrame::nodeImage(int integrityState)
{
    switch (integrityState) {
    case 3: return 0;
    case 1: return 1;
    default: return 2;
    }
}

std::string TCRSInspectorFrame::nodeText(const TreeNode& node)
{
    // A heading stands for no entity, so it has neither label nor code in front.
    if (node.isHeading)
        return node.name;
    // Operations are told apart by code: code 1234 named "A to B" reads "1234: A to B". A node
    // labelled "Projection" keeps its label instead, as other entities do.
    if (node.entityType == static_cast<int>(Domain::EPSG::EntityType::CoordOp) && node.label != "Projection")
        return std::to_string(node.code) + ": " + node.name;
    return node.label + ": " + node.name;
}

void TCRSInspectorFrame::setNodeImage(QTreeWidgetItem* item, int image)
{
    // Stored even when there is no image form, so the propagation of errors doesn't depend on
    // icons being available.
    item->setData(0, ImageRole, image);
    if (const TEPSG_ImagesForm* images = TEPSG_ImagesForm::instance())
        item->setIcon(0, images->IntegrityStatusImageList_16.icon(image));
}

std::vector<QTreeWidgetItem*> TCRSInspectorFrame::itemsInOrder() const
{
    // The iterator goes through the tree parent first, into collapsed branches too. showCRS adds
    // items in the same order as the nodes, so entry k here belongs to nodes_[k].
    std::vector<QTreeWidgetItem*> items;
    for (QTreeWidgetItemIterator it(CRSTree); *it != nullptr; ++it)
        items.push_back(*it);
    return items;
}

QTreeWidgetItem* TCRSInspectorFrame::item(int index) const
{
    // The list is gathered anew on each call, so in a loop over many indexes itemsInOrder is the
    // cheaper choice.
    const auto items = itemsInOrder();
    return index >= 0 && index < static_cast<int>(items.size()) ? items[static_cast<size_t>(index)] : nullptr;
}

int TCRSInspectorFrame::itemImage(int index) const
{
    const QTreeWidgetItem* found = item(index);
    return found != nullptr ? found->data(0, ImageRole).toInt() : -1;
}

int TCRSInspectorFrame::selectedIndex() const
{
    const QList<QTreeWidgetItem*> selected = CRSTree->selectedItems();
    return selected.isEmpty() ? -1 : selected.front()->data(0, Qt::UserRole).toInt();
}

DBForm* TCRSInspectorFrame::cachedForm(const FormKey& key) const
{
    // Null covers both a key never shown and a form that has deleted itself since. Unlike
    // operator[], find adds no entry.
    const auto found = forms_.find(key);
    return found != forms_.end() ? found->second.data() : nullptr;
}

// Rebuilds nodes and tree for a CRS but picks no node: the selection ends up cleared, and showing
// a form is left to showNode.
void TCRSInspectorFrame::showCRS(int code, bool keepExpansion)
{
    if (database_ == nullptr)
        return;
    TWaitCursor wait;
    // Runs before the rebuild, so forms whose entity has just been deleted are forgotten before
    // anything can show them again.
    dropDeletedForms();
    std::vector<bool> expanded;
    if (keepExpansion) {
        for (const QTreeWidgetItem* it : itemsInOrder())
            expanded.push_back(it->isExpanded());
    }
    nodes_.clear();
    CRSTree->clear();
    Domain::EPSG::CoordRefSys* crs = nullptr;
    {
        // The walk reads row by row; one read transaction spares SQLite a
        // lock and unlock of the file per statement.
        std::optional<DB::SQLiteTransaction> read;
        // Inside a transaction that is already open the reads simply join it; a second one is not
        // begun.
        if (database_->connection().transactionDepth() == 0)
            read.emplace(database_->connection());
        crs = database_->coordRefSysDAO().getByCode(code);
        if (crs != nullptr)
            Domain::EPSG::CoordRefSysTreeWalker(crs, crs->name, database_).walk(nodes_, 0);
        if (read)
            read->commit();
    }
    // For an unknown code the tree is left empty and currentCRSCode_ keeps its old value, so the
    // next database notification tries that earlier CRS again.
    if (crs == nullptr)
        return;
    currentCRSCode_ = code;
    if (nodes_.empty())
        return;

    std::vector<QTreeWidgetItem*> items;
    items.reserve(nodes_.size());
    auto* root = new QTreeWidgetItem(CRSTree, {QString::fromStdString("CRS: " + nodes_[0].name)});
    root->setData(0, Qt::UserRole, 0);
    setNodeImage(root, nodeImage(nodes_[0].integrityState));
    items.push_back(root);
    for (size_t k = 1; k < nodes_.size(); ++k) {
        const TreeNode& node = nodes_[k];
        QTreeWidgetItem* previous = items.back();
        QTreeWidgetItem* parent = nullptr;
        // Finds the parent from the change in level. For levels 0, 1, 2, 1 the last node gives 2 -
        // 1 = 1: one step up from the previous item reaches its sibling at level 1, whose parent,
        // the root, takes the new item. A negative result means deeper, so the previous item is
        // the parent.
        int levels = nodes_[k - 1].level - node.level;
        if (levels < 0) {
            parent = previous;
        } else {
            QTreeWidgetItem* sibling = previous;
            while (levels-- > 0 && sibling->parent() != nullptr)
                sibling = sibling->parent();
            parent = sibling->parent();
        }
        QTreeWidgetItem* added = parent != nullptr ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(CRSTree);
        added->setText(0, QString::fromStdString(nodeText(node)));
        added->setData(0, Qt::UserRole, static_cast<int>(k));
        setNodeImage(added, nodeImage(node.integrityState));
        items.push_back(added);
    }
    // Needs the finished tree, since a parent's mark depends on children that are added after it.
    propagateErrorImages();
    root->setExpanded(true);
    CRSTree->scrollToItem(root);
    CRSTree->clearSelection();
    // States are matched by position, so they are put back just when the new tree has as many
    // items as the old one. Otherwise the root alone is open.
    if (keepExpansion && expanded.size() == items.size()) {
        for (size_t k = 0; k < items.size(); ++k)
            items[k]->setExpanded(expanded[k]);
    }
}

void TCRSInspectorFrame::propagateErrorImages()
{
    const auto items = itemsInOrder();
    // An error at level 3 marks its ancestors at levels 2, 1 and 0 in three passes. Five passes
    // limit the climb to five levels.
    for (int pass = 0; pass < 5; ++pass) {
        std::vector<QTreeWidgetItem*> marked;
        for (QTreeWidgetItem* it : items) {
            for (int c = 0; c < it->childCount(); ++c) {
                if (it->child(c)->data(0, ImageRole).toInt() == 0) {
                    marked.push_back(it);
                    break;
                }
            }
        }
        // Each pass climbs one level, whatever the item order.
        for (QTreeWidgetItem* it : marked)
            setNodeImage(it, 0);
    }
}

void TCRSInspectorFrame::showNode(int index)
{
    if (database_ == nullptr || nodes_.empty())
        return;
    TWaitCursor wait;
    // Out-of-range indexes go to the nearest node: with 8 nodes, -1 becomes 0 and 12 becomes 7.
    // The list is known not to be empty here, which clamp needs for a valid range.
    index = std::clamp(index, 0, static_cast<int>(nodes_.size()) - 1);
    // The old form is hidden, not deleted, because it stays in the cache for the next visit.
    if (currentForm_ && currentForm_->editPanel() != nullptr)
        currentForm_->editPanel()->hide();
    const TreeNode& node = nodes_[static_cast<size_t>(index)];
    if (node.isHeading) {
        // Cleared before updateHeader, which then empties the labels and disables Save.
        // showTransformations has to follow, as it writes its own title into the same labels.
        currentForm_ = nullptr;
        DetailsText->show();
        updateHeader();
        showTransformations(index);
        return;
    }
    DetailsText->hide();
    const FormKey key{static_cast<Domain::EPSG::EntityType>(node.entityType), node.code};
    // operator[] makes a null entry for a new key, and that entry is filled at once. References
    // into a std::map stay valid while others are added.
    QPointer<DBForm>& entry = forms_[key];
    if (!entry)
        entry = embedDetailForm(key.first, this, DetailsPanel, key.second, database_);
    if (!entry)
        return;
    // A form without an entity, or one already released, is deleted and its entry set to null, so
    // another visit to the node builds a new form.
    if (entry->hasEntity() && !entry->isReleased()) {
        currentForm_ = entry;
        updateHeader();
        entry->disableDetailLinks();
        if (entry->editPanel() != nullptr)
            entry->editPanel()->show();
    } else {
        delete entry.data();
        entry = nullptr;
        currentForm_ = nullptr;
    }
}

void TCRSInspectorFrame::showTransformations(int index)
{
    EntityType->setText(QStringLiteral("Transformations"));
    EntityName->clear();
    DetailsText->clear();
    // Nodes are stored parent first, so the heading's subtree ends at the first node that is not
    // deeper. For a heading at level 1 followed by levels 2, 3, 2, 1, the two at level 2 are
    // candidates, the one at level 3 is skipped and the last ends the loop.
    const int depth = nodes_[static_cast<size_t>(index)].level;
    QStringList lines;
    for (size_t k = static_cast<size_t>(index) + 1; k < nodes_.size() && nodes_[k].level > depth; ++k) {
        const TreeNode& node = nodes_[k];
        if (node.level == depth + 1 && node.entityType == static_cast<int>(Domain::EPSG::EntityType::CoordOp))
            lines << QString::fromStdString(std::to_string(node.code) + ": " + node.name);
    }
    if (lines.isEmpty())
        lines << QStringLiteral("No transformations available.");
    DetailsText->setPlainText(lines.join('\n'));
}

void TCRSInspectorFrame::selectNode(int index)
{
    if (database_ == nullptr)
        return;
    // Without edits the form can stay cached, and the tree needs no rebuild.
    if (!currentForm_ || currentForm_->isUnchanged()) {
        showNode(index);
        return;
    }
    // A refusal leaves the edited form on show.
    if (!currentForm_->confirmClose())
        return;
    // An edited form is not kept after it is left: the next visit builds a new one from the
    // database. The pointer is saved here because the rebuild may clear currentForm_.
    DBForm* leaving = currentForm_;
    showCRS(currentCRSCode_, true);
    // The rebuild has replaced the items, so the target is looked up again by its index.
    if (QTreeWidgetItem* target = item(index))
        CRSTree->setCurrentItem(target);
    for (auto& [key, form] : forms_) {
        if (form == leaving)
            form = nullptr;
    }
    currentForm_ = nullptr;
    delete leaving;
    showNode(index);
}

void TCRSInspectorFrame::save()
{
    if (database_ == nullptr || !currentForm_)
        return;
    // Noted first: the save's own notifications rebuild the tree, which
    // clears its selection.
    const int selected = selectedIndex();
    if (!currentForm_->saveWithChecks())
        return;
    updateHeader();
    showCRS(currentCRSCode_, true);
    // -1 means no selection and 0 the root; in both cases the form on show simply stays. For a
    // deeper node the selection lost in the rebuild is set again.
    if (selected > 0) {
        if (QTreeWidgetItem* target = item(selected))
            CRSTree->setCurrentItem(target);
        selectNode(selected);
    }
    if (observer_ != nullptr)
        observer_->entitySaved();
}

bool TCRSInspectorFrame::canClose()
{
    return !currentForm_ || currentForm_->confirmClose();
}

void TCRSInspectorFrame::updateHeader()
{
    // Save depends on whether the database can be written, not on whether the form has edits.
    if (currentForm_ && currentForm_->hasEntity()) {
        EntityType->setText(QString::fromStdString(currentForm_->entity()->typeName() + ":"));
        EntityName->setText(QString::fromStdString(currentForm_->entity()->getName()));
        SaveButton->setEnabled(database_ != nullptr && database_->isWritable());
        return;
    }
    EntityType->clear();
    EntityName->clear();
    SaveButton->setEnabled(false);
}

void TCRSInspectorFrame::dropDeletedForms()
{
    for (auto& [key, form] : forms_) {
        Domain::EPSG::EPSG_DAO* dao = database_ != nullptr ? database_->dao(key.first) : nullptr;
        // Entries are set to null rather than erased, so the loop's iterators stay valid. An
        // entity type without a DAO counts as gone too.
        if (dao != nullptr && dao->exists(key.second))
            continue;
        if (form == currentForm_)
            currentForm_ = nullptr;
        // The form releases itself when its entity is gone.
        form = nullptr;
    }
}

void TCRSInspectorFrame::setTreeWidthPercent(int percent)
{
    // Values up to 10 and from 90 are ignored and the old width stays. 30 percent of a parent 1000
    // pixels wide gives the tree 300.
    if (percent <= 10 || percent >= 90)
        return;
    const QWidget* parent = parentWidget() != nullptr ? parentWidget() : this;
    const int treeWidth = percent * parent->width() / 100;
    Splitter->setSizes({treeWidth, std::max(0, Splitter->width() - treeWidth)});
    treeWidthPercent_ = percent;
}

void TCRSInspectorFrame::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The width is unknown until the first resize, so the stored percentage is applied then. Later
    // resizes leave the splitter to the user.
    if (!resized_) {
        setTreeWidthPercent(treeWidthPercent_);
        resized_ = true;
    }
}

void TCRSInspectorFrame::entitiesChanged(Domain::EPSG::EntityType /*type*/)
{
    // The type is ignored because the tree mixes entities of many types, and a change to one can
    // alter any name or mark in it.
    showCRS(currentCRSCode_, true);
}

void TCRSInspectorFrame::databaseChanged()
{
    showCRS(currentCRSCode_, true);
}

void TCRSInspectorFrame::databaseClosed()
{
    // From here on the methods that read the database return early, and the destructor has nothing
    // to deregister from. The tree stays as it was.
    database_ = nullptr;
}

}  // namespace Gui

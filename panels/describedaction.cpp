// A menu entry with a description, shown as its tooltip and read by screen readers.
#include "panels/describedaction.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QMenu>
#include <QPointer>

namespace panels {

namespace {

// The entry as a screen reader sees it: as the toolkit's menu entries are seen, with the
// description besides.
class DescribedEntry : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    explicit DescribedEntry(DescribedAction* action)
        : m_action(action)
    {
    }

    // False once the action is destroyed or when its parent is not a QMenu, since menu() is then
    // null.
    bool isValid() const override { return m_action && menu(); }
    QObject* object() const override { return m_action; }
    QWindow* window() const override { return menu() ? menu()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(menu());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessible::Role role() const override { return QAccessible::MenuItem; }

    // The description is read back from the tooltip, where the constructor put it, so changing the
    // tooltip later also changes what is announced.
    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name:
            return m_action->text();
        case QAccessible::Description:
            return m_action->toolTip();
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override
    {
        const QMenu* owner = menu();
        if (!owner)
            return {};
        const QRect geometry = owner->actionGeometry(m_action);
        // actionGeometry gives the rectangle in the menu's own coordinates, while an accessible
        // rectangle is in screen coordinates.
        return geometry.translated(owner->mapToGlobal(QPoint(0, 0)));
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        const QMenu* owner = menu();
        // Without a menu the entry counts as invisible; testing owner first also keeps the null
        // pointer from being followed.
        state.invisible = !owner || !owner->isVisible() || !m_action->isVisible();
        state.focused = owner && owner->activeAction() == m_action;
        state.disabled = !m_action->isEnabled();
        state.checkable = m_action->isCheckable();
        state.checked = m_action->isChecked();
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast matters: the action interface is the second base, so its address differs from
        // this, and a void pointer could not be adjusted afterwards.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override
    {
        if (name == pressAction() && m_action->isEnabled())
            m_action->trigger();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    // Looked up through the parent on every call, so nothing about the menu is stored that could
    // go stale.
    QMenu* menu() const { return m_action ? qobject_cast<QMenu*>(m_action->parent()) : nullptr; }

    // Becomes null by itself when the action is deleted, as this interface does not own it.
    QPointer<DescribedAction> m_action;
};

// Returning null for other classes leaves them to the remaining factories. The name comes from the
// meta-object, so it includes the namespace and follows a renaming of the class.
QAccessibleInterface* describedEntry(const QString& className, QObject* object)
{
    if (className == QLatin1String(DescribedAction::staticMetaObject.className()))
        return new DescribedEntry(static_cast<DescribedAction*>(object));
    return nullptr;
}

} // namespace

// The menu becomes the parent, which menu() relies on; this alone does not insert the entry, so
// the caller still has to add it to the menu.
DescribedAction::DescribedAction(const QString& text, const QString& description, QObject* menu)
    : QAction(text, menu)
{
    // A local static runs its initialiser once, so the first entry created installs the factory
    // and later ones do not install it again.
    static const bool installed = [] {
        QAccessible::installFactory(describedEntry);
        return true;
    }();
    Q_UNUSED(installed);
    setToolTip(description);
}

} // namespace panels

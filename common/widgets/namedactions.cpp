/*
 * Keeps a window's menu items and toolbar buttons by name, so other code can switch them by name
 * or by a state table. Items and buttons sit in two hashes, and find looks at items first. A
 * button made for an item copies the item's enabling and check mark and runs it when clicked, so
 * switching the item switches the button too. The event filter lets the items' shortcuts win over
 * a text box's own editing keys.
 */
#include "widgets/namedactions.h"

#include <QAction>
#include <QIcon>
#include <QKeyEvent>
#include <QMenu>
#include <QToolBar>
#include <QWidget>

namespace kit::widgets {

// The owner is also the QObject parent, so the object is deleted with the owner.
NamedActions::NamedActions(QWidget* owner) : QObject(owner), m_owner(owner) {}

QAction* NamedActions::addItem(QMenu* menu, const QString& name, const QString& caption,
                               const QKeySequence& shortcut) {
    QAction* a = menu->addAction(caption);
    if (!shortcut.isEmpty())
        a->setShortcut(shortcut);
    addNamed(a, name);
    return a;
}

QAction* NamedActions::addCheckableItem(QMenu* menu, const QString& name, const QString& caption,
                                        bool checked) {
    QAction* a = addItem(menu, name, caption);
    a->setCheckable(true);
    a->setChecked(checked);
    return a;
}

// A second action under the same name replaces the first in the hash, and the first is then no
// longer found by that name.
void NamedActions::addNamed(QAction* action, const QString& name) {
    action->setObjectName(name);
    m_items.insert(name, action);
}

QAction* NamedActions::addButton(QToolBar* bar, const QString& key, const QString& tip,
                                 QAction* item, const QIcon& icon) {
    QAction* a = bar->addAction(icon, tip);
    a->setObjectName(key);
    a->setToolTip(tip);
    if (QWidget* w = bar->widgetForAction(a)) {
        w->setObjectName(key);
        w->setAccessibleName(tip);
    }
    // The button starts from the item's current state and then stays in step with it through
    // enabledChanged and toggled; a click triggers the item, so the item's own handlers run.
    if (item) {
        a->setEnabled(item->isEnabled());
        a->setCheckable(item->isCheckable());
        a->setChecked(item->isChecked());
        connect(item, &QAction::enabledChanged, a, &QAction::setEnabled);
        connect(item, &QAction::toggled, a, &QAction::setChecked);
        connect(a, &QAction::triggered, item, &QAction::trigger);
    }
    m_buttons.insert(key, a);
    return a;
}

QAction* NamedActions::find(const QString& name) const {
    if (QAction* a = m_items.value(name))
        return a;
    // A button is reached here only when no item has the same name.
    return m_buttons.value(name);
}

void NamedActions::setEnabled(const QStringList& names, bool on) {
    for (const QString& name : names) {
        if (QAction* a = find(name))
            a->setEnabled(on);
    }
}

void NamedActions::setVisible(const QStringList& names, bool shown) {
    for (const QString& name : names) {
        if (QAction* a = find(name))
            a->setVisible(shown);
    }
}

void NamedActions::apply(const StateTable& table, std::size_t state) {
    for (const StateRow& row : table) {
        // A state past the end of a row's list leaves that row alone: with states {On, Off}, state
        // 2 counts as Unchanged.
        switch (state < row.states.size() ? row.states[state] : Switch::Unchanged) {
        case Switch::On:
            setEnabled(row.names, true);
            break;
        case Switch::Off:
            setEnabled(row.names, false);
            break;
        case Switch::Shown:
            setVisible(row.names, true);
            break;
        case Switch::Hidden:
            setVisible(row.names, false);
            break;
        case Switch::Unchanged:
            break;
        }
    }
}

bool NamedActions::ownsKey(const QKeyEvent& key) const {
    const QKeySequence pressed(key.keyCombination());
    // Only menu items are checked, not buttons, and an item with no shortcut never matches.
    for (const QAction* a : m_items) {
        if (!a->shortcut().isEmpty() && a->shortcut() == pressed)
            return true;
    }
    return false;
}

void NamedActions::keepKeysIn(QWidget* box) {
    box->installEventFilter(this);
}

bool NamedActions::eventFilter(QObject* watched, QEvent* event) {
    // Ignoring the ShortcutOverride and consuming the event keeps the text box from claiming the
    // key, so the window's shortcut runs instead.
    if (event->type() == QEvent::ShortcutOverride && ownsKey(*static_cast<QKeyEvent*>(event))) {
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace kit::widgets

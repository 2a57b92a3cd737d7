/*
 * Checks how NamedActions registers menu items and toolbar buttons under their object names and
 * switches them by those names. A button built on an item follows that item's checked and enabled
 * state, and triggering the button runs the item. A button with no item is switched by its own
 * key. A StateTable gives each group of names one Switch per column, and apply() carries out one
 * column, so Unchanged keeps whatever state was set before.
 */
#include "widgets/namedactions.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QToolBar>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using kit::widgets::NamedActions;
using kit::widgets::StateTable;
using kit::widgets::Switch;

TEST(NamedActions, AButtonFollowsItsItemAndRunsIt) {
    QWidget window;
    QMenu menu(&window);
    QToolBar bar(&window);
    NamedActions actions(&window);
    QAction* item = actions.addCheckableItem(&menu, "mnuGlobale", "&Globale");
    QAction* button = actions.addButton(&bar, "globale", "Periodo globale", item, QIcon());
    EXPECT_EQ(item->objectName(), "mnuGlobale");
    EXPECT_EQ(button->objectName(), "globale");
    EXPECT_EQ(button->toolTip(), "Periodo globale");
    // The tool button's accessible name comes from the same label as its tooltip.
    EXPECT_EQ(bar.widgetForAction(button)->accessibleName(), "Periodo globale");

    int runs = 0;
    QObject::connect(item, &QAction::triggered, [&] { ++runs; });
    // The item is checkable, so one trigger runs its handler once and leaves both item and button
    // checked.
    button->trigger();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(button->isChecked());
    item->setChecked(false);
    EXPECT_FALSE(button->isChecked());
    // Disabling by the item's key reaches the button too.
    actions.setEnabled({"mnuGlobale"}, false);
    EXPECT_FALSE(button->isEnabled());

    // A button without an item is its own command, switched by its key.
    QAction* own = actions.addButton(&bar, "primo", "Primo record", nullptr, QIcon());
    actions.setEnabled({"primo"}, false);
    EXPECT_FALSE(own->isEnabled());
}

TEST(NamedActions, AStateTableSwitchesEachGroupByItsColumn) {
    QWidget window;
    QMenu menu(&window);
    NamedActions actions(&window);
    for (const char* name : {"a", "b", "c"})
        actions.addItem(&menu, name, name);
    // The separator is registered under a name so the table can hide it like any other action.
    actions.addNamed(menu.addSeparator(), "spazio");
    const StateTable table = {
        {{"a", "b"}, {Switch::Off, Switch::On}},
        {{"c"}, {Switch::Off, Switch::Unchanged}},
        {{"spazio"}, {Switch::Hidden, Switch::Shown}},
    };
    // Column 0 turns a, b and c off and hides the separator.
    actions.apply(table, 0);
    for (const char* name : {"a", "b", "c"})
        EXPECT_FALSE(actions.item(name)->isEnabled()) << name;
    EXPECT_FALSE(actions.item("spazio")->isVisible());

    // Re-enabled by hand, so column 1's Unchanged can be seen keeping it on.
    actions.item("c")->setEnabled(true);
    actions.apply(table, 1);
    EXPECT_TRUE(actions.item("a")->isEnabled());
    EXPECT_TRUE(actions.item("c")->isEnabled()) << "unchanged by the second state";
    EXPECT_TRUE(actions.item("spazio")->isVisible());
}

} // namespace

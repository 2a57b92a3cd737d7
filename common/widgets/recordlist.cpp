/*
 * Builds the read-only, single-selection tree views used as record lists, and carries their layout
 * to and from one SettingsStore section. loadListLayout and saveListLayout walk the same
 * ListColumn span by position, so column c of the view always pairs with columns[c] and its width
 * key. Widths are stored in twips and converted through the view's pixel scale, while font family,
 * size and bold go under three fixed keys.
 */
#include "widgets/recordlist.h"

#include "settings/settingsstore.h"
#include "ui/rowcolours.h"
#include "ui/statuspanels.h"

#include <QHeaderView>
#include <QTreeView>

namespace kit::widgets {

namespace {
// Section name under which every key read or written here lives.
const QString kSettings = QStringLiteral("Settings");
}

QTreeView* makeRecordList(QWidget* parent, const QString& name, const QString& accessibleName) {
    auto* list = new QTreeView(parent);
    list->setObjectName(name);
    list->setRootIsDecorated(false);
    list->setItemsExpandable(false);
    list->setUniformRowHeights(true);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setAllColumnsShowFocus(true);
    list->header()->setStretchLastSection(false);
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    list->setAccessibleName(accessibleName);
    ui::applyRowColours(list);
    return list;
}

void loadListLayout(QTreeView* list, const SettingsStore& settings,
                    std::span<const ListColumn> columns) {
    for (int c = 0; c < int(columns.size()); ++c) {
        const ListColumn& column = columns[std::size_t(c)];
        const auto twips = settings.number(kSettings, QString::fromLatin1(column.widthKey));
        // Only a stored width strictly between 0 and 1e6 twips is used; a missing, zero, negative
        // or larger value falls back to designTwips, so a saved 0 comes back at design width.
        const int width = twips && *twips > 0 && *twips < 1e6 ? int(*twips) : column.designTwips;
        list->setColumnWidth(c, ui::twipsToPixels(width, list));
    }
    QFont font = list->font();
    const QString family = settings.value(kSettings, QStringLiteral("Carattere"));
    if (!family.isEmpty())
        font.setFamily(family);
    // A size outside 1 to 200 points leaves the view's current size.
    if (const auto size = settings.number(kSettings, QStringLiteral("Dimensione"));
        size && *size >= 1 && *size <= 200)
        font.setPointSizeF(*size);
    const QString bold = settings.value(kSettings, QStringLiteral("Grassetto"));
    // Any non-empty value whose first four characters are not "Fals" turns bold on; an empty value
    // keeps the current weight.
    if (!bold.isEmpty())
        font.setBold(bold.left(4) != QLatin1String("Fals"));
    list->setFont(font);
}

void saveListLayout(const QTreeView* list, SettingsStore& settings,
                    std::span<const ListColumn> columns) {
    for (int c = 0; c < int(columns.size()); ++c)
        settings.setNumber(kSettings, QString::fromLatin1(columns[std::size_t(c)].widthKey),
                           ui::pixelsToTwips(list->columnWidth(c), list));
    const QFont font = list->font();
    settings.setValue(kSettings, QStringLiteral("Carattere"), font.family());
    // Stored as a fractional point size, which loadListLayout reads back with setPointSizeF.
    settings.setNumber(kSettings, QStringLiteral("Dimensione"), font.pointSizeF());
    settings.setBool(kSettings, QStringLiteral("Grassetto"), font.bold());
}

void changeListFont(QTreeView* list, const QString& family, std::optional<bool> bold,
                    std::optional<int> size) {
    QFont font = list->font();
    if (!family.isEmpty())
        font.setFamily(family);
    if (bold)
        font.setBold(*bold);
    if (size)
        font.setPointSize(*size);
    list->setFont(font);
}

} // namespace kit::widgets

#pragma once

#include <QString>

#include <optional>
#include <span>

class QTreeView;
class QWidget;

namespace kit {
class SettingsStore;
}

namespace kit::widgets {

// A column of a main record list: the settings key of its width and its design width.
struct ListColumn {
    const char* widthKey;
    int designTwips;
};

// A report-style list for the rows of a calculation: whole rows selected one at a time, read
// only, ruled-paper rows, the same height for every row so that a million rows scroll without
// measuring each.
QTreeView* makeRecordList(QWidget* parent, const QString& name, const QString& accessibleName);

// The list's column widths (in twips) and font from the settings "Carattere", "Dimensione" and
// "Grassetto"; a missing or unreadable value keeps the design.
void loadListLayout(QTreeView* list, const SettingsStore& settings,
                    std::span<const ListColumn> columns);
void saveListLayout(const QTreeView* list, SettingsStore& settings,
                    std::span<const ListColumn> columns);

// A choice of the Format menu; an empty family or nullopt keeps that part of the font.
void changeListFont(QTreeView* list, const QString& family, std::optional<bool> bold,
                    std::optional<int> size);

} // namespace kit::widgets

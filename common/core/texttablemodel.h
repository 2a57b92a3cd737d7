#pragma once

#include <QAbstractTableModel>
#include <QString>

namespace kit {

// A read-only table of texts for a report-style list: the derived model gives the rows and the
// text of each cell, the column titles and which columns hold amounts, which are aligned right.
class TextTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // The text a cell shows; empty outside the table.
    virtual QString cellText(int row, int column) const = 0;

protected:
    virtual QString title(int column) const = 0;
    virtual bool rightAligned(int column) const = 0;

private:
    QVariant alignment(int column) const;
};

} // namespace kit

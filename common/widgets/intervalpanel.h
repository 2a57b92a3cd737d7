#pragma once

#include "core/periodlabels.h"

#include <QWidget>

#include <vector>

class QDateEdit;
class QGroupBox;
class QLineEdit;
class QListWidget;

namespace kit::widgets {

// The part of a period dialog where the period is given: the list of periods List1, and the
// frame FrameIntervallo with the two date boxes Text1 ("Dal:") and Text2 ("fino al:"), each with
// a "<" button (Command1, Command2) that copies the date of its picker (DTPicker1, DTPicker2)
// into it. A click on a listed period puts its bounds into the boxes.
//
// The owner lays the panel out, fills the list, shows the list, the frame or both, and hears
// what the user gives: a bound typed or copied into a box, a period clicked in the list.
class IntervalPanel : public QWidget {
    Q_OBJECT
public:
    // frameCaption: the caption of FrameIntervallo, which tells how dates are typed.
    explicit IntervalPanel(const QString& frameCaption, QWidget* parent = nullptr);
    ~IntervalPanel() override;

    void setPeriods(std::vector<ListedPeriod> periods);
    const std::vector<ListedPeriod>& periods() const { return m_periods; }

    QString from() const;
    QString to() const;
    void setBounds(const QString& from, const QString& to);

    QDate pickerFrom() const;
    QDate pickerTo() const;
    void setPickers(const QDate& from, const QDate& to);

    QListWidget* list() const { return m_list; }
    QGroupBox* intervalFrame() const { return m_frame; }

signals:
    // The text of a box after the user typed in it or copied its picker's date into it.
    void fromEdited(const QString& text);
    void toEdited(const QString& text);
    // A listed period was clicked; its bounds are in the boxes already.
    void periodClicked(const kit::ListedPeriod& period);

private:
    struct BoundNames {
        QString caption;
        const char* box;
        const char* copy;
        const char* picker;
    };
    using Edited = void (IntervalPanel::*)(const QString&);
    void addBoundRow(int row, const BoundNames& names, QLineEdit*& edit, QDateEdit*& date,
                     Edited edited);
    void selectionChanged();

    std::vector<ListedPeriod> m_periods;
    QListWidget* m_list;
    QGroupBox* m_frame;
    QLineEdit* m_text1 = nullptr;
    QLineEdit* m_text2 = nullptr;
    QDateEdit* m_picker1 = nullptr;
    QDateEdit* m_picker2 = nullptr;
};

} // namespace kit::widgets

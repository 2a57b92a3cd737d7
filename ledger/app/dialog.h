#pragma once

#include "records/namelists.h"

#include "widgets/namelistwindow.h"

class QLineEdit;

namespace spesario {

class LedgerFrame;
struct LedgerState;

// The list window of the categories or the articles (listKind), opened modally by the record
// editor: names are added and the names no record uses are deleted.
class Dialog : public kit::widgets::NameListWindow {
    Q_OBJECT
public:
    Dialog(LedgerFrame& frame, ListKind listKind, QWidget* owner);
    ~Dialog() override;

    ListKind listKind() const { return m_listKind; }

protected:
    kit::db::Table* table() const override;
    Stored storeNew() override;
    kit::Result<QStringList> listNames() const override;
    kit::Status deleteName(const QString& name) override;

private:
    LedgerState& m_state;
    ListKind m_listKind;
    QLineEdit* m_text1;
};

} // namespace spesario

#pragma once

#include "widgets/recordeditor.h"

class QListWidget;

namespace kit::widgets {

// A window that keeps a list of names, on the record-editor skeleton: New, Save ("Aggiorna")
// and Cancel without moves or changes, the names sorted in List1, a name chosen in the list
// for Delete, which asks nothing, and a typed name stored on the way out without a question.
// The status bar shows " N° Record", the number of rows of the table and the blinking
// "Nuovo record".
//
// A program's window derives from it, builds its boxes in content() beside list(), calls
// finishBuilding() and supplies the table, its names, the storing of a typed name (storeNew)
// and the deleting of a chosen one.
class NameListWindow : public RecordEditor {
    Q_OBJECT
public:
    ~NameListWindow() override;

    QListWidget* list() const { return m_list; }
    QString chosenName() const { return m_chosen; }

    // Delete: the chosen name goes, unless deleteName() refuses it; the window is then at rest.
    void eliminaNome();
    // List1 from the table, sorted ignoring case, and the row count in the status bar.
    void refillList();

    void BoxText() override {}

protected:
    NameListWindow(QWidget* owner, ui::WindowService& ws, const QString& name,
                   Options options = {});

    // The non-Null names of the table, in table order.
    virtual Result<QStringList> listNames() const = 0;
    // Deletes the name, or tells the user why it stays; only a failed write is an error.
    virtual Status deleteName(const QString& name) = 0;

    void setTypingControls(bool typing) override;
    Stored storeChange(std::int64_t) override { return Stored::Done; }
    QString deleteQuestion() const override { return {}; }
    Status deleteRecord(std::int64_t) override { return {}; }

private:
    void choose();

    QListWidget* m_list;
    QString m_chosen;
};

} // namespace kit::widgets

#pragma once

#include <QDialog>

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QTimer;

namespace kit::ui {
class StatusPanels;
}
namespace kit::widgets {
class NamedActions;
}

namespace quotella {

class PortfolioFrame;
struct PortfolioState;

// The share list "Elenco azioni": adds a share with its value of today, or deletes a share that
// no operation uses.
class Dialog : public QDialog {
    Q_OBJECT
public:
    Dialog(PortfolioFrame& frame, QWidget* parent);
    ~Dialog() override;

    bool adding() const { return m_adding; }
    QAction* item(const QString& name) const;
    QAction* button(const QString& key) const;
    kit::ui::StatusPanels* statusBar() const { return m_status; }

    void nuovo();
    void aggiorna();
    void annulla();
    void elimina();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    enum class Stored { Done, Refused, Failed };

    void buildCommands();
    void fillList();
    void listClicked(QListWidgetItem* item);
    Stored AggiungiNome();
    // What Save does once the new share, if any, is stored: back to the list.
    void endAdding();
    void blink();

    PortfolioFrame& m_frame;
    PortfolioState& m_state;
    kit::widgets::NamedActions* m_actions;
    QLineEdit* m_name;  // Text1
    QLineEdit* m_value; // Text2
    QListWidget* m_list;
    kit::ui::StatusPanels* m_status;
    QTimer* m_timer;
    bool m_adding = false;
    bool m_blinkOn = false;
    QString m_clicked;
};

} // namespace quotella

#pragma once

#include "gui/design/Brand.h"
#include "gui/pages/github/ConnectionCardsPresenter.h"

#include <QWidget>

#include <functional>

class QHBoxLayout;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace quillbrook {

class SettingsGroup;
class ThemedLabel;

// One connection card (GitHub or Vercel): the service's mark, name and state in the header,
// "Cancel" while a connected project is being changed; below, the last error as a notice, then
// what the connection consists of with its actions, or the connect form. The owner's factory
// makes the form each time it appears, so a form shown after a disconnection or a cancelled
// change starts from what is saved.
class ConnectionCardView : public QWidget {
    Q_OBJECT

public:
    struct Intents {
        std::function<void()> change;
        std::function<void()> cancel;
        std::function<void()> openTab;
        std::function<void()> disconnect;
    };

    // Makes the connect form inside the card.
    using FormFactory = std::function<QWidget*(QWidget* parent)>;

    // `title` is the provider's name, shown as it stands; `summary` a key of the string table.
    ConnectionCardView(Brand brand, const QString& title, const char* summary, FormFactory form,
                       Intents intents, QWidget* parent = nullptr);

    void render(const ConnectionCardsPresenter::Card& card);

    // The connect form while it shows, else null.
    QWidget* form() const { return m_form; }
    QWidget* configuration() const { return m_configuration; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* changeButton() const { return m_change; }
    QPushButton* openTabButton() const { return m_openTab; }
    QPushButton* disconnectButton() const { return m_disconnect; }
    // The value shown in a row of the configuration, in row order.
    std::vector<QString> rowValues() const;
    QWidget* problem() const { return m_problem; }
    // The card's body, scrolling under its header.
    QScrollArea* body() const { return m_scroll; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void rebuildRows(const ConnectionCardsPresenter::Card& card);
    // "Disconnect" stays at the end of the actions' row while the three fit, else goes below.
    void placeActions();
    // "Disconnect" in the failure colour of the appearance shown.
    void colourDisconnect();

    Intents m_intents;
    QVBoxLayout* m_pillSlot;
    QWidget* m_pill = nullptr;
    QPushButton* m_cancel;
    QVBoxLayout* m_problemSlot;
    QWidget* m_problem = nullptr;
    QWidget* m_configuration;
    QVBoxLayout* m_groupSlot;
    SettingsGroup* m_group = nullptr;
    std::vector<ThemedLabel*> m_values;
    std::optional<ConnectionCardsPresenter::Card> m_shown;
    QPushButton* m_change;
    QPushButton* m_openTab;
    QPushButton* m_disconnect;
    QHBoxLayout* m_actions;
    QHBoxLayout* m_actionsBelow;
    FormFactory m_formFactory;
    QVBoxLayout* m_body;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_form = nullptr;
};

} // namespace quillbrook

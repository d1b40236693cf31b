#pragma once

// moc cannot read the constrained templates of the text keys; it needs none of these.
#ifndef Q_MOC_RUN
#include "gui/pages/integrations/IntegrationConnectFormPresenter.h"
#endif

#include <QWidget>

#include <functional>
#include <string>

class QBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace quillbrook {

class ChecklistView;
class ThemedLabel;
class ValidatedField;

// The connect form of one integration: help, scope and key fields, "Verify and connect", the link
// to the provider's key page, "Disconnect", and the verification column (the checklist or what
// verifying does). Holds no input of its own: typed text goes out through the intents and comes
// back through setTyped(). Stacked one above the other, or side by side: then the verification
// column goes under the fields wherever the form is too narrow for both (the compact panel, a
// narrow pane), so neither the checklist nor its reasons leave the screen.
class IntegrationConnectFormView : public QWidget {
    Q_OBJECT

public:
    struct Intents {
        std::function<void(const std::string&)> keyEdited;
        std::function<void(const std::string&)> scopeEdited;
        std::function<void()> verify;
        std::function<void()> disconnect;
        // The provider's key page (the link's address, checked again before it opens).
        std::function<void(const std::string&)> openLink;
    };

    IntegrationConnectFormView(IntegrationKind kind, bool stacked, Intents intents,
                               QWidget* parent = nullptr);

    void render(const IntegrationConnectFormPresenter::View& view);
    // The texts the page keeps for the form; a field being typed in is left alone when equal.
    void setTyped(const std::string& key, const std::string& scope);
    // A note the host puts under the controls (the draft hold note), or null.
    void setFootnote(QWidget* note);

    ValidatedField* keyField() const { return m_key; }
    ValidatedField* scopeField() const { return m_scope; }
    QPushButton* verifyButton() const { return m_verify; }
    QPushButton* keyLink() const { return m_link; }
    QPushButton* disconnectButton() const { return m_disconnect; }
    ChecklistView* checklist() const { return m_checklist; }
    ThemedLabel* explanation() const { return m_explanation; }
    ThemedLabel* help() const { return m_help; }
    // Whether the verification column shows beside the fields (else under them).
    bool isBeside() const { return m_beside; }

    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    static constexpr double kColumnWidth = 230;
    static constexpr double kBesideSpacing = 16;
    static constexpr double kStackedSpacing = 12;

    bool besideFits() const;
    void placeVerification();

    bool m_stacked;
    bool m_beside = false;
    bool m_placed = false;
    Intents m_intents;
    IntegrationConnectFormPresenter::View m_view;
    ThemedLabel* m_help;
    ValidatedField* m_scope = nullptr;
    ValidatedField* m_key;
    QPushButton* m_verify;
    QPushButton* m_link;
    QPushButton* m_disconnect;
    QVBoxLayout* m_fields;
    ChecklistView* m_checklist;
    ThemedLabel* m_explanation;
    QWidget* m_footnote = nullptr;
    QBoxLayout* m_layout = nullptr;
    QWidget* m_fieldsHost = nullptr;
    QWidget* m_verificationHost = nullptr;
};

} // namespace quillbrook

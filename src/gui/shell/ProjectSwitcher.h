#pragma once

// Qt first: moc reads the standard headers under Qt's compiler settings.
#include <QAbstractButton>

#include "core/base/Uuid.h"

#include <functional>
#include <vector>

class QMenu;

namespace quillbrook {

// The project menu: its face shows the selected project's monogram and name, and pressing it
// lists the workspace's projects, "New project" and "Project settings…". Names are shown as they
// are: never as markup, and an "&" never becomes a keyboard mnemonic.
class ProjectSwitcher : public QAbstractButton {
    Q_OBJECT

public:
    struct Entry {
        Uuid id;
        QString name;
        bool selected = false;
        bool operator==(const Entry&) const = default;
    };

    static constexpr int kTabsHeight = 26;
    static constexpr int kSidebarHeight = 30;
    static constexpr int kMaxTabsWidth = 190;
    static constexpr int kMonogramSide = 22;
    static constexpr int kPadding = 5;
    static constexpr int kSpacing = 7;

    explicit ProjectSwitcher(QWidget* parent = nullptr);

    // `sidebar`: the sidebar's taller face without a width limit; `monogramOnly`: the narrow
    // sidebar's face.
    void setFace(const QString& name, bool sidebar, bool monogramOnly);
    void setEntries(std::vector<Entry> entries);
    // A static preview shows the face without a menu.
    void setStaticPreview(bool preview) { m_staticPreview = preview; }

    QString name() const { return m_name; }
    bool monogramOnly() const { return m_monogramOnly; }
    // The first character of the name, upper-cased.
    static QString monogram(const QString& name);
    // The name as it shows in `width` with `font`: shortened at its end, except that the number
    // an imported copy carries ("Tienda (2)") always shows, so two projects never look alike.
    static QString shownName(const QString& name, const QFont& font, double width);

    // The menu as pressing the switcher shows it; the caller owns it.
    QMenu* buildMenu(QWidget* parent) const;
    // Whether the menu closing with the keyboard on the switcher holds its focus events, to send
    // one naming the project active once the header shows it: what the menu chose is heard there.
    bool heardOnClosing() const { return m_closingHeld; }

    std::function<void(const Uuid&)> onSelect;
    std::function<void()> onNewProject;
    std::function<void()> onProjectSettings;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void retranslate();
    void openMenu();
    // Holds the focus events of the menu's closing while the keyboard is on the switcher, so one
    // is heard for it once the header shows the project active then.
    void holdFocusEventsWhileClosing();
    QFont nameFont() const;

    QString m_name;
    bool m_sidebar = false;
    bool m_monogramOnly = false;
    bool m_staticPreview = false;
    bool m_closingHeld = false;
    std::vector<Entry> m_entries;
};

} // namespace quillbrook
